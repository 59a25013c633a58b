#pragma once
// The operator-interface port: every message box, input box, file dialog,
// modal window display, message-loop yield and program end goes through here.
// The program installs the Qt implementation (OperadorQt); tests install the
// scripted one (OperadorGuionado), which answers from a queue and records
// every prompt. This interface needs QtCore only (library vq_operador), so
// the headless layers reach the operator without linking a widget.
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QWidget;

namespace vq {

// Message-box styles and answers, with the suite's VB codes.
namespace mb {
constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
constexpr int DefaultButton1 = 0, DefaultButton2 = 256, DefaultButton3 = 512;
constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
}  // namespace mb

struct OpcionesArchivo {
    QString titulo;
    QString filtro;        // suite form: "Descripcion|*.ext|Otra|*.x"
    QString carpeta;       // initial folder
    QString archivo;       // initial file name
    bool guardar = false;  // save dialog instead of open
};

class Operador {
public:
    virtual ~Operador() = default;
    // Returns the answer code (mb::OK ... mb::No). An empty title shows the
    // program's title.
    virtual int MsgBox(const QString& texto, int estilo = mb::OKOnly, const QString& titulo = {}) = 0;
    // The typed text; "" when the operator cancels.
    virtual QString InputBox(const QString& texto, const QString& titulo = {}, const QString& porDefecto = {}) = 0;
    // The chosen file's full path; "" when cancelled.
    virtual QString DialogoArchivo(const OpcionesArchivo& opciones) = 0;
    // Shows the window modally and returns once it is hidden or closed.
    virtual void MostrarModal(QWidget& ventana) = 0;
    // Lets queued window messages run.
    virtual void DoEvents() = 0;
    // Opens a web address or a document with the desktop's default program;
    // false when nothing opened it. A port without a desktop opens nothing.
    virtual bool AbrirDocumento(const QUrl& /*direccion*/) { return false; }
};

// A box a port holds back, thrown from its MsgBox, for whoever installed
// that port to show later (nothing is shown while a write transaction holds
// the database's lock). A handler that logs its question's answer attaches
// the writing of that line, so the line is written where and as the handler
// writes it once the box is answered.
struct AvisoDiferido {
    QString texto;
    int estilo = mb::OKOnly;
    QString titulo;
    std::function<void(int respuesta)> alResponder;
};

// The port in force: the one main() installed, or a test's.
Operador& UI();
// Installs a port and returns the one it replaces (tests restore it).
std::unique_ptr<Operador> InstalarOperador(std::unique_ptr<Operador> nuevo);

// The program's title (VB's App.Title): shown on boxes given no title.
const QString& TituloPrograma();
void FijarTituloPrograma(const QString& titulo);

// Ends the program: throws FinPrograma, which main() catches.
[[noreturn]] void TerminarPrograma(int codigo = 0);

}  // namespace vq
