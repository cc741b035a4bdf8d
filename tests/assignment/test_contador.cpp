/*
 * Checks the decimal text of counters wider than 64 bits, for the value itself and for its square,
 * against literals written out in full, so no expected result comes from the arithmetic under
 * test.
 */
#include <gtest/gtest.h>

#include "assignment/ContadorExacto.h"

namespace turnex {
namespace {

// The cast must come before the shift, since shifting a plain int by 64 is undefined.
constexpr TContador dosA64 = static_cast<TContador>(1) << 64;

TEST(ContadorExacto, CuadradoAgrupadoEnMiles) {
  struct Caso {
    TContador valor;
    char separador;
    const char* esperado;
  };
  // 31 and 32 straddle the first separator: 961 has three digits, 1024 four.
  const Caso casos[] = {
      {0, '.', "0"},
      {1, '.', "1"},
      {31, '.', "961"},
      {32, '.', "1.024"},
      {150, '.', "22.500"},
      {150, ',', "22,500"},
      {1000, '.', "1.000.000"},
      // 10^20 does not fit in 64 bits; its square needs 133 bits.
      {static_cast<TContador>(10000000000ULL) * 10000000000ULL, '.',
       "10.000.000.000.000.000.000.000.000.000.000.000.000.000"},
      {dosA64, '.', "340.282.366.920.938.463.463.374.607.431.768.211.456"},
      // The largest counter: the square needs all 256 bits of the product.
      {~static_cast<TContador>(0), '.',
       "115.792.089.237.316.195.423.570.985.008.687.907.852.589.419.931.798.687.112.530.834."
       "793.049.593.217.025"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(formatearCuadradoMiles(c.valor, c.separador), c.esperado) << c.esperado;
}

TEST(ContadorExacto, ValorAgrupadoEnMiles) {
  EXPECT_EQ(formatearMiles(0, '.'), "0");
  EXPECT_EQ(formatearMiles(999, '.'), "999");
  EXPECT_EQ(formatearMiles(1234567, ' '), "1 234 567");
  EXPECT_EQ(formatearMiles(dosA64, '.'), "18.446.744.073.709.551.616");
  // One less than 2^64 is the largest 64-bit value, here printed without grouping.
  EXPECT_EQ(aDecimal(dosA64 - 1), "18446744073709551615");
}

}  // namespace
}  // namespace turnex
