// The user check against TA_USUARIOS.
#include "EntornoApp.h"

#include "platform/suite/ClsUtil.h"

namespace {

class ValidarUsuarioTest : public PruebaApp {
protected:
    ValidarUsuarioTest() : PruebaApp(BaseDemo::Contenido::Demo, "EMPRESA") {}
    void SetUp() override {
        PruebaApp::SetUp();
        const vq::ClsUtil& u = vq::Util();
        base.Ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) VALUES"
                      " ('TRES', 'TRESKO', '" + u.Encriptar("t") + "'),"
                      " ('VIEJO', 'DUNO', '" + u.Encriptar("v") + "'),"
                      " ('O''Brien', 'vi000ve', '" + u.Encriptar("o") + "'),"
                      " ('SINCLAVE', 'vi000ve', NULL),"
                      " ('Muñoz', 'vi000ve', '" + u.Encriptar("m") + "'),"
                      " ('José Ñúñez', 'DUNO', '" + u.Encriptar("j") + "')");
        AbrirPrincipal();
    }
};

TEST_F(ValidarUsuarioTest, Cases) {
    struct {
        const char* usuario;
        const char* clave;
        bool valido;
        const char* logeado;  // gUsuarioLogeado afterwards
    } casos[] = {
        {"DEMO", "demo", true, "DEMO"},
        {"demo", "DEMO", true, "demo"},          // names and passwords in any capitals
        {" DEMO ", "demo", true, " DEMO "},      // blanks ignored in the look-up, kept in the name
        {"DEMO", "otra", false, "DEMO"},         // a known user is recorded before the password fails
        {"NADIE", "x", false, "previo"},         // no row: nothing recorded
        {"TRES", "t", false, "previo"},          // a row of another system
        {"VIEJO", "v", true, "VIEJO"},           // the suite's older system
        {"O'Brien", "o", true, "O'Brien"},
        {"x' OR '1'='1", "demo", false, "previo"},
        {"SINCLAVE", "", true, "SINCLAVE"},
        {"MUÑOZ", "m", true, "MUÑOZ"},           // every letter in any capitals, as the server's collation
        {"muñoz ", "m", true, "muñoz "},
        {"MUNOZ", "m", false, "previo"},          // accents count
        {"JOSÉ ÑÚÑEZ", "J", true, "JOSÉ ÑÚÑEZ"},
        {"EMPRESA", "empresa", true, "EMPRESA"},  // the database's own login, its own password
        {"empresa", "otra", false, "empresa"},
    };
    for (const auto& c : casos) {
        gUsuarioLogeado = "previo";
        EXPECT_EQ(ValidarUsuario(c.usuario, c.clave), c.valido) << c.usuario;
        EXPECT_EQ(gUsuarioLogeado, QString(c.logeado)) << c.usuario;
    }
}

TEST_F(ValidarUsuarioTest, TheTreskoProgramTakesOnlyItsOwnRows) {
    gSesion.NombreEjecutable = "tresko";
    EXPECT_TRUE(ValidarUsuario("TRES", "T"));
    EXPECT_FALSE(ValidarUsuario("DEMO", "demo"));
    EXPECT_FALSE(ValidarUsuario("VIEJO", "v"));
}

TEST_F(ValidarUsuarioTest, TheDatabasesLoginNeedsNoUsersTable) {
    base.Ejecutar("DROP TABLE TA_USUARIOS");
    EXPECT_TRUE(ValidarUsuario("Empresa", "EMPRESA"));
    EXPECT_EQ(gUsuarioLogeado, "Empresa");
}

}  // namespace
