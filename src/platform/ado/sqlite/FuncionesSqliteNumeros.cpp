// Numeric conversions and functions of the translated statements as the
// server has them: CAST to BIT and MONEY, ROUND and AVG (CAST to the
// integer types is vq_entero, with what an integer column takes on write).
#include "platform/ado/sqlite/FuncionesSqliteComun.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace vq::sqlite {

namespace {

// CAST(x AS BIT): any number but 0 is 1; the texts 'true' and 'false' too.
void ABit(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
    default: break;
    }
    const QString s = Texto(v).trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return sqlite3_result_int(ctx, 1);
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return sqlite3_result_int(ctx, 0);
    QString n;
    if (!Decimal(v, n)) return ErrorConversion(ctx, Texto(v), QStringLiteral("bit"));
    sqlite3_result_int(ctx, n.toDouble() != 0 ? 1 : 0);
}

// CAST(x AS MONEY): rounded to 4 decimals, within a 64-bit whole number of
// ten-thousandths. A second argument: 'smallmoney' for that type's range, or
// 1 for the engine's result of money arithmetic.
void ADinero(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    QString n;
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const bool aritmetica = argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
    const bool pequeno = argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT;
    if (aritmetica && RechazarInexacto(ctx, argv[0], 4)) return;
    if (!Decimal(argv[0], n))
        return ErrorServidor(ctx, 235, QStringLiteral("No se puede convertir un valor char a money. La sintaxis del "
                                                      "valor char no es correcta."));
    Escalado r = 0;
    if (!LeerEscalado(argv[0], 4, r) || r > std::numeric_limits<qint64>::max() || r < std::numeric_limits<qint64>::min())
        return Desborde(ctx, QStringLiteral("money"));
    if (pequeno && (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min()))
        return Desborde(ctx, QStringLiteral("smallmoney"));
    DevolverEscalado(ctx, r, 4);
}

// A whole number rounded (or cut) to a multiple of 10^decenas.
qint64 RedondearEntero(qint64 v, int decenas, bool truncar) {
    if (decenas >= 19) return 0;
    qint64 p = 1;
    for (int i = 0; i < decenas; ++i) p *= 10;
    const qint64 resto = v % p;
    qint64 r = v - resto;
    if (!truncar && (resto < 0 ? -resto : resto) >= p / 2) r += v < 0 ? -p : p;
    return r;
}

// ROUND(x, n[, cortar]): half away from zero at the n-th decimal, or at the
// -n-th digit left of the point; cut instead when cortar is not 0. A whole
// number stays whole.
void Redondeo(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AlgunoNulo(argc, argv)) return sqlite3_result_null(ctx);
    const int n = sqlite3_value_int(argv[1]);
    const bool truncar = argc > 2 && sqlite3_value_int64(argv[2]) != 0;
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, n >= 0 ? sqlite3_value_int64(v) : RedondearEntero(sqlite3_value_int64(v), -n, truncar));
    QString x;
    if (!Decimal(v, x)) return ErrorServidor(ctx, 8114, QStringLiteral("Error al convertir el tipo de datos varchar a float."));
    if (n >= 0) return sqlite3_result_double(ctx, Redondear(x, std::min(n, 38), truncar).toDouble());
    const double d = std::trunc(x.toDouble());
    if (std::fabs(d) >= 9.2e18) return sqlite3_result_double(ctx, x.toDouble());
    sqlite3_result_double(ctx, static_cast<double>(RedondearEntero(static_cast<qint64>(d), -n, truncar)));
}

// AVG. The translator cannot know a column's declared type, so the values
// tell it: when every value is a whole number the average is an integer
// column's, cut toward zero as the server does (17 for 17 and 18); else
// the decimal average.
struct Promedio {  // the engine gives it zeroed
    double real;
    qint64 entero;
    qint64 cuenta;
    bool conDecimales;
};

void PromedioPaso(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* p = static_cast<Promedio*>(sqlite3_aggregate_context(ctx, sizeof(Promedio)));
    if (!p) return sqlite3_result_error_nomem(ctx);
    const bool entero = sqlite3_value_type(argv[0]) == SQLITE_INTEGER;
    if (!entero || __builtin_add_overflow(p->entero, sqlite3_value_int64(argv[0]), &p->entero)) p->conDecimales = true;
    p->real += sqlite3_value_double(argv[0]);
    ++p->cuenta;
}

void PromedioFinal(sqlite3_context* ctx) {
    auto* p = static_cast<Promedio*>(sqlite3_aggregate_context(ctx, 0));
    if (!p || p->cuenta == 0) return sqlite3_result_null(ctx);
    if (!p->conDecimales) return sqlite3_result_int64(ctx, p->entero / p->cuenta);
    sqlite3_result_double(ctx, p->real / static_cast<double>(p->cuenta));
}

}  // namespace

void RegistrarFuncionesNumeros(sqlite3* db) {
    Registrar(db, "vq_bit", 1, ABit);
    Registrar(db, "vq_dinero", 1, ADinero);
    Registrar(db, "vq_dinero", 2, ADinero);
    Registrar(db, "vq_redondear", 2, Redondeo);
    Registrar(db, "vq_redondear", 3, Redondeo);
    sqlite3_create_function_v2(db, "vq_promedio", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, PromedioPaso,
                               PromedioFinal, nullptr);
}

}  // namespace vq::sqlite
