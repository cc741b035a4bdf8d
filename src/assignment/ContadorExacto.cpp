/*
 * Turns 128-bit counts and their 256-bit squares into decimal text with integer arithmetic alone.
 * Both formatting routes end in limbsADecimal, which peels off blocks of 18 digits by repeated
 * division, and then in agruparMiles, which works on the digit string rather than on a number.
 */
#include "assignment/ContadorExacto.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace turnex {

namespace {

// Little-endian 64-bit limbs of a value up to 256 bits.
using TLimbs = std::array<std::uint64_t, 4>;

// Divides the limbs in place by a divisor below 2^64 and returns the remainder.
std::uint64_t dividir(TLimbs& limbs, std::uint64_t divisor) {
  unsigned __int128 resto = 0;
  for (int k = static_cast<int>(limbs.size()) - 1; k >= 0; --k) {
    // resto is below divisor here, so the quotient of this step fits in 64 bits and the cast loses
    // nothing. The remainder is carried downwards, which is why the loop starts at the top limb.
    unsigned __int128 actual = (resto << 64) | limbs[k];
    limbs[k] = static_cast<std::uint64_t>(actual / divisor);
    resto = actual % divisor;
  }
  return static_cast<std::uint64_t>(resto);
}

bool esCero(const TLimbs& limbs) {
  return std::all_of(limbs.begin(), limbs.end(), [](std::uint64_t x) { return x == 0; });
}

std::string limbsADecimal(TLimbs limbs) {
  constexpr std::uint64_t kBloque = 1000000000000000000ULL;  // 10^18
  std::string digitos;
  while (!esCero(limbs)) {
    std::uint64_t bloque = dividir(limbs, kBloque);
    // Digits come out lowest first, and a block is padded to 18 because its zeros count when a
    // higher block follows. 22500 yields 00522 and thirteen zeros, which are trimmed before the
    // reversal.
    for (int k = 0; k < 18; ++k) {
      digitos.push_back(static_cast<char>('0' + bloque % 10));
      bloque /= 10;
    }
  }
  while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
  if (digitos.empty()) digitos = "0";
  std::reverse(digitos.begin(), digitos.end());
  return digitos;
}

}  // namespace

std::string aDecimal(TContador valor) {
  return limbsADecimal(
      {static_cast<std::uint64_t>(valor), static_cast<std::uint64_t>(valor >> 64), 0, 0});
}

std::string agruparMiles(const std::string& digitos, char separadorMiles) {
  std::string resultado;
  const std::size_t n = digitos.size();
  for (std::size_t k = 0; k < n; ++k) {
    // For 22500, n is 5 and the separator goes in at k = 2, where three digits remain; k > 0 keeps
    // 150 from starting with one.
    if (k > 0 && (n - k) % 3 == 0) resultado.push_back(separadorMiles);
    resultado.push_back(digitos[k]);
  }
  return resultado.empty() ? "0" : resultado;
}

std::string formatearMiles(TContador valor, char separadorMiles) {
  return agruparMiles(aDecimal(valor), separadorMiles);
}

std::string formatearCuadradoMiles(TContador valor, char separadorMiles) {
  // Schoolbook product of two 2-limb numbers into 4 limbs.
  const std::uint64_t a[2] = {static_cast<std::uint64_t>(valor),
                              static_cast<std::uint64_t>(valor >> 64)};
  TLimbs producto{};
  for (int i = 0; i < 2; ++i) {
    std::uint64_t acarreo = 0;
    for (int j = 0; j < 2; ++j) {
      // This sum cannot overflow: (2^64 - 1)^2 plus two terms of at most 2^64 - 1 reaches 2^128 -
      // 1 at most.
      unsigned __int128 t = static_cast<unsigned __int128>(a[i]) * a[j] + producto[i + j] + acarreo;
      producto[i + j] = static_cast<std::uint64_t>(t);
      acarreo = static_cast<std::uint64_t>(t >> 64);
    }
    producto[i + 2] += acarreo;
  }
  return agruparMiles(limbsADecimal(producto), separadorMiles);
}

}  // namespace turnex
