#pragma once
// Colours as the suite writes them: a Long &HBBGGRR (red in the low byte).
// Values with the high bit set (&H800000nn) name a system colour; here each
// has a fixed value, so windows look the same on every desktop.
#include <QColor>
#include <cstdint>

namespace vq {

constexpr long vbBlack = 0x000000, vbRed = 0x0000FF, vbGreen = 0x00FF00, vbYellow = 0x00FFFF,
               vbBlue = 0xFF0000, vbMagenta = 0xFF00FF, vbCyan = 0xFFFF00, vbWhite = 0xFFFFFF;

constexpr long vbScrollBars = 0x80000000L, vbDesktop = 0x80000001L, vbActiveTitleBar = 0x80000002L,
               vbInactiveTitleBar = 0x80000003L, vbMenuBar = 0x80000004L, vbWindowBackground = 0x80000005L,
               vbWindowFrame = 0x80000006L, vbMenuText = 0x80000007L, vbWindowText = 0x80000008L,
               vbTitleBarText = 0x80000009L, vbActiveBorder = 0x8000000AL, vbInactiveBorder = 0x8000000BL,
               vbApplicationWorkspace = 0x8000000CL, vbHighlight = 0x8000000DL, vbHighlightText = 0x8000000EL,
               vbButtonFace = 0x8000000FL, vbButtonShadow = 0x80000010L, vbGrayText = 0x80000011L,
               vbButtonText = 0x80000012L, vbInactiveCaptionText = 0x80000013L, vb3DHighlight = 0x80000014L,
               vb3DDKShadow = 0x80000015L, vb3DLight = 0x80000016L, vbInfoText = 0x80000017L,
               vbInfoBackground = 0x80000018L;

// The suite's RGB(): red, green and blue (0..255) as &HBBGGRR.
constexpr long RGB(int rojo, int verde, int azul) {
    return (rojo & 0xFF) | ((verde & 0xFF) << 8) | (static_cast<long>(azul & 0xFF) << 16);
}

// True for a system-colour value. Also accepts the value read back as a
// negative 32-bit number.
bool EsColorSistema(long color);
// The &HBBGGRR value a colour stands for: system colours resolved to their
// fixed values; others as given (masked to 24 bits).
long ColorEfectivo(long color);
QColor ColorQt(long color);
// &HBBGGRR of a Qt colour (alpha dropped).
long ColorVB(const QColor& color);

}  // namespace vq
