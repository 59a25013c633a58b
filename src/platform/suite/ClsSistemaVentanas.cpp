// ClsSistema's one member that works on a window: it lives with the suite's
// windows, so the rest of the class links no widget.
#include "platform/suite/ClsSistema.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace vq {

void ClsSistema::AjustarVentana(QWidget& ventana) const {
    QScreen* pantalla = ventana.screen();
    if (!pantalla) return;
    const QRect libre = pantalla->availableGeometry();
    QRect r = ventana.frameGeometry();
    const QSize marco = r.size() - ventana.size();
    if (r.width() > libre.width() || r.height() > libre.height()) {
        ventana.resize(std::min(r.width(), libre.width()) - marco.width(),
                       std::min(r.height(), libre.height()) - marco.height());
        r = ventana.frameGeometry();
    }
    QPoint p = r.topLeft();
    p.setX(std::clamp(p.x(), libre.left(), std::max(libre.left(), libre.right() - r.width() + 1)));
    p.setY(std::clamp(p.y(), libre.top(), std::max(libre.top(), libre.bottom() - r.height() + 1)));
    if (p != r.topLeft()) ventana.move(p);
}

}  // namespace vq
