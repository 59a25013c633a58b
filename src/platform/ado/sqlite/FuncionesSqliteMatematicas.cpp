// CEILING, FLOOR, SIGN, POWER, SQRT and ISNUMERIC as the server has them: the
// result keeps the argument's type (a whole number stays whole, so that it
// divides as one), a text is read as a float.
#include "platform/ado/sqlite/FuncionesSqliteComun.h"

#include <QRegularExpression>
#include <cmath>

namespace vq::sqlite {

namespace {

// The argument as a number: true with `entero` set for a whole number the
// engine keeps as one; false when the result is given (NULL or error 8114).
bool Argumento(sqlite3_context* ctx, sqlite3_value* v, bool& entero, double& real) {
    entero = false;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return false;
    case SQLITE_INTEGER: entero = true; real = static_cast<double>(sqlite3_value_int64(v)); return true;
    case SQLITE_FLOAT: real = sqlite3_value_double(v); return true;
    default: break;
    }
    bool ok = false;
    real = Texto(v).trimmed().toDouble(&ok);
    if (!ok) ErrorServidor(ctx, 8114, QStringLiteral("Error al convertir el tipo de datos varchar a float."));
    return ok;
}

// A second argument: the value is a decimal, even when kept whole.
template <double (*kRedondeo)(double)>
void Redondeo(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    bool entero;
    double x;
    if (!Argumento(ctx, argv[0], entero, x)) return;
    if (entero && argc < 2) return sqlite3_result_value(ctx, argv[0]);
    sqlite3_result_double(ctx, kRedondeo(x));
}

double Techo(double x) { return std::ceil(x); }
double Piso(double x) { return std::floor(x); }
double SignoDe(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

void Signo(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    bool entero;
    double x;
    if (!Argumento(ctx, argv[0], entero, x)) return;
    if (entero && argc < 2) return sqlite3_result_int(ctx, static_cast<int>(SignoDe(x)));
    sqlite3_result_double(ctx, SignoDe(x));
}

void Raiz(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool entero;
    double x;
    if (!Argumento(ctx, argv[0], entero, x)) return;
    if (x < 0) return ErrorServidor(ctx, 3623, QStringLiteral("Se produjo una operación de punto flotante no válida."));
    sqlite3_result_double(ctx, std::sqrt(x));
}

// vq_potencia(x, y[, escala]): an int base gives an int, cut toward zero
// (POWER(2, 0.5) is 1) and within the int's range (232 past it); a decimal
// base (escala given, -1 when unknown) keeps its scale.
void Potencia(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    bool entero, e2;
    double x, y;
    if (!Argumento(ctx, argv[0], entero, x) || !Argumento(ctx, argv[1], e2, y)) return;
    const double r = std::pow(x, y);
    if (entero && argc < 3) {
        const double cortado = std::trunc(r);
        const bool grande = sqlite3_value_int64(argv[0]) > INT32_MAX || sqlite3_value_int64(argv[0]) < INT32_MIN;
        const double limite = grande ? 9223372036854775807.0 : 2147483647.0;
        if (!std::isfinite(r) || cortado > limite || cortado < -limite - 1)
            return ErrorServidor(ctx, 232, QStringLiteral("Error de desbordamiento aritmético para el tipo %1, valor = %2.")
                                               .arg(QLatin1String(grande ? "bigint" : "int"))
                                               .arg(r, 0, 'f', 6));
        return sqlite3_result_int64(ctx, static_cast<qint64>(cortado));
    }
    if (argc < 3 || sqlite3_value_int(argv[2]) < 0) return sqlite3_result_double(ctx, r);
    const double p = std::pow(10.0, sqlite3_value_int(argv[2]));
    sqlite3_result_double(ctx, std::round(r * p) / p);
}

// ISNUMERIC(x): 1 when the server converts the text to some number (money
// included: a currency sign, thousands' commas; a lone sign or point too).
void EsNumerico(sqlite3_context* ctx, int, sqlite3_value** argv) {
    static const QRegularExpression numero(
        QStringLiteral("^[+-]?[$€£¥]?[+-]?(\\d[\\d,]*)?(\\.\\d*)?$|^[+-]?(\\d+\\.?\\d*|\\.\\d+)[eEdD][+-]?\\d+$"));
    const int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return sqlite3_result_int(ctx, 1);
    const QString s = t == SQLITE_NULL ? QString() : Texto(argv[0]).trimmed();
    sqlite3_result_int(ctx, !s.isEmpty() && numero.match(s).hasMatch() ? 1 : 0);
}

}  // namespace

void RegistrarFuncionesMatematicas(sqlite3* db) {
    for (int n = 1; n <= 2; ++n) {
        Registrar(db, "vq_techo", n, Redondeo<Techo>);
        Registrar(db, "vq_piso", n, Redondeo<Piso>);
        Registrar(db, "vq_signo", n, Signo);
    }
    Registrar(db, "vq_raiz", 1, Raiz);
    Registrar(db, "vq_potencia", 2, Potencia);
    Registrar(db, "vq_potencia", 3, Potencia);
    Registrar(db, "vq_esnumerico", 1, EsNumerico);
}

}  // namespace vq::sqlite
