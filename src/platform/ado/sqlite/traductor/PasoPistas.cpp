// Table hints and "dbo." dropped.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite::tsql {

namespace {

const QSet<QString>& Pistas() {
    static const QSet<QString> p = {"NOLOCK",  "READUNCOMMITTED", "ROWLOCK",  "UPDLOCK",      "HOLDLOCK",
                                    "TABLOCK", "TABLOCKX",        "PAGLOCK",  "READPAST",     "XLOCK",
                                    "NOWAIT",  "READCOMMITTED",   "REPEATABLEREAD", "SERIALIZABLE"};
    return p;
}

// Hints only right after the table they are for: anywhere else the server
// reads no hint and refuses the statement.
void Lugar(Sentencia& st, int k) {
    if (!TrasTabla(st, k)) SintaxisIncorrecta(st.Es(k, "WITH") ? 156 : 102, st.S(k), st.t);
}

}  // namespace

bool SoloPistas(Sentencia& st, int a, int c) {
    if (c <= a + 1) return false;
    for (int k = a + 1; k < c; ++k) {
        const Token& x = st.S(k);
        if (x.EsSimbolo(",")) continue;
        if (x.tipo != TipoToken::Palabra || !Pistas().contains(x.texto.toUpper())) return false;
    }
    return true;
}

void QuitarPistasYDbo(Sentencia& st) {
    for (int k = 0; k < st.N(); ++k) {
        if (st.Es(k, "WITH") && st.Sim(k + 1, "(") && st.pareja[k + 1] > 0 && SoloPistas(st, k + 1, st.pareja[k + 1])) {
            Lugar(st, k);
            st.Quitar(k, st.pareja[k + 1]);
        } else if (st.Sim(k, "(") && st.pareja[k] > 0 && k > 0 &&
                   (st.S(k - 1).tipo == TipoToken::Palabra || st.S(k - 1).tipo == TipoToken::Citado) &&
                   !EsClave(st.S(k - 1)) && SoloPistas(st, k, st.pareja[k]) && !st.Sim(k + 1, ")")) {
            Lugar(st, k);
            st.Quitar(k, st.pareja[k]);  // old form: FROM T (NOLOCK)
        } else if ((st.Es(k, "dbo") || st.S(k).texto.compare(QLatin1String("`dbo`"), Qt::CaseInsensitive) == 0) &&
                   st.Sim(k + 1, ".") && k + 2 < st.N()) {
            for (int i = st.s[k]; i < st.s[k + 2]; ++i) st.T(i).borrado = true;  // blanks around the dot too
        }
    }
}

}  // namespace vq::sqlite::tsql
