#pragma once
// The scripted operator for tests: answers every prompt from a queue of
// expected prompts and records each prompt it is shown. A prompt the script
// does not expect (queue empty, or the next answer is for another kind of
// prompt, or its text differs from the one expected) calls the failure hook
// and gets a safe answer. On QtCore only, so the core's test programs link no
// screen: a modal window is shown by the part the window tests install
// (VentanasGuionadas.h); without it, a window is a failure.
#include "platform/ui/Operador.h"

#include <deque>
#include <functional>
#include <vector>

namespace vq {

enum class TipoAviso { MsgBox, InputBox, DialogoArchivo, Modal };

// One prompt as shown: its kind, text (the window title for modal windows),
// style (message boxes) and title; for modal windows the window's class name.
struct Aviso {
    TipoAviso tipo = TipoAviso::MsgBox;
    QString texto;
    int estilo = 0;
    QString titulo;
    QString porDefecto;       // input boxes
    OpcionesArchivo archivo;  // file dialogs
    QString clase;            // modal windows
};

QString NombreTipo(TipoAviso tipo);
// The class name of a window (VentanasGuionadas.cpp, with the widgets).
QString NombreClase(const QWidget& ventana);

class OperadorGuionado : public Operador {
public:
    using Manejador = std::function<void(QWidget&)>;
    using Fallo = std::function<void(const QString& mensaje)>;

    OperadorGuionado();

    // Queue the next expected prompt. An expected text, when given, must match
    // the prompt's text exactly.
    OperadorGuionado& ResponderMsgBox(int respuesta, const QString& textoEsperado = {});
    OperadorGuionado& ResponderInputBox(const QString& texto, const QString& textoEsperado = {});
    OperadorGuionado& ResponderArchivo(const QString& ruta);  // "" answers as a cancel
    // The handler drives the shown window (sets its boxes, clicks its
    // buttons) and returns; the window is hidden afterwards if still shown.
    OperadorGuionado& ManejarModal(Manejador manejador);
    // The same for a window of class W; another class is a failure.
    template <class W, class F>
    OperadorGuionado& ManejarModalDe(F manejador) {
        return ManejarModal([this, manejador](QWidget& w) {
            if (auto* v = dynamic_cast<W*>(&w)) manejador(*v);
            else Fallar(QStringLiteral("ventana modal inesperada: ") + NombreClase(w));
        });
    }

    // Replaces the failure hook (default: throw std::logic_error).
    void FijarFallo(Fallo fallo) { fallo_ = std::move(fallo); }

    const std::vector<Aviso>& Avisos() const { return avisos_; }
    const Aviso& Ultimo() const { return avisos_.back(); }
    size_t Pendientes() const { return cola_.size(); }
    // The kinds of the answers still queued, for a failure message.
    QString DescribirPendientes() const;
    int LlamadasDoEvents() const { return doEvents_; }
    // The addresses given to the desktop to open, in order; none is opened.
    const std::vector<QUrl>& Documentos() const { return documentos_; }

    int MsgBox(const QString& texto, int estilo = mb::OKOnly, const QString& titulo = {}) override;
    QString InputBox(const QString& texto, const QString& titulo = {}, const QString& porDefecto = {}) override;
    QString DialogoArchivo(const OpcionesArchivo& opciones) override;
    void MostrarModal(QWidget& ventana) override;
    void DoEvents() override { ++doEvents_; }
    bool AbrirDocumento(const QUrl& direccion) override {
        documentos_.push_back(direccion);
        return true;
    }

    // The answer given to an unexpected message box: the one that does least
    // (Cancel, No, Abort or OK, by the box's buttons).
    static int RespuestaSegura(int estilo);

    // How a modal window is shown: given by the widgets' part (none in a
    // program without a screen). It records the prompt and takes its handler
    // with TomarModal.
    using MostrarVentana = void (*)(OperadorGuionado& guion, QWidget& ventana);
    static void FijarVentanas(MostrarVentana mostrar) { ventanas_ = mostrar; }
    // Records the window's prompt and takes the handler queued for it; false
    // (after the failure hook) when the script did not expect it.
    bool TomarModal(const Aviso& aviso, Manejador& manejador);

private:
    struct Respuesta {
        TipoAviso tipo;
        int codigo = 0;
        QString texto;
        QString esperado;
        Manejador manejador;
    };
    // Takes the queued answer for this prompt; false (after the failure hook)
    // when the script did not expect it.
    bool Tomar(const Aviso& aviso, Respuesta& r);
    void Fallar(const QString& mensaje);

    std::deque<Respuesta> cola_;
    std::vector<Aviso> avisos_;
    Fallo fallo_;
    int doEvents_ = 0;
    std::vector<QUrl> documentos_;
    static inline MostrarVentana ventanas_ = nullptr;
};

}  // namespace vq
