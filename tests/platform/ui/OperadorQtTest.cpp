// The Qt port: box construction from the suite's style codes, the file
// filter form, the file dialog, and the modal display's local loop.
#include "platform/ui/OperadorQt.h"
#include "platform/ui/Aplicacion.h"

#include "common/Teclado.h"
#include "common/VariableEntorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace vq;

// DescribirEstilo splits a style code into buttons, icon, default and escape answer. Escape is
// Cancel when present, otherwise No for YesNo, Abort for AbortRetryIgnore and OK for OK alone. 18
// is AbortRetryIgnore 2 plus Critical 16, and 768 asks for a fourth default button.
TEST(OperadorQt, StyleGivesButtonsIconDefaultAndEscape) {
    const struct {
        int estilo;
        std::vector<int> botones;
        IconoCaja icono;
        int porDefecto, escape;
    } casos[] = {
        {0, {mb::OK}, IconoCaja::Ninguno, mb::OK, mb::OK},
        {mb::OKCancel + mb::Exclamation, {mb::OK, mb::Cancel}, IconoCaja::Exclamacion, mb::OK, mb::Cancel},
        {18, {mb::Abort, mb::Retry, mb::Ignore}, IconoCaja::Critico, mb::Abort, mb::Abort},
        {mb::AbortRetryIgnore + mb::DefaultButton2, {mb::Abort, mb::Retry, mb::Ignore}, IconoCaja::Ninguno,
         mb::Retry, mb::Abort},
        {mb::YesNoCancel + mb::DefaultButton3 + mb::Information, {mb::Yes, mb::No, mb::Cancel},
         IconoCaja::Informacion, mb::Cancel, mb::Cancel},
        // Questions default to No through the callers' 256.
        {mb::YesNo + mb::Question + mb::DefaultButton2, {mb::Yes, mb::No}, IconoCaja::Pregunta, mb::No, mb::No},
        {mb::RetryCancel + mb::Critical, {mb::Retry, mb::Cancel}, IconoCaja::Critico, mb::Retry, mb::Cancel},
        // A default past the last button falls back to the first.
        {mb::YesNo + mb::DefaultButton3, {mb::Yes, mb::No}, IconoCaja::Ninguno, mb::Yes, mb::No},
        {mb::OKOnly + 768, {mb::OK}, IconoCaja::Ninguno, mb::OK, mb::OK},
        // Unknown button codes show OK; modality flags are ignored.
        {7 + 4096, {mb::OK}, IconoCaja::Ninguno, mb::OK, mb::OK},
    };
    for (const auto& c : casos) {
        EstiloCaja e = DescribirEstilo(c.estilo);
        EXPECT_EQ(e.botones, c.botones) << c.estilo;
        EXPECT_EQ(e.icono, c.icono) << c.estilo;
        EXPECT_EQ(e.porDefecto, c.porDefecto) << c.estilo;
        EXPECT_EQ(e.escape, c.escape) << c.estilo;
    }
}

// PrepararCaja takes the program title when none is given and sets plain text, so "<b>" shows
// literally. It gives the buttons Spanish captions and makes the style's default button the box's
// default. Captions are sorted so the check does not depend on button order.
TEST(OperadorQt, BoxHasSpanishCaptionsAndPlainText) {
    FijarTituloPrograma(QStringLiteral("Asignacion"));
    QMessageBox caja;
    PrepararCaja(caja, QStringLiteral("<b>¿Salir?</b>"), mb::YesNo + mb::Question + mb::DefaultButton2, {});
    EXPECT_EQ(caja.windowTitle(), QStringLiteral("Asignacion"));
    EXPECT_EQ(caja.textFormat(), Qt::PlainText);
    EXPECT_EQ(caja.icon(), QMessageBox::Question);
    QStringList textos;
    for (QAbstractButton* b : caja.buttons()) textos << b->text();
    textos.sort();
    EXPECT_EQ(textos, (QStringList{QStringLiteral("No"), QStringLiteral("Sí")}));
    ASSERT_NE(caja.defaultButton(), nullptr);
    EXPECT_EQ(caja.defaultButton()->text(), QStringLiteral("No"));

    QMessageBox otra;
    // Style 2 is AbortRetryIgnore, and a given title replaces the program's.
    PrepararCaja(otra, QStringLiteral("x"), 2, QStringLiteral("T"));
    QStringList ari;
    for (QAbstractButton* b : otra.buttons()) ari << b->text();
    ari.sort();
    EXPECT_EQ(ari, (QStringList{QStringLiteral("Anular"), QStringLiteral("Omitir"), QStringLiteral("Reintentar")}));
    EXPECT_EQ(otra.windowTitle(), QStringLiteral("T"));
    FijarTituloPrograma({});
}

// RespuestaCaja returns the code of the clicked button. With none clicked it gives the escape
// answer, Abort for style 18.
TEST(OperadorQt, AnswerIsTheCodeOfThePressedButton) {
    QMessageBox caja;
    PrepararCaja(caja, QStringLiteral("Error"), 18, {});
    EXPECT_EQ(RespuestaCaja(caja), mb::Abort);  // closed without a press
    caja.button(QMessageBox::Retry)->click();
    EXPECT_EQ(RespuestaCaja(caja), mb::Retry);
}

// FiltroQt turns "description|patterns" pairs into "description (patterns)" joined by ";;".
// Semicolons become spaces, each extension gains its other case, and "*.*" is kept as is. A
// description alone gets "(*)", and an empty description leaves the bare patterns.
TEST(OperadorQt, FilterInSuiteFormBecomesQtFilter) {
    const struct {
        const char* suite;
        const char* qt;
    } casos[] = {
        {"Base de Datos de Microsoft Access |*.MDB", "Base de Datos de Microsoft Access (*.MDB *.mdb)"},
        {"Excel|*.xls;*.xlsx|Todos|*.*",
         "Excel (*.xls *.XLS *.xlsx *.XLSX);;Todos (*.*)"},
        {"", ""},
        {"Texto", "Texto (*)"},
        {"|*.txt", "*.txt *.TXT"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FiltroQt(QString::fromUtf8(c.suite)), QString::fromUtf8(c.qt)) << c.suite;
}

// MostrarModal runs a local event loop. The zero-delay timer fires inside it once the window is
// shown and modal, and hiding the window ends the loop.
TEST(OperadorQt, ModalDisplayReturnsWhenTheWindowHides) {
    OperadorQt op;
    QWidget ventana;
    QTimer::singleShot(0, &ventana, [&] {
        EXPECT_TRUE(ventana.isVisible());
        EXPECT_TRUE(ventana.isModal());
        ventana.hide();
    });
    op.MostrarModal(ventana);
    EXPECT_FALSE(ventana.isVisible());
}

// Deleting the window also ends the loop. QPointer becomes null on deletion, so the test can check
// that without a dangling pointer.
TEST(OperadorQt, ModalDisplayReturnsWhenTheWindowIsDestroyed) {
    OperadorQt op;
    QPointer<QWidget> ventana = new QWidget;
    QTimer::singleShot(0, ventana, [&] { delete ventana.data(); });
    op.MostrarModal(*ventana);
    EXPECT_TRUE(ventana.isNull());
}

// Each zero-delay timer fires inside the dialog's own modal loop and finds the dialog through
// activeModalWidget. A rejected InputBox gives an empty string, not its default "3".
TEST(OperadorQt, MessageBoxAndInputBoxRunModally) {
    OperadorQt op;
    QTimer::singleShot(0, [] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(caja, nullptr);
        caja->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(op.MsgBox(QStringLiteral("¿Seguro?"), mb::YesNo, {}), mb::No);

    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->setTextValue(QStringLiteral("15"));
        dlg->accept();
    });
    EXPECT_EQ(op.InputBox(QStringLiteral("Cantidad"), {}, {}), QStringLiteral("15"));

    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        dlg->reject();
    });
    EXPECT_EQ(op.InputBox(QStringLiteral("Cantidad"), {}, QStringLiteral("3")), QString());
}

namespace {

// A home folder whose documents folder has the Spanish desktop's name.
struct CarpetasUsuario {
    // Builds a temporary home with a Documentos folder and a user-dirs.dirs naming it as the
    // documents folder. Members are initialised in declaration order, so casa exists before HOME
    // and XDG_CONFIG_HOME point into it.
    CarpetasUsuario() {
        QDir(casa.path()).mkpath(QStringLiteral("Documentos"));
        QDir(casa.path()).mkpath(QStringLiteral(".config"));
        QFile f(casa.filePath(QStringLiteral(".config/user-dirs.dirs")));
        // The file is closed and flushed when f goes out of scope at the end of the constructor.
        f.open(QIODevice::WriteOnly);
        f.write("XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n");
    }
    QString Documentos() const { return casa.filePath(QStringLiteral("Documentos")); }

    QTemporaryDir casa;
    VariableEntorno home{"HOME", casa.path()};
    VariableEntorno config{"XDG_CONFIG_HOME", casa.filePath(QStringLiteral(".config"))};
};

// Returns the file dialog currently running modally, or null if the active modal widget is
// anything else.
QFileDialog* DialogoAbierto() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

// Types into the file name box through the focus widget, as the operator does.
void EscribirNombre(QFileDialog& dlg, const QString& nombre) {
    auto* caja = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(caja, nullptr);
    dlg.activateWindow();
    caja->setFocus();
    // Processing events lets the focus change take effect, so the keys reach the name box through
    // the focus widget.
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_EQ(foco, caja);
    caja->clear();
    Escribir(foco, nombre);
}

}  // namespace

// PrepararDialogoArchivo sets the title and Spanish labels. With no folder given it starts in
// CarpetaDocumentos. When saving, it takes the default suffix from the filter's extension and uses
// save mode.
TEST(OperadorQt, FileDialogSpeaksSpanishAndStartsInTheDocumentsFolder) {
    CarpetasUsuario usuario;
    EXPECT_EQ(CarpetaDocumentos(), usuario.Documentos());

    QFileDialog guardar;
    OpcionesArchivo o;
    o.titulo = QStringLiteral("Exportando a Excel");
    o.filtro = QStringLiteral("Libro de Excel|*.xlsx");
    o.archivo = QStringLiteral("Libro1.xlsx");
    o.guardar = true;
    PrepararDialogoArchivo(guardar, o);
    EXPECT_EQ(guardar.windowTitle(), QStringLiteral("Exportando a Excel"));
    EXPECT_EQ(QDir(guardar.directory()).canonicalPath(), QDir(usuario.Documentos()).canonicalPath());
    EXPECT_EQ(guardar.labelText(QFileDialog::Accept), QStringLiteral("&Guardar"));
    EXPECT_EQ(guardar.labelText(QFileDialog::Reject), QStringLiteral("Cancelar"));
    EXPECT_EQ(guardar.labelText(QFileDialog::FileName), QStringLiteral("Nombre:"));
    EXPECT_EQ(guardar.labelText(QFileDialog::FileType), QStringLiteral("Tipo:"));
    EXPECT_EQ(guardar.labelText(QFileDialog::LookIn), QStringLiteral("Buscar en:"));
    EXPECT_EQ(guardar.defaultSuffix(), QStringLiteral("xlsx"));
    EXPECT_EQ(guardar.acceptMode(), QFileDialog::AcceptSave);

    // A caller that names its folder keeps it.
    QTemporaryDir otra;
    QFileDialog abrir;
    OpcionesArchivo a;
    a.carpeta = otra.path();
    a.filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
    PrepararDialogoArchivo(abrir, a);
    EXPECT_EQ(QDir(abrir.directory()).canonicalPath(), QDir(otra.path()).canonicalPath());
    EXPECT_EQ(abrir.labelText(QFileDialog::Accept), QStringLiteral("&Abrir"));
    EXPECT_EQ(abrir.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_TRUE(abrir.defaultSuffix().isEmpty());
}

// A name typed without an extension gets the filter's .xlsx and lands in the documents folder.
TEST(OperadorQt, SaveDialogTakesATypedNameAndAsksBeforeReplacing) {
    CarpetasUsuario usuario;
    OperadorQt op;
    OpcionesArchivo o;
    o.titulo = QStringLiteral("Exportando a Excel");
    o.filtro = QStringLiteral("Libro de Excel|*.xlsx");
    o.guardar = true;

    QTimer::singleShot(0, [] {
        QFileDialog* dlg = DialogoAbierto();
        ASSERT_NE(dlg, nullptr);
        // Qt's own texts too, where the system has Qt's Spanish translation.
        if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm"))) {
            auto* vista = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(vista, nullptr);
            EXPECT_EQ(vista->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
        }
        EscribirNombre(*dlg, QStringLiteral("Depósito"));
        Enter(QApplication::focusWidget());
    });
    const QString nuevo = op.DialogoArchivo(o);
    EXPECT_EQ(nuevo, QDir(usuario.Documentos()).filePath(QStringLiteral("Depósito.xlsx")));

    // The same name again: the operator is asked in Spanish; No keeps the
    // dialog open, and cancelling it gives no file.
    QFile(nuevo).open(QIODevice::WriteOnly);
    QString pregunta;
    QTimer::singleShot(0, [&] {
        QFileDialog* dlg = DialogoAbierto();
        ASSERT_NE(dlg, nullptr);
        EscribirNombre(*dlg, QStringLiteral("Depósito"));
        // The inner timer is queued before Enter, so it runs inside the replace question's modal
        // loop and answers No.
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(caja, nullptr);
            pregunta = caja->text();
            caja->button(QMessageBox::No)->click();
        });
        Enter(QApplication::focusWidget());
        // After No the same dialog is still open; rejecting it makes DialogoArchivo return an
        // empty string.
        EXPECT_EQ(DialogoAbierto(), dlg);
        dlg->reject();
    });
    EXPECT_EQ(op.DialogoArchivo(o), QString());
    EXPECT_EQ(pregunta, QStringLiteral("Depósito.xlsx ya existe.\n¿Desea reemplazarlo?"));
}

// Qt's own texts are Spanish for the whole run, not only while a file
// dialog is open: the report preview's toolbar, for one.
TEST(OperadorQt, QtsOwnTextsAreSpanishForTheWholeRun) {
    // Without Qt's Spanish catalogue there is nothing to check, so the test is skipped.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm")))
        GTEST_SKIP() << "Qt's Spanish translation is not installed";
    vq::InstalarTraduccionQt();  // main() does it; a second time changes nothing
    // A translation that differs from the source text shows the catalogue is installed for the
    // whole application.
    for (const char* texto : {"Fit width", "Page setup", "Print"})
        EXPECT_NE(QCoreApplication::translate("QPrintPreviewDialog", texto), QString::fromLatin1(texto)) << texto;
}
