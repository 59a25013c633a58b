#pragma once
// The rules of the look-up windows that need no window: the F5 filter
// statements, the table a statement lists, the stock colour of an article
// row, the maintenance program of a table, and number text of the quantity
// column.
#include <QString>
#include <utility>

// State the list window keeps between F5 filters.
struct EstadoFiltro {
    QString SqlActual;     // the statement before its ordering or grouping tail
    QString OrdenConsulta; // that tail, put back after the new condition
};

// The list window's F5: `sql` narrowed on `campo` with a LIKE condition built
// from the typed text (contains-search: blanks become "%"; starts-with: "*"
// becomes "%", and `texto` is given back so replaced). The pattern goes in as
// a quoted literal, apostrophes doubled. A condition the statement already
// has is bracketed first, so every row must meet the new one too.
QString FiltrarSentenciaLista(const QString& sql, const QString& campo, QString& texto, bool contiene,
                              EstadoFiltro& estado);

// The tree window's F5: rows whose Descripcion contains the text (the
// statement's own condition bracketed, as in the list).
QString FiltrarSentenciaArbol(const QString& sql, const QString& texto);

// True when the statement's ordering puts its first key in descending order.
bool OrdenDescendente(const QString& sql);

// The word after the first "from" of a statement (blank-ended), trimmed.
QString TablaDeSentencia(const QString& sql);

// The stock level (1 to 4) of an article row from its reorder point and stock.
int NivelStock(double puntoPedido, double stock);

// The program and additional parameter "N&uevo" starts for a table.
std::pair<QString, QString> ProgramaMantenimiento(const QString& tabla);

// The number at the start of a text (0 when none), as VB's Val reads it.
double ValorInicial(const QString& texto);
// A quantity with a fixed number of decimals, "." as the point.
QString FormatoCantidad(double valor, int decimales);
