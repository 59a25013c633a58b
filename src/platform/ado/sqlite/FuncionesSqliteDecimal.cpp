// DECIMAL, NUMERIC and MONEY as the server keeps them: exact. A value is a
// whole number of units of its scale (10.25 at scale 4 is 102500); SUM and
// AVG add those, and a result goes back as the nearest double while it has
// no more than 15 digits (the double reads back as the same decimal, and
// compares with a literal as the server's exact value does), else as its
// digits. Past 38 digits, the server's 8115.
#include "platform/ado/sqlite/FuncionesSqliteComun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vq::sqlite {

Escalado Potencia(int n) {
    Escalado p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

namespace {

const Escalado kLimite38 = Potencia(38);

}  // namespace

bool LeerEscalado(sqlite3_value* v, int escala, Escalado& r) {
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_INTEGER && escala <= 18) {
        r = static_cast<Escalado>(sqlite3_value_int64(v)) * Potencia(escala);
        return true;
    }
    if (t == SQLITE_FLOAT && escala <= 18) {
        // A value already at the scale (a column's): below 2^52 the nearest
        // whole number of d * 10^s is the decimal's own. Near a half, the
        // digits decide.
        const double x = sqlite3_value_double(v) * static_cast<double>(Potencia(escala));
        if (std::fabs(x) < 4.5e15 && std::fabs(x - std::nearbyint(x)) < 0.25) {
            r = static_cast<Escalado>(std::llround(x));
            return true;
        }
    }
    QString n;
    if (!Decimal(v, n)) return false;
    const QString d = Redondear(n, escala);
    r = 0;
    for (QChar c : d)
        if (c.isDigit()) {
            r = r * 10 + (c.unicode() - '0');
            if (r >= kLimite38) return false;
        }
    if (d.startsWith(QLatin1Char('-'))) r = -r;
    return true;
}

QString TextoEscalado(Escalado r, int escala) {
    const bool negativo = r < 0;
    QString d;
    for (Escalado x = negativo ? -r : r; x > 0; x /= 10) d.prepend(QChar('0' + static_cast<int>(x % 10)));
    d = d.rightJustified(escala + 1, QLatin1Char('0'));
    if (escala > 0) d.insert(d.size() - escala, QLatin1Char('.'));
    return negativo ? QLatin1Char('-') + d : d;
}

void DevolverEscalado(sqlite3_context* ctx, Escalado r, int escala) {
    // Its significant digits: 12.3400 is 1234 hundredths.
    if (escala == 0 && r >= std::numeric_limits<qint64>::min() && r <= std::numeric_limits<qint64>::max())
        return sqlite3_result_int64(ctx, static_cast<qint64>(r));
    Escalado x = r;
    int e = escala;
    for (; e > 0 && x % 10 == 0; --e) x /= 10;
    const Escalado limite = 1000000000000000;  // 15 digits
    if (x > -limite && x < limite) {
        // Both exact in a double: the quotient is the decimal's nearest double.
        return sqlite3_result_double(ctx, static_cast<double>(x) / static_cast<double>(Potencia(e)));
    }
    DevolverTexto(ctx, TextoEscalado(r, escala));
}

bool RechazarInexacto(sqlite3_context* ctx, sqlite3_value* v, int escala) {
    if (sqlite3_value_type(v) != SQLITE_FLOAT ||
        std::fabs(sqlite3_value_double(v)) * static_cast<double>(Potencia(std::min(escala, 18))) < 9007199254740992.0)
        return false;
    ErrorServidor(ctx, 102, QStringLiteral("No se puede traducir la instrucción para la base de datos incorporada: la "
                                           "aritmética de DECIMAL o MONEY de más de 15 cifras (el motor la haría en "
                                           "coma flotante)"));
    return true;
}

namespace {

struct SumaDecimal {  // the engine gives it zeroed
    Escalado suma;
    qint64 cuenta;
    int escala;
    int escalaPromedio;
    bool error;
};

// vq_suma_decimal(x, escala), vq_promedio_decimal(x, escala, escalaPromedio).
void SumaPaso(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* s = static_cast<SumaDecimal*>(sqlite3_aggregate_context(ctx, sizeof(SumaDecimal)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    if (s->error) return;
    s->escala = std::clamp(sqlite3_value_int(argv[1]), 0, 38);
    s->escalaPromedio = argc > 2 ? std::clamp(sqlite3_value_int(argv[2]), s->escala, 38) : s->escala;
    Escalado x = 0;
    if (!LeerEscalado(argv[0], s->escala, x)) {
        s->error = true;
        return Desborde(ctx, QStringLiteral("numeric"));
    }
    s->suma += x;
    ++s->cuenta;
    if (s->suma >= kLimite38 || s->suma <= -kLimite38) {
        s->error = true;
        Desborde(ctx, QStringLiteral("numeric"));
    }
}

void SumaFinal(sqlite3_context* ctx) {
    auto* s = static_cast<SumaDecimal*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->cuenta == 0 || s->error) return sqlite3_result_null(ctx);
    DevolverEscalado(ctx, s->suma, s->escala);
}

// AVG: the exact sum over the count at the average's scale, rounded half
// away from zero.
void PromedioFinal(sqlite3_context* ctx) {
    auto* s = static_cast<SumaDecimal*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->cuenta == 0 || s->error) return sqlite3_result_null(ctx);
    const int escala = s->escalaPromedio;
    const Escalado x = s->suma * Potencia(escala - s->escala);
    Escalado q = x / s->cuenta;
    const Escalado resto = x % s->cuenta;
    if ((resto < 0 ? -resto : resto) * 2 >= s->cuenta) q += x < 0 ? -1 : 1;
    DevolverEscalado(ctx, q, escala);
}

// A float as the server writes it by default: 6 significant digits, an
// exponent of 3 digits where it takes one ('1.23457e+006').
QString TextoFlotante(double d) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6g", d);
    QString r = QString::fromLatin1(b);
    const qsizetype e = r.indexOf(QLatin1Char('e'));
    if (e >= 0) r = r.left(e + 2) + r.mid(e + 2).rightJustified(3, QLatin1Char('0'));
    return r;
}

// vq_numero_texto(x, modo, escala, largo, nacional): the number x of the
// server's type modo (i whole, d decimal at escala, m money, f float) as
// text of at most largo characters (-1: any).
void NumeroTexto(sqlite3_context* ctx, int, sqlite3_value** argv) {
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const char modo = static_cast<char>(sqlite3_value_text(argv[1])[0]);
    const int escala = modo == 'm' ? 2 : modo == 'd' ? std::clamp(sqlite3_value_int(argv[2]), 0, 38) : 0;
    QString r;
    if (modo == 'f') {
        r = TextoFlotante(sqlite3_value_double(v));
    } else {
        Escalado x = 0;
        if (!LeerEscalado(v, escala, x)) return Desborde(ctx, QStringLiteral("numeric"));
        r = TextoEscalado(x, escala);
    }
    const qint64 largo = sqlite3_value_int64(argv[3]);
    if (largo < 0 || r.size() <= largo) return DevolverTexto(ctx, r);
    if (modo == 'i' && sqlite3_value_int(argv[4]) == 0) return DevolverTexto(ctx, QStringLiteral("*"));
    ErrorServidor(ctx, 8115, QStringLiteral("Error de desbordamiento aritmético al convertir %1 al tipo de datos varchar.")
                                 .arg(QLatin1String(modo == 'i' ? "expression" : modo == 'f' ? "float" : "numeric")));
}

}  // namespace

void RegistrarFuncionesDecimal(sqlite3* db) {
    Registrar(db, "vq_numero_texto", 5, NumeroTexto);
    sqlite3_create_function_v2(db, "vq_suma_decimal", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, SumaPaso,
                               SumaFinal, nullptr);
    sqlite3_create_function_v2(db, "vq_promedio_decimal", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               SumaPaso, PromedioFinal, nullptr);
}

}  // namespace vq::sqlite
