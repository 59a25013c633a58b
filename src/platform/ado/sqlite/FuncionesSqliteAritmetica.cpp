// + - / and % decided from each value's type, as the server does: numbers add
// or subtract, texts join (and cannot subtract), a number and a text that
// reads as a number take the number's type, NULL gives NULL, a zero divisor
// is error 8134. And what an integer column takes on write.
#include "platform/ado/Fechas.h"
#include "platform/ado/sqlite/FuncionesSqliteComun.h"

#include <algorithm>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace vq::sqlite {

namespace {


bool EsTexto(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_TEXT || t == SQLITE_BLOB;
}

struct Numero {
    qint64 entero = 0;
    double real = 0;
};

// The operand as a number of the sum's type: a text converted as the server
// converts it (blanks around it allowed, an empty text is 0); false when the
// error is already given.
bool ComoNumero(sqlite3_context* ctx, sqlite3_value* v, bool entero, Numero& r) {
    if (!EsTexto(v)) {
        r = {sqlite3_value_int64(v), sqlite3_value_double(v)};
        return true;
    }
    const QString s = Texto(v);
    const QByteArray b = s.toUtf8();
    QDate f;
    QTime h;
    if (b.size() >= 10 && b[4] == '-' && LeerFecha(b.constData(), static_cast<int>(b.size()), f, h)) {
        sqlite3_result_error(ctx, "la aritmética de fechas con + o - no está admitida (use DATEADD)", -1);
        return false;
    }
    const QString limpio = s.trimmed();
    bool ok = true;
    if (entero) r.entero = limpio.isEmpty() ? 0 : limpio.toLongLong(&ok);
    else r.real = limpio.isEmpty() ? 0 : limpio.toDouble(&ok);
    if (!ok) ErrorConversion(ctx, s, QLatin1String(entero ? "int" : "float"));
    return ok;
}

void Unir(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b) {
    std::string r(reinterpret_cast<const char*>(sqlite3_value_text(a)), static_cast<size_t>(sqlite3_value_bytes(a)));
    r.append(reinterpret_cast<const char*>(sqlite3_value_text(b)), static_cast<size_t>(sqlite3_value_bytes(b)));
    sqlite3_result_text(ctx, r.data(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

template <bool kResta>
void Operar(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (AlgunoNulo(2, argv)) return sqlite3_result_null(ctx);
    if (EsTexto(a) && EsTexto(b)) {
        if (!kResta) return Unir(ctx, a, b);
        return ErrorServidor(ctx, 8117, QStringLiteral("El tipo de datos varchar del operando no es válido para el operador subtract."));
    }
    // A text takes the type of the number beside it.
    const bool entero = sqlite3_value_type(a) != SQLITE_FLOAT && sqlite3_value_type(b) != SQLITE_FLOAT;
    Numero x, y;
    if (!ComoNumero(ctx, a, entero, x) || !ComoNumero(ctx, b, entero, y)) return;
    if (!entero) return sqlite3_result_double(ctx, kResta ? x.real - y.real : x.real + y.real);
    qint64 r = 0;
    if (kResta ? __builtin_sub_overflow(x.entero, y.entero, &r) : __builtin_add_overflow(x.entero, y.entero, &r))
        return Desborde(ctx);
    sqlite3_result_int64(ctx, r);
}

void DivisionPorCero(sqlite3_context* ctx) {
    ErrorServidor(ctx, 8134, QStringLiteral("Se encontró un error de división entre cero."));
}

// The operands of / and % as numbers of one type (integer when both are);
// false when the result is already given.
bool Operandos(sqlite3_context* ctx, sqlite3_value** argv, const char* operador, bool& entero, Numero& x, Numero& y) {
    if (AlgunoNulo(2, argv)) return sqlite3_result_null(ctx), false;
    if (EsTexto(argv[0]) && EsTexto(argv[1])) {
        ErrorServidor(ctx, 8117, QStringLiteral("El tipo de datos varchar del operando no es válido para el operador %1.")
                                     .arg(QLatin1String(operador)));
        return false;
    }
    entero = sqlite3_value_type(argv[0]) != SQLITE_FLOAT && sqlite3_value_type(argv[1]) != SQLITE_FLOAT;
    if (!ComoNumero(ctx, argv[0], entero, x) || !ComoNumero(ctx, argv[1], entero, y)) return false;
    if (entero ? y.entero == 0 : y.real == 0) return DivisionPorCero(ctx), false;
    return true;
}

// a / b: integers divide as integers (toward zero); a third argument marks
// a decimal (0), whose quotient keeps its fraction, or money (1), whose
// quotient keeps 4 decimals, cut.
void Dividir(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    bool entero = false;
    Numero x, y;
    if (!Operandos(ctx, argv, "divide", entero, x, y)) return;
    if (entero && x.entero == std::numeric_limits<qint64>::min() && y.entero == -1) return Desborde(ctx);
    if (entero && argc < 3) return sqlite3_result_int64(ctx, x.entero / y.entero);
    const double r = entero ? static_cast<double>(x.entero) / static_cast<double>(y.entero) : x.real / y.real;
    if (argc < 3 || sqlite3_value_int(argv[2]) == 0) return sqlite3_result_double(ctx, r);
    // Cut at the fourth decimal of the quotient, not of its binary neighbour.
    sqlite3_result_double(ctx, std::trunc(std::round(r * 1e7) / 1e3) / 1e4);
}

// a % b: the remainder takes the dividend's sign; decimals are kept (10.5 % 3 is 1.5).
void Resto(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool entero = false;
    Numero x, y;
    if (!Operandos(ctx, argv, "modulo", entero, x, y)) return;
    if (entero) return sqlite3_result_int64(ctx, y.entero == -1 ? 0 : x.entero % y.entero);
    sqlite3_result_double(ctx, std::fmod(x.real, y.real));
}

struct RangoEntero {
    const char* tipo;
    qint64 minimo, maximo;
};

const RangoEntero kRangos[] = {{"int", -2147483648LL, 2147483647LL},
                               {"smallint", -32768, 32767},
                               {"tinyint", 0, 255},
                               {"bigint", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}};

// A value written into an integer column, converted as the server converts
// it: a number cut to a whole one, a text only when it is a whole number;
// out of the type's range, an overflow (8115 for a number, 248 for a text,
// 220 for an int into smallint or tinyint).
void Entero(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString tipo = Texto(argv[1]);
    const RangoEntero* r = &kRangos[0];
    for (const RangoEntero& x : kRangos)
        if (tipo == QLatin1String(x.tipo)) r = &x;
    qint64 n = 0;
    bool ok = true;
    if (EsTexto(v)) {
        const QString s = Texto(v);
        const QString limpio = s.trimmed();
        const qsizetype signo = limpio.startsWith(QLatin1Char('-')) || limpio.startsWith(QLatin1Char('+'));
        const bool cifras = limpio.size() > signo && std::all_of(limpio.begin() + signo, limpio.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        if (!limpio.isEmpty() && !cifras) return ErrorConversion(ctx, s, QLatin1String(r->tipo));
        n = limpio.isEmpty() ? 0 : limpio.toLongLong(&ok);
        if (!ok || n < r->minimo || n > r->maximo)
            return ErrorServidor(ctx, 248, QStringLiteral("La conversión del valor varchar '%1' desbordó una columna %2.")
                                               .arg(s, QLatin1String(r->tipo)));
    } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        const double d = std::trunc(sqlite3_value_double(v));
        ok = d >= static_cast<double>(r->minimo) && d < -static_cast<double>(std::numeric_limits<qint64>::min()) &&
             d <= static_cast<double>(r->maximo);
        n = ok ? static_cast<qint64>(d) : 0;
    } else {
        n = sqlite3_value_int64(v);
        ok = n >= r->minimo && n <= r->maximo;
        // An int made smallint or tinyint (or their own arithmetic) names the value.
        if (!ok && r->maximo < kRangos[0].maximo && n >= kRangos[0].minimo && n <= kRangos[0].maximo)
            return ErrorServidor(ctx, 220, QStringLiteral("Error de desbordamiento aritmético para el tipo de datos %1, "
                                                          "valor = %2.").arg(QLatin1String(r->tipo)).arg(n));
    }
    if (!ok) return Desborde(ctx, QLatin1String(r->tipo));
    sqlite3_result_int64(ctx, n);
}

}  // namespace

void RegistrarFuncionesAritmetica(sqlite3* db) {
    Registrar(db, "vq_mas", 2, Operar<false>);
    Registrar(db, "vq_menos", 2, Operar<true>);
    Registrar(db, "vq_dividir", 2, Dividir);
    Registrar(db, "vq_dividir", 3, Dividir);
    Registrar(db, "vq_resto", 2, Resto);
    Registrar(db, "vq_entero", 2, Entero);
}

}  // namespace vq::sqlite
