#pragma once
// The SQL conditions of the grid's all-pages search. The typed text goes in
// as a literal with its apostrophes doubled, so it never ends the literal.
#include "platform/ado/Motor.h"

#include <QDate>
#include <QString>
#include <vector>

// The text as a date: day/month/year (with "/", "-" or "."; two- or
// four-digit year) or year-month-day. False when it is no date.
bool LeerFechaBusqueda(const QString& texto, QDate& fecha);

// " CONVERT(NVARCHAR(4000),<expr>) LIKE '%<text>%' ESCAPE '!'": the text is
// found as typed, its "%", "_" and "[" taken literally on both engines.
QString CondicionTexto(const QString& expresion, const QString& texto);
// " (<expr> >= 'yyyy-mm-dd' AND <expr> < 'the next day')": the whole day.
// The embedded database compares its ISO date texts with 'yyyy-mm-dd'; a
// server reads 'yyyymmdd' the same whatever its date format.
QString CondicionFecha(const QString& expresion, const QDate& fecha, vq::Motor motor);

struct ColumnaBusqueda {
    QString expresion;  // the column's select-list expression
    bool esFecha = false;
    int tipo = 0;      // the ADO type of the field the page shows there; 0 when not known
    long tamano = 0;   // its DefinedSize
};

// The condition that the column holds the text. A text field of at most
// 4000 characters is searched as it is (its values are the text already);
// any other goes through CONVERT, which writes a number as the server does.
QString CondicionTextoColumna(const ColumnaBusqueda& columna, const QString& texto);

// "Todos": any column holds the text (date columns only when the text is a
// date, number columns only when a number's text may hold it). Empty when no
// column can take part: then there is nothing to add.
QString CondicionTodos(const std::vector<ColumnaBusqueda>& columnas, const QString& texto, vq::Motor motor);

// One column; false (and no condition) for a date column and a text that is
// no date.
bool CondicionColumna(const ColumnaBusqueda& columna, const QString& texto, QString& condicion, vq::Motor motor);

// A cell of the shown page answers the search: a date column's cell when it
// shows the day the text names as a date (never when the text is no date),
// any other cell when it holds the text, case aside.
bool CoincideEnPagina(const QString& celda, const QString& texto, bool esFecha);

// The filter narrowed by one more condition; each condition in brackets.
QString AcumularFiltro(const QString& filtro, const QString& condicion);
