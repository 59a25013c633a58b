#pragma once
// How the look-up engine turns a table name or a ready statement into the
// statement its window lists. Headless: the only database access is the
// column discovery of a table without mask.
#include <QString>
#include <optional>

// The caller's condition wrapped as " (cond) " when it is longer than one
// character and does not already start with "(".
QString EnvolverCondicion(const QString& Where);

// The row limit from the "TopConsArt" setting text: its leading number,
// rounded half to even; 1000 when there is none or it is 0.
long LimiteFilas(const QString& valorCfg);

// Everything one build reads and may rewrite.
struct PedidoConsulta {
    QString sql;                 // table or view name, or a statement holding SELECT
    QString CampoBusqueda;       // search and ordering column; chosen when empty
    QString Where;               // the caller's condition, already wrapped
    QString SentenciaOpcional;   // statement for a table without mask
    long limite = 1000;
    bool usarMascaras = false;
    QString rutaMascaras;
};

// The final statement; nullopt when the mask lists a single column and no
// search column was given (the table's look-up must be configured first).
// Discovers the columns of a table without mask on the shared connection.
std::optional<QString> ArmarSentenciaConsulta(PedidoConsulta& p);

// The column list and search column of a table without mask, from its
// columns in table order (the suite's rule: kept columns in reverse order,
// searching by the last description-like column or the first kept one).
void ColumnasDeTabla(const QString& tabla, const QStringList& columnas, QString& lista, QString& campoBusqueda);
