// The checks of the database at open and a damage reported later, on a
// server (the fake one): the embedded files are tested with the start-up.
#include "EntornoDatos.h"

using namespace vq;

namespace {

class Revision : public PruebaDatos {
protected:
    void SetUp() override {
        PruebaDatos::SetUp();
        servidor.tablas = {{"TA_USUARIOS", false}, {"AC_SALDOSLAYOUT", true}, {"MA_POSICIONES", false}};
    }

    // Opens the shared instance on the fake server; the end code when the
    // open ends the program, -1 when it returns.
    int Abrir(const QStringList& requeridos) {
        DB_Dll& db = *gDBPrincipal;
        db.gServidor = "SRV01";
        db.gDBName = db.gUsuario = db.gUserPassWord = "EMPRESA";
        db.ObjetosRequeridos = requeridos;
        try {
            db.OpenServerADODB(false, 3, {}, false, true);
            return -1;
        } catch (const FinPrograma& fin) {
            return fin.Codigo();
        }
    }

    ServidorFalso servidor;
    RegistroFalso registro{servidor};
    OperadorPrueba op;
};

TEST_F(Revision, AServerWithEveryObjectOpensWithoutAMessage) {
    EXPECT_EQ(Abrir({"TA_USUARIOS", "ac_saldoslayout"}), -1);
    EXPECT_TRUE(gDBPrincipal->gOpenFlag);
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(Revision, AServerWithoutSomeObjectsNamesThemInOneMessage) {
    op->ResponderMsgBox(mb::OK);
    EXPECT_EQ(Abrir({"TA_USUARIOS", "V_MV_STOCK_QUIRSEN", "ac_saldoslayout", "TA_MENU"}), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).texto,
              "La base de datos EMPRESA (del servidor SRV01) no tiene las tablas y vistas que el programa necesita. "
              "Faltan:\r\n\r\nV_MV_STOCK_QUIRSEN, TA_MENU\r\n\r\nVerifique que eligió la base de datos de la empresa. "
              "El programa se cerrará.");
    EXPECT_EQ(op.Aviso(0).estilo, mb::Critical);
    EXPECT_FALSE(gDBPrincipal->gOpenFlag);
    EXPECT_EQ(gDBPrincipal->gCnn.State(), 0);
    EXPECT_TRUE(servidor.sentencias.empty()) << "nothing ran on the incomplete database";
}

TEST_F(Revision, ADamageTheServerReportsEndsWithOneMessageAndNoReconnection) {
    ASSERT_EQ(Abrir({}), -1);
    servidor.responder = [](const QString&) -> ResultadoEjecucion {
        throw FalloProveedor::Simple(err::kEFail, 824, "HY000", "Error de E/S lógica: suma de comprobación incorrecta.");
    };
    op->ResponderMsgBox(mb::OK);
    Recordset rs;
    int codigo = -1;
    try {
        gDBPrincipal->AbrirRecordset("SELECT * FROM MA_POSICIONES", rs);
    } catch (const FinPrograma& fin) {
        codigo = fin.Codigo();
    }
    EXPECT_EQ(codigo, kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).titulo, "Base de datos dañada");
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("La base de datos EMPRESA del servidor SRV01 informa que está dañada."));
    EXPECT_EQ(servidor.aperturas, 1) << "a damage is not a lost link";
    EXPECT_EQ(gDBPrincipal->gCnn.State(), 0);
}

}  // namespace
