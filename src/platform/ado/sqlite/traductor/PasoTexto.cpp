// UPPER, LOWER and LIKE by the program's text functions where the engine's differ.
#include "platform/ado/sqlite/traductor/Igualdades.h"
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"
#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <QRegularExpression>

#include <algorithm>

namespace vq::sqlite::tsql {

namespace {

// (TextoUnicode.h) call them by their own names; a LIKE whose pattern is a
// plain ASCII text without "[" that no number's text could match stays the
// engine's, which gives the same result and keeps an index on the column
// usable for a prefix.

// Where an operand of LIKE ends: a clause word, a comparison, "," or ";", or
// a parenthesis of the enclosing group.
bool CortaOperando(const Token& x) {
    static const char* const simbolos[] = {",", ";", "(", ")", "=", "<", ">", "<>", "!=", "<=", ">=", "!<", "!>"};
    for (const char* c : simbolos)
        if (x.EsSimbolo(c)) return true;
    return EsClave(x);
}

// The S position of the END of the CASE at k (paso 1), or of the CASE of the
// END at k (paso -1); -1 when there is none.
int ParejaCase(Sentencia& st, int k, int paso) {
    int d = 0;
    for (int m = k; m >= 0 && m < st.N(); m += paso) {
        if (st.Sim(m, paso > 0 ? "(" : ")")) {
            if ((m = st.pareja[m]) < 0) return -1;
        } else if (st.Es(m, paso > 0 ? "CASE" : "END")) {
            ++d;
        } else if (st.Es(m, paso > 0 ? "END" : "CASE") && --d == 0) {
            return m;
        }
    }
    return -1;
}

// The other end of the operand that starts (paso 1) or ends (paso -1) at k,
// groups and CASE ... END taken whole; -1 when there is no operand there.
int OtroExtremo(Sentencia& st, int k, int paso) {
    int m = k;
    for (; m >= 0 && m < st.N(); m += paso) {
        if (st.Sim(m, paso > 0 ? "(" : ")") && st.pareja[m] >= 0) m = st.pareja[m];
        else if (st.Es(m, paso > 0 ? "CASE" : "END")) m = ParejaCase(st, m, paso);
        else if (CortaOperando(st.S(m))) break;
        if (m < 0) return -1;
    }
    return m == k ? -1 : m - paso;
}

bool TextoAscii(const Token& x) {
    if (x.tipo != TipoToken::Texto || x.texto.contains(QLatin1Char('['))) return false;
    return std::all_of(x.texto.begin(), x.texto.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A pattern that could match a number's text, where the engine writes a
// float its own way ('36.0'): every character it requires is one a number
// is written with.
bool PatronDeNumero(const Token& x) {
    static const QString numero = QStringLiteral("0123456789.+-eE%_");
    return std::all_of(x.texto.begin() + 1, x.texto.end() - 1, [](QChar c) { return numero.contains(c); });
}

// A pattern that ends with a "%" no escape character takes: it takes any
// blanks after the text, which the server's LIKE ignores and the engine's
// does not.
bool TerminaEnResto(Sentencia& st, int patron, int escape, int fin) {
    const QString p = ValorLiteral(st.S(patron));
    if (!p.endsWith(QLatin1Char('%'))) return false;
    if (escape < 0) return true;
    const QString e = ValorLiteral(st.S(fin));
    return p.size() < 2 || e.size() != 1 || p[p.size() - 2] != e[0];
}

// column LIKE 'prefix...': the bounds of every spelling of the prefix
// first, "(... AND ", which an index on the column searches.
QString Prefijo(Sentencia& st, int a, int b, int patron) {
    const Token& p = st.S(patron);
    if (p.tipo != TipoToken::Texto || !NombreSolo(st, a, b)) return {};
    const QString valor = sqlite::ValorLiteral(p.texto);
    const qsizetype fin = valor.indexOf(QRegularExpression(QStringLiteral("[%_\\[]")));
    if (fin <= 0) return {};
    return QLatin1Char('(') + AcotarSql(st.TextoEntre(a, b), valor.left(fin), true) + QStringLiteral(" AND ");
}

// The first text after every one that starts with `v` under NOCASE: `v`
// with its last character, a digit or a letter (ASCII in its small form,
// NOCASE's), followed by the next one; empty for any other last character.
QString Siguiente(const QString& v) {
    if (v.isEmpty()) return {};
    const QChar c = v.back();
    const bool ascii = c.unicode() < 0x80;
    if (!c.isLetterOrNumber() || (!ascii && !LetraConCaso(c))) return {};
    const QChar menor = ascii ? c.toLower() : c;
    return v.left(v.size() - 1) + QChar(menor.unicode() + 1);
}

// text column LIKE 'prefix%' (no other wildcard): exactly the texts that
// start with a spelling of the prefix, the ranges of NOCASE from each
// spelling of its Spanish letters' cases (Igualdades.h), which an index on
// the column searches with nothing left to check row by row; empty when it
// has no such form.
QString PrefijoExacto(Sentencia& st, const Contexto& cx, int a, int b, int patron) {
    const Token& p = st.S(patron);
    QString tabla;
    const ColumnaDeclarada* c = p.tipo == TipoToken::Texto && EsColumna(st, a, b) ? ColumnaDeTabla(st, cx, a, b, tabla) : nullptr;
    if (!c || !TipoTexto(c->tipo)) return {};
    const QString patronTexto = ValorLiteral(p);
    const QString prefijo = patronTexto.chopped(1);
    if (!patronTexto.endsWith(QLatin1Char('%')) || prefijo.contains(QRegularExpression(QStringLiteral("[%_\\[]"))))
        return {};
    QStringList rangos;
    const QString columna = st.TextoEntre(a, b);
    for (const QString& v : Variantes(prefijo)) {
        const QString hasta = Siguiente(v);
        if (hasta.isEmpty()) return {};
        rangos << QStringLiteral("%1 COLLATE NOCASE >= %2 AND %1 COLLATE NOCASE < %3").arg(columna, LiteralSql(v), LiteralSql(hasta));
    }
    return rangos.isEmpty() ? QString() : QLatin1Char('(') + rangos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void TraducirLike(Sentencia& st, const Contexto& cx, int k) {
    const bool no = st.Es(k - 1, "NOT");
    const int ini = OtroExtremo(st, no ? k - 2 : k - 1, -1);
    const int patron = OtroExtremo(st, k + 1, 1);
    const int escape = patron >= 0 && st.Es(patron + 1, "ESCAPE") ? patron + 1 : -1;
    const int fin = escape >= 0 ? OtroExtremo(st, escape + 1, 1) : patron;
    if (ini < 0 || patron < 0 || fin < 0) return;  // not an operator the engine would read either
    if (patron == k + 1 && TextoAscii(st.S(patron)) && !PatronDeNumero(st.S(patron)) && TerminaEnResto(st, patron, escape, fin) &&
        (escape < 0 || (fin == escape + 1 && TextoAscii(st.S(fin)))))
        return;
    if (const QString exacto = no || escape >= 0 || patron != k + 1 ? QString() : PrefijoExacto(st, cx, ini, k - 1, patron);
        !exacto.isEmpty()) {
        for (int m = ini; m <= patron; ++m) st.S(m).borrado = true;
        st.S(ini).antes += exacto;
        return;
    }
    const QString rango = no || escape >= 0 ? QString() : Prefijo(st, ini, k - 1, patron);
    st.S(ini).antes += rango + (no ? QStringLiteral("NOT ") : QString()) + QLatin1String(kFuncionParecido) + QLatin1Char('(');
    auto pegar = [&](int m) {  // S position m written right after the one before it
        for (int i = st.s[m] - 1; i > st.s[m - 1] && st.T(i).tipo == TipoToken::Espacio; --i) st.T(i).borrado = true;
    };
    if (no) {
        st.S(k - 1).borrado = true;
        pegar(k - 1);
    }
    for (int m : {k, escape})
        if (m >= 0) {
            st.S(m).texto = QStringLiteral(",");
            pegar(m);
        }
    st.S(fin).despues += rango.isEmpty() ? QStringLiteral(")") : QStringLiteral("))");
}

}  // namespace

// A statement that stores an object (CREATE VIEW, TRIGGER, INDEX ...) keeps
// the engine's functions: the stored text must mean the same to every tool.
void TraducirFuncionesTexto(Sentencia& st, const Contexto& cx) {
    if (st.Es(0, "CREATE")) return;
    for (int k = 0; k < st.N(); ++k) {
        Token& w = st.S(k);
        const bool llamada = st.Sim(k + 1, "(") && !st.Sim(k - 1, ".");
        if (llamada && w.Es("UPPER")) w.texto = QLatin1String(kFuncionMayusculas);
        else if (llamada && w.Es("LOWER")) w.texto = QLatin1String(kFuncionMinusculas);
        else if (w.Es("LIKE")) TraducirLike(st, cx, k);
    }
}

}  // namespace vq::sqlite::tsql
