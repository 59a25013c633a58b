#pragma once
// The suite's key codes (VB's vbKey... values): plain numbers the headless
// editors' rules test for, on QtCore only (vq_operador). The conversion from
// Qt's key events is in Teclas.h, with the widgets.

namespace vq {

constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13, vbKeyShift = 16,
              vbKeyControl = 17, vbKeyMenu = 18, vbKeyPause = 19, vbKeyCapital = 20, vbKeyEscape = 27,
              vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
              vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyPrint = 42,
              vbKeyInsert = 45, vbKeyDelete = 46, vbKeyHelp = 47;
constexpr int vbKey0 = 48, vbKey1 = 49, vbKey2 = 50, vbKey3 = 51, vbKey4 = 52, vbKey5 = 53, vbKey6 = 54,
              vbKey7 = 55, vbKey8 = 56, vbKey9 = 57;
constexpr int vbKeyA = 65, vbKeyB = 66, vbKeyC = 67, vbKeyD = 68, vbKeyE = 69, vbKeyF = 70, vbKeyG = 71,
              vbKeyH = 72, vbKeyI = 73, vbKeyJ = 74, vbKeyK = 75, vbKeyL = 76, vbKeyM = 77, vbKeyN = 78,
              vbKeyO = 79, vbKeyP = 80, vbKeyQ = 81, vbKeyR = 82, vbKeyS = 83, vbKeyT = 84, vbKeyU = 85,
              vbKeyV = 86, vbKeyW = 87, vbKeyX = 88, vbKeyY = 89, vbKeyZ = 90;
constexpr int vbKeyNumpad0 = 96, vbKeyMultiply = 106, vbKeyAdd = 107, vbKeySeparator = 108,
              vbKeySubtract = 109, vbKeyDecimal = 110, vbKeyDivide = 111;
constexpr int vbKeyF1 = 112, vbKeyF2 = 113, vbKeyF3 = 114, vbKeyF4 = 115, vbKeyF5 = 116, vbKeyF6 = 117,
              vbKeyF7 = 118, vbKeyF8 = 119, vbKeyF9 = 120, vbKeyF10 = 121, vbKeyF11 = 122, vbKeyF12 = 123;
// Keys of punctuation on the main block (US positions, as the suite reports them).
constexpr int vbKeySemicolon = 186, vbKeyEqual = 187, vbKeyComma = 188, vbKeyMinus = 189, vbKeyPeriod = 190,
              vbKeySlash = 191;
// The Shift argument of KeyDown / KeyUp.
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

}  // namespace vq
