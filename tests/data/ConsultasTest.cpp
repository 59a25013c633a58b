// AbrirRecordset, CierraRecordset, EjecutaConsultaSQL and EjecutaConsultaRSQL
// on the embedded database and on the fake server.
#include "EntornoDatos.h"

using namespace vq;

namespace {

class Consultas : public PruebaDatos {};

TEST_F(Consultas, AbrirRecordsetQuedaEnLaPrimeraFilaOEnEof) {
    DB_Dll& db = AbrirPrincipal();
    Recordset rs;
    db.AbrirRecordset("SELECT IdDeposito FROM V_TA_Deposito ORDER BY IdDeposito DESC", rs);
    ASSERT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.Fields()["IdDeposito"].Value().ToString(), "   3");
    const int yaCedidos = op->LlamadasDoEvents();
    db.AbrirRecordset("SELECT * FROM V_TA_Deposito WHERE IdDeposito = 'NO'", rs, &db.gCnn);  // closes the open one
    ASSERT_EQ(rs.State(), 1);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(op->LlamadasDoEvents(), yaCedidos + 1);
    db.CierraRecordset(rs);
    EXPECT_EQ(rs.State(), 0);
    db.CierraRecordset(rs);  // a closed one is left alone
}

TEST_F(Consultas, LosSinonimosDeUnNoAdministradorLleganAlaVistaRestringida) {
    // The restricted view shows only the second business unit.
    base.Ejecutar("DROP VIEW SS_V_TA_DEPOSITO; CREATE VIEW SS_V_TA_DEPOSITO AS "
                  "SELECT * FROM V_TA_Deposito WHERE UnidadNegocio = '   2'");
    DB_Dll& db = AbrirPrincipal();
    ASSERT_FALSE(db.gEsAdmin);
    QString sql = "SELECT IdDeposito FROM V_TA_DEPOSITO ORDER BY IdDeposito";
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, "SELECT IdDeposito FROM SS_V_TA_DEPOSITO ORDER BY IdDeposito");  // written back
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields()[0].Value().ToString(), "   3");

    db.gEsAdmin = true;
    sql = "SELECT IdDeposito FROM @Admin_V_TA_DEPOSITO ORDER BY IdDeposito";
    db.AbrirRecordset(sql, rs);
    EXPECT_EQ(sql, "SELECT IdDeposito FROM V_TA_DEPOSITO ORDER BY IdDeposito");
    EXPECT_EQ(rs.RecordCount(), 3);
}

// A text literal never names a table: not the restricted one, for a user the
// synonyms point at the SS_ view, nor any other, for an administrator. Each
// read and write is the server's syntax error, and the rows stay as they were.
TEST_F(Consultas, UnTextoEntreComillasNoNombraUnaTablaParaNingunUsuario) {
    base.Ejecutar("DROP VIEW SS_V_TA_DEPOSITO; CREATE VIEW SS_V_TA_DEPOSITO AS "
                  "SELECT * FROM V_TA_Deposito WHERE UnidadNegocio = '   2'");
    const QString filas = "SELECT COUNT(*) || '|' || group_concat(IdDeposito || Descripcion, ';') FROM V_TA_Deposito";
    const QString antes = base.Valor(filas);
    const char* const lecturas[] = {
        "SELECT COUNT(*) AS X FROM 'V_TA_DEPOSITO'",
        "SELECT COUNT(*) AS X FROM N'v_ta_deposito'",
        "SELECT COUNT(*) AS X FROM main.'V_TA_DEPOSITO'",
        "SELECT COUNT(*) AS X FROM dbo.'V_TA_DEPOSITO'",
        "SELECT COUNT(*) AS X FROM V_TA_DEPOSITO d JOIN 'V_TA_DEPOSITO' e ON e.IdDeposito = d.IdDeposito",
        "SELECT COUNT(*) AS X FROM V_TA_DEPOSITO WHERE IdDeposito IN (SELECT IdDeposito FROM 'V_TA_DEPOSITO')"};
    const char* const escrituras[] = {"UPDATE 'V_TA_DEPOSITO' SET Descripcion = 'Depósito ''Ñ'''",
                                      "DELETE FROM N'V_TA_DEPOSITO'",
                                      "INSERT INTO 'V_TA_DEPOSITO' (IdDeposito, Descripcion) VALUES ('   9', 'x')"};
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "administrador" : "usuario restringido");
        DB_Dll& db = AbrirPrincipal();
        db.gEsAdmin = admin;
        for (const char* sql : lecturas) {
            SCOPED_TRACE(sql);
            const size_t avisos = op.Avisos().size();
            op->ResponderMsgBox(mb::Abort);
            Recordset rs;
            db.AbrirRecordset(sql, rs);
            EXPECT_EQ(rs.State(), 0);
            ASSERT_EQ(op.Avisos().size(), avisos + 1);
            EXPECT_TRUE(op.Aviso(avisos).texto.contains("Sintaxis incorrecta cerca de '"))
                << op.Aviso(avisos).texto.toStdString();
        }
        for (const char* sql : escrituras) {
            SCOPED_TRACE(sql);
            db.EjecutaConsultaSQL(QString::fromUtf8(sql));
            ASSERT_GT(db.gCnn.Errors().Count(), 0);
            EXPECT_EQ(db.gCnn.Errors()[0].NativeError(), 102);
        }
        EXPECT_EQ(base.Valor(filas), antes);
    }
}

TEST_F(Consultas, ElDialogoDeAbrirRecordsetRespondeReintentarIgnorarAbortar) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    DB_Dll& db = AbrirFalso();
    int fallos = 0;
    srv.responder = [&](const QString&) -> ResultadoEjecucion {
        if (fallos-- > 0)
            throw FalloProveedor::Simple(err::kNoTable, 208, "42S02", "El nombre de objeto 'T' no es válido.",
                                         "Microsoft OLE DB Provider for SQL Server");
        return Filas({"A"}, {{Variant("x")}});
    };
    Recordset rs;
    fallos = 1;  // Retry: the step runs again and opens
    op->ResponderMsgBox(mb::Retry, "Ha ocurrido el Siguiente Error (-2147217865) El nombre de objeto 'T' no es válido.");
    db.AbrirRecordset("SELECT A FROM T", rs);
    EXPECT_EQ(rs.State(), 1);
    EXPECT_EQ(op.Aviso(0).titulo, "Microsoft OLE DB Provider for SQL Server - AbrirRecordset Aviso al operador!!! - 5 ");
    EXPECT_EQ(op.Aviso(0).estilo, 18);

    const int cedidos = op->LlamadasDoEvents();
    fallos = 1;  // Ignore: goes on without the recordset
    op->ResponderMsgBox(mb::Ignore);
    db.AbrirRecordset("SELECT A FROM T", rs);
    EXPECT_EQ(rs.State(), 0);
    EXPECT_EQ(op->LlamadasDoEvents(), cedidos + 1);

    fallos = 1;  // Abort: leaves at once
    op->ResponderMsgBox(mb::Abort);
    db.AbrirRecordset("SELECT A FROM T", rs);
    EXPECT_EQ(rs.State(), 0);
    EXPECT_EQ(op->LlamadasDoEvents(), cedidos + 1);
    EXPECT_EQ(srv.sentencias.size(), 4u);
    EXPECT_TRUE(Registro().contains("Rutina: - AbrirRecordset Mensaje Ha ocurrido el Siguiente Error (-2147217865)"));
}

TEST_F(Consultas, EjecutaConsultaSQLPreparaLaSentencia) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    DB_Dll& db = AbrirFalso();
    const struct {
        const char* sql;
        const char* enviada;
    } casos[] = {
        // Ordinary statements only lose the marker, in any letter case.
        {"UPDATE V_TA_DEPOSITO SET A = 1 WHERE B = 2", "UPDATE V_TA_DEPOSITO SET A = 1 WHERE B = 2"},
        {"DELETE FROM @admin_T WHERE A = '@Admin_'", "DELETE FROM T WHERE A = '@Admin_'"},
        // A script that creates and drops, without DELETE or marker: synonyms.
        {"DROP TABLE X CREATE TABLE X (A INT) INSERT INTO X SELECT A FROM V_TA_DEPOSITO ",
         "DROP TABLE X CREATE TABLE X (A INT) INSERT INTO X SELECT A FROM SS_V_TA_DEPOSITO "},
        {"DROP TABLE X CREATE TABLE X (A INT) DELETE FROM V_TA_DEPOSITO ",
         "DROP TABLE X CREATE TABLE X (A INT) DELETE FROM V_TA_DEPOSITO "},
        {"DROP TABLE X CREATE TABLE X (A INT) INSERT INTO X SELECT A FROM @ADMIN_V_TA_DEPOSITO ",
         "DROP TABLE X CREATE TABLE X (A INT) INSERT INTO X SELECT A FROM V_TA_DEPOSITO "},
    };
    for (const auto& c : casos) {
        QString sql = c.sql;
        db.EjecutaConsultaSQL(sql);
        EXPECT_EQ(srv.sentencias.back(), c.enviada);
        EXPECT_EQ(sql, c.enviada);
    }
}

TEST_F(Consultas, EjecutaConsultaSQLCuentaFilasYDevuelveElRecordset) {
    DB_Dll& db = AbrirPrincipal();
    long filas = 0;
    db.EjecutaConsultaSQL("UPDATE V_TA_Deposito SET Unidad = Unidad", &filas);
    EXPECT_EQ(filas, 3);
    Recordset rs;
    db.EjecutaConsultaSQL("SELECT COUNT(*) AS N FROM V_TA_Deposito", nullptr, &rs);
    ASSERT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.Fields()["N"].Value().ToLong(), 3);
}

TEST_F(Consultas, UnFalloQuedaEnErrorsYEnElRegistro) {
    DB_Dll& db = AbrirPrincipal();
    db.EjecutaConsultaSQL("INSERT INTO V_TA_Deposito (IdDeposito) VALUES ('   1')");
    ASSERT_EQ(db.gCnn.Errors().Count(), 1);
    EXPECT_EQ(db.gCnn.Errors()[0].NativeError(), 2627);
    EXPECT_TRUE(op.Avisos().empty());
    const QString linea = DeCp1252(Registro());
    EXPECT_TRUE(linea.contains(" Rutina: - EjecutaConsultaSQL Mensaje Ha ocurrido el Siguiente Error (-2147217873) "))
        << linea.toStdString();
    EXPECT_TRUE(linea.endsWith(" Respondió : \r\n"));
}

TEST_F(Consultas, UnTruncamientoFallidoNoSeDaPorBueno) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    DB_Dll& db = AbrirFalso();
    srv.responder = [](const QString&) -> ResultadoEjecucion {
        throw FalloProveedor::Simple(err::kErrorsInCommand, 8152, "22001", "Los datos de cadena o binarios se truncarían.");
    };
    db.EjecutaConsultaSQL("UPDATE T SET A = 'xxxxxxxx'");
    ASSERT_EQ(db.gCnn.Errors().Count(), 1);
    EXPECT_EQ(db.gCnn.Errors()[0].NativeError(), 8152);
    db.EjecutaConsultaRSQL("UPDATE T SET A = 'xxxxxxxx'");
    EXPECT_EQ(db.gCnn.Errors().Count(), 1);
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(Consultas, EjecutaConsultaRSQLAvisaLosFallosInesperados) {
    DB_Dll& db = AbrirPrincipal();
    db.EjecutaConsultaRSQL("INSERT INTO V_TA_Deposito (IdDeposito) VALUES ('   1')");  // an OLE DB result: silent
    EXPECT_TRUE(op.Avisos().empty());
    DB_Dll cerrada;
    op->ResponderMsgBox(mb::OK);
    cerrada.EjecutaConsultaRSQL("UPDATE V_TA_Deposito SET Unidad = Unidad");
    EXPECT_EQ(op.Aviso(0).estilo, 16);
    EXPECT_EQ(op.Aviso(0).titulo, "Aviso al operador!!!");
    EXPECT_TRUE(op.Aviso(0).texto.contains("cerrada")) << op.Aviso(0).texto.toStdString();
}

TEST_F(Consultas, ElScriptOracleCorreSentenciaPorSentencia) {
    // The runner works on any connection; on the embedded one no dialect change applies.
    class Expuesto : public DB_Dll {
    public:
        using DB_Dll::EjecutaScriptOracle;
        using DB_Dll::FiltraSentenciaOracle;
    };
    Expuesto db;
    db.gServidor = "(sqlite)";
    db.gDBName = db.gUsuario = db.gUserPassWord = "DEMO";
    db.OpenServerADODB(false, 3, {}, false, false);
    ASSERT_TRUE(db.gOpenFlag);
    QString script =
        "SET NOCOUNT ON\r\nINSERT INTO V_TA_Deposito (IdDeposito) VALUES ('   8')\r\nGO\r\n"
        "BEGIN TRANSACTION\r\nINSERT INTO V_TA_Deposito (IdDeposito, Descripcion) VALUES ('   9', 'UPDATE x')\r\n"
        "COMMIT TRANSACTION\r\nIF NOT EXISTS (SELECT 1 FROM V_TA_Deposito) SELECT 1";
    long filas = 0;
    db.EjecutaScriptOracle(script, filas);
    EXPECT_EQ(filas, 2);
    EXPECT_TRUE(script.isEmpty());
    EXPECT_EQ(base.Valor("SELECT Descripcion FROM V_TA_Deposito WHERE IdDeposito = '   9'"), "UPDATE x");
    QString s = "IF NOT EXISTS (SELECT 1) INSERT";
    EXPECT_EQ(db.FiltraSentenciaOracle(s), "");
    EXPECT_EQ(s, "");
    s = "INSERT INTO T VALUES ('SET NOCOUNT')";
    EXPECT_EQ(db.FiltraSentenciaOracle(s), s);
    s = "INSERT INTO T VALUES (1) -- if not exists\n";
    EXPECT_EQ(db.FiltraSentenciaOracle(s), s);
    s = "SET /* x */ NOCOUNT ON";
    EXPECT_EQ(db.FiltraSentenciaOracle(s), "");
}

TEST_F(Consultas, EnOracleEjecutaConsultaSQLUsaElDivisorDeScripts) {
    ServidorFalso srv;
    RegistroFalso registro(srv, Motor::Oracle);
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "ORA#";
    db.gDBName = db.gUsuario = db.gUserPassWord = "ORCL";
    db.OpenServerADODB(false, 3, {}, false, false);
    ASSERT_TRUE(db.gOpenFlag);
    srv.responder = [](const QString&) { ResultadoEjecucion r; r.registrosAfectados = 2; return r; };
    long filas = 0;
    db.EjecutaConsultaSQL("BEGIN TRANSACTION\r\nUPDATE T SET A = ISNULL(B, 0)\r\nDELETE T WHERE C = ''\r\nCOMMIT TRANSACTION",
                          &filas);
    EXPECT_EQ(srv.sentencias, (std::vector<QString>{"<BEGIN>", "UPDATE T SET A = NVL(B, 0)", "DELETE T WHERE C  IS NULL ",
                                                    "<COMMIT>"}));
    EXPECT_EQ(filas, 4);
}

}  // namespace
