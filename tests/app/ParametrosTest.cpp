// The parameter string, the machine key and the local settings file.
#include "EntornoApp.h"

#include "platform/suite/ClsSistema.h"
#include "platform/suite/ClsUtil.h"

namespace {

// A string, the key asked for, whether the key is found, and the expected value.
struct CasoParametro {
    const char* cadena;
    const char* clave;
    bool hallada;
    const char* valor;
};

class LeerParametroTest : public ::testing::TestWithParam<CasoParametro> {};

// The key matches without regard to letter case. When nothing is found, BuscarParametro leaves its
// output untouched and LeerParametro returns an empty string.
TEST_P(LeerParametroTest, FindsTheWholeKey) {
    const CasoParametro& c = GetParam();
    QString valor = "sin tocar";
    EXPECT_EQ(BuscarParametro(c.cadena, c.clave, valor), c.hallada);
    EXPECT_EQ(valor, c.hallada ? QString(c.valor) : QString("sin tocar"));
    EXPECT_EQ(LeerParametro(c.cadena, c.clave), QString(c.hallada ? c.valor : ""));
}

// The shape the suite writes reads as it always did.
const char* const kSuite =
    " ; @server=SRV01/DATOS:1433; @dbname=EMPRESA; @usuario=ANA; @Password=secreta; @ParametroAdicional=AUX; "
    "duno@ ; @UsuarioLogeado = ANA LOPEZ; @Caja=3;";

// Inner blanks of a value stay, as in "ANA LOPEZ", while blanks around it go. A key with no "="
// after it, as in the last case, is not found, but "@Caja=;" is found with an empty value.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeerParametroTest,
    ::testing::Values(
        CasoParametro{kSuite, "@Server", true, "SRV01/DATOS:1433"},
        CasoParametro{kSuite, "@DBNAME", true, "EMPRESA"},
        CasoParametro{kSuite, "@caja", true, "3"},
        CasoParametro{kSuite, "@UsuarioLogeado", true, "ANA LOPEZ"},
        CasoParametro{kSuite, "@Menu", false, ""},
        // blanks and the "=" between key and value go; the value is trimmed
        CasoParametro{"@dbname =   EMPRESA  ;", "@DbName", true, "EMPRESA"},
        // the first occurrence wins
        CasoParametro{"@Caja=1; @Caja=2;", "@Caja", true, "1"},
        // "@Usuario" is never the start of "@UsuarioLogeado"
        CasoParametro{"@UsuarioLogeado = ANA; @usuario=PEPE;", "@Usuario", true, "PEPE"},
        CasoParametro{"@UsuarioLogeado = ANA;", "@Usuario", false, ""},
        // only the separator goes: a password keeps its "="
        CasoParametro{"@Password= a=b==c ;", "@Password", true, "a=b==c"},
        CasoParametro{"@Password==x;", "@Password", true, "=x"},
        // the last item may lack its ";"
        CasoParametro{"@dbname=EMPRESA; @Caja= 7", "@Caja", true, "7"},
        CasoParametro{"@Caja=;", "@Caja", true, ""},
        CasoParametro{"", "@Server", false, ""},
        CasoParametro{"@Server", "@Server", false, ""}));

// A key 40000 characters into the string is still found, so the search has no length limit.
TEST(ParametrosTest, LongStringsAreRead) {
    const QString cadena = QString(40000, 'x') + "; @dbname=LEJOS;";
    EXPECT_EQ(LeerParametro(cadena, "@DbName"), "LEJOS");
}

// @UsuarioLogeado wins unless it is blank after trimming. Then @usuario is used, and with neither
// key the result is empty.
TEST(ParametrosTest, TheLoggedUserFallsBackToUsuario) {
    EXPECT_EQ(UsuarioDeParametros(kSuite), "ANA LOPEZ");
    EXPECT_EQ(UsuarioDeParametros("@usuario= PEPE ; @UsuarioLogeado =   ;"), "PEPE");
    EXPECT_EQ(UsuarioDeParametros("@usuario=PEPE;"), "PEPE");
    EXPECT_EQ(UsuarioDeParametros("@Server=X;"), "");
}

// With no @Password there is no value. "empresa" comes back as the marker "* *", while "clave=1"
// and an empty password come back as written.
TEST(ParametrosTest, ThePasswordMarker) {
    EXPECT_FALSE(ClaveDeParametros("@dbname=EMPRESA;").has_value());
    EXPECT_EQ(ClaveDeParametros("@dbname=EMPRESA; @Password=empresa;").value(), "* *");
    EXPECT_EQ(ClaveDeParametros("@dbname=EMPRESA; @Password=clave=1;").value(), "clave=1");
    EXPECT_EQ(ClaveDeParametros("@dbname=EMPRESA; @Password=;").value(), "");
}

// Everything after the first "/" is returned, and text without "/" is returned whole. Colons,
// commas, brackets and backslashes are never split on.
TEST(ParametrosTest, ExtraerServidor) {
    struct {
        const char* texto;
        const char* servidor;
    } casos[] = {
        {"SRV01", "SRV01"},
        {"EMPRESA / SRV01:1433", " SRV01:1433"},  // the leading blank stays
        {"SRV01:1433", "SRV01:1433"},
        {"[::1],1433", "[::1],1433"},
        {"::1", "::1"},
        {"SRV01\\INST", "SRV01\\INST"},
        {"A/B/C:1:2", "B/C:1:2"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(ExtraerServidor(c.texto), QString(c.servidor)) << c.texto;
}

// Both parts are upper-cased and joined by "|". 40 + 1 + 20 = 61 characters are cut to 50. For the
// database key the test checks only its start and end.
TEST(ParametrosTest, TheMachineKeyIsCutTo50ButTheDatabaseSectionIsNot) {
    const QString maquina(40, 'm');
    const QString usuario(20, 'u');
    const QString clave = FormarClaveMaquina(maquina, usuario);
    EXPECT_EQ(clave, (QString(40, 'M') + "|" + QString(20, 'U')).left(50));
    EXPECT_EQ(FormarClaveMaquina("pc1", "ana"), "PC1|ANA");
    EXPECT_EQ(ClaveMaquina(), FormarClaveMaquina(vq::Sistema().NombreMaquina(), vq::Sistema().UsuarioWindows()));
    EXPECT_TRUE(ClaveMaquinaBaseDeDatos().endsWith("BaseDeDatos"));
    EXPECT_TRUE(ClaveMaquinaBaseDeDatos().startsWith(vq::Sistema().NombreMaquina().toUpper() + "|"));
}

// VI000VE_INI points the settings file into the temporary folder. dir must stay above ini and ini
// above variable, because each is built from the one before. Escribir writes Windows-1252.
class SettingsTest : public ::testing::Test {
protected:
    void Escribir(const QString& texto) { ASSERT_TRUE(vq::EscribirArchivoCp1252(ini, texto)); }
    QTemporaryDir dir;
    QString ini = dir.filePath("VI000ve.INI");
    VariableEntorno variable{"VI000VE_INI", ini};
    VariableEntorno datos{"VI000VE_DATA", dir.path()};
};

// User and password are stored encrypted. The "|" is dropped from the server and from the
// password. Each value from dbname through Password gets one blank after its "=", and @Caja=1 and
// duno@ are added at the end.
TEST_F(SettingsTest, TheStoredConnectionBuildsTheSuitesString) {
    const vq::ClsUtil& u = vq::Util();
    Escribir("[" + ClaveMaquinaBaseDeDatos() + "]\r\nServidor=SRV|01\r\nDbName=EMPRESA\r\nUsuario=" +
             u.Encriptar("ANA") + "\r\nUserPassWord=" + u.Encriptar("cla|ve") + "\r\n");
    const QString cadena = CadenaParametrosDesdeIni();
    EXPECT_EQ(cadena, "@server=SRV01; @dbname= EMPRESA; @usuario= ANA; @Password= clave; @ParametroAdicional=; "
                      "@Caja=1;duno@");
    EXPECT_EQ(LeerParametro(cadena, "@Caja"), "1");
    EXPECT_EQ(UsuarioDeParametros(cadena), "ANA");
}

// Only the machine's own sections count, so FlatToolbars=0 under [OTRA] is ignored and every value
// falls back to its fixed default.
TEST_F(SettingsTest, MissingKeysGiveTheDefaults) {
    Escribir("[OTRA]\r\nFlatToolbars=0\r\n");
    EXPECT_EQ(CadenaParametrosDesdeIni(), "@server=; @dbname= ; @usuario= FstAylh; @Password= pardelo; "
                                          "@ParametroAdicional=; @Caja=1;duno@");
    EXPECT_EQ(FlatToolbarsIni(), 1.0);
    EXPECT_EQ(EstiloIni("EMPRESA"), "4");
    EXPECT_EQ(ControladorOdbcIni(), "FreeTDS");
    EXPECT_EQ(OpcionesOdbcIni(), "");
}

// "0 planas" reads as 0, so the leading number is taken. The ODBC options keep their own "=" and
// ";" whole. The style section is written for "empresa" and read back for "EMPRESA".
TEST_F(SettingsTest, BarStyleAndSkinFromTheUsersSections) {
    Escribir("[" + ClaveMaquina() + "]\r\nFlatToolbars=0 planas\r\nControladorODBC=ODBC Driver 18 for SQL Server\r\n"
             "OpcionesODBC=Encrypt=yes;TrustServerCertificate=yes\r\n[" +
             SeccionEstilo("empresa") + "]\r\nStyles=2\r\n");
    EXPECT_EQ(FlatToolbarsIni(), 0.0);
    EXPECT_EQ(ControladorOdbcIni(), "ODBC Driver 18 for SQL Server");
    EXPECT_EQ(OpcionesOdbcIni(), "Encrypt=yes;TrustServerCertificate=yes");
    EXPECT_EQ(EstiloIni("EMPRESA"), "2");
    EXPECT_TRUE(SeccionEstilo("empresa").endsWith("_EMPRESAStyles"));
}

}  // namespace
