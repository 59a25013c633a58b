// What the server types an expression as, read from the statement: literals,
// declared columns, conversions, the functions whose type is fixed, and
// arithmetic of whole numbers. What it cannot tell is Desconocido, and the
// passes leave that to the engine as before.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

TipoValor DeNombre(const QString& nombre, const QStringList& medida) {
    const QString t = nombre.toUpper();
    TipoValor r;
    if (t == QLatin1String("INT") || t == QLatin1String("INTEGER")) r.clase = TipoValor::Entero;
    else if (t == QLatin1String("SMALLINT") || t == QLatin1String("TINYINT"))
        r.clase = TipoValor::Entero, r.bytes = t == QLatin1String("SMALLINT") ? 2 : 1;
    else if (t == QLatin1String("BIGINT")) r.clase = TipoValor::Grande;
    else if (TipoDinero(t)) r.clase = TipoValor::Dinero;
    else if (t == QLatin1String("FLOAT")) r.clase = TipoValor::Flotante;
    else if (TipoDecimal(t)) {
        r.clase = TipoValor::Decimal;
        r.escala = medida.value(1).trimmed().toInt();
    } else if (TipoTexto(t)) {
        r.clase = TipoValor::Texto;
        r.fijo = t == QLatin1String("CHAR") || t == QLatin1String("NCHAR");
        bool ok = false;
        r.largo = medida.value(0).trimmed().toInt(&ok);
        if (!ok) r.largo = -1;
    }
    return r;
}

TipoValor DeLiteral(const Token& x) {
    TipoValor r;
    if (x.tipo == TipoToken::Texto) {
        r.clase = TipoValor::Texto;
        return r;
    }
    if (x.Es("NULL")) r.clase = TipoValor::Nulo;
    if (x.tipo != TipoToken::Numero || x.texto.contains(QLatin1Char('x'), Qt::CaseInsensitive)) return r;
    if (x.texto.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        r.clase = TipoValor::Flotante;
    } else if (const qsizetype punto = x.texto.indexOf(QLatin1Char('.')); punto >= 0) {
        r.clase = TipoValor::Decimal;
        r.escala = static_cast<int>(x.texto.size() - punto - 1);
    } else {
        bool ok = false;
        const qlonglong n = x.texto.toLongLong(&ok);
        r.clase = ok && n <= 2147483647 ? TipoValor::Entero : TipoValor::Decimal;  // past int: numeric(p,0)
        r.escala = 0;
    }
    return r;
}

// The type written in CAST(... AS tipo) or CONVERT(tipo, ...). REAL there is
// the server's (a column declared REAL in the file holds what the server
// keeps as a decimal).
TipoValor DeConversion(Sentencia& st, int k) {
    QStringList medida;
    if (st.Sim(k + 1, "(") && st.pareja[k + 1] > 0)
        medida = st.TextoEntre(k + 2, st.pareja[k + 1] - 1).split(QLatin1Char(','));
    if (st.Es(k, "REAL")) return {TipoValor::Flotante};
    return DeNombre(st.S(k).texto, medida);
}

TipoValor DeFuncion(Sentencia& st, const Contexto& cx, int a, int c) {
    static const QSet<QString> enteras = {"COUNT", "LEN", "CHARINDEX", "DATEDIFF", "YEAR", "MONTH", "DAY", "DATEPART"};
    const QString nombre = st.S(a).texto.toUpper();
    TipoValor r;
    if (enteras.contains(nombre)) {
        r.clase = TipoValor::Entero;
    } else if (nombre == QLatin1String("CAST")) {
        int m = c - 1;
        if (st.Sim(m, ")") && st.pareja[m] > 0) m = st.pareja[m] - 1;
        if (st.Es(m - 1, "AS")) r = DeConversion(st, m);
    } else if (nombre == QLatin1String("CONVERT")) {
        r = DeConversion(st, a + 2);
    } else if (nombre == QLatin1String("SUM") || nombre == QLatin1String("MIN") || nombre == QLatin1String("MAX") ||
               nombre == QLatin1String("ABS")) {
        r = TipoDe(st, cx, a + 2, c - 1);
        if (r.clase == TipoValor::Texto && nombre != QLatin1String("MIN") && nombre != QLatin1String("MAX")) r = {};
        if (nombre == QLatin1String("SUM") && r.clase == TipoValor::Entero) r.bytes = 4;  // a sum of smallints is int
    }
    return r;
}

bool EsExacto(const TipoValor& t) { return t.EsEntero() || t.clase == TipoValor::Decimal || t.clase == TipoValor::Dinero; }

// Operands joined by + - * / %: whole numbers when every one is (bigint
// when one is, else the widest of int, smallint and tinyint among them); with decimals or money among them and no / or %, a decimal
// of the scale the server gives (the most of the terms', a product's the
// sum of its factors'), or money when money is all there is besides whole
// numbers. Any other mix is left to the engine.
TipoValor DeCadena(Sentencia& st, const Contexto& cx, int a, int b) {
    TipoValor r;
    r.clase = TipoValor::Entero;
    r.bytes = 1;
    bool decimal = false, dinero = false, division = false;
    int escalaTermino = 0;
    for (int m = a; m <= b;) {
        while (st.Sim(m, "-") || st.Sim(m, "+")) ++m;
        const int fin = FinOperando(st, m);
        if (fin < 0 || fin > b) return {};
        const TipoValor t = TipoDe(st, cx, m, fin);
        if (!EsExacto(t)) return {};
        if (t.clase == TipoValor::Grande) r.clase = TipoValor::Grande;
        if (t.clase == TipoValor::Entero) r.bytes = std::max(r.bytes, t.bytes);
        decimal |= t.clase == TipoValor::Decimal;
        dinero |= t.clase == TipoValor::Dinero;
        escalaTermino += t.clase == TipoValor::Dinero ? 4 : t.clase == TipoValor::Decimal ? t.escala : 0;
        if (fin == b || st.Sim(fin + 1, "+") || st.Sim(fin + 1, "-")) {
            r.escala = std::max(r.escala, escalaTermino);
            escalaTermino = 0;
        }
        division |= st.Sim(fin + 1, "/") || st.Sim(fin + 1, "%");
        if (fin == b) break;
        if (!Aritmetico(st, fin + 1)) return {};
        m = fin + 2;
    }
    if (!decimal && !dinero) {
        r.escala = 0;
        return r;
    }
    if (division) return {};
    if (decimal) {
        r.clase = TipoValor::Decimal;
        r.escala = std::min(r.escala, 38);
    } else {
        r.clase = TipoValor::Dinero;
        r.escala = 4;
    }
    return r;
}

}  // namespace

TipoValor TipoDe(Sentencia& st, const Contexto& cx, int a, int b) {
    if (a < 0 || b < a || b >= st.N()) return {};
    if (a == b) {
        const TipoValor literal = DeLiteral(st.S(a));
        if (literal.clase != TipoValor::Desconocido) return literal;
    }
    if ((st.Sim(a, "-") || st.Sim(a, "+")) && FinOperando(st, a) == b) {
        const TipoValor t = TipoDe(st, cx, a + 1, b);
        return t.clase == TipoValor::Texto ? TipoValor{} : t;
    }
    if (st.Sim(a, "(") && st.pareja[a] == b) return TipoDe(st, cx, a + 1, b - 1);
    if (NombreSolo(st, a, b)) {
        QString tabla;
        const ColumnaDeclarada* c = ColumnaDeTabla(st, cx, a, b, tabla);
        return c ? DeNombre(c->tipo, c->medida.split(QLatin1Char(','))) : TipoValor{};
    }
    if (st.S(a).tipo == TipoToken::Palabra && st.Sim(a + 1, "(") && st.pareja[a + 1] == b) return DeFuncion(st, cx, a, b);
    if (FinOperando(st, a) < b) return DeCadena(st, cx, a, b);
    return {};
}

}  // namespace vq::sqlite::tsql
