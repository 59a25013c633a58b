// Values by the server's types where the engine's would give another answer:
// whole-number arithmetic and SUM within int or bigint (8115, where the
// engine widens or turns to a double), decimal and money arithmetic at the
// server's scale (the engine's doubles rounded back to it: 0.1 + 0.2 is 0.3), CASE, COALESCE and ISNULL converting
// their values to the type that wins (245, 4127, a text cut to ISNULL's
// first type), and a binary literal kept as its bytes.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

bool Signo(Sentencia& st, int k) { return st.Sim(k, "-") || st.Sim(k, "+"); }

QString NombreEntero(const TipoValor& t) {
    if (t.clase == TipoValor::Grande) return QStringLiteral("bigint");
    return t.bytes == 1 ? QStringLiteral("tinyint") : t.bytes == 2 ? QStringLiteral("smallint") : QStringLiteral("int");
}

void Envolver(std::vector<Conversion>& r, int a, int b, const QString& abre, const QString& cierra) {
    r.push_back({a, b, abre, cierra});
}

void RangoEntero(std::vector<Conversion>& r, int a, int b, const TipoValor& t) {
    Envolver(r, a, b, QStringLiteral("vq_entero("), QStringLiteral(", '%1')").arg(NombreEntero(t)));
}

// The operands joined by + - * / % around the binary operator at k: its
// first and last S positions; false when they cannot be read.
bool Cadena(Sentencia& st, int k, int& a, int& b) {
    a = InicioOperando(st, k - 1);
    while (a >= 0) {
        if (Signo(st, a - 1) && !TerminaOperando(st, a - 2)) --a;
        else if (Aritmetico(st, a - 1) && TerminaOperando(st, a - 2)) a = InicioOperando(st, a - 2);
        else break;
    }
    b = FinOperando(st, k + 1);
    while (b >= 0 && Aritmetico(st, b + 1)) b = FinOperando(st, b + 2);
    return a >= 0 && b >= 0;
}

// Literals alone whose result stays within int whatever the operators
// (the sum of their terms' products, divisors aside): nothing to check.
bool SinDesborde(Sentencia& st, int a, int b) {
    qint64 total = 0, termino = 1;
    bool divisor = false;
    for (int m = a; m <= b; ++m) {
        if (Signo(st, m) && (m == a || Aritmetico(st, m - 1))) continue;
        if (st.Sim(m, "+") || st.Sim(m, "-")) {
            total += termino;
            termino = 1;
        } else if (st.Sim(m, "/") || st.Sim(m, "%")) {
            divisor = true;
            continue;
        } else if (st.Sim(m, "*")) {
        } else if (st.S(m).tipo == TipoToken::Numero && !divisor) {
            termino *= std::max<qint64>(st.S(m).texto.toLongLong(), 1);
        } else if (st.S(m).tipo != TipoToken::Numero) {
            return false;
        }
        divisor = false;
        if (termino > 2147483647 || total > 2147483647) return false;
    }
    return total + termino <= 2147483647;
}

// The server computes a chain one operator at a time: each step that a
// later operator takes as its left operand (the chain up to a + or -, the
// term up to a * / %) is checked against its own type, inner steps first.
void PasosDeCadena(Sentencia& st, const Contexto& cx, int a, int b, std::vector<Conversion>& r) {
    int termino = a;
    for (int m = a + 1; m < b; ++m) {
        if (st.abre[m] != st.abre[a] || !Aritmetico(st, m) || !TerminaOperando(st, m - 1)) continue;
        const bool suma = st.Sim(m, "+") || st.Sim(m, "-");
        const int desde = suma ? a : termino;
        if (desde < m - 1 && FinOperando(st, desde) < m - 1) {  // a step, not a lone operand
            const TipoValor t = TipoDe(st, cx, desde, m - 1);
            if (t.EsEntero() && !SinDesborde(st, desde, m - 1)) RangoEntero(r, desde, m - 1, t), r.back().siLibre = true;
        }
        if (suma) termino = m + 1;
    }
}

// Whole-number arithmetic and sums of whole numbers: checked against the
// range of their type; decimal arithmetic rounded to its scale.
void Rangos(Sentencia& st, const Contexto& cx, std::vector<Conversion>& r) {
    QSet<int> hechas;
    for (int k = 1; k < st.N(); ++k) {
        if (hechas.contains(k)) continue;
        if (Aritmetico(st, k) && TerminaOperando(st, k - 1)) {
            int a = -1, b = -1;
            if (!Cadena(st, k, a, b)) continue;
            for (int m = a; m <= b; ++m)
                if (st.abre[m] == st.abre[k]) hechas.insert(m);
            const TipoValor t = TipoDe(st, cx, a, b);
            if (t.EsEntero() && !SinDesborde(st, a, b)) PasosDeCadena(st, cx, a, b, r), RangoEntero(r, a, b, t);
            else if (t.clase == TipoValor::Decimal)
                Envolver(r, a, b, QStringLiteral("vq_decimal("), QStringLiteral(", 38, %1, 1)").arg(t.escala));
            else if (t.clase == TipoValor::Dinero)
                Envolver(r, a, b, QStringLiteral("vq_dinero("), QStringLiteral(", 1)"));
        } else if (st.Es(k, "SUM") && st.Sim(k + 1, "(") && st.pareja[k + 1] > 0) {
            const int c = st.pareja[k + 1];
            if (const TipoValor t = TipoDe(st, cx, k, c); t.EsEntero()) RangoEntero(r, k, c, t);
        }
    }
}

// The branches of the CASE at k: what follows each THEN and the ELSE.
std::vector<std::pair<int, int>> Ramas(Sentencia& st, int k) {
    std::vector<std::pair<int, int>> r;
    const int fin = st.caso[k];
    int inicio = -1;
    for (int m = k + 1; m <= fin; ++m) {
        const bool corte = st.Es(m, "WHEN") || st.Es(m, "ELSE") || m == fin;
        if (corte && inicio >= 0) r.push_back({inicio, m - 1}), inicio = -1;
        if (st.Es(m, "THEN") || st.Es(m, "ELSE")) inicio = m + 1;
        if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
        else if (st.Es(m, "CASE") && st.caso[m] > 0) m = st.caso[m];
    }
    return r;
}

// The values of a CASE or COALESCE: each text converted to the number type
// that wins, as the server converts it when that value is the answer.
void PorPrecedencia(Sentencia& st, const Contexto& cx, const std::vector<std::pair<int, int>>& valores,
                    std::vector<Conversion>& r) {
    std::vector<TipoValor> tipos;
    TipoValor gana;
    bool texto = false;
    for (const auto& [a, b] : valores) {
        tipos.push_back(TipoDe(st, cx, a, b));
        const TipoValor& t = tipos.back();
        if (t.clase == TipoValor::Desconocido) return;
        texto |= t.clase == TipoValor::Texto;
        if (t.clase == TipoValor::Texto || t.clase == TipoValor::Nulo) continue;
        if (t.clase > gana.clase || (t.clase == gana.clase && t.escala > gana.escala)) gana = t;
    }
    if (!texto || (!gana.EsEntero() && gana.clase != TipoValor::Decimal)) return;
    for (size_t i = 0; i < valores.size(); ++i) {
        if (tipos[i].clase != TipoValor::Texto) continue;
        const auto [a, b] = valores[i];
        if (gana.EsEntero()) RangoEntero(r, a, b, gana);
        else Envolver(r, a, b, QStringLiteral("vq_decimal("), QStringLiteral(", 38, %1)").arg(gana.escala));
    }
}

// ISNULL(a, b) has a's type: b converted to it.
void Isnull(Sentencia& st, const Contexto& cx, int k, std::vector<Conversion>& r) {
    const auto args = Argumentos(st, k + 1);
    if (args.size() != 2) return;
    const TipoValor t = TipoDe(st, cx, args[0].first, args[0].second);
    const TipoValor otro = TipoDe(st, cx, args[1].first, args[1].second);
    const auto [a, b] = args[1];
    // A text literal that fits a VARCHAR as it is (ISNULL(c, '')): nothing to convert.
    if (t.clase == TipoValor::Texto && !t.fijo && a == b && st.S(a).tipo == TipoToken::Texto &&
        st.S(a).texto.size() - 2 <= t.largo)
        return;
    if (t.clase == TipoValor::Texto && t.largo > 0 && otro.clase != TipoValor::Nulo)
        Envolver(r, a, b, t.fijo ? QStringLiteral("vq_fijo(") : QStringLiteral("vq_texto("),
                 QStringLiteral(", %1)").arg(t.largo));
    else if (t.EsEntero() && otro.clase == TipoValor::Texto)
        RangoEntero(r, a, b, t);
}

void Precedencias(Sentencia& st, const Contexto& cx, std::vector<Conversion>& r) {
    for (int k = 0; k < st.N(); ++k) {
        if (st.Es(k, "CASE") && st.caso[k] > 0) {
            PorPrecedencia(st, cx, Ramas(st, k), r);
        } else if (st.Es(k, "COALESCE") && st.Sim(k + 1, "(") && st.pareja[k + 1] > 0) {
            const auto args = Argumentos(st, k + 1);
            if (std::all_of(args.begin(), args.end(), [&](const auto& x) {
                    return TipoDe(st, cx, x.first, x.second).clase == TipoValor::Nulo;
                }))
                ErrorDelServidor(4127, QStringLiteral("Al menos uno de los argumentos de COALESCE debe ser una expresión "
                                                      "que no sea la constante NULL."));
            PorPrecedencia(st, cx, args, r);
        } else if (st.Es(k, "ISNULL") && st.Sim(k + 1, "(") && st.pareja[k + 1] > 0) {
            Isnull(st, cx, k, r);
        }
    }
}

bool Comparacion(Sentencia& st, int k) {
    for (const char* op : {"=", "<>", "!=", "<", ">", "<=", ">="})
        if (st.Sim(k, op)) return true;
    return false;
}

// 0x414243 is three bytes; beside an operator or a comparison it stays the
// whole number the server converts it to.
void Binarios(Sentencia& st) {
    if (st.Es(0, "INSERT")) return;  // its values go as parameters
    for (int k = 0; k < st.N(); ++k) {
        Token& x = st.S(k);
        if (x.tipo != TipoToken::Numero || !x.texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) continue;
        if (Aritmetico(st, k - 1) || Aritmetico(st, k + 1) || Comparacion(st, k - 1) || Comparacion(st, k + 1)) continue;
        QString bytes = x.texto.mid(2);
        if (bytes.size() % 2) bytes.prepend(QLatin1Char('0'));
        x.texto = QStringLiteral("X'%1'").arg(bytes);
    }
}

}  // namespace

std::vector<Conversion> TiposDelServidor(Sentencia& st, const Contexto& cx) {
    std::vector<Conversion> r;
    if (st.Es(0, "CREATE")) return r;  // a stored object cannot call the program's functions
    Rangos(st, cx, r);
    Precedencias(st, cx, r);
    Binarios(st);
    return r;
}

}  // namespace vq::sqlite::tsql
