#pragma once
// Recalling a saved transfer document: its lines, one per article and batch,
// rebuilt from its movement rows with a position into the work table
// Aux_V_MV_STOCK_QUIRSEN, which the grid then shows.
//
// The movement rows hold what each position gave, negated (line saving writes
// -Q in both modes). The work table shows the line as it was entered: the
// quantities and their total with the sign turned back, so the line can be
// confirmed again and the picker gets its earlier choice as positive amounts.
#include "exits/TransaccionEscritura.h"

#include <QString>
#include <QStringList>

class DB_Dll;

// The document key from the header boxes: branch and number as whole numbers
// with four and eight digits, the letter trimmed.
struct ClaveComprobante {
    QString sucursal, numero, letra;
    // As the operator reads it everywhere: 0001-00000003-X.
    QString Texto() const { return sucursal + QLatin1Char('-') + numero + QLatin1Char('-') + letra; }
};
ClaveComprobante ClaveDeCajas(const QString& sucursal, const QString& numero, const QString& letra);

// One line of the recalled document.
struct LineaRecuperada {
    QString tc, sucursal, numero, letra;  // of the group's first movement row
    QString articulo, lote, descripcion, unidad;
    int64_t total = 0;     // fixed point, positive
    QString cantidades;    // ListaBarras, positive amounts
    QString posiciones;    // ListaBarras
};

// The article, batch, unit and description groups of the document's rows
// with a position that are not cancelled; a blank batch or unit is no batch
// or unit, whether stored NULL or blank.
QString SentenciaGrupos(const DB_Dll& db, const ClaveComprobante& c);
// The movement rows of one group.
QString SentenciaMovimientos(const DB_Dll& db, const ClaveComprobante& c, const QString& articulo,
                             const QString& lote, const QString& unidad);
QString SentenciaBorrarAuxiliar(const DB_Dll& db, const ClaveComprobante& c);
QString SentenciaInsertarAuxiliar(const DB_Dll& db, const LineaRecuperada& l);
// The grid's plain query on the work table (columns of the pending grid).
QString SentenciaGrillaAuxiliar(const DB_Dll& db, const ClaveComprobante& c);

// Rebuilds the document's lines in the work table, one per article, batch
// and unit, in one transaction. False (and the work table untouched) when
// the document has no movement row with a position, or when the operator
// abandons it after an error (asked once it is rolled back).
bool RecuperarLineas(DB_Dll& db, const ClaveComprobante& c,
                     const DecisionError& decidir = DecidirEn(QStringLiteral("Zudozed Datos")));

// Deleting a saved document: its movement rows (with and without position)
// are cancelled, so the balances and the pending lines are what they were
// before it while its number stays taken, and its lines leave the work table.
QStringList SentenciasBorrarComprobante(const DB_Dll& db, const ClaveComprobante& c);
// Runs them in one transaction with the document's audit row. False when
// the operator abandons it after an error (asked once it is rolled back):
// nothing changed.
bool BorrarComprobante(DB_Dll& db, const ClaveComprobante& c,
                       const DecisionError& decidir = DecidirEn(QStringLiteral("Brimlet1_click")));
