/*
 * Shows the operator's prompts with Qt widgets: message boxes built from the suite's VB style
 * codes, input boxes, file dialogs with Spanish labels, modal display of ordinary windows through
 * a local event loop, and desktop opening of documents. DescribirEstilo splits a style code into
 * buttons, icon, default and escape answer. PrepararCaja applies that to a QMessageBox and keeps
 * the escape answer as a property, and RespuestaCaja turns the clicked button back into an answer
 * code. The message box, input box and file dialog are created with the active window as parent.
 */
#include "platform/ui/OperadorQt.h"

#include "platform/ui/Aplicacion.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWindow>

namespace vq {

namespace {

// Codes outside OK..No map to NoButton.
QMessageBox::StandardButton BotonEstandar(int respuesta) {
    switch (respuesta) {
    case mb::OK: return QMessageBox::Ok;
    case mb::Cancel: return QMessageBox::Cancel;
    case mb::Abort: return QMessageBox::Abort;
    case mb::Retry: return QMessageBox::Retry;
    case mb::Ignore: return QMessageBox::Ignore;
    case mb::Yes: return QMessageBox::Yes;
    case mb::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// Reverse lookup that tries each answer code from OK to No. It returns 0 when the button is none
// of them.
int RespuestaDeEstandar(QMessageBox::StandardButton b) {
    for (int r = mb::OK; r <= mb::No; ++r)
        if (BotonEstandar(r) == b) return r;
    return 0;
}

QMessageBox::Icon IconoQt(IconoCaja icono) {
    switch (icono) {
    case IconoCaja::Critico: return QMessageBox::Critical;
    case IconoCaja::Pregunta: return QMessageBox::Question;
    case IconoCaja::Exclamacion: return QMessageBox::Warning;
    case IconoCaja::Informacion: return QMessageBox::Information;
    case IconoCaja::Ninguno: break;
    }
    return QMessageBox::NoIcon;
}

// Name of the dynamic property in which PrepararCaja keeps the escape answer.
const char* const kEscape = "vqRespuestaEscape";

// Ends the local loop of a modal display once the window hides (closed,
// hidden by its own code or destroyed). A minimise from the window system is
// not an end.
class FinAlOcultar : public QObject {
public:
    explicit FinAlOcultar(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Only a Hide the program itself causes ends the loop. The event is still passed on, so
        // the window handles it as usual.
        if (ev->type() == QEvent::Hide && !ev->spontaneous()) loop_.quit();
        return QObject::eventFilter(obj, ev);
    }

private:
    QEventLoop& loop_;
};

// Splits on semicolons and whitespace and adds each pattern as given, lower-cased and upper-cased,
// without duplicates. For example, "*.Txt;*.csv" gives "*.Txt *.txt *.TXT *.csv *.CSV". Empty
// input gives "*".
QString UnirPatrones(const QString& patrones) {
    QStringList lista;
    for (QString p : patrones.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        for (const QString& v : {p, p.toLower(), p.toUpper()})
            if (!lista.contains(v)) lista << v;
    }
    return lista.isEmpty() ? QStringLiteral("*") : lista.join(QLatin1Char(' '));
}

}  // namespace

EstiloCaja DescribirEstilo(int estilo) {
    EstiloCaja e;
    // The low three bits pick the buttons, and the escape answer is the one that does least.
    switch (estilo & 0x7) {
    case mb::OKCancel: e.botones = {mb::OK, mb::Cancel}; e.escape = mb::Cancel; break;
    case mb::AbortRetryIgnore: e.botones = {mb::Abort, mb::Retry, mb::Ignore}; e.escape = mb::Abort; break;
    case mb::YesNoCancel: e.botones = {mb::Yes, mb::No, mb::Cancel}; e.escape = mb::Cancel; break;
    case mb::YesNo: e.botones = {mb::Yes, mb::No}; e.escape = mb::No; break;
    case mb::RetryCancel: e.botones = {mb::Retry, mb::Cancel}; e.escape = mb::Cancel; break;
    default: e.botones = {mb::OK}; e.escape = mb::OK; break;
    }
    // Bits 4 to 6 pick the icon. For example, 48 is Exclamation.
    switch (estilo & 0x70) {
    case mb::Critical: e.icono = IconoCaja::Critico; break;
    case mb::Question: e.icono = IconoCaja::Pregunta; break;
    case mb::Exclamation: e.icono = IconoCaja::Exclamacion; break;
    case mb::Information: e.icono = IconoCaja::Informacion; break;
    default: e.icono = IconoCaja::Ninguno; break;
    }
    // A default past the last button falls back to the first, as in the suite.
    size_t indice = static_cast<size_t>((estilo & 0x300) >> 8);
    e.porDefecto = indice < e.botones.size() ? e.botones[indice] : e.botones.front();
    return e;
}

QString TextoBoton(int respuesta) {
    switch (respuesta) {
    case mb::OK: return QStringLiteral("Aceptar");
    case mb::Cancel: return QStringLiteral("Cancelar");
    case mb::Abort: return QStringLiteral("Anular");
    case mb::Retry: return QStringLiteral("Reintentar");
    case mb::Ignore: return QStringLiteral("Omitir");
    case mb::Yes: return QStringLiteral("Sí");
    case mb::No: return QStringLiteral("No");
    }
    return {};
}

QString FiltroQt(const QString& filtroSuite) {
    const QStringList partes = filtroSuite.split(QLatin1Char('|'));
    QStringList filtros;
    for (qsizetype i = 0; i < partes.size(); i += 2) {
        QString desc = partes[i].trimmed();
        QString patrones = UnirPatrones(i + 1 < partes.size() ? partes[i + 1] : QString());
        if (desc.isEmpty() && patrones == QLatin1String("*") && i + 1 >= partes.size()) continue;
        filtros << (desc.isEmpty() ? patrones : desc + QStringLiteral(" (") + patrones + QLatin1Char(')'));
    }
    return filtros.join(QStringLiteral(";;"));
}

void PrepararCaja(QMessageBox& caja, const QString& texto, int estilo, const QString& titulo) {
    const EstiloCaja e = DescribirEstilo(estilo);
    caja.setTextFormat(Qt::PlainText);  // operator texts are never markup
    QString t = texto;  // the suite's CR LF line breaks
    // CR LF pairs are replaced first, so each pair becomes a single line break rather than two.
    caja.setText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    caja.setWindowTitle(titulo.isEmpty() ? TituloPrograma() : titulo);
    caja.setIcon(IconoQt(e.icono));
    // Each button gets its Spanish text from TextoBoton.
    for (int r : e.botones) caja.addButton(BotonEstandar(r))->setText(TextoBoton(r));
    caja.setDefaultButton(BotonEstandar(e.porDefecto));
    caja.setEscapeButton(caja.button(BotonEstandar(e.escape)));
    // Kept so that RespuestaCaja can return the escape answer when it finds no known clicked
    // button.
    caja.setProperty(kEscape, e.escape);
}

int RespuestaCaja(const QMessageBox& caja) {
    // Falls back to the stored escape answer when nothing was clicked or the clicked button maps
    // to no answer code.
    if (QAbstractButton* b = caja.clickedButton()) {
        int r = RespuestaDeEstandar(caja.standardButton(b));
        if (r) return r;
    }
    return caja.property(kEscape).toInt();
}

int OperadorQt::MsgBox(const QString& texto, int estilo, const QString& titulo) {
    QMessageBox caja(QApplication::activeWindow());
    PrepararCaja(caja, texto, estilo, titulo);
    caja.exec();
    return RespuestaCaja(caja);
}

QString OperadorQt::InputBox(const QString& texto, const QString& titulo, const QString& porDefecto) {
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setWindowTitle(titulo.isEmpty() ? TituloPrograma() : titulo);
    dlg.setLabelText(texto);
    dlg.setTextValue(porDefecto);
    dlg.setOkButtonText(TextoBoton(mb::OK));
    dlg.setCancelButtonText(TextoBoton(mb::Cancel));
    // A cancel and an accepted empty text both return an empty string.
    return dlg.exec() == QDialog::Accepted ? dlg.textValue() : QString();
}

QString CarpetaDocumentos() {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Uses the home folder when no documents folder is reported or it is not a directory.
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

void PrepararDialogoArchivo(QFileDialog& dlg, const OpcionesArchivo& o) {
    // Qt's own dialog everywhere, so it speaks Spanish whatever the desktop.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setWindowTitle(o.titulo.isEmpty() ? TituloPrograma() : o.titulo);
    dlg.setNameFilter(FiltroQt(o.filtro));
    dlg.setAcceptMode(o.guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(o.guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Nombre:"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dlg.setLabelText(QFileDialog::Accept, o.guardar ? QStringLiteral("&Guardar") : QStringLiteral("&Abrir"));
    dlg.setLabelText(QFileDialog::Reject, TextoBoton(mb::Cancel));
    // A name typed without extension gets the one the filter asks for.
    static const QRegularExpression extension(QStringLiteral("^\\*\\.(\\w+)$"));
    // Only the first pattern of the first pair is examined. "Texto|*.TXT;*.csv" gives the suffix
    // "txt", while "*.*" does not match the expression and sets none.
    const QStringList patrones = o.filtro.section(QLatin1Char('|'), 1, 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (o.guardar && !patrones.isEmpty())
        if (const QRegularExpressionMatch m = extension.match(patrones.first().trimmed()); m.hasMatch())
            dlg.setDefaultSuffix(m.captured(1).toLower());
    const QString carpeta = o.carpeta.isEmpty() ? CarpetaDocumentos() : o.carpeta;
    dlg.setDirectory(carpeta);
    // A relative initial name is joined to the initial folder.
    if (!o.archivo.isEmpty()) dlg.selectFile(QFileInfo(o.archivo).isAbsolute() ? o.archivo : carpeta + QLatin1Char('/') + o.archivo);
}

namespace {

// Asks in Spanish before a save replaces a file.
class DialogoArchivoQt : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override {
        const QStringList elegidos = selectedFiles();
        // Asks only for a single existing file. The box's default and escape answer is No, so any
        // answer but Yes keeps the dialog open.
        if (acceptMode() == AcceptSave && elegidos.size() == 1 && QFileInfo(elegidos.first()).isFile()) {
            QMessageBox caja(this);
            PrepararCaja(caja, QFileInfo(elegidos.first()).fileName() + QStringLiteral(" ya existe.\r\n¿Desea reemplazarlo?"),
                         mb::YesNo + mb::Exclamation + mb::DefaultButton2, windowTitle());
            caja.exec();
            if (RespuestaCaja(caja) != mb::Yes) return;
        }
        QFileDialog::accept();
    }
};

}  // namespace

QString OperadorQt::DialogoArchivo(const OpcionesArchivo& o) {
    InstalarTraduccionQt();  // Qt's own texts of the dialog, in Spanish
    DialogoArchivoQt dlg(QApplication::activeWindow());
    PrepararDialogoArchivo(dlg, o);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);  // asked in Spanish by accept()
    // An empty string means the dialog was cancelled or returned no file.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

void OperadorQt::MostrarModal(QWidget& ventana) {
    QPointer<QWidget> w(&ventana);
    // Modality is set only while the window is hidden; a window that is already visible keeps the
    // modality it has.
    if (!ventana.isVisible()) ventana.setWindowModality(Qt::ApplicationModal);
    // A modal window without owner stands over the window that was active:
    // a window manager that sees no such tie (matchbox) gives the keyboard
    // back to it while a message box over it asks for the keyboard, and the
    // two trade it for ever.
    QWidget* activa = QApplication::activeWindow();
    if (!ventana.parentWidget() && activa && activa != &ventana) {
        // winId() makes the native window exist, so windowHandle() is available for
        // setTransientParent.
        ventana.winId();
        ventana.windowHandle()->setTransientParent(activa->windowHandle());
    }
    ventana.show();
    // QPointer turns null if the window was destroyed during show(), so no loop is started for a
    // window that is already gone.
    if (!w || !w->isVisible()) return;  // it closed itself while showing
    QEventLoop loop;
    FinAlOcultar fin(loop);
    w->installEventFilter(&fin);
    // Destroying the window also ends the loop, through its destroyed signal.
    QObject::connect(w.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    // The filter is removed only if the window still exists, since fin lives on this stack frame.
    if (w) w->removeEventFilter(&fin);
}

void OperadorQt::DoEvents() { QCoreApplication::processEvents(); }

bool OperadorQt::AbrirDocumento(const QUrl& direccion) { return QDesktopServices::openUrl(direccion); }

}  // namespace vq
