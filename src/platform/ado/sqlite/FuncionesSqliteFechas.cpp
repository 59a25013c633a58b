// Dates in translated statements, as the server computes them. A date is
// read as the file stores it (ISO text, or 'YYYYMMDD' that a date column's
// affinity kept as a number) or as the server reads a text (day first), and
// written as 'YYYY-MM-DD HH:MM:SS.fff', which compares and sorts with the
// stored text.
#include "platform/ado/Fechas.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/FuncionesSqliteComun.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace vq::sqlite {

namespace {

enum Parte { kAnio, kTrimestre, kMes, kDiaDelAnio, kDia, kSemana, kDiaSemana, kHora, kMinuto, kSegundo, kMilisegundo };

const QHash<QString, Parte>& Partes() {
    static const QHash<QString, Parte> p = {
        {"year", kAnio},       {"yy", kAnio},          {"yyyy", kAnio},     {"quarter", kTrimestre},
        {"qq", kTrimestre},    {"q", kTrimestre},      {"month", kMes},     {"mm", kMes},
        {"m", kMes},           {"dayofyear", kDiaDelAnio}, {"dy", kDiaDelAnio}, {"y", kDiaDelAnio},
        {"day", kDia},         {"dd", kDia},           {"d", kDia},         {"week", kSemana},
        {"wk", kSemana},       {"ww", kSemana},        {"weekday", kDiaSemana}, {"dw", kDiaSemana},
        {"w", kDiaSemana},     {"hour", kHora},        {"hh", kHora},       {"minute", kMinuto},
        {"mi", kMinuto},       {"n", kMinuto},         {"second", kSegundo}, {"ss", kSegundo},
        {"s", kSegundo},       {"millisecond", kMilisegundo}, {"ms", kMilisegundo}};
    return p;
}

bool LeerValorFecha(sqlite3_value* v, QDateTime& r) {
    const int t = sqlite3_value_type(v);
    if (t != SQLITE_TEXT && t != SQLITE_INTEGER) return false;
    QDate f;
    QTime h;
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    // A number is a date only as the file keeps one ('YYYYMMDD').
    if (t == SQLITE_INTEGER ? !LeerFecha(p, sqlite3_value_bytes(v), f, h) : !LeerFechaServidor(p, sqlite3_value_bytes(v), f, h))
        return false;
    r = QDateTime(f, h, Qt::UTC);  // no clock changes in date arithmetic
    return true;
}

// The date as computed values carry it, or in the form the file stores
// (LeerFecha): 'YYYY-MM-DD', with ' HH:MM:SS[.fff]' when it has a time.
void DevolverFecha(sqlite3_context* ctx, const QDateTime& d, bool comoArchivo = false) {
    if (d.date().year() < 1753 || d.date().year() > 9999)
        return ErrorServidor(ctx, 517, QStringLiteral("Al agregar un valor a una columna 'datetime' se produjo un desbordamiento."));
    const QTime h = d.time();
    const char* formato = !comoArchivo || h.msec() != 0 ? "yyyy-MM-dd HH:mm:ss.zzz"
                          : h == QTime(0, 0)            ? "yyyy-MM-dd"
                                                        : "yyyy-MM-dd HH:mm:ss";
    DevolverTexto(ctx, d.toString(QLatin1String(formato)));
}

void ErrorFecha(sqlite3_context* ctx) {
    ErrorServidor(ctx, 241, QStringLiteral("Error de conversión al convertir una fecha y/u hora a partir de una cadena de caracteres."));
}

// The date argument; false when the result is already given (NULL or the error).
bool ArgumentoFecha(sqlite3_context* ctx, sqlite3_value* v, QDateTime& r) {
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx), false;
    if (LeerValorFecha(v, r)) return true;
    ErrorFecha(ctx);
    return false;
}

Parte LeerParte(sqlite3_value* v) { return Partes().value(Texto(v).toLower(), kDia); }

// The date as the type keeps it: DATE drops the time, SMALLDATETIME rounds
// it to the minute (half a minute up).
QDateTime ComoTipo(const QDateTime& d, const QString& tipo) {
    if (tipo == QLatin1String("date")) return QDateTime(d.date(), QTime(0, 0), Qt::UTC);
    if (tipo != QLatin1String("smalldatetime")) return d;
    const QTime h = d.time();
    const QDateTime minuto(d.date(), QTime(h.hour(), h.minute()), Qt::UTC);
    return h.second() * 1000 + h.msec() >= 29999 ? minuto.addSecs(60) : minuto;
}

// CAST(x AS DATETIME | DATE | SMALLDATETIME): a stored date, or a number of
// days since 1900-01-01; written into a date column (vq_guardarfecha), in
// the file's form.
// A text read in a CONVERT style (vq_fecha's third argument).
bool LeerConEstilo(sqlite3_value* v, int estilo, QDateTime& r) {
    QDate f;
    QTime h;
    if (sqlite3_value_type(v) != SQLITE_TEXT ||
        !LeerFechaEstilo(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v), estilo, f, h))
        return false;
    r = QDateTime(f, h, Qt::UTC);
    return true;
}

// A text of digits and separators that names no day ('31/02/2026') is out
// of range (242); any other is no date (241).
void ErrorTextoFecha(sqlite3_context* ctx, sqlite3_value* v) {
    static const QRegularExpression cifras(QStringLiteral("^[\\d/.: -]+$"));
    if (!cifras.match(Texto(v).trimmed()).hasMatch()) return ErrorFecha(ctx);
    ErrorServidor(ctx, 242, QStringLiteral("La conversión del tipo de datos varchar en datetime produjo un valor fuera de intervalo."));
}

template <bool kComoArchivo>
void Fecha(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QDateTime d;
    const QString tipo = argc > 1 ? Texto(argv[1]) : QString();
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (argc > 2 ? LeerConEstilo(argv[0], sqlite3_value_int(argv[2]), d) || LeerValorFecha(argv[0], d)
                 : LeerValorFecha(argv[0], d))
        return DevolverFecha(ctx, ComoTipo(d, tipo), kComoArchivo);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) return ErrorTextoFecha(ctx, argv[0]);
    const double dias = sqlite3_value_double(argv[0]);
    const QDateTime base(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    DevolverFecha(ctx, ComoTipo(base.addMSecs(std::llround(dias * 86400000.0)), tipo), kComoArchivo);
}

// A value compared with a date: a date in the written form, anything else as it is.
void ValorFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime d;
    if (LeerValorFecha(argv[0], d)) return DevolverTexto(ctx, d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    sqlite3_result_value(ctx, argv[0]);
}

void Dateadd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime d;
    if (sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (!ArgumentoFecha(ctx, argv[2], d)) return;
    const qint64 n = sqlite3_value_int64(argv[1]);
    switch (LeerParte(argv[0])) {
    case kAnio: return DevolverFecha(ctx, d.addYears(static_cast<int>(n)));
    case kTrimestre: return DevolverFecha(ctx, d.addMonths(static_cast<int>(n * 3)));
    case kMes: return DevolverFecha(ctx, d.addMonths(static_cast<int>(n)));
    case kSemana: return DevolverFecha(ctx, d.addDays(n * 7));
    case kHora: return DevolverFecha(ctx, d.addSecs(n * 3600));
    case kMinuto: return DevolverFecha(ctx, d.addSecs(n * 60));
    case kSegundo: return DevolverFecha(ctx, d.addSecs(n));
    case kMilisegundo: return DevolverFecha(ctx, d.addMSecs(n));
    default: return DevolverFecha(ctx, d.addDays(n));
    }
}

// vq_fechamas(a, b, lado): a date plus a number of days (a fraction too);
// lado 1 when a is the date, 2 when b is.
void FechaMas(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(2, argv)) return sqlite3_result_null(ctx);
    const int fecha = sqlite3_value_int(argv[2]) == 2 ? 1 : 0;
    QDateTime d;
    if (!ArgumentoFecha(ctx, argv[fecha], d)) return;
    DevolverFecha(ctx, d.addMSecs(std::llround(sqlite3_value_double(argv[1 - fecha]) * 86400000.0)));
}

// vq_fechamenos(a, b): the date a less b days, or less the date b (the
// time between them, counted from 1900-01-01).
void FechaMenos(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (AlgunoNulo(2, argv)) return sqlite3_result_null(ctx);
    QDateTime a, b;
    if (!ArgumentoFecha(ctx, argv[0], a)) return;
    if (sqlite3_value_type(argv[1]) != SQLITE_TEXT)
        return DevolverFecha(ctx, a.addMSecs(-std::llround(sqlite3_value_double(argv[1]) * 86400000.0)));
    if (!ArgumentoFecha(ctx, argv[1], b)) return;
    DevolverFecha(ctx, QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC).addMSecs(b.msecsTo(a)));
}

// EOMONTH(fecha[, meses]): the last day of the month, as a DATE.
void FinDeMes(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QDateTime d;
    if (AlgunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    if (!ArgumentoFecha(ctx, argv[0], d)) return;
    const QDate f = d.date().addMonths(argc > 1 ? sqlite3_value_int(argv[1]) : 0);
    DevolverFecha(ctx, QDateTime(QDate(f.year(), f.month(), f.daysInMonth()), QTime(0, 0), Qt::UTC));
}

qint64 Floor7(qint64 x) { return x >= 0 ? x / 7 : -((-x + 6) / 7); }

// Boundaries of the part passed since a fixed origin (weeks start on Sunday).
qint64 Limites(Parte p, const QDateTime& d) {
    const QDate f = d.date();
    const QTime h = d.time();
    const qint64 dias = f.toJulianDay();
    const qint64 horas = dias * 24 + h.hour(), minutos = horas * 60 + h.minute(), segundos = minutos * 60 + h.second();
    switch (p) {
    case kAnio: return f.year();
    case kTrimestre: return f.year() * 4 + (f.month() - 1) / 3;
    case kMes: return f.year() * 12 + f.month() - 1;
    case kSemana: return Floor7(dias + 1);  // Julian day 0 is a Monday
    case kHora: return horas;
    case kMinuto: return minutos;
    case kSegundo: return segundos;
    case kMilisegundo: return segundos * 1000 + h.msec();
    default: return dias;
    }
}

void Datediff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime a, b;
    if (AlgunoNulo(3, argv)) return sqlite3_result_null(ctx);
    if (!ArgumentoFecha(ctx, argv[1], a) || !ArgumentoFecha(ctx, argv[2], b)) return;
    const Parte p = LeerParte(argv[0]);
    sqlite3_result_int64(ctx, Limites(p, b) - Limites(p, a));
}

void Datepart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    QDateTime d;
    if (!ArgumentoFecha(ctx, argv[1], d)) return;
    const QDate f = d.date();
    const QTime h = d.time();
    int r = 0;
    switch (LeerParte(argv[0])) {
    case kAnio: r = f.year(); break;
    case kTrimestre: r = (f.month() - 1) / 3 + 1; break;
    case kMes: r = f.month(); break;
    case kDiaDelAnio: r = f.dayOfYear(); break;
    case kHora: r = h.hour(); break;
    case kMinuto: r = h.minute(); break;
    case kSegundo: r = h.second(); break;
    case kMilisegundo: r = h.msec(); break;
    default: r = f.day(); break;
    }
    sqlite3_result_int(ctx, r);
}

}  // namespace

bool EsParteFecha(const QString& nombre, bool enDatepart) {
    const auto p = Partes().find(nombre.toLower());
    return p != Partes().end() && (!enDatepart || (*p != kSemana && *p != kDiaSemana));
}

void RegistrarFuncionesFecha(sqlite3* db) {
    Registrar(db, "vq_fecha", 1, Fecha<false>);
    Registrar(db, "vq_fecha", 2, Fecha<false>);
    Registrar(db, "vq_fecha", 3, Fecha<false>);
    Registrar(db, "vq_fechamas", 3, FechaMas);
    Registrar(db, "vq_fechamenos", 2, FechaMenos);
    Registrar(db, "vq_finmes", 1, FinDeMes);
    Registrar(db, "vq_finmes", 2, FinDeMes);
    Registrar(db, "vq_guardarfecha", 1, Fecha<true>);
    Registrar(db, "vq_valorfecha", 1, ValorFecha);
    Registrar(db, "vq_dateadd", 3, Dateadd);
    Registrar(db, "vq_datediff", 3, Datediff);
    Registrar(db, "vq_datepart", 2, Datepart);
}

}  // namespace vq::sqlite
