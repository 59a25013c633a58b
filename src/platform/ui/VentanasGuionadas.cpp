#include "platform/ui/VentanasGuionadas.h"

#include "platform/ui/OperadorGuionado.h"

#include <QWidget>

namespace vq {

QString NombreClase(const QWidget& ventana) { return QString::fromLatin1(ventana.metaObject()->className()); }

namespace {

void MostrarGuionada(OperadorGuionado& guion, QWidget& ventana) {
    Aviso a{TipoAviso::Modal, ventana.windowTitle(), 0, ventana.windowTitle(), {}, {}, NombreClase(ventana)};
    OperadorGuionado::Manejador manejador;
    if (!guion.TomarModal(a, manejador)) return;
    // Modal as the real display shows it: other windows see a modal window up.
    if (!ventana.isVisible()) ventana.setWindowModality(Qt::ApplicationModal);
    ventana.show();
    if (manejador) manejador(ventana);
    // The real display returns only once the window is hidden.
    ventana.hide();
}

}  // namespace

void InstalarVentanasGuionadas() { OperadorGuionado::FijarVentanas(&MostrarGuionada); }

}  // namespace vq
