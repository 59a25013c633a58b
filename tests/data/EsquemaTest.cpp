// Tables and columns read from the schema, and column addition.
#include "EntornoDatos.h"

using namespace vq;

namespace {

class Esquema : public PruebaDatos {};

TEST_F(Esquema, ExisteTablaDB) {
    DB_Dll& db = AbrirPrincipal();
    EXPECT_TRUE(db.ExisteTablaDB(" ta_usuarios "));
    EXPECT_TRUE(db.ExisteTablaDB("SS_V_TA_DEPOSITO"));  // views count
    EXPECT_FALSE(db.ExisteTablaDB("NO_EXISTE"));
}

TEST_F(Esquema, AddFieldAgregaUnaColumnaQueExisteCampoDBEncuentra) {
    DB_Dll& db = AbrirPrincipal();
    EXPECT_FALSE(db.ExisteCampoDB("V_TA_Deposito", "PESO"));
    db.AddField("V_TA_Deposito", "PESO", "int", false, 0);
    EXPECT_EQ(db.gCnn.Errors().Count(), 0);
    EXPECT_TRUE(db.ExisteCampoDB("v_ta_deposito", " peso "));
    EXPECT_EQ(base.Valor("SELECT PESO FROM V_TA_Deposito WHERE IdDeposito = '   1'"), "0");
    EXPECT_TRUE(db.VerCampoDB("V_TA_Deposito", "NOTA", true, "varchar(20)", true, db.SQLValue("sin nota")));
    EXPECT_EQ(base.Valor("SELECT NOTA FROM V_TA_Deposito WHERE IdDeposito = '   1'"), "sin nota");
}

TEST_F(Esquema, SinNombreDeBaseNoSeRestringePorCatalogo) {
    AbrirPrincipal();
    DB_Dll grilla;
    grilla.OpenServerADODB(false, 3, "PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=DEMO;");
    ASSERT_TRUE(grilla.gOpenFlag);
    ASSERT_TRUE(grilla.gDBName.isEmpty());
    EXPECT_TRUE(grilla.ExisteCampoDB("V_TA_Deposito", "Descripcion"));
    grilla.gDBName = "OTRA";
    EXPECT_FALSE(grilla.ExisteCampoDB("V_TA_Deposito", "Descripcion"));
}

TEST_F(Esquema, EnOracleTodaColumnaExiste) {
    DB_Dll& db = AbrirPrincipal();
    gDBPrincipal->gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=EMPRESA;";
    EXPECT_TRUE(db.ExisteCampoDB("V_TA_Deposito", "NO_EXISTE"));
}

TEST_F(Esquema, SentenciasDeAddFieldYVerCampoDB) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    srv.tablas = {{"MA_X", false}};
    DB_Dll& db = AbrirFalso();
    db.AddField("MA_X", "PESO", "int", false, 0);
    EXPECT_EQ(srv.sentencias.back(), "ALTER TABLE dbo.MA_X ADD PESO int Not Null  CONSTRAINT DF_MA_X_PESO DEFAULT (0)");
    db.AddField("MA_X", "NOTA", "varchar(10)", true);
    EXPECT_EQ(srv.sentencias.back(), "ALTER TABLE dbo.MA_X ADD NOTA varchar(10) Null ");
    const size_t enviadas = srv.sentencias.size();
    EXPECT_TRUE(db.VerCampoDB("NO_EXISTE", "A", true, "int"));  // no table: nothing added
    EXPECT_TRUE(db.VerCampoDB("MA_X", "A", false, "int"));      // not asked to add
    EXPECT_EQ(srv.sentencias.size(), enviadas);
    EXPECT_TRUE(db.VerCampoDB("MA_X", "A", true, "int", true));  // the fake has no columns: added
    EXPECT_EQ(srv.sentencias.back(), "ALTER TABLE dbo.MA_X ADD A int Null ");
}

TEST_F(Esquema, SinConexionPreguntaComoVerificaCampos) {
    AbrirPrincipal();
    DB_Dll cerrada;
    op->ResponderMsgBox(mb::Abort);
    EXPECT_FALSE(cerrada.ExisteTablaDB("TA_USUARIOS"));
    EXPECT_TRUE(op.Aviso(0).titulo.endsWith(" - VerificaCampos Aviso al operador!!! - 5 "));
    EXPECT_EQ(op.Aviso(0).estilo, 18);
}

}  // namespace
