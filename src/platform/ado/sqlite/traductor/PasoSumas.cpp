// + and - as the server reads them, by their operands' types.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"

#include <QHash>
#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

// What an operand is on the server, as far as the expression tells.
enum class Clase { Numero, Texto, Nulo, Fecha, Desconocida };

Clase ClaseDeTipo(const QString& t) {
    return TipoTexto(t) ? Clase::Texto : TipoNumero(t) ? Clase::Numero : Clase::Desconocida;
}


using ClasesGrupo = QHash<int, Clase>;

Clase ClaseOperando(Sentencia& st, int ini, int fin, const ClasesGrupo& grupos);

Clase ClaseFuncion(Sentencia& st, int ini, const ClasesGrupo& grupos) {
    // UPPER and LOWER are read here under the program's names too: they are
    // renamed before the sums are decided.
    static const QSet<QString> textos = {"LTRIM", "RTRIM", "UPPER", "LOWER", "SUBSTRING", "SUBSTR", "REPLACE",
                                         "LEFT",  "RIGHT", "REPLICATE", "STR", "SPACE", "CHAR", "NCHAR",
                                         QString::fromLatin1(kFuncionMayusculas).toUpper(),
                                         QString::fromLatin1(kFuncionMinusculas).toUpper()};
    static const QSet<QString> numeros = {"SUM",   "COUNT", "AVG",   "ROUND", "ABS",      "LEN",   "LENGTH",
                                          "CHARINDEX", "FLOOR", "CEILING", "SIGN", "POWER", "YEAR", "MONTH",
                                          "DAY",   "DATEDIFF", "DATALENGTH", "SQRT"};
    const QString nombre = st.S(ini).texto.toUpper();
    if (textos.contains(nombre)) return Clase::Texto;
    if (numeros.contains(nombre)) return Clase::Numero;
    if (nombre == QLatin1String("CONVERT")) return ClaseDeTipo(st.S(ini + 2).texto);
    if (nombre == QLatin1String("CAST")) return ClaseDeTipo(TipoCast(st, ini + 1));
    const auto args = Argumentos(st, ini + 1);
    if (args.empty()) return Clase::Desconocida;
    // ISNULL has its first argument's type; MIN and MAX their argument's.
    if (nombre == QLatin1String("ISNULL") || nombre == QLatin1String("MIN") || nombre == QLatin1String("MAX"))
        return ClaseOperando(st, args[0].first, args[0].second, grupos);
    if (nombre == QLatin1String("COALESCE")) {
        Clase r = Clase::Nulo;
        for (const auto& [a, b] : args) {
            const Clase c = ClaseOperando(st, a, b, grupos);
            if (c == Clase::Desconocida || (c != Clase::Nulo && r != Clase::Nulo && c != r)) return Clase::Desconocida;
            if (c != Clase::Nulo) r = c;
        }
        return r;
    }
    return Clase::Desconocida;
}

Clase ClaseOperando(Sentencia& st, int ini, int fin, const ClasesGrupo& grupos) {
    if (ini < 0 || fin < ini) return Clase::Desconocida;
    const Token& x = st.S(ini);
    if (ini == fin) {
        if (x.tipo == TipoToken::Numero) return Clase::Numero;
        if (x.tipo == TipoToken::Texto) return Clase::Texto;
        return x.Es("NULL") ? Clase::Nulo : Clase::Desconocida;
    }
    if (x.EsSimbolo("(")) {
        if (grupos.contains(ini)) return grupos.value(ini);
        return FinOperando(st, ini + 1) == fin - 1 ? ClaseOperando(st, ini + 1, fin - 1, grupos) : Clase::Desconocida;
    }
    if (FechaCalculada(st, ini, fin)) return Clase::Fecha;
    if (x.tipo == TipoToken::Palabra && st.Sim(ini + 1, "(") && st.pareja[ini + 1] == fin)
        return ClaseFuncion(st, ini, grupos);
    return Clase::Desconocida;
}

bool Signo(Sentencia& st, int k) { return st.Sim(k, "-") || st.Sim(k, "+") || st.Sim(k, "~"); }

// A term of a sum: factors joined by * / %, each with its signs.
struct Termino {
    int ini, fin;
    bool numero = false;  // it multiplies, divides or carries a sign
};

// The sum (terms joined by + and -) holding the binary operator at k.
struct Suma {
    std::vector<Termino> terminos;
    std::vector<int> operadores;
};

int InicioSuma(Sentencia& st, int k) {
    int a = InicioOperando(st, k - 1);
    while (a >= 0) {
        if (Signo(st, a - 1) && !TerminaOperando(st, a - 2)) --a;
        else if (Aritmetico(st, a - 1) && TerminaOperando(st, a - 2)) a = InicioOperando(st, a - 2);
        else break;
    }
    return a;
}

Suma LeerSuma(Sentencia& st, int k) {
    Suma r;
    int m = InicioSuma(st, k);
    if (m < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con + o -"), st.t);
    for (;;) {
        Termino t{m, -1};
        for (;;) {
            for (; Signo(st, m); ++m) t.numero = true;
            t.fin = FinOperando(st, m);
            if (t.fin < 0) NoTraducible(QStringLiteral("no se puede leer la expresión con + o -"), st.t);
            if (!st.Sim(t.fin + 1, "*") && !st.Sim(t.fin + 1, "/") && !st.Sim(t.fin + 1, "%")) break;
            t.numero = true;
            m = t.fin + 2;
        }
        r.terminos.push_back(t);
        if (!st.Sim(t.fin + 1, "+") && !st.Sim(t.fin + 1, "-")) return r;
        r.operadores.push_back(t.fin + 1);
        m = t.fin + 2;
    }
}

// Writes each + and - of the sum as the server reads it: + and - between
// numbers, || between texts, else vq_mas(a, b) or vq_menos(a, b), which
// decide from the values. An object stored in the file cannot call them:
// there one known number makes arithmetic and one known text a join, as the
// engine reads them.
// A date and a number of days: vq_fechamas(a, b, lado) (lado 1: a is the
// date) or vq_fechamenos(a, b), the date first; false for a form the server
// refuses or the program does not write (two dates added, a number less a
// date, a date and a text).
bool LlamadaFecha(Sentencia& st, Clase a, Clase b, bool resta, QString& llamada, QString& cierre) {
    if ((a == Clase::Fecha && b == Clase::Fecha && !resta) || (a != Clase::Fecha && resta) || a == Clase::Texto ||
        b == Clase::Texto)
        return false;
    llamada = resta ? QStringLiteral("vq_fechamenos(") : QStringLiteral("vq_fechamas(");
    cierre = resta ? QStringLiteral(")") : a == Clase::Fecha ? QStringLiteral(", 1)") : QStringLiteral(", 2)");
    st.propia = resta ? QStringLiteral("-") : QStringLiteral("+");
    return true;
}

Clase TraducirSuma(Sentencia& st, const Contexto& cx, const Suma& s, const ClasesGrupo& grupos) {
    auto clase = [&](const Termino& t) {
        if (t.numero) return Clase::Numero;
        if (NombreSolo(st, t.ini, t.fin) && cx.columnasFecha.contains(NombreColumna(st.S(t.fin)))) return Clase::Fecha;
        // A column the file declares a whole number adds as one (PasoTipos checks each step's range).
        if (NombreSolo(st, t.ini, t.fin) && TipoDe(st, cx, t.ini, t.fin).EsEntero()) return Clase::Numero;
        return ClaseOperando(st, t.ini, t.fin, grupos);
    };
    const bool guardado = st.Es(0, "CREATE");
    Clase acumulada = clase(s.terminos[0]);
    QString llamadas;
    for (size_t i = 0; i < s.operadores.size(); ++i) {
        const Termino& t = s.terminos[i + 1];
        Token& op = st.S(s.operadores[i]);
        const bool resta = op.EsSimbolo("-");
        const Clase c = clase(t);
        QString llamada, cierre;
        if (acumulada == Clase::Fecha || c == Clase::Fecha) {
            if (!LlamadaFecha(st, acumulada, c, resta, llamada, cierre))
                NoTraducible(QStringLiteral("%1 entre estas fechas (use DATEADD o DATEDIFF)").arg(op.texto), st.t);
            llamadas.prepend(llamada);
            // The sign stays for the passes after (a "," would split the call around it into more arguments).
            op.borrado = true;
            op.despues = QStringLiteral(",") + op.despues;
            Token& antes = st.T(st.s[s.operadores[i]] - 1);
            if (antes.tipo == TipoToken::Espacio && !antes.salto) antes.borrado = true;
            st.S(t.fin).despues += cierre;
            acumulada = Clase::Fecha;
        } else if ((acumulada == Clase::Numero && c == Clase::Numero) ||
            (guardado && (resta || acumulada == Clase::Numero || c == Clase::Numero))) {
            acumulada = Clase::Numero;
        } else if (acumulada == Clase::Nulo || c == Clase::Nulo) {
            acumulada = Clase::Nulo;  // NULL either way
        } else if (!resta && ((acumulada == Clase::Texto && c == Clase::Texto) ||
                              (guardado && (acumulada == Clase::Texto || c == Clase::Texto)))) {
            acumulada = Clase::Texto;
            op.texto = QStringLiteral("||");
        } else {
            llamadas.prepend(resta ? QStringLiteral("vq_menos(") : QStringLiteral("vq_mas("));
            op.texto = QStringLiteral(",");
            Token& antes = st.T(st.s[s.operadores[i]] - 1);
            if (antes.tipo == TipoToken::Espacio && !antes.salto) antes.borrado = true;
            st.S(t.fin).despues += QLatin1Char(')');
            st.propia = resta ? QStringLiteral("-") : QStringLiteral("+");
            acumulada = resta ? Clase::Numero : Clase::Desconocida;
        }
    }
    st.S(s.terminos[0].ini).antes += llamadas;
    return acumulada;
}

}  // namespace

void TraducirSumas(Sentencia& st, const Contexto& cx) {
    // Innermost parentheses first, so that a group's class is known outside it.
    std::vector<int> ops;
    for (int k = 1; k < st.N(); ++k)
        if ((st.Sim(k, "+") || st.Sim(k, "-")) && TerminaOperando(st, k - 1)) ops.push_back(k);
    std::stable_sort(ops.begin(), ops.end(), [&](int a, int b) { return st.Profundidad(a) > st.Profundidad(b); });
    ClasesGrupo grupos;
    QSet<int> hechos;
    for (int k : ops) {
        if (hechos.contains(k)) continue;
        const Suma s = LeerSuma(st, k);
        for (int o : s.operadores) hechos.insert(o);
        const Clase c = TraducirSuma(st, cx, s, grupos);
        const int g = st.abre[k];
        if (g >= 0 && s.terminos.front().ini == g + 1 && s.terminos.back().fin == st.pareja[g] - 1) grupos.insert(g, c);
    }
}

}  // namespace vq::sqlite::tsql
