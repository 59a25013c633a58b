// The synonym rewrite, as DB_Dll applies it.
#include "EntornoDatos.h"
#include "data/Sinonimos.h"

namespace {

struct Caso {
    const char* sql;
    bool admin;
    bool confidencial;
    const char* esperado;
};

TEST(Sinonimos, TablaDeCasos) {
    const Caso casos[] = {
        // Administrators only lose the marker.
        {"SELECT * FROM @Admin_MA_CUENTAS  WHERE X IN (SELECT Y FROM V_TA_DEPOSITO )", true, false,
         "SELECT * FROM MA_CUENTAS  WHERE X IN (SELECT Y FROM V_TA_DEPOSITO )"},
        {"SELECT * FROM MA_CUENTAS WHERE 1=1", false, false, "SELECT * FROM SS_MA_CUENTAS WHERE 1=1"},
        // Every context of the accounts table.
        {"SELECT MA_CUENTAS.A,(MA_CUENTAS.B),{MA_CUENTAS.C} FROM (MA_CUENTAS ", false, false,
         "SELECT SS_MA_CUENTAS.A,(SS_MA_CUENTAS.B),{SS_MA_CUENTAS.C} FROM (SS_MA_CUENTAS "},
        // At the very end, before a comma or a closing parenthesis: the view too.
        {"SELECT * FROM MA_CUENTAS", false, false, "SELECT * FROM SS_MA_CUENTAS"},
        {"SELECT * FROM MA_CUENTAS, X", false, false, "SELECT * FROM SS_MA_CUENTAS, X"},
        {"SELECT * FROM (SELECT 1 FROM V_TA_CAJAS)", false, false, "SELECT * FROM (SELECT 1 FROM SS_V_TA_CAJAS)"},
        // The marker anywhere keeps the real accounts table.
        {"SELECT * FROM MA_CUENTAS JOIN @Admin_MA_CUENTAS X ON 1=1", false, false,
         "SELECT * FROM MA_CUENTAS JOIN MA_CUENTAS X ON 1=1"},
        // The journal is restricted only under confidentiality.
        {"SELECT * FROM MV_ASIENTOS , V_TA_DEPOSITO  @Admin_", false, false, "SELECT * FROM MV_ASIENTOS , V_TA_DEPOSITO  "},
        {"SELECT * FROM MV_ASIENTOS WHERE 1=1", false, true, "SELECT * FROM SS_MV_ASIENTOS WHERE 1=1"},
        {"SELECT F.A FROM V_TA_FAMILIAS F, V_TA_CAJAS C ", false, false,
         "SELECT F.A FROM SS_V_TA_FAMILIAS F, SS_V_TA_CAJAS C "},
        {"SELECT * FROM AC_CUENTASDIARIO_CCOSTO , AC_CUENTASDIARIO ", false, false,
         "SELECT * FROM SS_AC_CUENTAS_DIARIO_CCOSTO , SS_AC_CUENTASDIARIO "},
        {"select * from v_ta_deposito where 1=1", false, false, "select * from SS_V_TA_DEPOSITO where 1=1"},
        // Quoted literals are neither rewritten nor looked at.
        {"SELECT * FROM V_TA_DEPOSITO WHERE D = ' V_TA_DEPOSITO @Admin_' AND M = 'MV_ASIENTOS'", false, false,
         "SELECT * FROM SS_V_TA_DEPOSITO WHERE D = ' V_TA_DEPOSITO @Admin_' AND M = 'MV_ASIENTOS'"},
        {"SELECT * FROM MA_CUENTAS WHERE N = '@admin_'", false, false,
         "SELECT * FROM SS_MA_CUENTAS WHERE N = '@admin_'"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReescribirSinonimos(c.sql, c.admin, c.confidencial, "Varoviv_OZARIZU_DOVADI"), c.esperado) << c.sql;
}

TEST(Sinonimos, OtrosProgramasDeLaSuiteVenTodosLosDepositosOFamilias) {
    const QString sql = "SELECT * FROM V_TA_DEPOSITO , V_TA_FAMILIAS ";
    EXPECT_EQ(ReescribirSinonimos(sql, false, false, "varoviv_control_stock"),
              "SELECT * FROM V_TA_DEPOSITO , SS_V_TA_FAMILIAS ");
    EXPECT_EQ(ReescribirSinonimos(sql, false, false, "Varoviv_LISTA_PRECIOS"),
              "SELECT * FROM SS_V_TA_DEPOSITO , V_TA_FAMILIAS ");
}

TEST(Sinonimos, LaInstanciaUsaSuMarcaDeAdministradorYLaConfidencialidadGlobal) {
    gSesion.NombreEjecutable = "Varoviv_OZARIZU_DOVADI";
    DB_Dll db;
    gSSConfidencialidad = true;
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM MV_ASIENTOS WHERE 1=1"), "SELECT * FROM SS_MV_ASIENTOS WHERE 1=1");
    db.gEsAdmin = true;
    EXPECT_EQ(db.SS_TSinonimos("SELECT * FROM MV_ASIENTOS WHERE 1=1"), "SELECT * FROM MV_ASIENTOS WHERE 1=1");
    ReiniciarSesion();
}

}  // namespace
