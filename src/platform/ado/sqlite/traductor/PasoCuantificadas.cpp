// A comparison with ANY, SOME or ALL of a subquery: the forms the engine has
// with the server's meaning, NULLs included, or refused by name.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite::tsql {

void TraducirCuantificadas(Sentencia& st) {
    for (int k = 1; k + 2 < st.N(); ++k) {
        if (!(st.Es(k, "ANY") || st.Es(k, "SOME") || st.Es(k, "ALL")) || !st.Sim(k + 1, "(") || !st.Es(k + 2, "SELECT") ||
            st.S(k - 1).tipo != TipoToken::Simbolo)
            continue;
        Token& op = st.S(k - 1);
        const bool todos = st.Es(k, "ALL");
        const bool distinto = op.texto == QLatin1String("<>") || op.texto == QLatin1String("!=");
        // IN and NOT IN are these with their NULLs; another comparison
        // would move the value into the subquery, out of the passes' reach.
        if (!(todos ? distinto : op.texto == QLatin1String("=")))
            NoAdmitido(QStringLiteral("%1 %2 (subconsulta)").arg(op.texto, st.S(k).texto.toUpper()), st.t);
        op.tipo = TipoToken::Palabra;
        if (todos) {  // <> ALL: NOT IN, two words as the passes read them
            op.texto = QStringLiteral("NOT");
            st.S(k).texto = QStringLiteral("IN");
        } else {
            op.texto = QStringLiteral("IN");
            st.Quitar(k, k);
        }
    }
}

}  // namespace vq::sqlite::tsql
