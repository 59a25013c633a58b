// Starting other programs with the session's parameter string.
#include "EntornoApp.h"

#include "platform/suite/Carpetas.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

class ProgramasTest : public ::testing::Test {
protected:
    // Fixes every session value that goes into the parameter string, so the expected texts below
    // are known in full. The password holds "=" so that reading "@Password" back shows a value is
    // taken whole, not cut at its own "=".
    void SetUp() override {
        ReiniciarGlobales();
        gDBPrincipal->gServidor = "SRV01";
        gDBPrincipal->gDBName = "EMPRESA";
        gUsuarioLogeado = "ANA";
        gClaveUsuario = "cla=ve";
        gCaja = "2";
    }
    // Resets the globals again so no later test sees this session's server, user or password.
    void TearDown() override { ReiniciarGlobales(); }
    // A program that writes how many arguments it got and the first one.
    QString Guion() {
        // The folder name holds a blank, so a start that split the program's path at blanks would
        // not find the program.
        const QString ruta = dir.filePath("con blanco/prog.sh");
        QDir().mkpath(dir.filePath("con blanco"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes "count|first argument" to a temporary file and only then renames it.
        // Salida waits for the final name, so it never reads a half-written file.
        f.write("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/salida.tmp\"\n"
                "mv \"$(dirname \"$0\")/salida.tmp\" \"$(dirname \"$0\")/salida.txt\"\n");
        f.close();
        // Owner execute permission is needed because the program is started directly, not through
        // a shell.
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return ruta;
    }
    QByteArray Salida() {
        QFile f(dir.filePath("con blanco/salida.txt"));
        QElapsedTimer t;
        t.start();
        while (!f.exists() && t.elapsed() < 10000) QThread::msleep(20);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    QTemporaryDir temporal;
    VariableEntorno temp{"TEMP", temporal.path()};
    OperadorPrueba op;
};

TEST_F(ProgramasTest, TheParameterStringOfTheSession) {
    EXPECT_EQ(CadenaParametrosMenuExes("X"),
              " ; @server=SRV01; @dbname=EMPRESA; @usuario=ANA; @Password=cla=ve; @ParametroAdicional=X; duno@ ; "
              "@UsuarioLogeado = ANA; @Caja=2;");
    const QString cadena = CadenaParametrosMenuExes("X");
    EXPECT_EQ(LeerParametro(cadena, "@Password"), "cla=ve");
    EXPECT_EQ(UsuarioDeParametros(cadena), "ANA");
}

TEST_F(ProgramasTest, TheProgramAMenuTextNames) {
    const QString carpeta = vq::CarpetaPrograma() + "/";
    // A "SHELL:" prefix, in any capitals, keeps an absolute path and turns backslashes into
    // slashes. A bare name, with or without the prefix, is looked up in the program's own folder.
    EXPECT_EQ(ProgramaMenuExes("SHELL:/opt/suite/Ventas"), "/opt/suite/Ventas");
    EXPECT_EQ(ProgramaMenuExes("SHELL:C:\\Suite\\Ventas.exe"), "C:/Suite/Ventas.exe");
    EXPECT_EQ(ProgramaMenuExes("shell:Ventas"), carpeta + "Ventas");
    EXPECT_EQ(ProgramaMenuExes("Ventas"), carpeta + "Ventas");
}

TEST_F(ProgramasTest, StartsTheProgramWithOneArgumentAndNoShell) {
    const QString programa = Guion();
    QString adicional = "primera segunda tercera";
    qint64 id = 0;
    MenuExes("SHELL:" + programa, adicional, id);
    // The first blank-separated word of the extra text is taken off. Only the rest, "segunda
    // tercera", goes into the parameter string.
    EXPECT_EQ(adicional, "segunda tercera");
    EXPECT_GT(id, 0);
    // "1|" shows that the whole parameter string, blanks and ";" included, arrives as one single
    // argument.
    EXPECT_EQ(QString::fromUtf8(Salida()), "1|" + CadenaParametrosMenuExes("segunda tercera"));
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(ProgramasTest, ValuesThatAShellWouldReadAreHandedOnAsTheyAre) {
    const QString programa = Guion();
    // Quotes, backslashes, "$( )", backticks and "*" would be run or expanded by a shell. The
    // output equals the plain parameter string, so no shell read it.
    gClaveUsuario = "a\"b\\\" $(touch x) `y` *";
    QString adicional;
    qint64 id = 0;
    MenuExes("SHELL:" + programa, adicional, id);
    EXPECT_EQ(QString::fromUtf8(Salida()), "1|" + CadenaParametrosMenuExes(""));
}

TEST_F(ProgramasTest, AProgramThatIsNotThereIsNotImplemented) {
    op->ResponderMsgBox(vq::mb::OK, "Opcion no Implementada!\rComuniquese con su proveedor de sistemas");
    QString adicional;
    // The id starts at 99 to show that a failed start sets it back to 0.
    qint64 id = 99;
    MenuExes("SHELL:" + dir.filePath("no_existe"), adicional, id);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
    EXPECT_EQ(op.Aviso(0).titulo, "Atención");
}

}  // namespace
