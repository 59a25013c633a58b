// The first open of the company file while the stock sqlite3 shell holds it
// with BEGIN EXCLUSIVE for longer than the open's wait, in either journal
// mode: one Spanish box naming the lock and the file within that one wait,
// the program ended with status 2 (no session, no main window), no false
// rollback line in either log, and the file and its folder as they were.
#include "ArranqueEmpresa.h"
#include "common/Archivos.h"
#include "common/ShellSqlite.h"
#include "common/Teclado.h"
#include "platform/suite/RegistroErrores.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

namespace {

class BloqueoArranque : public ArranqueEmpresa {
protected:
    QStringList Carpeta() const {
        return QDir(base.Carpeta()).entryList({"EMPRESA.sqlite*"}, QDir::AllEntries | QDir::Hidden, QDir::Name);
    }
};

TEST_F(BloqueoArranque, AnExclusiveLockHeldPastTheWaitIsNamedInEitherJournalMode) {
    const QByteArray demo = Bytes(base.Archivo());
    for (const char* modo : {"DELETE", "WAL"}) {
        SCOPED_TRACE(modo);
        Escribir(base.Archivo(), demo);
        prueba::ShellSqlite(base.Archivo(), QString("PRAGMA journal_mode=%1;").arg(modo));
        const QByteArray antes = Bytes(base.Archivo());
        const QStringList carpeta = Carpeta();
        ShellAbierto shell;
        ASSERT_TRUE(shell.Abrir(base.Archivo(), "BEGIN EXCLUSIVE;")) << shell.error.toStdString();
        const size_t previos = op.Avisos().size();
        op->ResponderMsgBox(vq::mb::No);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(Iniciar(), kFinPorError);
        EXPECT_LT(reloj.elapsed(), 8000) << "one wait of five seconds";
        EXPECT_FALSE(gDBPrincipal->gOpenFlag) << "no session goes on to the main window";
        ASSERT_EQ(op.Avisos().size(), previos + 1);
        const QString& texto = op.Aviso(previos).texto;
        EXPECT_TRUE(texto.contains("otro programa tiene la base bloqueada (" + base.Archivo() + ")")) << texto.toStdString();
        for (const char* ingles : {"locked", "motor:", "database is"}) EXPECT_FALSE(texto.contains(ingles)) << ingles;
        shell.Soltar();  // held until now: past the open's wait
        EXPECT_EQ(Bytes(base.Archivo()), antes);
        EXPECT_EQ(Carpeta(), carpeta);
        for (const QByteArray& log : {Log(), Bytes(base.Carpeta() + "/VQERR.LOG"), Bytes(vq::RutaRegistroTemporal())})
            EXPECT_FALSE(log.contains("BEGIN TRANSACTION")) << log.toStdString();
        gConexiones = Conexiones{};
    }
}

// A lock let go within the open's wait: the start-up signs in, and what the
// operator types reaches the windows at once (nothing of the wait is left
// dropping keys).
TEST_F(BloqueoArranque, ALockLetGoWithinTheWaitLeavesTheKeyboardToTheWindows) {
    prueba::ShellSqlite(base.Archivo(), "PRAGMA journal_mode=WAL;");
    ShellAbierto shell;
    ASSERT_TRUE(shell.Abrir(base.Archivo(), "BEGIN EXCLUSIVE;")) << shell.error.toStdString();
    QTimer::singleShot(1500, [&] { shell.Soltar(); });  // runs while the open waits and paints
    EXPECT_EQ(Iniciar(), -1);
    QLineEdit caja;
    caja.show();
    Escribir(&caja, "Peña");
    EXPECT_EQ(caja.text(), "Peña");
}

}  // namespace
