/*
 * Ranks texts by turning each into a key and comparing the keys character by character.
 * claveOrdenNatural writes numbers at a fixed width, which makes that plain comparison agree with
 * their value. compararTextos supplies the order for the keys, and compararLongitudes skips the
 * keys when neither length is negative.
 */
#include "model/OrdenNatural.h"

#include <algorithm>
#include <cstdint>

namespace turnex {

namespace {

bool esDigito(char c) {
  return c >= '0' && c <= '9';
}

// The digit run as a 32-bit signed value (leading zeros allowed); false when it does not fit.
bool leerEntero32(std::string_view digitos, std::uint32_t& valor) {
  std::uint64_t v = 0;
  for (char c : digitos) {
    v = v * 10 + static_cast<unsigned>(c - '0');
    // Stopping at the first excess keeps `v` from overflowing on long runs; the caller then puts
    // the digits in the key unchanged.
    if (v > 0x7FFFFFFFu) return false;
  }
  valor = static_cast<std::uint32_t>(v);
  return true;
}

void anadirBase32(std::string& clave, std::uint32_t v) {
  static constexpr char kDigitos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  char b[13];
  // Fills from the right, five bits per digit: 37 is 1*32+5, so it ends in "15" after eleven
  // zeros.
  for (int i = 12; i >= 0; --i, v >>= 5) b[i] = kDigitos[v & 31];
  clave.append(b, 13);
}

char minuscula(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool esMinuscula(char c) {
  return c >= 'a' && c <= 'z';
}

int signo(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

std::string claveOrdenNatural(std::string_view texto) {
  std::string clave;
  clave.reserve(texto.size() + 16);
  std::size_t i = 0;
  while (i < texto.size()) {
    const bool digitos = esDigito(texto[i]);
    std::size_t j = i;
    while (j < texto.size() && esDigito(texto[j]) == digitos) ++j;
    const std::string_view tramo = texto.substr(i, j - i);
    if (i > 0) clave += '\n';
    std::uint32_t valor = 0;
    if (digitos && leerEntero32(tramo, valor))
      anadirBase32(clave, valor);
    else
      clave += tramo;
    i = j;
  }
  return clave;
}

int compararTextos(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(minuscula(a[i]));
    const auto y = static_cast<unsigned char>(minuscula(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // One text is the start of the other, apart from case: the shorter goes first.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Equal but for case: the first difference decides, lower case first.
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return esMinuscula(a[i]) ? -1 : 1;
  return 0;
}

int compararNatural(std::string_view a, std::string_view b) {
  return signo(compararTextos(claveOrdenNatural(a), claveOrdenNatural(b)));
}

int compararLongitudes(int a, int b) {
  if (a >= 0 && b >= 0) return (a > b) - (a < b);
  // The minus sign forms a run of its own and the digits still compare by value, so -1 comes
  // before -2.
  return compararNatural(std::to_string(a), std::to_string(b));
}

}  // namespace turnex
