#pragma once
// Dates as the embedded database stores them: ISO text ('YYYY-MM-DD',
// 'YYYY-MM-DD HH:MM[:SS[.fff]]', with "T" or a blank between) or the compact
// 'YYYYMMDD[ HH:MM:SS]' the program writes in statements.
#include "platform/tipos/Variant.h"

#include <QDateTime>
#include <QString>

namespace vq {

bool LeerFecha(const char* texto, int largo, QDate& fecha, QTime& hora);
// A date text as the server reads it for the program's Spanish login: the
// forms above, else day first ('21/01/2026', '21-1-26', '21.01.2026 10:30'),
// a two-digit year before 50 in this century, 'yymmdd', or a time alone
// ('10:30') on 1900-01-01; blanks around it ignored, and a blank text is
// 1900-01-01.
bool LeerFechaServidor(const char* texto, int largo, QDate& fecha, QTime& hora);
// A date text as CONVERT(DATETIME, texto, estilo) reads it: the style's order
// of day, month and year (101 month first, 111 year first, 112 'yyyymmdd' or
// 'yymmdd', ...), the century written or not; ISO texts in every style.
bool LeerFechaEstilo(const char* texto, int largo, int estilo, QDate& fecha, QTime& hora);
QDateTime FechaLocal(const QDate& fecha, const QTime& hora);
// The value of a date column as read: ISO text (or its 'YYYYMMDD' number)
// becomes a date; anything else is returned as it is.
Variant ValorFecha(const Variant& v);
// The date as CONVERT(VARCHAR, date, style) writes it; empty for an unknown style.
QString FormatoEstilo(const QDate& fecha, const QTime& hora, int estilo);
// The same for a style that writes the date alone, as bytes into `destino`
// (16 bytes): their length, or -1 for another style or a year beyond 9999.
int FechaEstilo(const QDate& fecha, int estilo, char* destino);
// The same straight from a date text LeerFecha reads (the calendar's own
// date is never built); -1 too for a text that is no such date.
int FechaEstilo(const char* texto, int largo, int estilo, char* destino);

}  // namespace vq
