// What kind of statement it is: SQL, a transaction step, or one that is dropped or refused.
#include "platform/ado/sqlite/traductor/Pasos.h"

namespace vq::sqlite::tsql {

namespace {

bool EsPalabraTran(Sentencia& st, int k) { return st.Es(k, "TRAN") || st.Es(k, "TRANSACTION"); }

}  // namespace

// The statement's class; false for a statement that is dropped.
bool Clasificar(Sentencia& st, ClaseSentencia& clase) {
    auto nombreOpcional = [&](int k) {
        if (k < st.N() && !(k + 1 == st.N() && st.S(k).tipo == TipoToken::Palabra))
            NoTraducible(QStringLiteral("instrucción de transacción no reconocida"), st.t);
    };
    if (st.Es(0, "BEGIN")) {
        int k = st.Es(1, "DISTRIBUTED") ? 2 : 1;
        if (!EsPalabraTran(st, k)) NoTraducible(QStringLiteral("los bloques BEGIN ... END no están admitidos"), st.t);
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
        if (((st.Es(1, "NOCOUNT") || st.Es(1, "XACT_ABORT")) && st.N() == 3 && (st.Es(2, "ON") || st.Es(2, "OFF"))) ||
            (st.Es(1, "TRANSACTION") && st.Es(2, "ISOLATION")))
            return false;
        NoTraducible(QStringLiteral("la opción SET no está admitida"), st.t);
    }
    if (st.Es(0, "GO") && st.N() == 1) return false;
    static const char* const noAdmitidas[] = {"DECLARE", "EXEC",  "EXECUTE", "IF",   "WHILE", "PRINT",
                                              "RAISERROR", "USE", "SAVE",    "GOTO", "RETURN", "TRUNCATE"};
    for (const char* w : noAdmitidas)
        if (st.Es(0, w)) NoTraducible(QStringLiteral("la instrucción %1 no está admitida").arg(w), st.t);
    for (int k = 0; k < st.N(); ++k)
        if (st.S(k).tipo == TipoToken::Variable)
            NoTraducible(QStringLiteral("usa la variable o parámetro %1").arg(st.S(k).texto), st.t);
    clase = ClaseSentencia::Sql;
    return true;
}

}  // namespace vq::sqlite::tsql
