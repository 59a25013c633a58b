// Key codes, colours and twips as the windows' handlers see them.
#include "platform/ui/Colores.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace vq;

TEST(Teclas, QtKeysGiveTheSuiteCodes) {
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        int vb;
    } casos[] = {
        {Qt::Key_Return, Qt::NoModifier, vbKeyReturn},   {Qt::Key_Enter, Qt::KeypadModifier, vbKeyReturn},
        {Qt::Key_Escape, Qt::NoModifier, vbKeyEscape},   {Qt::Key_F1, Qt::NoModifier, vbKeyF1},
        {Qt::Key_F12, Qt::NoModifier, vbKeyF12},         {Qt::Key_Left, Qt::NoModifier, vbKeyLeft},
        {Qt::Key_Up, Qt::NoModifier, vbKeyUp},           {Qt::Key_Right, Qt::NoModifier, vbKeyRight},
        {Qt::Key_Down, Qt::NoModifier, vbKeyDown},       {Qt::Key_Delete, Qt::NoModifier, vbKeyDelete},
        {Qt::Key_PageUp, Qt::NoModifier, vbKeyPageUp},   {Qt::Key_PageDown, Qt::NoModifier, vbKeyPageDown},
        {Qt::Key_Home, Qt::NoModifier, vbKeyHome},       {Qt::Key_End, Qt::NoModifier, vbKeyEnd},
        {Qt::Key_Tab, Qt::NoModifier, vbKeyTab},         {Qt::Key_Backtab, Qt::ShiftModifier, vbKeyTab},
        {Qt::Key_Backspace, Qt::NoModifier, vbKeyBack},  {Qt::Key_A, Qt::NoModifier, vbKeyA},
        {Qt::Key_Z, Qt::ShiftModifier, vbKeyZ},          {Qt::Key_0, Qt::NoModifier, vbKey0},
        {Qt::Key_7, Qt::NoModifier, vbKey7},             {Qt::Key_7, Qt::KeypadModifier, vbKeyNumpad0 + 7},
        {Qt::Key_Period, Qt::KeypadModifier, vbKeyDecimal}, {Qt::Key_Period, Qt::NoModifier, vbKeyPeriod},
        {Qt::Key_Minus, Qt::KeypadModifier, vbKeySubtract}, {Qt::Key_Insert, Qt::NoModifier, vbKeyInsert},
        {Qt::Key_Ntilde, Qt::NoModifier, 0},             {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    for (const auto& c : casos) {
        // The event carries no text, so CodigoTecla has to pick its code from the Qt key and the
        // modifiers alone. The keypad modifier is what separates numpad 7 and the keypad period
        // from their main-keyboard twins.
        QKeyEvent ev(QEvent::KeyPress, c.qt, c.mods);
        // On failure the Qt key is printed in hex, because the suite code alone would not say
        // which row failed.
        EXPECT_EQ(CodigoTecla(ev), c.vb) << std::hex << c.qt;
    }
}

TEST(Teclas, ShiftArgumentAddsTheMasks) {
    EXPECT_EQ(EstadoMayusculas(Qt::NoModifier), 0);
    EXPECT_EQ(EstadoMayusculas(Qt::ShiftModifier), vbShiftMask);
    EXPECT_EQ(EstadoMayusculas(Qt::ControlModifier | Qt::AltModifier), vbCtrlMask + vbAltMask);
    // The keypad modifier adds nothing to the mask, so Shift plus Control plus Keypad is expected
    // to give exactly 3.
    EXPECT_EQ(EstadoMayusculas(Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier), 3);
}

// CodigoCaracter reads the event's text rather than its key. A character with no Windows-1252
// byte, such as the Chinese one, becomes '?', and the euro sign becomes byte 0x80. When the text
// is empty, Ctrl+C still yields 3, while F2 yields 0.
TEST(Teclas, KeyPressCodeIsTheWindows1252Character) {
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        const char* texto;
        int codigo;
    } casos[] = {
        {Qt::Key_A, Qt::NoModifier, "a", 97},         {Qt::Key_A, Qt::ShiftModifier, "A", 65},
        {Qt::Key_Ntilde, Qt::NoModifier, "ñ", 0xF1},  {Qt::Key_E, Qt::AltModifier, "€", 0x80},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},   {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27}, {Qt::Key_Backspace, Qt::NoModifier, "\b", 8},
        {Qt::Key_C, Qt::ControlModifier, "", 3},      {Qt::Key_F2, Qt::NoModifier, "", 0},
        {Qt::Key_unknown, Qt::NoModifier, "中", '?'}, {Qt::Key_Comma, Qt::KeypadModifier, ",", ','},
    };
    for (const auto& c : casos) {
        // The text goes in as UTF-8 and becomes a QString, so multibyte characters like ñ reach
        // the handler as single characters.
        QKeyEvent ev(QEvent::KeyPress, c.qt, c.mods, QString::fromUtf8(c.texto));
        EXPECT_EQ(CodigoCaracter(ev), c.codigo) << c.texto;
    }
}

// Each code makes a round trip through TeclaQt and back through CodigoTecla. Numpad digits come
// back as plain digit keys, and code 999 has no key.
TEST(Teclas, SuiteCodesMapBackToQtKeys) {
    for (int codigo : {vbKeyReturn, vbKeyEscape, vbKeyF1, vbKeyF12, vbKeyLeft, vbKeyDown, vbKeyDelete, vbKeyPageUp,
                       vbKeyHome, vbKeyEnd, vbKeyTab, vbKeyBack, vbKeyA, vbKeyZ, vbKey0, vbKey9, vbKeyDecimal}) {
        Qt::Key k = TeclaQt(codigo);
        ASSERT_NE(k, Qt::Key_unknown) << codigo;
        // vbKeyDecimal can only be recovered with the keypad modifier, since the same Qt key
        // without it yields vbKeyPeriod.
        Qt::KeyboardModifiers mods = codigo == vbKeyDecimal ? Qt::KeypadModifier : Qt::NoModifier;
        EXPECT_EQ(CodigoTecla(k, mods), codigo);
    }
    EXPECT_EQ(TeclaQt(vbKeyNumpad0 + 3), Qt::Key_3);
    EXPECT_EQ(TeclaQt(999), Qt::Key_unknown);
}

// Colour longs are laid out BGR with red in the low byte. For example, 0x54FF gives red 0xFF=255,
// green 0x54=84 and blue 0. Every case is checked both ways.
TEST(Colores, BgrValuesBecomeQtColoursAndBack) {
    const struct {
        long vb;
        int r, g, b;
    } casos[] = {
        {vbBlack, 0, 0, 0},       {vbWhite, 255, 255, 255}, {vbRed, 255, 0, 0},        {vbGreen, 0, 255, 0},
        {vbBlue, 0, 0, 255},      {vbYellow, 255, 255, 0},  {vbCyan, 0, 255, 255},     {vbMagenta, 255, 0, 255},
        {0xE0E0E0, 224, 224, 224}, {0x54FF, 255, 84, 0},    {RGB(1, 2, 3), 1, 2, 3},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(ColorQt(c.vb), QColor(c.r, c.g, c.b)) << std::hex << c.vb;
        EXPECT_EQ(ColorVB(QColor(c.r, c.g, c.b)), c.vb) << std::hex << c.vb;
    }
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
}

// System colours carry the high bit and resolve to fixed RGB values, not to the live desktop
// theme.
TEST(Colores, SystemColoursHaveFixedValues) {
    EXPECT_TRUE(EsColorSistema(vbButtonFace));
    EXPECT_FALSE(EsColorSistema(vbWhite));
    EXPECT_EQ(ColorQt(vbButtonFace), QColor(240, 240, 240));
    EXPECT_EQ(ColorEfectivo(vbWindowBackground), vbWhite);
    EXPECT_EQ(ColorEfectivo(vbWindowText), vbBlack);
    // The same value read back as a negative 32-bit Long.
    EXPECT_EQ(ColorEfectivo(static_cast<int32_t>(0x8000000F)), ColorEfectivo(vbButtonFace));
    EXPECT_EQ(ColorEfectivo(0x800000FFL), vbBlack);  // unknown index
}

// Conversions follow the reported horizontal DPI at 1440 twips per inch. The listed pixel counts
// must survive a round trip with no rounding drift on either axis.
TEST(Twips, ConvertAtTheScreenResolution) {
    const double dpi = PuntosPorPulgadaX();
    EXPECT_GT(dpi, 0);
    EXPECT_EQ(TwipsAPixelesX(kTwipsPorPulgada), static_cast<int>(std::lround(dpi)));
    EXPECT_NEAR(TwipsPorPixelX() * dpi, 1440.0, 1e-9);
    for (int px : {0, 1, 17, 640}) {
        EXPECT_EQ(TwipsAPixelesX(PixelesATwipsX(px)), px);
        EXPECT_EQ(TwipsAPixelesY(PixelesATwipsY(px)), px);
    }
}
