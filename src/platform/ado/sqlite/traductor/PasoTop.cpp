// TOP n as LIMIT n at the end of its own SELECT; OFFSET ... FETCH as LIMIT
// ... OFFSET in its place.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite::tsql {

namespace {

bool OperadorConjunto(Sentencia& st, int k) { return st.Es(k, "UNION") || st.Es(k, "EXCEPT") || st.Es(k, "INTERSECT"); }

// The last written S position of the SELECT at sel when it is one branch of
// a UNION, EXCEPT or INTERSECT (a final ORDER BY sorts the whole); -1 when
// the SELECT stands alone.
int FinRama(Sentencia& st, int sel, int fin) {
    const int grupo = st.abre[sel];
    bool compuesta = OperadorConjunto(st, sel - 1) || (st.Es(sel - 1, "ALL") && OperadorConjunto(st, sel - 2));
    int r = fin;
    for (int m = sel + 1; m <= fin; ++m) {
        if (st.abre[m] != grupo) continue;
        if (OperadorConjunto(st, m) || (compuesta && st.Es(m, "ORDER") && st.Es(m + 1, "BY"))) {
            compuesta = true;
            r = m - 1;
            break;
        }
    }
    while (r > sel && st.S(r).borrado) --r;
    return compuesta ? r : -1;
}

}  // namespace

void TraducirTop(Sentencia& st) {
    for (int k = 1; k < st.N(); ++k) {
        if (!st.Es(k, "TOP")) continue;
        int sel = k - 1;
        if (st.Es(sel, "DISTINCT") || st.Es(sel, "ALL")) --sel;
        if (!st.Es(sel, "SELECT")) {
            if (st.Es(k - 1, "UPDATE") || st.Es(k - 1, "DELETE") || st.Es(k - 1, "INSERT"))
                NoTraducible(QStringLiteral("TOP en %1").arg(st.S(k - 1).texto.toUpper()), st.t);
            continue;
        }
        int j = k + 1;
        QString limite;
        if (st.Sim(j, "(") && st.pareja[j] > j + 1) {
            limite = st.TextoEntre(j + 1, st.pareja[j] - 1);
            if (st.pareja[j] != j + 2 || st.S(j + 1).tipo != TipoToken::Numero) limite = '(' + limite + ')';
            j = st.pareja[j] + 1;
        } else if (j < st.N() && st.S(j).tipo == TipoToken::Numero) {
            limite = st.S(j++).texto;
        } else {
            NoTraducible(QStringLiteral("TOP sin una cantidad de filas"), st.t);
        }
        if (st.Es(j, "PERCENT")) {
            if (limite != QLatin1String("100"))
                NoTraducible(QStringLiteral("TOP con PERCENT menor que 100"), st.t);
            limite.clear();
            ++j;
        }
        if (st.Es(j, "WITH") && st.Es(j + 1, "TIES")) NoTraducible(QStringLiteral("TOP con WITH TIES"), st.t);
        st.Quitar(k, j - 1);
        const int grupo = st.abre[sel];
        if (grupo >= 0 && st.pareja[grupo] < 0) NoTraducible(QStringLiteral("paréntesis sin cerrar"), st.t);
        int fin = grupo >= 0 ? st.pareja[grupo] - 1 : st.N() - 1;
        while (fin > sel && st.S(fin).borrado) --fin;  // after the last token that is written
        const int rama = FinRama(st, sel, fin);
        if (limite.isEmpty()) continue;
        if (rama < 0) {
            st.AlFinal(fin, QStringLiteral(" LIMIT ") + limite);
        } else {  // in a UNION the TOP limits its own SELECT only
            st.S(sel).antes += QStringLiteral("SELECT * FROM (");
            st.AlFinal(rama, QStringLiteral(" LIMIT %1)").arg(limite));
        }
    }
    for (int k = 0; k < st.N(); ++k) {
        if (!st.Es(k, "OFFSET")) continue;
        const ClausulaOffset c = LeerOffset(st, k);
        st.S(k).antes += QStringLiteral("LIMIT %1 ").arg(c.tomar < 0 ? QStringLiteral("-1") : st.S(c.tomar).texto);
        st.Quitar(c.filas + 1, c.fin);
        k = c.fin;
    }
}

}  // namespace vq::sqlite::tsql
