#pragma once
// The main window's command bar: one button per command key ("NUEVO",
// "BORRAR", "CANCELAR", "GRABAR", "CONSULTAR", "REPORTE", "CERRAR"), each
// raising Click with its key, and eight button states switched by the window
// (EstadoBoton1 ... EstadoBoton8; state 5 has no button). Shortcut keys of
// the window reach it through ProcesarTecla.
#include <QString>
#include <QToolBar>
#include <array>
#include <functional>

class QAction;

namespace vq {

class Brimlet : public QToolBar {
    Q_OBJECT
    // The suite's bar style (0 normal, 1 flat); kept for the form set-up, the
    // Qt tool bar looks the same either way.
    Q_PROPERTY(int StyleBar MEMBER StyleBar)
public:
    explicit Brimlet(QWidget* parent = nullptr);

    std::function<void(const QString& clave)> Click;

    // States 1 to 8: an enabled button raises its key.
    bool EstadoBoton(int n) const;
    void SetEstadoBoton(int n, bool habilitado);
    bool EstadoBoton1() const { return EstadoBoton(1); }
    bool EstadoBoton2() const { return EstadoBoton(2); }
    bool EstadoBoton3() const { return EstadoBoton(3); }
    bool EstadoBoton4() const { return EstadoBoton(4); }
    bool EstadoBoton5() const { return EstadoBoton(5); }
    bool EstadoBoton6() const { return EstadoBoton(6); }
    bool EstadoBoton7() const { return EstadoBoton(7); }
    bool EstadoBoton8() const { return EstadoBoton(8); }
    void SetEstadoBoton1(bool v) { SetEstadoBoton(1, v); }
    void SetEstadoBoton2(bool v) { SetEstadoBoton(2, v); }
    void SetEstadoBoton3(bool v) { SetEstadoBoton(3, v); }
    void SetEstadoBoton4(bool v) { SetEstadoBoton(4, v); }
    void SetEstadoBoton5(bool v) { SetEstadoBoton(5, v); }
    void SetEstadoBoton6(bool v) { SetEstadoBoton(6, v); }
    void SetEstadoBoton7(bool v) { SetEstadoBoton(7, v); }
    void SetEstadoBoton8(bool v) { SetEstadoBoton(8, v); }

    // The key of the command a state's button raises ("" for state 5).
    static QString ClaveBoton(int n);
    // A shortcut key (F3 NUEVO, F6 BORRAR, F8 CANCELAR, F5 GRABAR, F4
    // CONSULTAR, F7 REPORTE, F10 CERRAR) presses its button when enabled;
    // the key code then becomes 0.
    void ProcesarTecla(int& KeyCode);
    // Presses the button of a key, as the operator does (nothing when disabled).
    void Pulsar(const QString& clave);
    QAction* Boton(const QString& clave) const;

    int StyleBar = 0;

private:
    std::array<bool, 8> estados_{true, true, true, true, true, true, true, true};
    std::array<QAction*, 8> botones_{};
};

}  // namespace vq
