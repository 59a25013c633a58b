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

// TOP n PERCENT (n of every 100 rows, a part of one counting as one, as
// the server rounds) and TOP (n) WITH TIES (the rows that rank n or better
// in the query's order), for the statement's own SELECT.
void Contado(Sentencia& st, int sel, int fin, int rama, const QString& n, bool porciento, bool empates) {
    int orden = -1;
    for (int m = sel + 1; m <= fin && orden < 0; ++m)
        if (st.abre[m] == st.abre[sel] && st.Es(m, "ORDER") && st.Es(m + 1, "BY")) orden = m;
    if (empates && orden < 0)
        ErrorDelServidor(1062, QStringLiteral("La cláusula TOP N WITH TIES no se permite sin la cláusula ORDER BY "
                                              "correspondiente."));
    bool numero = false;
    const double v = n.toDouble(&numero);
    if (porciento && numero && (v < 0 || v > 100))
        ErrorDelServidor(1031, QStringLiteral("Los valores de porcentaje deben estar entre 0 y 100."));
    if (porciento && numero && v == 100 && !empates) return;  // every row
    if (!numero) NoTraducible(QStringLiteral("TOP (expresión) %1").arg(QLatin1String(porciento ? "PERCENT" : "WITH TIES")), st.t);
    if (porciento && empates) NoAdmitido(QStringLiteral("TOP ... PERCENT WITH TIES"), st.t);
    if (st.abre[sel] >= 0 || rama >= 0 || st.Es(0, "WITH") || st.Es(sel + 1, "DISTINCT"))
        NoAdmitido(QStringLiteral("TOP ... %1 en una subconsulta, una rama de UNION, tras WITH o con DISTINCT")
                       .arg(QLatin1String(porciento ? "PERCENT" : "WITH TIES")),
                   st.t);
    if (empates)  // a position in the query's order is none in the count's own
        for (int m = orden + 2; m <= fin; ++m)
            if (st.abre[m] == st.abre[sel] && st.S(m).tipo == TipoToken::Numero &&
                (st.Sim(m - 1, ",") || m == orden + 2))
                NoAdmitido(QStringLiteral("TOP ... WITH TIES con ORDER BY por posición (escriba la columna)"), st.t);
    st.topContado = {sel, orden < 0 ? fin : orden - 1, orden, fin, n, empates};
}

}  // namespace

void EscribirTopContado(Sentencia& st) {
    const Sentencia::TopContado& c = st.topContado;
    if (c.sel < 0) return;
    QString cuenta;
    if (!c.empates) {
        cuenta = QStringLiteral("SELECT CAST(x AS INTEGER) + (x > CAST(x AS INTEGER)) FROM (SELECT COUNT(*) * %1 / 100.0 "
                                "AS x FROM (%2))")
                     .arg(c.n, st.TextoEntre(c.sel, c.hasta));
    } else {
        int desde = c.sel + 1;
        while (desde < c.orden && !(st.abre[desde] == st.abre[c.sel] && st.Es(desde, "FROM"))) ++desde;
        cuenta = QStringLiteral("SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER BY %1) AS vq_rango %2) WHERE vq_rango <= %3")
                     .arg(st.TextoEntre(c.orden + 2, c.fin), desde < c.orden ? st.TextoEntre(desde, c.hasta) : QString(), c.n);
    }
    st.S(c.fin).despues += QStringLiteral(" LIMIT (%1)").arg(cuenta);
}

void TraducirTop(Sentencia& st) {
    for (int k = 1; k < st.N(); ++k) {
        if (!st.Es(k, "TOP") || st.S(k).borrado) continue;  // DELETE TOP: TraducirEscriturasConJoin wrote it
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
        const bool porciento = st.Es(j, "PERCENT");
        if (porciento) ++j;
        const bool empates = st.Es(j, "WITH") && st.Es(j + 1, "TIES");
        if (empates) j += 2;
        st.Quitar(k, j - 1);
        const int grupo = st.abre[sel];
        if (grupo >= 0 && st.pareja[grupo] < 0) NoTraducible(QStringLiteral("paréntesis sin cerrar"), st.t);
        int fin = grupo >= 0 ? st.pareja[grupo] - 1 : st.N() - 1;
        while (fin > sel && st.S(fin).borrado) --fin;  // after the last token that is written
        const int rama = FinRama(st, sel, fin);
        if (porciento || empates) {
            Contado(st, sel, fin, rama, limite, porciento, empates);
            continue;
        }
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
