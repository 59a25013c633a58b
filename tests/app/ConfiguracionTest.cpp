// The configuration table: Cfg, CfgVQ, GrabaCfgVQ, and the start-up load.
#include "EntornoApp.h"

namespace {

// Replaces the table's rows with ones that cover a Null value, a blank value, an apostrophe in the
// key and a bracketed key. Each test opens the main connection itself, so one of them can read
// with it closed.
class CfgTest : public PruebaApp {
protected:
    void SetUp() override {
        PruebaApp::SetUp();
        base.Ejecutar(
            "DELETE FROM TA_CONFIGURACION;"
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES"
            " ('DATOS', 'MAXDTO', '15', 'aux 15'),"
            " ('OTRO', 'COLOR', 'rojo', NULL),"
            " ('DATOS', 'NULO', NULL, NULL),"
            " ('DATOS', 'THEME', '  ', NULL),"
            " ('DATOS', 'O''HARA', 'con apostrofe', NULL),"
            " ('DATOS', '[FECHA HASTA]', '31/12/2026', NULL);");
    }
};

TEST_F(CfgTest, ReadsTheKeyOnTheSharedConnection) {
    AbrirPrincipal();
    struct {
        const char* clave;
        const char* grupo;
        const char* valor;
        const char* aux;
    } casos[] = {
        {"MAXDTO", "DATOS", "15", "aux 15"},
        {"  maxdto ", "datos", "15", "aux 15"},      // trimmed key, any case; "datos" does not filter
        {"COLOR", "DATOS", "rojo", ""},              // group DATOS reads every group
        {"COLOR", "OTRO", "rojo", ""},
        {"COLOR", "TERCERO", " ", ""},               // another group filters
        {"MAXDTO", "OTRO", " ", ""},
        {"FALTA", "DATOS", " ", ""},                 // no row: one blank
        {"NULO", "DATOS", "", ""},                   // a stored Null reads empty
        {"THEME", "DATOS", "1", ""},                 // a blank theme is "1"
        {"O'HARA", "DATOS", "con apostrofe", ""},    // an apostrophe is a value, not SQL
        {"[fecha hasta]", "DATOS", "31/12/2026", ""},
    };
    // The auxiliary starts as "previo", so each case shows that Cfg overwrites it here, with empty
    // when VALORAUX is Null or there is no row.
    for (const auto& c : casos) {
        QString aux = "previo";
        EXPECT_EQ(Cfg(c.clave, aux, c.grupo), QString(c.valor)) << c.clave << " / " << c.grupo;
        EXPECT_EQ(aux, QString(c.aux)) << c.clave;
    }
    // Cfg reads through gTablaConfiguracion and leaves it as it was set.
    EXPECT_EQ(gTablaConfiguracion, "TA_CONFIGURACION");
}

TEST_F(CfgTest, AClosedConnectionGivesEmptyAndLeavesTheAuxiliary) {
    // Without AbrirPrincipal the connection is closed. The answer is then empty rather than one
    // blank, the auxiliary is untouched, and Cfg does not open the connection.
    QString aux = "previo";
    EXPECT_EQ(Cfg("MAXDTO", aux, "DATOS"), "");
    EXPECT_EQ(aux, "previo");
    EXPECT_FALSE(gDBPrincipal->gOpenFlag);
}

// The failed open is shown once; the recordset it left closed is never read
// (no second box saying the object is closed).
TEST_F(CfgTest, AFailedReadIsShownOnceByTheDatabaseObject) {
    AbrirPrincipal();
    // A table that does not exist makes the read fail. The Abort set up for the operator answers
    // the one box shown, whose title names AbrirRecordset.
    gTablaConfiguracion = "NO_EXISTE";
    op->ResponderMsgBox(vq::mb::Abort);
    QString aux = "previo";
    EXPECT_EQ(Cfg("MAXDTO", aux, "DATOS"), "");
    EXPECT_EQ(aux, "previo");
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_TRUE(op.Aviso(0).titulo.endsWith(" - AbrirRecordset Aviso al operador!!! - 5 ")) << op.Aviso(0).titulo.toStdString();
}

class CfgVQTest : public PruebaApp {
protected:
    // Reads the statistics file directly, beside the app's own connection. IFNULL tells a stored
    // Null from an empty text.
    std::vector<QStringList> Filas() const {
        return BaseDemo::Consultar(base.ArchivoEstadisticas(),
                                   "SELECT GRUPO, CLAVE, VALOR, IFNULL(VALORAUX, '<null>'), PoliticaNegocio "
                                   "FROM TA_CONFIGURACION ORDER BY ID");
    }
};

TEST_F(CfgVQTest, ReadsTheStatisticsDatabase) {
    AbrirEstadisticas();
    QString aux = "x";
    // TimeOut is the statistics database's only row: 90, with no auxiliary, so the auxiliary is
    // emptied. A missing key gives one blank.
    EXPECT_EQ(CfgVQ("TimeOut", aux), "90");
    EXPECT_EQ(aux, "");
    EXPECT_EQ(CfgVQ("NADA", aux), " ");
}

TEST_F(CfgVQTest, WritesWithinItsGroupOnly) {
    AbrirEstadisticas();
    // A lower-case TIMEOUT in another group, which none of the calls below may touch.
    BaseDemo::Consultar(base.ArchivoEstadisticas(),
                        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('OTRO', 'timeout', '7', 'a')");
    // Rewrites the existing BaseDeDatos row, found by its trimmed key in any case. It stays first
    // by ID, now with value 0, a Null auxiliary and PoliticaNegocio 0.
    GrabaCfgVQ(" timeout ", 0, "", false, "BaseDeDatos", true);
    // Makes a new row in NUEVO, since the group is part of the match. The fourth argument gives
    // PoliticaNegocio 1, and the auxiliary is trimmed to "nota".
    GrabaCfgVQ("TimeOut", vq::Variant("  45  "), " nota ", true, "NUEVO", true);
    // With the last argument false the value keeps its blanks, while the key is still upper-cased.
    GrabaCfgVQ("Texto", vq::Variant(" sin recortar "), "", false, "NUEVO", false);
    GrabaCfgVQ("timeout", vq::Variant("O'Brien"), "", true, "NUEVO", true);  // same row, aux kept
    // Ordered by ID: the rewritten row keeps its place, the two NUEVO calls for TimeOut leave a
    // single row, and the apostrophe is stored as text.
    const std::vector<QStringList> esperado = {
        {"BaseDeDatos", "TIMEOUT", "0", "<null>", "0"},
        {"OTRO", "timeout", "7", "a", "0"},
        {"NUEVO", "TIMEOUT", "O'Brien", "nota", "1"},
        {"NUEVO", "TEXTO", " sin recortar ", "<null>", "0"},
    };
    EXPECT_EQ(Filas(), esperado);
}

TEST_F(CfgVQTest, WritingWithoutAConnectionIsPassedOver) {
    // Without AbrirEstadisticas the write is dropped without a box, and the file keeps only its
    // own row.
    GrabaCfgVQ("TimeOut", 0, "", false, "BaseDeDatos", true);
    EXPECT_EQ(Filas().size(), 1u);
    EXPECT_TRUE(op.Avisos().empty());
}

// The configuration globals, one "name=value" each, in load order.
QStringList Instantanea() {
    // Gives booleans as True/False and colours in hex, so the whole load compares as one list and
    // a mismatch names its global.
    auto b = [](bool v) { return QString(v ? "True" : "False"); };
    return {"gMostrarStockenConsultas=" + b(gMostrarStockenConsultas), "gTituloClientes=" + gTituloClientes,
            "gTituloProveedores=" + gTituloProveedores, "gArchivoTareas=" + gArchivoTareas,
            "gExigeClaveConsultaLikeArticulos=" + b(gExigeClaveConsultaLikeArticulos),
            "gUsaConsultaLike=" + b(gUsaConsultaLike), "gCantidadDecimales=" + gCantidadDecimales,
            "gSSConfidencialidad=" + b(gSSConfidencialidad), "gUsaMultilesMonedas=" + b(gUsaMultilesMonedas),
            "gUsaFacturaProforma=" + b(gUsaFacturaProforma), "gUsaCCosto=" + b(gUsaCCosto),
            "gUsaStockUdKg=" + b(gUsaStockUdKg), "gUnidadNegocio=" + gUnidadNegocio, "gClasePUsa=" + gClasePUsa,
            "gUnidadMedidaM3=" + gUnidadMedidaM3, "gUnidadMedidaBL=" + gUnidadMedidaBL,
            "gUnidadMedidaKG=" + gUnidadMedidaKG, "gPeriodo=" + QString::number(gPeriodo),
            "gRazonSocialPorUneg=" + b(gRazonSocialPorUneg), "gValidaCodigoBarra=" + b(gValidaCodigoBarra),
            "gColorFondo=" + QString::number(gColorFondo, 16), "gColorLetra=" + QString::number(gColorLetra, 16),
            "gModuloOrdenDeTrabajo=" + b(gModuloOrdenDeTrabajo), "gVModificaCPrecio=" + b(gVModificaCPrecio),
            "gCModificaCPrecio=" + b(gCModificaCPrecio), "gMaderera=" + b(gMaderera),
            "gMad=" + QStringList{gMadTiras, gMadP2, gMadML, gMadM2, gMadHojas, gMadMLP2, gMadM2P2, gMadMLM2}.join('|'),
            "gCuentaCtroDist=" + gCuentaCtroDist, "gMaxDto=" + QString::number(gMaxDto),
            "gMaxDtoProforma=" + QString::number(gMaxDtoProforma), "gPideClaveStockNeg=" + b(gPideClaveStockNeg),
            "gPideClaveMarkUpBase=" + b(gPideClaveMarkUpBase), "gPideClaveLimiteCredito=" + b(gPideClaveLimiteCredito),
            "gSSBloqueoActivo=" + b(gSSBloqueoActivo), "gUtilizarFechaDia=" + b(gUtilizarFechaDia),
            "gAsignacionAutomaticaDeLoteING=" + b(gAsignacionAutomaticaDeLoteING),
            "gAsignacionAutomaticaDeLoteINGOP=" + b(gAsignacionAutomaticaDeLoteINGOP),
            "gCondIvaEmpresa=" + QString::number(gCondIvaEmpresa), "gCondicionIvaUN=" + gCondicionIvaUN,
            "gTopDefault=" + gTopDefault, "gTablaConfiguracion=" + gTablaConfiguracion};
}

class CargarConfiguracionTest : public PruebaApp {
protected:
    // Every test starts from an empty table, so a key is present only when the test inserts it.
    // DEMO is the user whose TA_USUARIOS row the load reads.
    void SetUp() override {
        PruebaApp::SetUp();
        base.Ejecutar("DELETE FROM TA_CONFIGURACION");
        gUsuarioLogeado = "DEMO";
    }
};

TEST_F(CargarConfiguracionTest, AnEmptyTableGivesTheDefaults) {
    AbrirPrincipal();
    // The argument is the folder that gArchivoTareas is built in.
    CargarConfiguracion("/opt/vq/");
    // With no keys, a missing text reads as one blank where it is kept untrimmed
    // (CantidadDecimales, CondicionIvaUN) and as empty where it is trimmed (the titles). Several
    // globals have defaults of their own: ModuloOrdenDeTrabajo True, background ffff00,
    // CondIvaEmpresa 1, TopDefault 1000. The table name ends in lower case.
    const QStringList esperado = {
        "gMostrarStockenConsultas=False", "gTituloClientes=", "gTituloProveedores=",
        "gArchivoTareas=/opt/vq/VQDOCTareas.vqx", "gExigeClaveConsultaLikeArticulos=False", "gUsaConsultaLike=False",
        "gCantidadDecimales= ", "gSSConfidencialidad=False", "gUsaMultilesMonedas=False", "gUsaFacturaProforma=False",
        "gUsaCCosto=False", "gUsaStockUdKg=False", "gUnidadNegocio=   1", "gClasePUsa=", "gUnidadMedidaM3=",
        "gUnidadMedidaBL=", "gUnidadMedidaKG=", "gPeriodo=0", "gRazonSocialPorUneg=False", "gValidaCodigoBarra=False",
        "gColorFondo=ffff00", "gColorLetra=0", "gModuloOrdenDeTrabajo=True", "gVModificaCPrecio=False",
        "gCModificaCPrecio=False", "gMaderera=False", "gMad=|||||||", "gCuentaCtroDist=", "gMaxDto=0",
        "gMaxDtoProforma=0", "gPideClaveStockNeg=False", "gPideClaveMarkUpBase=False",
        "gPideClaveLimiteCredito=False", "gSSBloqueoActivo=False", "gUtilizarFechaDia=False",
        "gAsignacionAutomaticaDeLoteING=False", "gAsignacionAutomaticaDeLoteINGOP=False", "gCondIvaEmpresa=1",
        "gCondicionIvaUN= ", "gTopDefault=1000", "gTablaConfiguracion=ta_configuracion"};
    EXPECT_EQ(Instantanea(), esperado);
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(CargarConfiguracionTest, AFilledTableIsReadKindByKind) {
    // Yes/no keys read in two ways. Some are true only for SI in any case, trimmed for most ('si',
    // ' si ') but not for EXIGECLAVECONSULTALIKEARTICULOS, where ' SI' stays False. Others are
    // true unless they read NO, so 'quizas' is True; ' NO' for PIDECLAVE_LIMITECREDITO is True,
    // while ' no ' for MODULOORDENDETRABAJO is False.
    base.Ejecutar(
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES"
        " ('DATOS', 'MOSTRARSTOCKENCONSULTAS', 'si'), ('DATOS', 'TITULOCLIENTES', '  Clientes  '),"
        " ('DATOS', 'TITULOPROVEEDORES', 'Proveedores'), ('DATOS', 'EXIGECLAVECONSULTALIKEARTICULOS', ' SI'),"
        " ('DATOS', 'USACONSULTALIKE', 'SI'), ('DATOS', 'CANTIDADDECIMALES', ' 3 '),"
        " ('DATOS', 'SS_CONFIDENCIALIDAD', 'Si'), ('DATOS', 'USAMULTILESMONEDAS', 'SI'),"
        " ('DATOS', 'USAFACTURAPROFORMA', 'SI'), ('DATOS', 'USACCOSTO', 'NO'), ('DATOS', 'USA_STK_STOCK_UDKG', 'SI'),"
        " ('DATOS', 'UNIDADDEMEDIDA_M3', ' M3 '), ('DATOS', 'UNIDADDEMEDIDA_BL', 'BL'),"
        " ('DATOS', 'UNIDADDEMEDIDA_KG', 'KG'), ('DATOS', 'PERIODO', '2026 anual'),"
        " ('DATOS', 'RAZONSOCIALPORUNEG', ' si '), ('DATOS', 'VALIDACODIGOBARRA', ''),"
        " ('DATOS', 'CFONDO', '255'), ('DATOS', 'CLETRA', '16711680'),"
        " ('DATOS', 'MODULOORDENDETRABAJO', ' no '), ('DATOS', 'V_MODIFICACPRECIO', 'quizas'),"
        " ('DATOS', 'C_MODIFICACPRECIO', 'no'), ('DATOS', 'MADERERA', '  '),"
        " ('DATOS', 'MAD_TIRAS', 'T'), ('DATOS', 'MAD_M2_P2', ' X '), ('DATOS', 'CUENTACTRODIST', ' 4.1.01 '),"
        " ('DATOS', 'MAXDTO', ' 15,5 '), ('DATOS', 'MAXDTOPROFORMA', 'diez'),"
        " ('DATOS', 'PIDECLAVE_STOCKNEG', 'SI'), ('DATOS', 'PIDECLAVE_MARKUPBASE', 'NO'),"
        " ('DATOS', 'PIDECLAVE_LIMITECREDITO', ' NO'), ('DATOS', 'SS_BLOQUEOACTIVO', 'SI'),"
        " ('DATOS', 'UTILIZARFECHADIA', 'SI'), ('DATOS', 'ASIGNACIONAUTOMATICADELOTEING', 'SI'),"
        " ('DATOS', 'ASIGNACIONAUTOMATICADELOTEINGOP', 'no'), ('DATOS', 'CONDIVAEMPRESA', '0'),"
        " ('DATOS', 'CONDIVA', '4'), ('DATOS', 'CONDICIONIVA_UN_2', ' 6 '), ('DATOS', 'TOP_DEFAULT', '  ');"
        "UPDATE TA_USUARIOS SET UNegocio = '   2', clasepusa = ' 1,2,3 ', verproforma = 1 WHERE NOMBRE = 'DEMO';");
    AbrirPrincipal();
    gUsuarioLogeado = "DEMO ";  // a trailing blank does not hide the user's row
    CargarConfiguracion("/opt/vq/");
    // Texts are trimmed except CANTIDADDECIMALES and the user's unit. Clasepusa ' 1,2,3 ' comes
    // back as 123, PERIODO '2026 anual' keeps its leading number, an unreadable MAXDTOPROFORMA
    // gives 0, and a blank TOP_DEFAULT gives 1000. The user's unit 2 picks CONDICIONIVA_UN_2, so
    // the company's condition becomes 6 in place of the configured 0.
    const QStringList esperado = {
        "gMostrarStockenConsultas=True", "gTituloClientes=Clientes", "gTituloProveedores=Proveedores",
        "gArchivoTareas=/opt/vq/VQDOCTareas.vqx", "gExigeClaveConsultaLikeArticulos=False", "gUsaConsultaLike=True",
        "gCantidadDecimales= 3 ", "gSSConfidencialidad=True", "gUsaMultilesMonedas=True", "gUsaFacturaProforma=True",
        "gUsaCCosto=False", "gUsaStockUdKg=True", "gUnidadNegocio=   2", "gClasePUsa=123", "gUnidadMedidaM3=M3",
        "gUnidadMedidaBL=BL", "gUnidadMedidaKG=KG", "gPeriodo=2026", "gRazonSocialPorUneg=True",
        "gValidaCodigoBarra=False", "gColorFondo=ff", "gColorLetra=ff0000", "gModuloOrdenDeTrabajo=False",
        "gVModificaCPrecio=True", "gCModificaCPrecio=False", "gMaderera=False", "gMad=T||||||X|",
        "gCuentaCtroDist=4.1.01", "gMaxDto=155000", "gMaxDtoProforma=0", "gPideClaveStockNeg=True",
        "gPideClaveMarkUpBase=False", "gPideClaveLimiteCredito=True", "gSSBloqueoActivo=True",
        "gUtilizarFechaDia=True", "gAsignacionAutomaticaDeLoteING=True", "gAsignacionAutomaticaDeLoteINGOP=False",
        "gCondIvaEmpresa=6", "gCondicionIvaUN=6", "gTopDefault=1000", "gTablaConfiguracion=ta_configuracion"};
    EXPECT_EQ(Instantanea(), esperado);
}

TEST_F(CargarConfiguracionTest, AUserWithoutRowKeepsTheConfiguredProforma) {
    base.Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'USAFACTURAPROFORMA', 'SI'),"
                  " ('DATOS', 'CONDIVAEMPRESA', '3')");
    AbrirPrincipal();
    // With no user row, the configured SI for the proforma stands.
    gUsuarioLogeado = "NADIE";
    CargarConfiguracion("/opt/vq/");
    EXPECT_TRUE(gUsaFacturaProforma);
    EXPECT_EQ(gUnidadNegocio, "   1");
    EXPECT_EQ(gCondIvaEmpresa, 3);  // unit 1 gives no tax condition of its own
}

// A read that fails (a number out of range) leaves the value as the start-up
// had it, and the load goes on with the next key.
TEST_F(CargarConfiguracionTest, AFailingReadLeavesItsValueAsItWas) {
    base.Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'PERIODO', '40000'),"
                  " ('DATOS', 'RAZONSOCIALPORUNEG', 'SI'), ('DATOS', 'CFONDO', '99999999999'), ('DATOS', 'CLETRA', '255')");
    AbrirPrincipal();
    // Set after the connection opens and before the load, so the test sees that the failing keys
    // leave them alone.
    gPeriodo = 2025;
    gColorFondo = 0xFFFFFF;
    CargarConfiguracion("/opt/vq/");
    EXPECT_EQ(gPeriodo, 2025);
    EXPECT_TRUE(gRazonSocialPorUneg);
    EXPECT_EQ(gColorFondo, 0xFFFFFF);
    EXPECT_EQ(gColorLetra, 0xFF);
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(CargarConfiguracionTest, TheUnitsCompanyDataFallBackToTheCompanyKeys) {
    // The unit table stores codes right-aligned in four characters, while the calls pass "9". Unit
    // 1 is the demo's own unit, given a tax condition and a domicile in the configuration.
    base.Ejecutar(
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NOMBRE', 'La Empresa'),"
        " ('DATOS', 'CUIT', '20-1'), ('DATOS', 'CONDIVAEMPRESA', '5'), ('DATOS', 'CALLE', 'Belgrano'),"
        " ('DATOS', 'NUMERO', '10'), ('DATOS', 'INICIOACTIVIDADES', ' 2004 '),"
        " ('DATOS', 'CONDICIONIVA_UN_1', '2'), ('DATOS', 'DOMICILIO_UN_1', ' Centro ');"
        "INSERT INTO v_ta_unidadNegocio (codigo, razon_social, Cuit, PDV) VALUES ('   9', NULL, '', ' 0009 '),"
        " ('   8', NULL, '30-8', '0008');");
    AbrirPrincipal();
    struct Caso {
        const char* unidad;
        QStringList salida;  // razon, cuit, inicio, ingresos, condicion, pdv, domicilio
        int condicion;
    } casos[] = {
        {"1", {"Distribuidora del Litoral S.A.", "30-71234567-9", "2004", "", "2", "0001", "Centro"}, 2},
        {"9", {"La Empresa", "20-1", "2004", "", "5", "0009", "Belgrano 10     "}, 5},  // no Cuit: company data
        {"8", {"La Empresa", "30-8", "2004", "", "5", "0008", "Belgrano 10     "}, 5},  // a Null name is empty
        {"", {"La Empresa", "20-1", "2004", "", "5", "", "Belgrano 10     "}, 5},
    };
    // Unit 1 takes its name and Cuit from its row and its condition and domicile from its _UN_1
    // keys, trimmed. An empty Cuit, a Null name or no unit gives the company's keys instead.
    // INICIOACTIVIDADES is trimmed and ingresos stays empty in every case.
    for (const Caso& c : casos) {
        // DatosUnidadNegocio writes gCondIvaEmpresa, so each case starts it again at 5.
        gCondIvaEmpresa = 5;
        // Seven empty slots for the outputs, in the order listed in Caso.
        QStringList s(7);
        DatosUnidadNegocio(c.unidad, s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
        EXPECT_EQ(s, c.salida) << c.unidad;
        EXPECT_EQ(gCondIvaEmpresa, c.condicion) << c.unidad;
        EXPECT_EQ(gCondicionIvaUN, c.salida[4]) << c.unidad;
    }
}

}  // namespace
