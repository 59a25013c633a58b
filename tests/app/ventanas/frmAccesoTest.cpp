// The connection window on the offscreen platform: registered connections,
// hints as placeholders, "Conectar" and "Cancelar", Enter, registration and
// the desktop shortcut button.
#include "app/EntornoApp.h"
#include "app/ModBases.h"
#include "app/frmAcceso.h"
#include "common/Teclado.h"
#include "data/DialogoConexion.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Cp1252.h"
#include "platform/ui/Operador.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Test fixture on PruebaApp. Its helpers write the registered-connections file before a window is
// built, since the tests show a frmAcceso lists what that file held when it was constructed.
class frmAccesoTest : public PruebaApp {
protected:
    // The list file lives in the data folder of the fixture's database, and a window that
    // registers nothing leaves it absent (see the failing-registration test).
    QString rutaBases() const { return QDir(base.Carpeta()).filePath("BASES.TXT"); }
    // Overwrites the whole file, ending each line with CR LF and encoding it Latin-1. A failed
    // open records a fatal failure and returns from this helper only, so the test itself goes on.
    void Registradas(const QStringList& lineas) {
        QString texto;
        for (const QString& l : lineas) texto += l + "\r\n";
        QFile f(rutaBases());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toLatin1());
    }
    // Stored passwords pass through vq::Util().Encriptar, so expected lines are built with the
    // same call instead of fixed text.
    QString Enc(const QString& t) const { return vq::Util().Encriptar(t); }
    // One entry names a server with a port after a colon and the other the embedded server with no
    // port, so tests can see both ways of filling the port box.
    void DosRegistradas() {
        Registradas({"DEMO / SRV01,Demo,Demo," + Enc("Demo") + ",srv01:1500",
                     "OTRA / (SQLITE),OTRA,OTRA," + Enc("OTRA") + ",(sqlite)"});
    }
    // Sent synchronously to the given widget rather than the focused one, with the "\r" text a
    // real Return press carries.
    static void Enter(QWidget* w) {
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(w, &pulsada);
    }
};

// With no list file: an empty list, hints shown only as placeholders, none on the password box,
// the port at its default 1433, and two platforms.
TEST_F(frmAccesoTest, WithoutRegisteredConnectionsTheBoxesShowTheirHints) {
    frmAcceso f;
    EXPECT_EQ(f.windowTitle(), "Control de Acceso");
    EXPECT_EQ(f.lstBases->count(), 0);
    EXPECT_EQ(f.TxtUserId->text(), "");
    EXPECT_EQ(f.TxtUserId->placeholderText(), "Ingrese el usuario");
    EXPECT_EQ(f.TxtDbName->placeholderText(), "ingrese el nombre de la base de datos");
    EXPECT_EQ(f.TxtServidor->placeholderText(), "ingrese el nombre del servidor e instancia");
    EXPECT_EQ(f.TxtUserPassword->placeholderText(), "");
    EXPECT_EQ(f.TxtUserPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.TxtPuerto->text(), "1433");
    EXPECT_EQ(f.CboPlataformaDB->count(), 2);
    EXPECT_EQ(f.CboPlataformaDB->itemText(1), "ORACLE");
}

// Building the window selects row 0 and fills the boxes from it. Choosing row 1 replaces server
// and database, keeps port 1500 because that entry has none, and clears the user and password
// typed for the previous entry.
TEST_F(frmAccesoTest, ChoosingAnEntryFillsServerAndDatabaseAndSplitsThePort) {
    DosRegistradas();
    frmAcceso f;
    ASSERT_EQ(f.lstBases->count(), 2);
    EXPECT_EQ(f.lstBases->currentRow(), 0);
    EXPECT_EQ(f.TxtServidor->text(), "SRV01");
    EXPECT_EQ(f.TxtDbName->text(), "Demo");
    EXPECT_EQ(f.TxtPuerto->text(), "1500");

    f.TxtUserId->setText("ana");
    f.TxtUserPassword->setText("secreta");
    f.lstBases->setCurrentRow(1);
    EXPECT_EQ(f.TxtServidor->text(), "(sqlite)");
    EXPECT_EQ(f.TxtDbName->text(), "OTRA");
    EXPECT_EQ(f.TxtPuerto->text(), "1500") << "an entry without a port keeps the last one";
    EXPECT_EQ(f.TxtUserId->text(), "");
    EXPECT_EQ(f.TxtUserPassword->text(), "");
}

// The platform follows the server as it is chosen or typed: the embedded
// server is a file of the data folder, shown in place of a port.
TEST_F(frmAccesoTest, TheEmbeddedServerShowsItsPlatformAndFileInsteadOfAPort) {
    DosRegistradas();
    frmAcceso f;
    // Shown and made active so isVisible reports whether the port or the file label is really on
    // screen, and key events reach the focus widget.
    f.show();
    QApplication::setActiveWindow(&f);
    const auto comprobar = [&f](const char* plataforma, bool puerto, const QString& archivo) {
        EXPECT_EQ(f.CboPlataformaDB->currentText(), plataforma);
        EXPECT_EQ(f.TxtPuerto->isVisible(), puerto);
        EXPECT_EQ(f.lblArchivo->isVisible(), !puerto);
        EXPECT_EQ(f.lblArchivo->text(), archivo);
    };
    comprobar("SQL Server", true, "");
    f.lstBases->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.lstBases);
    // Down on the list moves to row 1, the embedded entry.
    Tecla(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(f.TxtServidor->text(), "(sqlite)");
    // The file shown is the database box's text plus ".sqlite" in the data folder: "OTRA" gives
    // <folder>/OTRA.sqlite.
    comprobar("SQLite (archivo local)", false, "Archivo: " + QDir(base.Carpeta()).filePath("OTRA.sqlite"));
    f.TxtDbName->setFocus();
    f.TxtDbName->selectAll();
    // Typing "demo" in lower case still names the existing DEMO.sqlite file, so the label shows
    // base.Archivo() as it is on disk.
    Escribir(QApplication::focusWidget(), QFileInfo(base.Archivo()).completeBaseName().toLower());
    comprobar("SQLite (archivo local)", false, "Archivo: " + base.Archivo());
    f.TxtServidor->setFocus();
    f.TxtServidor->selectAll();
    // A server typed with a comma and port switches back to SQL Server, showing the port again and
    // hiding the file label.
    Escribir(QApplication::focusWidget(), "srv02,1500");
    comprobar("SQL Server", true, "");
    EXPECT_EQ(f.CboPlataformaDB->currentIndex(), 0) << "what the callers read is unchanged";
}

// A list file no one could have meant is refused with a message naming it;
// the window opens with an empty list.
TEST_F(frmAccesoTest, AListFileOfAbsurdSizeIsRefusedWithAMessage) {
    DosRegistradas();
    {
        QFile f(rutaBases());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Resizing one byte past the limit makes the file too large without writing its contents.
        ASSERT_TRUE(f.resize(vq::kLimiteArchivoTexto + 1));  // sparse: nothing is written
    }
    // The scripted operator answers the expected message box with Ignore, and the window still
    // opens with its list empty.
    op->ResponderMsgBox(vq::mb::Ignore);
    frmAcceso f;
    EXPECT_EQ(f.lstBases->count(), 0);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_TRUE(op.Aviso(0).texto.contains(rutaBases() + " mide 65 MB")) << op.Aviso(0).texto.toStdString();
}

TEST_F(frmAccesoTest, ConectarWithEmptyBoxesGivesEmptyValues) {
    DosRegistradas();
    // The handler runs when the modal window opens inside Mostrar, so it must be registered before
    // that call.
    op->ManejarModalDe<frmAcceso>([](frmAcceso& f) {
        EXPECT_EQ(f.TxtDbName->text(), "") << "the callers' presets overwrite the first entry";
        EXPECT_EQ(f.TxtServidor->text(), "");
        f.bcAceptar->click();
        EXPECT_FALSE(f.isVisible());
    });
    DatosConexion d;
    d.TxtDbName = "";
    d.TxtServidor = "";
    // A user made only of a blank comes back empty, as do the session globals.
    d.TxtUserId = " ";
    d.TxtUserPassword = "";
    DialogoAcceso().Mostrar(d);
    EXPECT_TRUE(d.Aceptar);
    EXPECT_EQ(d.TxtDbName, "");
    EXPECT_EQ(d.TxtServidor, "");
    EXPECT_EQ(d.TxtUserId, "");
    EXPECT_EQ(d.TxtUserPassword, "");
    EXPECT_EQ(gUsuarioLogeado, "");
    EXPECT_EQ(gClaveUsuario, "");
}

TEST_F(frmAccesoTest, AHintTextIsNeverTakenForAValue) {
    frmAcceso f;
    // Setting a hint's own text or only blanks reads back empty, so a box can never hand its hint
    // back as a value.
    f.TxtDbName->setText("ingrese el nombre de la base de datos");
    f.TxtServidor->setText("   ");
    EXPECT_EQ(f.TxtDbName->text(), "");
    EXPECT_EQ(f.TxtServidor->text(), "");
    f.TxtServidor->setText("SRV01");
    EXPECT_EQ(f.TxtServidor->text(), "SRV01");
}

TEST_F(frmAccesoTest, ConectarHandsBackTheTypedValuesAndCancelarRefuses) {
    DosRegistradas();
    op->ManejarModalDe<frmAcceso>([](frmAcceso& f) {
        f.TxtUserId->setText("ana");
        f.TxtUserPassword->setText(" clave con blancos ");
        // Index 1 is ORACLE. Database and server come from the presets in d, while the user and
        // the untrimmed password reach the session globals.
        f.CboPlataformaDB->setCurrentIndex(1);
        f.bcAceptar->click();
    });
    DatosConexion d;
    d.TxtDbName = "EMPRESA";
    d.TxtServidor = "SRV02";
    DialogoAcceso().Mostrar(d);
    EXPECT_TRUE(d.Aceptar);
    EXPECT_EQ(d.TxtDbName, "EMPRESA");
    EXPECT_EQ(d.TxtServidor, "SRV02");
    EXPECT_EQ(d.CboPlataformaDB, 1);
    EXPECT_EQ(gUsuarioLogeado, "ana");
    EXPECT_EQ(gClaveUsuario, " clave con blancos ") << "the password as typed";

    // The same d is reused: Cancelar turns Aceptar back to false.
    op->ManejarModalDe<frmAcceso>([](frmAcceso& f) { f.bcCancelar->click(); });
    DialogoAcceso().Mostrar(d);
    EXPECT_FALSE(d.Aceptar);
}

TEST_F(frmAccesoTest, EnterMovesTheFocusAndNeverConnects) {
    DosRegistradas();
    frmAcceso f;
    f.show();
    f.TxtUserId->setFocus();
    // Each pair is the widget given Enter and the widget expected to hold focus afterwards. The
    // last step reaches the Conectar button without accepting.
    const std::pair<QWidget*, QWidget*> pasos[] = {{f.TxtUserId, f.TxtUserPassword},
                                                   {f.TxtUserPassword, f.TxtDbName},
                                                   {f.TxtDbName, f.TxtServidor},
                                                   {f.TxtServidor, f.bcAceptar}};
    for (auto [desde, hacia] : pasos) {
        Enter(desde);
        // On failure, the message names the widget the Enter was sent to.
        EXPECT_EQ(f.focusWidget(), hacia) << desde->objectName().toStdString();
    }
    EXPECT_FALSE(f.Aceptar);
    EXPECT_TRUE(f.isVisible());
    Enter(f.bcAceptar);  // on the focused button, Enter presses it
    EXPECT_TRUE(f.Aceptar);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(frmAccesoTest, DoubleClickingAnEntryFillsTheBoxesAndAccepts) {
    DosRegistradas();
    frmAcceso f;
    f.show();
    f.lstBases->setCurrentRow(1);
    f.TxtDbName->setText("CAMBIADA");
    // Called directly. It refills the boxes from the selected entry, overwriting the typed
    // "CAMBIADA", then accepts and closes.
    f.lstBases_DblClick();
    EXPECT_EQ(f.TxtDbName->text(), "OTRA");
    EXPECT_TRUE(f.Aceptar);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(frmAccesoTest, ConectarWithoutTheFileRegistersTheTypedConnection) {
    DB_Dll& principal = AbrirPrincipal();
    frmAcceso f;
    f.TxtDbName->setText(" demo ");
    f.TxtServidor->setText("(sqlite)");
    f.TxtUserId->setText("DEMO");
    f.TxtUserPassword->setText("demo");
    // With no list file, a connection that opens is registered. The label is upper-cased, " demo "
    // is stored trimmed as "demo", and the list reloads with that one entry.
    f.bcAceptar_Click();
    QFile archivo(rutaBases());
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(archivo.readAll()), "DEMO / (SQLITE),demo,demo," + Enc("demo") + ",(sqlite)\r\n");
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_EQ(gClaveUsuario, "demo");
    EXPECT_EQ(f.lstBases->count(), 1);
    EXPECT_EQ(f.TxtDbName->text(), "demo");
    EXPECT_TRUE(principal.gOpenFlag);
    EXPECT_NE(principal.gCnn.State(), 0);
    // The connection opened without showing any message.
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(frmAccesoTest, RegistrarAddsTheConnectionToTheList) {
    Registradas({"OTRA / (SQLITE),OTRA,OTRA," + Enc("OTRA") + ",(sqlite)"});
    frmAcceso f;
    f.TxtDbName->setText("Demo");
    f.TxtServidor->setText("(sqlite)");
    // The new entry is appended last. The refreshed list then selects row 0, which overwrites the
    // typed "Demo" with that entry's "OTRA".
    f.CmdRegistrar_Click();
    ASSERT_EQ(f.lstBases->count(), 2);
    EXPECT_EQ(f.lstBases->item(1)->text(), "DEMO / (SQLITE)");
    EXPECT_EQ(f.lstBases->currentRow(), 0);
    EXPECT_EQ(f.TxtDbName->text(), "OTRA") << "the refreshed list selects its first entry";
}

// Registering a connection that does not open shows why, once: the test
// asks nothing, so no second sign-in window opens over this one, and nothing
// is written.
TEST_F(frmAccesoTest, RegistrarOnAConnectionThatFailsShowsOneMessageAndWritesNothing) {
    // InstalarDialogoConexion hands back the dialog it replaces, and this test puts it back at the
    // end.
    auto previo = InstalarDialogoConexion(std::make_unique<DialogoAcceso>());
    frmAcceso f;
    f.show();
    f.activateWindow();
    f.TxtDbName->setText("NOEXISTE");
    f.TxtServidor->setText("(sqlite)");
    f.TxtUserId->setText("DEMO");
    f.TxtUserPassword->setText("demo");
    // Exactly this message is scripted, answered Yes, so the test fails if the window shows any
    // other message or shows it more than once.
    op->ResponderMsgBox(vq::mb::Yes, "NO SE PUDO CONECTAR AL SERVIDOR (sqlite) VERIFIQUE EL NOMBRE DE USUARIO Y "
                                     "PASSWORD INGRESADO");
    f.CmdRegistrar->click();
    EXPECT_EQ(op.Avisos().size(), 1u);
    EXPECT_FALSE(QFile::exists(rutaBases()));
    EXPECT_EQ(f.lstBases->count(), 0);
    InstalarDialogoConexion(std::move(previo));
}

TEST_F(frmAccesoTest, TheShortcutCarriesTheTypedConnectionButNeverThePassword) {
    // HOME and XDG_CONFIG_HOME point into the temporary folder, so the desktop file is written
    // under its Desktop folder.
    VariableEntorno home("HOME", temporal.path());
    VariableEntorno config("XDG_CONFIG_HOME", temporal.filePath("config"));
    const QString titulo = vq::TituloPrograma();
    // The program title names the .desktop file. It is restored right after the click so other
    // tests see the usual title.
    vq::FijarTituloPrograma("Asignacion de Posiciones (ZEDUVOV)");
    frmAcceso f;
    f.TxtServidor->setText("SRV01");
    f.TxtDbName->setText("EMPRESA");
    f.TxtUserPassword->setText("secreta");
    op->ResponderMsgBox(vq::mb::OK, "Acceso directo creado correctamente en el escritorio.");
    f.CmdLineaComando_Click();
    vq::FijarTituloPrograma(titulo);
    QFile archivo(temporal.filePath("Desktop/Asignacion de Posiciones (ZEDUVOV).desktop"));
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(archivo.readAll());
    // The command line carries the server and database typed, but an empty user and an empty
    // password, even though "secreta" was typed.
    EXPECT_TRUE(texto.contains("@server=SRV01; @dbname=EMPRESA; @usuario=; @Password=;")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("secreta"));
}

}  // namespace
