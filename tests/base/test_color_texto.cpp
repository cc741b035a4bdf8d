// Text on a coloured cell: black or white, whichever reads on that colour.
#include <gtest/gtest.h>

#include "base/ColorTexto.h"

namespace turnex {
namespace {

TEST(ColorTexto, NegroSobreLoClaroYBlancoSobreLoOscuro) {
  const struct {
    TColor fondo;
    TColor texto;
  } casos[] = {
      {colores::clWhite, colores::clBlack},
      {colores::clBlack, colores::clWhite},
      {colores::clYellow, colores::clBlack},
      {colores::clNavy, colores::clWhite},
      {colores::clMaroon, colores::clWhite},
      {rgb(0x80, 0x40, 0x40), colores::clWhite},
      {rgb(0x00, 0x00, 0xFF), colores::clWhite},
      {rgb(0xFF, 0xFF, 0x80), colores::clBlack},
      {rgb(0xB0, 0xFF, 0xB0), colores::clBlack},
      {rgb(0x40, 0x00, 0x80), colores::clWhite},
      {colores::clSilver, colores::clBlack},
      {rgb(0x00, 0x80, 0x00), colores::clWhite},
      // Around the turning point: mid grey still reads better in black, a darker one in white.
      {colores::clGray, colores::clBlack},
      {rgb(0x70, 0x70, 0x70), colores::clWhite},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(colorTextoLegible(c.fondo), c.texto) << std::hex << c.fondo;
  }
}

TEST(ColorTexto, LaLuminanciaCreceConCadaCanal) {
  EXPECT_DOUBLE_EQ(luminanciaRelativa(colores::clBlack), 0.0);
  EXPECT_NEAR(luminanciaRelativa(colores::clWhite), 1.0, 1e-12);
  // Green weighs most, blue least.
  EXPECT_GT(luminanciaRelativa(rgb(0, 255, 0)), luminanciaRelativa(rgb(255, 0, 0)));
  EXPECT_GT(luminanciaRelativa(rgb(255, 0, 0)), luminanciaRelativa(rgb(0, 0, 255)));
}

}  // namespace
}  // namespace turnex
