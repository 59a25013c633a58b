// What kind of statement it is: SQL, a transaction step, or one that is dropped or refused.
#include "platform/ado/sqlite/traductor/PasosTraduccion.h"

namespace vq::sqlite::tsql {

namespace {

bool EsPalabraTran(Sentencia& st, int k) { return st.Es(k, "TRAN") || st.Es(k, "TRANSACTION"); }

}  // namespace

// The statement's class; false for a statement that is dropped. Which
// statements and words may run is RevisarAdmitidos' concern.
bool Clasificar(Sentencia& st, ClaseSentencia& clase) {
    auto nombreOpcional = [&](int k) {
        if (k < st.N() && !(k + 1 == st.N() && st.S(k).tipo == TipoToken::Palabra))
            NoTraducible(QStringLiteral("instrucción de transacción no reconocida"), st.t);
    };
    if (st.Es(0, "BEGIN")) {
        int k = st.Es(1, "DISTRIBUTED") ? 2 : 1;
        if (!EsPalabraTran(st, k)) NoAdmitido(QStringLiteral("BEGIN ... END"), st.t);
        nombreOpcional(k + 1);
        clase = ClaseSentencia::Iniciar;
        return true;
    }
    if (st.Es(0, "COMMIT") || st.Es(0, "ROLLBACK")) {
        int k = 1;
        if (EsPalabraTran(st, k) || st.Es(k, "WORK")) ++k;
        nombreOpcional(k);
        clase = st.Es(0, "COMMIT") ? ClaseSentencia::Confirmar : ClaseSentencia::Deshacer;
        return true;
    }
    if (st.Es(0, "SET")) {
        const bool conmutador = st.N() == 3 && (st.Es(2, "ON") || st.Es(2, "OFF"));
        if (st.Es(1, "XACT_ABORT") && conmutador) {
            clase = st.Es(2, "ON") ? ClaseSentencia::DeshacerAlFallar : ClaseSentencia::NoDeshacerAlFallar;
            return true;
        }
        if ((st.Es(1, "NOCOUNT") && conmutador) || (st.Es(1, "TRANSACTION") && st.Es(2, "ISOLATION"))) return false;
        NoAdmitido(QStringLiteral("SET %1").arg(st.N() > 1 ? st.S(1).texto.toUpper() : QString()), st.t);
    }
    if (st.Es(0, "GO") && st.N() == 1) return false;
    clase = ClaseSentencia::Sql;
    return true;
}

}  // namespace vq::sqlite::tsql
