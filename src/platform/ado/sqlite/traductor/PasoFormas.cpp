// Statement forms the engine writes otherwise: DELETE T, #T, SELECT INTO, (SELECT ...).
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite::tsql {

// #nombre, the server's temporary table, as a name the engine reads.
void CitarTemporales(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k)
        if (st.S(k).tipo == TipoToken::Palabra && st.S(k).texto.startsWith(QLatin1Char('#')))
            st.S(k).texto = CitarNombre(st.S(k).texto);
}

// [WITH ...] SELECT ... INTO tabla FROM ...: the table made from the rows
// (#name: a temporary one, as on the server). RevisarLugares has refused an
// INTO anywhere else.
void TraducirSelectInto(Sentencia& st) {
    if (!st.Es(0, "SELECT") && !st.Es(0, "WITH")) return;
    for (int k = 1; k + 1 < st.N(); ++k) {
        if (st.abre[k] != -1 || !st.Es(k, "INTO") || st.Es(k - 1, "INSERT")) continue;
        int fin = k + 1;
        while (st.Sim(fin + 1, ".") && fin + 2 < st.N()) fin += 2;
        const QString nombre = st.S(fin).texto;
        const bool temporal = nombre.startsWith(QLatin1String("`#"));
        st.Quitar(k, fin);
        st.S(0).antes += QStringLiteral("CREATE %1TABLE %2 AS ").arg(temporal ? QStringLiteral("TEMP ") : QString(), nombre);
        return;
    }
}


void TraducirDelete(Sentencia& st) {
    if (st.Es(0, "DELETE") && st.N() > 1 && !st.Es(1, "FROM")) st.S(1).antes.prepend(QStringLiteral("FROM "));
}

// One pair of parentheses around the whole SELECT.
void QuitarParentesisExteriores(Sentencia& st) {
    int ultimo = st.N() - 1;
    if (st.Sim(ultimo, ";")) --ultimo;
    if (st.Sim(0, "(") && st.pareja[0] == ultimo && st.Es(1, "SELECT")) {
        st.S(0).borrado = true;
        st.S(ultimo).borrado = true;
        for (int k = 1; k < ultimo; ++k)  // what stood in them now stands at the top: its ORDER BY sorts the result
            if (st.abre[k] == 0) st.abre[k] = -1;
    }
}

}  // namespace vq::sqlite::tsql
