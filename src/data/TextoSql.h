#pragma once
// Text helpers of the database object: the suite's Val, date texts and SQL
// literals. Statement text is read with data/TokensSql.h.
#include <QDateTime>
#include <QString>

namespace textosql {

// The suite's Val: the number at the start of the text (blanks skipped, "."
// as decimal point, reading stops at the first character that cannot
// continue a number); 0 when nothing is readable.
double Val(const QString& texto);
// Val of the text written back as the program writes numbers ("." decimal).
QString NumeroVal(const QString& texto);

// A date typed as day/month/year (two- or four-digit year; "/", "-" or "."
// between), or ISO year-month-day, optionally followed by a time
// (hh:mm[:ss]); with compacta also "yyyymmdd". False when it is not a date.
bool LeerFechaTexto(const QString& texto, QDateTime& fecha, bool compacta = false);
// ISO text of a date: "yyyy-MM-dd", with " HH:mm:ss" when it has a time.
QString FechaIso(const QDateTime& fecha);

// The suite's Trim: leading and trailing blanks (spaces only) removed.
QString Trim(const QString& texto);

// The text between apostrophes, an apostrophe inside doubled.
QString Comillas(const QString& texto);
// A connection-string value: quoted (with "...", inner quotes doubled) when
// it holds ";", a quote, or surrounding blanks, so it reads back as given.
QString ValorCadena(const QString& valor);

// True when the character can be part of a name (letter, digit, "_", "@", "#", "$").
bool EsDeNombre(QChar c);

}  // namespace textosql
