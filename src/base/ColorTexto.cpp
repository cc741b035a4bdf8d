#include "base/ColorTexto.h"

#include <cmath>

namespace turnex {

namespace {

// One sRGB channel (0..255) to linear light.
double lineal(int canal) {
  const double c = canal / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminanciaRelativa(TColor color) {
  return 0.2126 * lineal(rojoDe(color)) + 0.7152 * lineal(verdeDe(color)) +
         0.0722 * lineal(azulDe(color));
}

TColor colorTextoLegible(TColor fondo) {
  // Contrast ratio (L1 + 0.05) / (L2 + 0.05) against white (L 1) and black (L 0); a tie goes to
  // black, the colour the cells are written in by default.
  const double l = luminanciaRelativa(fondo);
  const double conBlanco = 1.05 / (l + 0.05);
  const double conNegro = (l + 0.05) / 0.05;
  return conBlanco > conNegro ? colores::clWhite : colores::clBlack;
}

}  // namespace turnex
