#pragma once
// The operator-interface port on Qt: real message boxes, input boxes, file
// dialogs and modal windows. The style mapping is a plain function so it can
// be checked without showing a box.
#include "platform/ui/Operador.h"

#include <vector>

class QFileDialog;
class QMessageBox;

namespace vq {

enum class IconoCaja { Ninguno, Critico, Pregunta, Exclamacion, Informacion };

// What a VB message-box style asks for.
struct EstiloCaja {
    std::vector<int> botones;  // answer codes (mb::OK ... mb::No), in the suite's left-to-right order
    IconoCaja icono = IconoCaja::Ninguno;
    int porDefecto = mb::OK;   // answer code of the default button
    int escape = mb::OK;       // answer given by Esc or by closing the box
};

EstiloCaja DescribirEstilo(int estilo);
// Spanish caption of the button that gives this answer ("Aceptar", "Sí", ...).
QString TextoBoton(int respuesta);
// "Desc|*.ext;*.x|Otra|*.y" to Qt's "Desc (*.ext *.x);;Otra (*.y)". Each
// pattern also gets its lower- and upper-case forms, since the suite's files
// are matched without regard to case.
QString FiltroQt(const QString& filtroSuite);
// Fills a box (text, title, buttons, icon, default and escape buttons) without
// showing it. An empty title gives the program's title.
void PrepararCaja(QMessageBox& caja, const QString& texto, int estilo, const QString& titulo);
// The answer code of the button the operator pressed in a box set up by
// PrepararCaja.
int RespuestaCaja(const QMessageBox& caja);

// The user's documents folder; the home folder when there is none.
QString CarpetaDocumentos();
// Sets up a file dialog without showing it: Spanish texts, the filter, and
// the starting folder (the documents folder unless the caller names one).
void PrepararDialogoArchivo(QFileDialog& dlg, const OpcionesArchivo& opciones);

class OperadorQt : public Operador {
public:
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override;
    QString InputBox(const QString& texto, const QString& titulo, const QString& porDefecto) override;
    QString DialogoArchivo(const OpcionesArchivo& opciones) override;
    void MostrarModal(QWidget& ventana) override;
    void DoEvents() override;
    bool AbrirDocumento(const QUrl& direccion) override;
};

}  // namespace vq
