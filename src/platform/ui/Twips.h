#pragma once
// Twips, the suite's screen unit: 1440 to the inch, converted at the
// screen's resolution (96 dots per inch when there is no screen).
namespace vq {

constexpr int kTwipsPorPulgada = 1440;

// Dots per inch of the primary screen, across and down.
double PuntosPorPulgadaX();
double PuntosPorPulgadaY();
// Twips per pixel (15 at 96 dpi), as the suite's Screen.TwipsPerPixelX/Y.
double TwipsPorPixelX();
double TwipsPorPixelY();
// Conversions, rounded to the nearest whole unit.
int TwipsAPixelesX(long twips);
int TwipsAPixelesY(long twips);
long PixelesATwipsX(int pixeles);
long PixelesATwipsY(int pixeles);

}  // namespace vq
