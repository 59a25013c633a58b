/*
 * Converts between twips and pixels at the primary screen's logical dots per inch, which is read
 * anew on each conversion. With no GUI application, or a reading of zero or less, 96 is used.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vq {

namespace {

// Null when there is no application or it is not a QGuiApplication, so no screen is asked for.
QScreen* Pantalla() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

double Valido(double dpi) { return dpi > 0 ? dpi : 96.0; }

}  // namespace

double PuntosPorPulgadaX() {
    QScreen* s = Pantalla();
    return Valido(s ? s->logicalDotsPerInchX() : 96.0);
}

double PuntosPorPulgadaY() {
    QScreen* s = Pantalla();
    return Valido(s ? s->logicalDotsPerInchY() : 96.0);
}

double TwipsPorPixelX() { return kTwipsPorPulgada / PuntosPorPulgadaX(); }
double TwipsPorPixelY() { return kTwipsPorPulgada / PuntosPorPulgadaY(); }

// At 96 dpi a pixel is 15 twips, so 1000 twips is 66.67 pixels, rounded to 67.
int TwipsAPixelesX(long twips) { return static_cast<int>(std::lround(twips / TwipsPorPixelX())); }
int TwipsAPixelesY(long twips) { return static_cast<int>(std::lround(twips / TwipsPorPixelY())); }
long PixelesATwipsX(int pixeles) { return std::lround(pixeles * TwipsPorPixelX()); }
long PixelesATwipsY(int pixeles) { return std::lround(pixeles * TwipsPorPixelY()); }

}  // namespace vq
