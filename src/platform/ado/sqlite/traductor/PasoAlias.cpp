// The server's alias forms in a select list.
#include "platform/ado/sqlite/traductor/Pasos.h"

namespace vq::sqlite::tsql {

namespace {

bool FinLista(Sentencia& st, int m) {
    static const char* const fines[] = {"FROM",  "INTO",   "WHERE",     "GROUP", "ORDER",
                                        "HAVING", "UNION", "EXCEPT", "INTERSECT"};
    for (const char* w : fines)
        if (st.Es(m, w)) return true;
    return st.Sim(m, ")") || st.Sim(m, ";");
}

// First S position of the select list of the SELECT at k.
int InicioLista(Sentencia& st, int k) {
    int j = k + 1;
    if (st.Es(j, "DISTINCT") || st.Es(j, "ALL")) ++j;
    if (!st.Es(j, "TOP")) return j;
    j = st.Sim(j + 1, "(") && st.pareja[j + 1] > 0 ? st.pareja[j + 1] + 1 : j + 2;
    if (st.Es(j, "PERCENT")) ++j;
    if (st.Es(j, "WITH") && st.Es(j + 1, "TIES")) j += 2;
    return j;
}

QString NombreAlias(const Token& x) {
    if (x.tipo != TipoToken::Texto) return x.texto;
    return CitarNombre(x.texto.mid(1, x.texto.size() - 2).replace(QLatin1String("''"), QLatin1String("'")));
}

}  // namespace

// The server's alias form in a select list, 'Código' = expr or Nombre = expr,
// written expr AS "Código".
void TraducirAlias(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k) {
        if (!st.Es(k, "SELECT")) continue;
        int item = InicioLista(st, k);
        for (int m = item;; ++m) {
            const bool fin = m >= st.N() || st.abre[m] != st.abre[k] || FinLista(st, m);
            if ((fin || st.Sim(m, ",")) && item + 2 < m && st.Sim(item + 1, "=") &&
                (st.S(item).tipo == TipoToken::Texto || st.S(item).tipo == TipoToken::Citado ||
                 (st.S(item).tipo == TipoToken::Palabra && !EsClave(st.S(item))))) {
                st.AlFinal(m - 1, QStringLiteral(" AS ") + NombreAlias(st.S(item)));
                st.Quitar(item, item + 1);
            }
            if (fin) break;
            if (st.Sim(m, ",")) item = m + 1;
            if (st.Sim(m, "(") && st.pareja[m] > 0) m = st.pareja[m];
            else if (st.Es(m, "CASE") && st.caso[m] > 0) m = st.caso[m];
        }
    }
}

}  // namespace vq::sqlite::tsql
