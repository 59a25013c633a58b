// The server's alias forms in a select list.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

#include "platform/ado/sqlite/ReglaTexto.h"

namespace vq::sqlite::tsql {

namespace {

bool FinLista(Sentencia& st, int m) {
    static const char* const fines[] = {"FROM",  "INTO",   "WHERE",     "GROUP", "ORDER",
                                        "HAVING", "UNION", "EXCEPT", "INTERSECT"};
    for (const char* w : fines)
        if (st.Es(m, w)) return true;
    return st.Sim(m, ")") || st.Sim(m, ";");
}

QString NombreAlias(const Token& x) {
    if (x.tipo != TipoToken::Texto) return x.texto;
    return CitarNombre(sqlite::ValorLiteral(x.texto));
}

// Whether the item S a..b ends in a name of its own: expr AS x, expr x.
bool ConAlias(Sentencia& st, int a, int b) {
    const Token& x = st.S(b);
    const bool nombre = x.tipo == TipoToken::Citado || x.tipo == TipoToken::Texto ||
                        (x.tipo == TipoToken::Palabra && !EsClave(x));
    if (b > a && st.Es(b - 1, "AS")) return true;
    return b > a && nombre && !st.Sim(b - 1, ".") && TerminaOperando(st, b - 1);
}

// Whether the SELECT at k gives the statement's result (a view, a table
// made by SELECT INTO and an INSERT keep the engine's names, which they need).
bool NombraResultado(Sentencia& st, int k) {
    if (k != (st.Sim(0, "(") ? 1 : 0)) return false;
    for (int m = k + 1; m < st.N(); ++m)
        if (st.abre[m] == st.abre[k] && st.Es(m, "INTO")) return false;
    return true;
}

}  // namespace

// The server's alias form in a select list, 'Código' = expr or Nombre = expr,
// written expr AS "Código".
void TraducirAlias(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k) {
        if (!st.Es(k, "SELECT")) continue;
        bool resultado = NombraResultado(st, k);
        int item = InicioLista(st, k), columna = 0;
        for (int m = item;; ++m) {
            const bool fin = m >= st.N() || st.abre[m] != st.abre[k] || FinLista(st, m);
            if ((fin || st.Sim(m, ",")) && item + 2 < m && st.Sim(item + 1, "=") &&
                (st.S(item).tipo == TipoToken::Texto || st.S(item).tipo == TipoToken::Citado ||
                 (st.S(item).tipo == TipoToken::Palabra && !EsClave(st.S(item))))) {
                st.AlFinal(m - 1, QStringLiteral(" AS ") + NombreAlias(st.S(item)));
                st.Quitar(item, item + 1);
            } else if ((fin || st.Sim(m, ",")) && resultado && item < m) {
                if (st.Sim(m - 1, "*")) resultado = false;  // the columns after a * are not counted
                else if (!ConAlias(st, item, m - 1) && !NombreSolo(st, item, m - 1)) st.sinNombre.push_back(columna);
            }
            if (fin) break;
            if (st.Sim(m, ",")) item = m + 1, ++columna;
            if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
            else if (st.Es(m, "CASE") && st.caso[m] > 0) m = st.caso[m];
        }
    }
}

}  // namespace vq::sqlite::tsql
