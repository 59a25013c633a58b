#pragma once
// Machine facts and program start on Linux. Used through one shared
// instance: Sistema().
#include <QString>
#include <QStringList>

class QWidget;

namespace vq {

class ClsSistema {
public:
    // The host name.
    QString NombreMaquina() const;
    // The signed-in Linux user's name (the suite's "Windows user").
    QString UsuarioWindows() const;
    // The system's temporary folder ($TMPDIR, else /tmp): where the error log
    // goes when $TEMP is not set.
    QString CarpetaSistema() const;
    // Brings the window within the screen's free area: shrinks it when it is
    // larger and moves it back when it lies partly off the screen. Defined
    // with the suite's windows (vq_suite), the rest links no widget.
    void AjustarVentana(QWidget& ventana) const;
    // Starts a command line and returns at once (no shell; the line is split
    // with Windows quoting rules). A web address or a document that is not a
    // program is opened by the operator port (the desktop's default
    // application). The window handle, the operation and the style (1 normal,
    // 6 minimised) have no meaning here. False when nothing could be started.
    bool EjecutarLinea(long ventana, const QString& operacion, const QString& linea, const QString& parametros,
                       const QString& carpeta, int estilo) const;
    // The platform's program start (the suite's Shell): starts the command
    // line detached and returns its process id; error 53 ("No se encontró el
    // archivo") when it cannot be started.
    qint64 IniciarProceso(const QString& linea, int estilo = 1) const;
};

ClsSistema& Sistema();

// Splits a command line the way Windows programs read theirs: blanks
// separate arguments, double quotes group (a doubled quote inside quotes is a
// literal one), 2n backslashes before a quote give n backslashes, 2n+1 give n
// and a literal quote, other backslashes are kept. The first argument (the
// program) ends at the first blank outside quotes and keeps its backslashes.
QStringList DividirLineaComandos(const QString& linea);

}  // namespace vq
