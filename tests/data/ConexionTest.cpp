// OpenServerADODB, ReintentaConectar and OpenLocalADODB against the embedded
// database and the fake server.
#include "EntornoDatos.h"

using namespace vq;

namespace {

// Each test gets a fresh fixture from gtest.
class Conexion : public PruebaDatos {};

// The server name (sqlite) makes the SQL Server connection string open the embedded base.
// gExtended is appended verbatim after Pwd.
TEST_F(Conexion, AbreLaBaseIncorporadaConLaCadenaDeSqlServer) {
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "(sqlite)";
    db.gDBName = db.gUsuario = db.gUserPassWord = "DEMO";
    db.gExtended = "Application Name=ZEDUVOV;";
    db.OpenServerADODB();
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gProveedor, "SQLOLEDB");
    EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=DEMO;Application Name=ZEDUVOV;");
    EXPECT_EQ(db.gCnn.ConnectionString(), db.gConnString);
    // CursorLocation is compared with the value 3 the connection reports.
    EXPECT_EQ(db.gCnn.CursorLocation(), 3);
    EXPECT_EQ(db.gCnn.Execute("SELECT COUNT(*) FROM V_TA_Deposito").Fields()[0].Value().ToLong(), 3);
    EXPECT_FALSE(db.gEsAdmin);  // DEMO is not an administrator
}

TEST_F(Conexion, AdministradorSegunTA_USUARIOS) {
    const struct {
        const char* valor;  // nullptr: no row for the user
        bool admin;
    } casos[] = {{"1", true}, {"0", false}, {"''", false}, {nullptr, false}};
    // gDBPrincipal.Liberar releases the shared instance, so each AbrirPrincipal opens again and
    // rereads the administrator flag for the current user.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "sin fila");
        // NADIE has no TA_USUARIOS row, which gives the no-row case.
        gUsuarioLogeado = c.valor ? "DEMO" : "NADIE";
        if (c.valor) base.Ejecutar(QString("UPDATE TA_USUARIOS SET Administrador = %1 WHERE NOMBRE = 'DEMO'").arg(c.valor));
        gDBPrincipal.Liberar();
        EXPECT_EQ(AbrirPrincipal().gEsAdmin, c.admin);
    }
}

// Both calls make NADIE, who has no users row, an administrator. With the defaults the previous
// test gave that case false.
TEST_F(Conexion, SinValidarOSinMostrarErroresEsAdministrador) {
    gUsuarioLogeado = "NADIE";
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "(sqlite)";
    db.gDBName = db.gUsuario = db.gUserPassWord = "DEMO";
    db.OpenServerADODB(false, 3, {}, true, false);  // the users table exists: no row is read
    EXPECT_TRUE(db.gEsAdmin);
    gDBPrincipal.Liberar();
    DB_Dll& otra = *gDBPrincipal;
    // An explicit string is used as given in place of one built from the instance's globals, none
    // of which are set here.
    otra.OpenServerADODB(false, 3, "PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=DEMO;", false, true);
    EXPECT_TRUE(otra.gOpenFlag);
    EXPECT_TRUE(otra.gEsAdmin);
}

TEST_F(Conexion, ReabrirUnaConexionAbiertaReintentaUnaVezEnSilencio) {
    DB_Dll& db = AbrirPrincipal();
    // Reopening an already open connection leaves it open, whichever value the last argument
    // takes, and shows no box.
    for (bool muestra : {true, false}) {
        db.OpenServerADODB(false, 3, {}, true, muestra);
        EXPECT_TRUE(db.gOpenFlag);
        EXPECT_EQ(db.gCnn.State(), 1);
    }
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(Conexion, ElErrorDeConexionMuestraElCuadroYNoTerminaSinConexion) {
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "(sqlite)";
    db.gDBName = db.gUsuario = db.gUserPassWord = "NOEXISTE";
    // No declines the retry offer, so the connection stays closed but keeps the single provider
    // error.
    op->ResponderMsgBox(mb::No);
    db.OpenServerADODB();
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), 0);
    ASSERT_EQ(db.gCnn.Errors().Count(), 1);
    const Error& e = db.gCnn.Errors()[0];
    // The text is built from the error's own state, description and native code, around fixed
    // parts. The \r and \r\n breaks must match exactly.
    const QString esperado =
        " Estado de Sql: " + e.SQLState() + "\rNumero de Error: -2147467259\rDescripcion: " + e.Description() +
        "\rCodigo Nativo: " + QString::number(e.NativeError()) + "\r\r\nNombre de Proceso: Varoviv_OZARIZU_DOVADI\r\r\n\r\n" +
        "\r\n - Desea Intentarlo Nuevamente??? ";  // a local file: no login, server or instance to check
    EXPECT_EQ(op.Aviso(0).texto, esperado);
    EXPECT_EQ(op.Aviso(0).estilo, 20);
    EXPECT_EQ(op.Aviso(0).titulo, " Error de Conexion a Base de Datos");
}

// Yes brings up the connection dialog, pre-filled with the values that failed. The fake accepts it
// with DEMO and (sqlite), and that open succeeds.
TEST_F(Conexion, SiReintentaVuelveAPreguntarLaConexion) {
    auto dialogo = std::make_unique<DialogoFalso>();
    DialogoFalso& d = *dialogo;
    InstalarDialogoConexion(std::move(dialogo));
    d.respuesta.Aceptar = true;
    d.respuesta.TxtDbName = "DEMO";
    d.respuesta.TxtServidor = "(sqlite)";
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "(sqlite)";
    db.gDBName = db.gUsuario = db.gUserPassWord = "NOEXISTE";
    op->ResponderMsgBox(mb::Yes);
    db.OpenServerADODB();
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gCnn.State(), 1);
    EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=DEMO;");
    ASSERT_EQ(d.mostrados.size(), 1u);
    EXPECT_EQ(d.mostrados[0].TxtDbName, "NOEXISTE");

    d.respuesta.Aceptar = false;  // Yes, then a cancelled dialog: nothing opens
    gDBPrincipal.Liberar();
    DB_Dll& otra = *gDBPrincipal;
    otra.gServidor = "(sqlite)";
    otra.gDBName = otra.gUsuario = otra.gUserPassWord = "NOEXISTE";
    op->ResponderMsgBox(mb::Yes);
    otra.OpenServerADODB();
    EXPECT_FALSE(otra.gOpenFlag);
    EXPECT_EQ(otra.gCnn.State(), 0);
}

TEST_F(Conexion, ElDialogoDeConexion) {
    auto dialogo = std::make_unique<DialogoFalso>();
    DialogoFalso& d = *dialogo;
    InstalarDialogoConexion(std::move(dialogo));
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "VIEJO";
    db.gDBName = "VIEJA";
    // The fields are, in order, database, server, user, password, platform and accept, as the
    // named assignments in the other tests show.
    d.respuesta = {"DEMO", "(sqlite)", "otro", "clave", 0, true};
    db.OpenServerADODB(true);
    ASSERT_EQ(d.mostrados.size(), 1u);
    // The dialog opens pre-filled with the instance's old database and server.
    EXPECT_EQ(d.mostrados[0].TxtDbName, "VIEJA");
    EXPECT_EQ(d.mostrados[0].TxtServidor, "VIEJO");
    EXPECT_EQ(d.mostrados[0].TxtUserId, "DEMO");
    EXPECT_EQ(d.mostrados[0].TxtUserPassword, "demo");
    EXPECT_EQ(d.mostrados[0].CboPlataformaDB, 0);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gUsuario, "DEMO");  // login and password are the database's name
    EXPECT_EQ(db.gUserPassWord, "DEMO");
    EXPECT_EQ(db.gCnn.State(), 1);

    gDBPrincipal.Liberar();
    d.respuesta.Aceptar = false;
    // A cancelled dialog leaves the instance unopened.
    gDBPrincipal->OpenServerADODB(true);
    EXPECT_FALSE(gDBPrincipal->gOpenFlag);
    EXPECT_EQ(gDBPrincipal->gCnn.State(), 0);
    EXPECT_TRUE(gDBPrincipal->gCnn.ConnectionString().isEmpty());  // no open was tried
}

TEST_F(Conexion, EligiendoOracleLaCadenaNoLlevaElServidor) {
    ServidorFalso srv;
    RegistroFalso registro(srv, Motor::Oracle);
    auto dialogo = std::make_unique<DialogoFalso>();
    DialogoFalso& d = *dialogo;
    InstalarDialogoConexion(std::move(dialogo));
    // With "SRV" and with "SRV#" alike, gServidor ends as "SRV#". The string uses the database
    // name as Data Source, user and password, and the fake sees ORCL as the server.
    for (const char* servidor : {"SRV", "SRV#"}) {
        gDBPrincipal.Liberar();
        d.respuesta = {"ORCL", servidor, "", "", 1, true};
        DB_Dll& db = *gDBPrincipal;
        db.OpenServerADODB(true, 3, {}, true, false);
        EXPECT_TRUE(db.gOpenFlag);
        EXPECT_EQ(db.gServidor, "SRV#");
        EXPECT_EQ(db.gProveedor, "OraOLEDB.Oracle.1");
        EXPECT_EQ(db.gConnString, "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=ORCL;Password=ORCL;");
    }
    EXPECT_EQ(srv.destinos.back().servidor, "ORCL");
}

TEST_F(Conexion, UnFalloQueNoEsDelProveedorDejaLaConexionSinAbrir) {
    DB_Dll& db = *gDBPrincipal;
    // An unknown provider gives one plain box naming it, with no retry question.
    op->ResponderMsgBox(mb::OK);
    db.OpenServerADODB(false, 3, "PROVIDER=NINGUNO;Server=X;");
    EXPECT_FALSE(db.gOpenFlag);
    EXPECT_EQ(op.Aviso(0).estilo, 0);
    EXPECT_TRUE(op.Aviso(0).texto.contains("NINGUNO")) << op.Aviso(0).texto.toStdString();
}

// A value holding ';' or a quote is wrapped in double quotes with inner double quotes doubled, so
// p;w="x" becomes "p;w=""x""". The fake still receives the raw values.
TEST_F(Conexion, LosValoresConPuntoYComaOComillasSeCitan) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "SRV01";
    db.gDBName = "EMP";
    db.gUsuario = "u'1";
    db.gUserPassWord = "p;w=\"x\"";
    db.OpenServerADODB(false, 3, {}, false, false);
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gConnString, "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMP;UId=\"u'1\";Pwd=\"p;w=\"\"x\"\"\";");
    EXPECT_EQ(srv.destinos.back().usuario, "u'1");
    EXPECT_EQ(srv.destinos.back().clave, "p;w=\"x\"");
    EXPECT_EQ(srv.destinos.back().baseDatos, "EMP");
}

TEST_F(Conexion, ReintentaConectarVuelveComoLaPropiaInstancia) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    // This opens the shared instance as EMPRESA, the login that grilla borrows further down.
    AbrirFalso("EMPRESA");

    DB_Dll estadisticas;  // its own login, not the shared one
    estadisticas.gServidor = "SRV01";
    estadisticas.gDBName = estadisticas.gUsuario = estadisticas.gUserPassWord = "KT_RESUMENDIARI";
    estadisticas.OpenServerADODB(false, 3, {}, true, false);
    ASSERT_TRUE(estadisticas.gOpenFlag);
    // ReintentaConectar reopens with the instance's own login and leaves CommandTimeout at 90.
    estadisticas.ReintentaConectar();
    EXPECT_TRUE(estadisticas.gOpenFlag);
    EXPECT_EQ(srv.destinos.back().usuario, "KT_RESUMENDIARI");
    EXPECT_EQ(srv.destinos.back().clave, "KT_RESUMENDIARI");
    EXPECT_EQ(estadisticas.gCnn.CommandTimeout(), 90);

    DB_Dll grilla;  // a string without login: the shared instance's stands in
    grilla.OpenServerADODB(false, 3, "PROVIDER=SQLOLEDB;Server=SRV01;Database =EMPRESA;", true, true);
    ASSERT_TRUE(grilla.gOpenFlag);
    grilla.ReintentaConectar();
    EXPECT_TRUE(grilla.gOpenFlag);
    EXPECT_EQ(srv.destinos.back().usuario, "EMPRESA");

    // fallarAperturas = 1 makes only the next factory call throw as an unreachable server.
    srv.fallarAperturas = 1;  // server down: quietly not open
    grilla.ReintentaConectar();
    EXPECT_FALSE(grilla.gOpenFlag);
    EXPECT_TRUE(op.Avisos().empty());
}

// The Jet provider opens a SQLite file at the Data Source path.
class ConexionLocal : public PruebaDatos {
protected:
    // The base fixture runs first; then the shared instance is switched to the Jet provider before
    // each test.
    void SetUp() override {
        PruebaDatos::SetUp();
        db = &*gDBPrincipal;
        db->gProveedor = db->pJETOLEDB40();
    }
    DB_Dll* db = nullptr;
};

TEST_F(ConexionLocal, AbreElArchivoIndicadoOElegido) {
    // With no gDBName set, the file prompt is answered with the embedded base's path.
    op->ResponderArchivo(base.Archivo());
    db->OpenLocalADODB();
    EXPECT_EQ(op.Aviso(0).archivo.titulo, "Buscar Base de Datos");
    EXPECT_EQ(op.Aviso(0).archivo.filtro, "Base de Datos de Microsoft Access |*.MDB");
    EXPECT_TRUE(db->gOpenFlag);
    EXPECT_EQ(db->gDBName, base.Archivo());
    // The Jet string carries the chosen path with an empty user and password.
    EXPECT_EQ(db->gConnString, "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source =" + base.Archivo() + ";User Id=;Password=;");
    EXPECT_EQ(db->gCnn.Execute("SELECT COUNT(*) FROM V_TA_Deposito").Fields()[0].Value().ToLong(), 3);
}

TEST_F(ConexionLocal, UnArchivoQueNoEstaSeVuelveAPedir) {
    db->gDBName = base.Carpeta() + "/falta.db";
    // The first answer is also missing, so the prompt comes back; the empty second answer gives
    // up, which makes two prompts.
    op->ResponderArchivo(base.Carpeta() + "/tampoco.db").ResponderArchivo("");
    db->OpenLocalADODB();
    EXPECT_FALSE(db->gOpenFlag);
    EXPECT_EQ(op.Avisos().size(), 2u);
}

TEST_F(ConexionLocal, UnArchivoDeAccessDaUnAvisoClaro) {
    // A one-byte file with an .mdb name fails with a box of style 16 that begins with the error
    // number and two spaces.
    db->gDBName = base.Carpeta() + "/viejo.mdb";
    QFile f(db->gDBName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    op->ResponderMsgBox(mb::OK);
    db->OpenLocalADODB();
    EXPECT_FALSE(db->gOpenFlag);
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("-2147467259  ")) << op.Aviso(0).texto.toStdString();
    EXPECT_EQ(op.Aviso(0).estilo, 16);
}

TEST_F(ConexionLocal, ClaveInvalidaUnIntentoConLaGuardadaYLuegoPregunta) {
    std::vector<QString> claves;
    // The factory records each database password tried and accepts only "secreta".
    RegistrarFabrica(Motor::Sqlite, [&](const DestinoConexion& d) -> std::unique_ptr<Backend> {
        const QString clave = d.cadena.Valor("Jet OLEDB:Database Password");
        claves.push_back(clave);
        if (clave != "secreta") throw FalloProveedor::Simple(err::kEFail, 3031, "3031", "Contraseña no válida.");
        // The fake is static because the returned backend keeps a reference to it after the lambda
        // returns.
        static ServidorFalso srv;
        return std::make_unique<BackendFalso>(srv);
    });
    db->gDBName = base.Archivo();
    db->gUserPassWord = "vieja";
    db->gIgnoraPassWord = true;
    op->ResponderInputBox("mala", "ingrese el password:").ResponderInputBox("secreta");
    db->OpenLocalADODB();
    EXPECT_TRUE(db->gOpenFlag);
    // The opens try an empty password, then the saved "vieja", then each answer in turn until one
    // is accepted.
    EXPECT_EQ(claves, (std::vector<QString>{"", "vieja", "mala", "secreta"}));
    EXPECT_EQ(op.Aviso(0).titulo, "Password Access");
    EXPECT_TRUE(db->gConnString.endsWith(";Password=vieja; Jet OLEDB:Database Password=secreta;"));

    claves.clear();  // an empty answer ends
    gDBPrincipal.Liberar();
    DB_Dll& otra = *gDBPrincipal;
    otra.gProveedor = otra.pJETOLEDB40();
    otra.gDBName = base.Archivo();
    op->ResponderInputBox("");
    // Only one open reaches the factory before the empty answer ends the attempts.
    otra.OpenLocalADODB();
    EXPECT_FALSE(otra.gOpenFlag);
    EXPECT_EQ(claves.size(), 1u);
    // The factory is unregistered because it captures claves, which dies with this test.
    RegistrarFabrica(Motor::Sqlite, {});
}

}  // namespace
