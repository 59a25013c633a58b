#pragma once
// The splash and progress window: a small window with a caption, a message,
// a detail and a footer. It only shows texts, never asks and never runs the
// event loop (it repaints at once), so it cannot re-enter the caller. It is
// never above other windows: while a dialog, a message box or a modal window
// is shown it is hidden. With no QApplication (headless code) it keeps the
// texts and shows nothing. Used through one shared instance: Avance().
#include <QPointer>
#include <QWidget>
#include <QString>

class QLabel;
class QWidget;

namespace vq {

class ClsAvance {
public:
    ClsAvance() = default;
    ~ClsAvance();
    ClsAvance(const ClsAvance&) = delete;
    ClsAvance& operator=(const ClsAvance&) = delete;

    // Opens the window with this caption; returns its handle (callers pass
    // it back to Mostrar, where any value means this one window).
    long Iniciar(const QString& titulo);
    void Mostrar(long manejador, const QString& mensaje, const QString& detalle, const QString& pie);
    void Mostrar(const QString& mensaje, const QString& detalle, const QString& pie);
    void Cerrar();
    // Lets the window system map and paint the window while the caller
    // works without returning to the event loop (a long step of the
    // start-up): only its own events run, keys and clicks wait in the queue,
    // so nothing else can be acted on meanwhile.
    void DejarPintar();

    bool Abierta() const { return abierta_; }
    const QString& Titulo() const { return titulo_; }
    const QString& Mensaje() const { return mensaje_; }
    const QString& Detalle() const { return detalle_; }
    const QString& Pie() const { return pie_; }
    // The window (null without a QApplication or before the first Iniciar).
    QWidget* Ventana() const { return ventana_; }

private:
    class Cortesia;
    void Crear();
    void Pintar();
    bool Tapada() const;  // a window asking the operator something is shown

    bool abierta_ = false;
    QString titulo_, mensaje_, detalle_, pie_;
    QPointer<QWidget> ventana_;
    QLabel* etiquetas_[4] = {};
};

ClsAvance& Avance();

}  // namespace vq
