#include "platform/ui/Colores.h"

#include <iterator>

namespace vq {

namespace {

// Fixed values of the system colours, in index order (the classic light
// Windows scheme).
constexpr long kSistema[] = {
    RGB(200, 200, 200),  // scroll bars
    RGB(0, 0, 0),        // desktop
    RGB(153, 180, 209),  // active title bar
    RGB(191, 205, 219),  // inactive title bar
    RGB(240, 240, 240),  // menu bar
    RGB(255, 255, 255),  // window background
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // title bar text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(51, 153, 255),   // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(67, 78, 84),     // inactive caption text
    RGB(255, 255, 255),  // 3D highlight
    RGB(105, 105, 105),  // 3D dark shadow
    RGB(227, 227, 227),  // 3D light
    RGB(0, 0, 0),        // tooltip text
    RGB(255, 255, 225),  // tooltip background
};

}  // namespace

bool EsColorSistema(long color) { return (static_cast<uint32_t>(color) & 0xFF000000u) == 0x80000000u; }

long ColorEfectivo(long color) {
    if (EsColorSistema(color)) {
        uint32_t indice = static_cast<uint32_t>(color) & 0xFFu;
        return indice < std::size(kSistema) ? kSistema[indice] : vbBlack;
    }
    return color & 0xFFFFFF;
}

QColor ColorQt(long color) {
    long c = ColorEfectivo(color);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

long ColorVB(const QColor& color) {
    QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace vq
