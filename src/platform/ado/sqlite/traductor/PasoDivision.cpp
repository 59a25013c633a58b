// / and % as the server computes them: the engine gives NULL for a zero
// divisor (the server raises 8134, and a write must not store the NULL) and
// cuts decimals off in %. Both become the program's functions; a stored
// object keeps the engine's / only where the divisor is a number other than 0.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

bool Multiplicativo(Sentencia& st, int k) { return st.Sim(k, "*") || st.Sim(k, "/") || st.Sim(k, "%"); }

// The operand with its signs, ending at k.
int InicioFactor(Sentencia& st, int k) {
    int a = InicioOperando(st, k);
    while (a > 0 && (st.Sim(a - 1, "-") || st.Sim(a - 1, "+")) && !TerminaOperando(st, a - 2)) --a;
    return a;
}

// What a factor's declared type makes of a quotient: money keeps 4
// decimals, a decimal keeps its fraction (the engine stores a whole
// DECIMAL or MONEY value as an integer, and would divide it as one).
enum class Cociente { Propio, Dinero, Decimal };  // in the server's type precedence

Cociente ClaseTipo(const QString& tipo) {
    return TipoDinero(tipo) ? Cociente::Dinero : TipoDecimal(tipo) ? Cociente::Decimal : Cociente::Propio;
}

// A conversion to money or decimal, a column declared so, or an aggregate of one.
Cociente ClaseFactor(Sentencia& st, const Contexto& cx, int a, int b) {
    while (st.Sim(a, "-") || st.Sim(a, "+")) ++a;
    if (a < 0 || a > b) return Cociente::Propio;
    if (st.S(a).tipo != TipoToken::Palabra || !st.Sim(a + 1, "(") || st.pareja[a + 1] != b)
        return ClaseTipo(TipoDeclarado(st, cx, a, b));
    if (st.Es(a, "CAST")) return ClaseTipo(TipoCast(st, a + 1));
    if (st.Es(a, "CONVERT")) return ClaseTipo(st.S(a + 2).texto);
    for (const char* f : {"SUM", "MIN", "MAX", "AVG"})
        if (st.Es(a, f)) return ClaseTipo(TipoDeclarado(st, cx, a + 2, b - 1));
    return Cociente::Propio;
}

bool LiteralDistintoDeCero(Sentencia& st, int a, int b) {
    if (st.Sim(a, "-") || st.Sim(a, "+")) ++a;
    return a == b && st.S(a).tipo == TipoToken::Numero && st.S(a).texto.toDouble() != 0;
}

struct Division {
    int op, ini, fin;
    Cociente cociente;
};

Division LeerDivision(Sentencia& st, const Contexto& cx, int k) {
    Division d{k, InicioFactor(st, k - 1), FinOperando(st, k + 1), Cociente::Propio};
    if (d.ini < 0 || d.fin < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con %1").arg(st.S(k).texto), st.t);
    d.cociente = ClaseFactor(st, cx, k + 1, d.fin);
    for (int fin = k - 1;;) {  // the factors before it: a * b / c is (a * b) / c
        const int ini = InicioFactor(st, fin);
        d.cociente = std::max(d.cociente, ClaseFactor(st, cx, ini, fin));
        if (ini < 2 || !Multiplicativo(st, ini - 1) || !TerminaOperando(st, ini - 2)) break;
        fin = ini - 2;
        d.ini = InicioFactor(st, fin);
        if (d.ini < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con %1").arg(st.S(k).texto), st.t);
    }
    return d;
}

}  // namespace

void TraducirDivisiones(Sentencia& st, const Contexto& cx) {
    const bool guardado = st.Es(0, "CREATE");
    std::vector<Division> divisiones;
    for (int k = 1; k < st.N(); ++k)
        if ((st.Sim(k, "/") || st.Sim(k, "%")) && TerminaOperando(st, k - 1)) divisiones.push_back(LeerDivision(st, cx, k));
    // Read before any is written: a written one no longer reads as / or %.
    for (const Division& d : divisiones) {
        Token& op = st.S(d.op);
        const QString nombre = op.texto;
        const bool resto = nombre == QLatin1String("%");
        if (guardado) {
            if (resto || !LiteralDistintoDeCero(st, d.op + 1, d.fin)) st.propia = nombre;
            continue;
        }
        st.S(d.ini).antes += resto ? QStringLiteral("vq_resto(") : QStringLiteral("vq_dividir(");
        const QString modo = resto || d.cociente == Cociente::Propio ? QString()
                             : d.cociente == Cociente::Dinero         ? QStringLiteral(", 1")
                                                                      : QStringLiteral(", 0");
        st.S(d.fin).despues.prepend(modo + QLatin1Char(')'));
        op.texto = QStringLiteral(",");
        Token& antes = st.T(st.s[d.op] - 1);
        if (antes.tipo == TipoToken::Espacio && !antes.salto) antes.borrado = true;
        st.propia = nombre;
    }
}

}  // namespace vq::sqlite::tsql
