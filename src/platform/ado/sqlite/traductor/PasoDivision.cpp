// / and % as the server computes them: the engine gives NULL for a zero
// divisor (the server raises 8134, and a write must not store the NULL) and
// cuts decimals off in %. Both become the program's functions; a stored
// object keeps the engine's / only where the divisor is a number other than 0.
#include "platform/ado/sqlite/traductor/Pasos.h"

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

// A conversion to money: its quotient keeps 4 decimals.
bool EsDinero(Sentencia& st, int a, int b) {
    while (st.Sim(a, "-") || st.Sim(a, "+")) ++a;
    if (a < 0 || st.S(a).tipo != TipoToken::Palabra || !st.Sim(a + 1, "(") || st.pareja[a + 1] != b) return false;
    const QString tipo = st.Es(a, "CAST") ? TipoCast(st, a + 1) : st.Es(a, "CONVERT") ? st.S(a + 2).texto : QString();
    return tipo.compare(QLatin1String("MONEY"), Qt::CaseInsensitive) == 0 ||
           tipo.compare(QLatin1String("SMALLMONEY"), Qt::CaseInsensitive) == 0;
}

bool LiteralDistintoDeCero(Sentencia& st, int a, int b) {
    if (st.Sim(a, "-") || st.Sim(a, "+")) ++a;
    return a == b && st.S(a).tipo == TipoToken::Numero && st.S(a).texto.toDouble() != 0;
}

struct Division {
    int op, ini, fin;
    bool dinero;
};

Division LeerDivision(Sentencia& st, int k) {
    Division d{k, InicioFactor(st, k - 1), FinOperando(st, k + 1), false};
    if (d.ini < 0 || d.fin < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con %1").arg(st.S(k).texto), st.t);
    d.dinero = EsDinero(st, k + 1, d.fin);
    for (int fin = k - 1;;) {  // the factors before it: a * b / c is (a * b) / c
        const int ini = InicioFactor(st, fin);
        d.dinero = d.dinero || EsDinero(st, ini, fin);
        if (ini < 2 || !Multiplicativo(st, ini - 1) || !TerminaOperando(st, ini - 2)) break;
        fin = ini - 2;
        d.ini = InicioFactor(st, fin);
        if (d.ini < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con %1").arg(st.S(k).texto), st.t);
    }
    return d;
}

}  // namespace

void TraducirDivisiones(Sentencia& st) {
    const bool guardado = st.Es(0, "CREATE");
    std::vector<Division> divisiones;
    for (int k = 1; k < st.N(); ++k)
        if ((st.Sim(k, "/") || st.Sim(k, "%")) && TerminaOperando(st, k - 1)) divisiones.push_back(LeerDivision(st, k));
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
        st.S(d.fin).despues.prepend(d.dinero && !resto ? QStringLiteral(", 1)") : QStringLiteral(")"));
        op.texto = QStringLiteral(",");
        Token& antes = st.t[st.s[d.op] - 1];
        if (antes.tipo == TipoToken::Espacio && !antes.salto) antes.borrado = true;
        st.propia = nombre;
    }
}

}  // namespace vq::sqlite::tsql
