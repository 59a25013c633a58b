// The demo company database: it loads with the stock shell, and its data
// holds what the program and its tests rely on.
#include "common/BaseDemo.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture object for each TEST_F, so every test below gets its own BaseDemo in
// base and cannot see another test's changes.
class Demo : public ::testing::Test {
protected:
    BaseDemo base;

    // QString::toInt yields 0 for text that is not a whole number, and for a null value, so a
    // query that finds nothing fails the EXPECT_GT checks below instead of passing them.
    int Numero(const QString& sql) const { return base.Valor(sql).toInt(); }
};

// Pipes both scripts into the stock sqlite3 shell in one run; with -bail the first failing
// statement stops the shell with a nonzero exit. Schema must come before demo, since the demo
// statements fill the objects the schema creates. A machine without the shell on its PATH skips
// the test instead of failing it.
TEST(DemoCarga, StockShellLoadsSchemaAndDemo) {
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 shell not installed";
    // QTemporaryDir deletes the folder and the database file in it when the test ends.
    QTemporaryDir dir;
    QProcess p;
    p.start(shell, {"-bail", dir.filePath("x.sqlite")});
    ASSERT_TRUE(p.waitForStarted());
    // closeWriteChannel sends end of input so the shell exits after the last statement; without it
    // waitForFinished would wait the full 30 s and fail.
    p.write((BaseDemo::Script("schema.sql") + BaseDemo::Script("demo.sql")).toUtf8());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Even a warning that leaves the exit code at 0 fails here, because nothing may be written to
    // the error output.
    EXPECT_TRUE(p.readAllStandardError().isEmpty());

    // The shell-built file must hold as many movements as a BaseDemo built the program's way. The
    // shell prints the count followed by a newline, which trimmed removes before the text
    // comparison.
    BaseDemo referencia;
    QProcess q;
    q.start(shell, {dir.filePath("x.sqlite"), "SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"});
    ASSERT_TRUE(q.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(q.readAllStandardOutput()).trimmed(),
              referencia.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"));
}

// The names are matched without regard to case, and each must appear exactly once in
// sqlite_master, so a second object with the same name also fails. Every listed object must then
// be empty.
TEST(DemoCarga, SchemaAloneHasEveryObjectAndNoRows) {
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    const QStringList objetos = {
        "V_MV_STOCK_QUIRSEN", "Aux_V_MV_STOCK_QUIRSEN", "MA_POSICIONES", "S_TA_EQUIV", "V_MA_ARTICULOS",
        "VT_MA_ARTICULOS", "V_TA_Deposito", "SS_V_TA_DEPOSITO", "V_TA_MotivoStock", "V_TA_FAMILIAS",
        "SS_V_TA_FAMILIAS", "V_TA_Unidad", "V_TA_STATUS", "v_ta_unidadNegocio", "V_MV_FALTANTES",
        "TA_USUARIOS", "TA_TAREAS", "TA_MENU", "CONTROL_ACCESO", "TA_CONFIGURACION", "AUX_ERR",
        "V_MV_CPTEACCIONES", "TA_CONFIG_FORM", "MA_CUENTAS", "SS_MA_CUENTAS", "TA_CCOSTO", "VT_CLIENTES",
        "VT_PROVEEDORES", "Stk_Quirsen_Sin_Zudozed", "Stk_Quirsen_Sin_zudozed_cpte", "ac_saldoslayout"};
    for (const QString& o : objetos) {
        EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM sqlite_master WHERE name = '" + o + "' COLLATE NOCASE"), "1")
            << o.toStdString();
        EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM " + o), "0") << o.toStdString();
    }
}

// These counts must be above zero, or checks that count offending rows elsewhere in this file
// would pass on empty views.
TEST_F(Demo, StockViewsReturnRows) {
    EXPECT_GT(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed"), 0);
    EXPECT_GT(Numero("SELECT COUNT(*) FROM ac_saldoslayout WHERE saldoarticulo > 0"), 0);
    EXPECT_GT(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_zudozed_cpte"), 0);
    EXPECT_GT(Numero("SELECT COUNT(*) FROM VT_MA_ARTICULOS WHERE Stock > 0"), 0);
}

TEST_F(Demo, EveryDepositHasPendingLinesThatNeedSeveralPositions) {
    for (const QStringList& dep : base.Filas("SELECT IdDeposito FROM V_TA_Deposito")) {
        const QString d = dep[0];
        EXPECT_GT(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE iddeposito = '" + d + "' AND Cantidad < 0"),
                  0) << d.toStdString();
        // An exit larger than the biggest balance of its batch in the deposit.
        EXPECT_GT(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed p WHERE p.idDeposito = '" + d + "'"
                         " AND p.Cantidadneg > (SELECT MAX(s.saldoarticulo) FROM ac_saldoslayout s"
                         " WHERE s.iddeposito = p.idDeposito AND s.IDARTICULO = p.IdArticulo"
                         " AND s.NROLOTE IS p.NroLote)"),
                  0) << d.toStdString();
    }
}

// The LEFT JOIN keeps balances with no matching position. Such a balance, or one sitting on a
// title position (TITULO = 1), makes the count nonzero.
TEST_F(Demo, NoPositionBalanceIsNegativeAndEveryBalanceHasAPosition) {
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM ac_saldoslayout WHERE saldoarticulo < 0"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM ac_saldoslayout s LEFT JOIN MA_POSICIONES m"
                     " ON m.IDDEPOSITO = s.iddeposito AND m.IDPOSICION = s.idposicion"
                     " WHERE m.IDPOSICION IS NULL OR m.TITULO = 1"),
              0);
}

// Each LEFT JOIN ... IS NULL counts pending lines whose deposit or unit has no row in its table;
// both counts must be zero.
TEST_F(Demo, PendingLinesNameKnownArticlesDepositsAndUnits) {
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE Descripcion IS NULL"), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed p LEFT JOIN V_TA_Deposito d"
                     " ON d.IdDeposito = p.idDeposito WHERE d.IdDeposito IS NULL"),
              0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed p LEFT JOIN V_TA_Unidad u"
                     " ON u.IdUnidad = p.idUnidadARTICULO WHERE u.IdUnidad IS NULL"),
              0);
}

// Every branch of the picker's colouring needs at least one row. The checks also need title
// positions, non-title positions without a unit, and two non-title positions of one deposit with
// the same ORDENINGRESO, so that the tie-break on position code is exercised.
TEST_F(Demo, PickerColourCasesAllOccur) {
    const QString conSaldo = "SELECT COUNT(*) FROM ac_saldoslayout s JOIN MA_POSICIONES m"
                             " ON m.IDDEPOSITO = s.iddeposito AND m.IDPOSICION = s.idposicion"
                             " WHERE s.saldoarticulo > 0 AND ";
    EXPECT_GT(Numero(conSaldo + "s.idunidadarticulo IS NULL"), 0);  // grey
    EXPECT_GT(Numero(conSaldo + "s.idunidadarticulo IS NOT NULL AND m.HABILITADO = 0"), 0);  // orange red
    EXPECT_GT(Numero(conSaldo + "s.idunidadarticulo IS NOT NULL AND m.HABILITADO = 1"), 0);  // white
    EXPECT_GT(Numero("SELECT COUNT(*) FROM MA_POSICIONES WHERE TITULO = 1"), 0);
    EXPECT_GT(Numero("SELECT COUNT(*) FROM MA_POSICIONES WHERE IDUNIDAD IS NULL AND TITULO = 0"), 0);
    EXPECT_GT(Numero("SELECT COUNT(*) FROM (SELECT IDDEPOSITO, ORDENINGRESO FROM MA_POSICIONES"
                     " WHERE TITULO = 0 GROUP BY 1, 2 HAVING COUNT(*) > 1)"),
              0);  // equal orders of entry, ordered by position code
}

// Article codes must be exactly 25 characters and start with a blank, the form
// QString("%1").arg(10061, 25) gives: 20 spaces and then 10061.
TEST_F(Demo, SizeMatchesASmallCompany) {
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM V_TA_Deposito"), 3);
    EXPECT_GE(Numero("SELECT COUNT(*) FROM MA_POSICIONES"), 200);
    EXPECT_GE(Numero("SELECT COUNT(*) FROM V_MA_ARTICULOS"), 50);
    EXPECT_GE(Numero("SELECT COUNT(DISTINCT NROLOTE) FROM V_MV_STOCK_QUIRSEN"), 50);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE length(IDARTICULO) <> 25"
                     " OR IDARTICULO NOT LIKE ' %'"),
              0);
}

TEST_F(Demo, OperatorDemoAndDefaultDeposit) {
    // "demo" as Encriptar stores it (the README documents the password).
    EXPECT_EQ(base.Valor("SELECT Password FROM TA_USUARIOS WHERE NOMBRE = 'demo' AND SISTEMA = 'vi000ve'"),
              "3E040500");
    // The start-up's default deposit: one deposit of the user's business unit.
    EXPECT_EQ(base.Valor("SELECT v_ta_deposito.iddeposito FROM v_ta_deposito INNER JOIN ta_usuarios"
                         " ON v_ta_deposito.unidadnegocio = ta_usuarios.unegocio"
                         " WHERE ta_usuarios.nombre = 'DEMO' LIMIT 1"),
              "   1");
    // The DEMO user's tasks must reach, through TA_MENU.Clave, the menu entry whose Proceso
    // contains Varoviv_OZARIZU_DOVADI.
    EXPECT_EQ(base.Valor("SELECT TA_MENU.Nombre FROM TA_TAREAS INNER JOIN TA_MENU ON TA_TAREAS.TAREA = TA_MENU.Clave"
                         " WHERE TA_TAREAS.USUARIO = 'DEMO' AND TA_MENU.Proceso LIKE '%Varoviv_OZARIZU_DOVADI%'"),
              "Asignacion de Posiciones");
}

// Each key must occur exactly once in group DATOS, so both a missing key and a duplicated key
// fail.
TEST_F(Demo, ConfigurationHoldsTheKeysTheStartUpReads) {
    const QStringList claves = {
        "MostrarStockenConsultas", "TituloClientes", "TituloProveedores", "EXIGECLAVECONSULTALIKEARTICULOS",
        "UsaConsultaLike", "CantidadDecimales", "SS_CONFIDENCIALIDAD", "CantidadDecimalesVentas",
        "UsaMultilesMonedas", "UsaFacturaProforma", "USACCOSTO", "USA_STK_STOCK_UDKG", "UNIDADDEMEDIDA_M3",
        "UNIDADDEMEDIDA_BL", "UNIDADDEMEDIDA_KG", "PERIODO", "RazonSocialPorUneg", "VALIDACODIGOBARRA", "CFondo",
        "CLetra", "ModuloOrdenDeTrabajo", "V_ModificaCPrecio", "C_ModificaCPrecio", "MADERERA", "MAD_TIRAS",
        "MAD_P2", "MAD_ML", "MAD_M2", "MAD_HOJAS", "MAD_ML_P2", "MAD_M2_P2", "MAD_ML_M2", "CuentaCtroDist",
        "MaxDto", "MaxDtoProforma", "PideClave_StockNeg", "PideClave_MarkUpBase", "PideClave_LimiteCredito",
        "SS_BloqueoActivo", "UTILIZARFECHADIA", "AsignacionAutomaticaDeLoteING",
        "AsignacionAutomaticaDeLoteINGOP", "CONDIVAEMPRESA", "CONDIVA", "Top_Default", "MOTIVOSTOCKDEFAULT",
        "NOMBRE", "CALLE", "NUMERO", "PISO", "LOCALIDAD", "TopConsArt"};
    for (const QString& c : claves)
        EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = '" + c + "' AND GRUPO = 'DATOS'"),
                  "1")
            << c.toStdString();
    // The default motive names an existing motive (the box holds the code unpadded).
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM V_TA_MotivoStock m JOIN TA_CONFIGURACION c"
                         " ON LTRIM(RTRIM(m.IdMotivoStock)) = LTRIM(RTRIM(c.VALOR))"
                         " WHERE c.CLAVE = 'MOTIVOSTOCKDEFAULT'"),
              "1");
}

// Grouping by article and batch gives one line per row; ROUND to 4 places lets the two sums be
// compared as text. Example: positioned rows of 60 and 40 against an unpositioned row of -100 give
// -100 in both columns.
TEST_F(Demo, SavedTransferDocumentIsBalancedPerLine) {
    // Each line: what its rows with position take equals what its row without position gives.
    const auto lineas = base.Filas(
        "SELECT IDARTICULO, ROUND(SUM(CASE WHEN IDPOSICION IS NULL THEN CANTIDAD END), 4),"
        " ROUND(-SUM(CASE WHEN IDPOSICION IS NOT NULL THEN CANTIDAD END), 4)"
        " FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' AND SUCURSAL = '0001' AND NUMERO = '00000001' AND LETRA = 'X'"
        " GROUP BY IDARTICULO, NROLOTE");
    // The document must have exactly two lines, and the MAX check shows that TRP number 1 is the
    // highest; CAST makes '00000001' compare as a number.
    ASSERT_EQ(lineas.size(), 2u);
    for (const QStringList& l : lineas)
        EXPECT_EQ(l[1], l[2]) << l[0].toStdString();
    EXPECT_EQ(base.Valor("SELECT MAX(CAST(NUMERO AS INTEGER)) FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP'"), "1");
}

// The lowest ID among cancelled movements must not appear among the pending lines. The assert
// makes sure a cancelled row was found before its id is put into the next query.
TEST_F(Demo, CancelledRowsStayOutOfPendingLines) {
    const QString id = base.Valor("SELECT MIN(ID) FROM V_MV_STOCK_QUIRSEN WHERE ANULADO = 1");
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_Zudozed WHERE id = " + id), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM Stk_Quirsen_Sin_zudozed_cpte WHERE idcomprobante = '000100002199R'"), 0);
}

TEST_F(Demo, EndToEndLineOfTheReadmeHoldsItsPositions) {
    // Yields the padded code: 20 blanks followed by 10061.
    const QString art = QString("%1").arg(10061, 25);
    // The result is compared as text, so the pending quantity must come back as the REAL 228.0,
    // not as an integer.
    EXPECT_EQ(base.Valor("SELECT Cantidadneg FROM Stk_Quirsen_Sin_zudozed_cpte WHERE iddeposito = '   1'"
                         " AND tc = 'REM' AND idcomprobante = '000100002109R' AND IdArticulo = '" + art + "'"),
              "228.0");
    // The picker's filter and ordering: positive balances in enabled non-title positions that have
    // a unit, sorted by ORDENINGRESO and then position code. The four expected balances add up to
    // 288, which covers the 228 pending.
    const auto filas = base.Filas(
        "SELECT s.idposicion, s.saldoarticulo FROM ac_saldoslayout s JOIN MA_POSICIONES m"
        " ON m.IDDEPOSITO = s.iddeposito AND m.IDPOSICION = s.idposicion"
        " WHERE s.iddeposito = '   1' AND s.IDARTICULO = '" + art + "' AND s.NROLOTE = 'L251215-01'"
        " AND s.saldoarticulo > 0 AND m.TITULO = 0 AND m.HABILITADO = 1 AND s.idunidadarticulo IS NOT NULL"
        " ORDER BY m.ORDENINGRESO, m.IDPOSICION");
    const std::vector<QStringList> esperadas = {
        {"A-06-2", "96.0"}, {"A-03-1", "36.0"}, {"B-04-4", "108.0"}, {"B-01-3", "48.0"}};
    EXPECT_EQ(filas, esperadas);
}

// The statistics database lies in the same folder as the company file and is read through the
// static Consultar with a file path; it must hold exactly one TimeOut row, with the value 90.
TEST(DemoEstadisticas, StatisticsDatabaseBesideTheCompanyHoldsTheTimeOut) {
    BaseDemo base;
    EXPECT_EQ(base.Archivo(), base.Carpeta() + "/DEMO.sqlite");
    EXPECT_EQ(base.ArchivoEstadisticas(), base.Carpeta() + "/KT_RESUMENDIARI.sqlite");
    const auto filas = BaseDemo::Consultar(base.ArchivoEstadisticas(),
                                           "SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TimeOut'");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0], "90");
}

}  // namespace
