/*
 * Converts between employee numbers and one-character UTF-8 names. Going out, the number plus 65
 * becomes a code, the code a Unicode value and that value its bytes; coming back, the same steps
 * run in reverse. Both directions share kCp1252Alto, so they stay inverse to each other.
 */
#include "model/Empleados.h"

#include <cstdint>

namespace turnex {

namespace {

// Windows-1252 0x80..0x9F. The undefined positions keep their own value (C1 control characters).
constexpr char32_t kCp1252Alto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t unicodeDeCp1252(unsigned codigo) {
  if (codigo >= 0x80 && codigo < 0xA0) return kCp1252Alto[codigo - 0x80];
  return codigo;
}

int cp1252DeUnicode(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (unsigned i = 0; i < 32; ++i)
    if (kCp1252Alto[i] == u) return static_cast<int>(0x80 + i);
  // Characters with no Windows-1252 code, such as U+0100, end here.
  return -1;
}

// Three bytes are enough because the largest value in the table is 0x2122. For example, 0x20AC
// becomes E2 82 AC.
void anadirUtf8(std::string& s, char32_t u) {
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Decodes a text holding exactly one UTF-8 character (at most three bytes, which covers every
// Windows-1252 character); -1 otherwise.
long unicodeUnico(std::string_view s) {
  const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const auto cont = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
  if (s.size() == 1) return b(0) < 0x80 ? b(0) : -1;
  if (s.size() == 2 && (b(0) & 0xE0) == 0xC0 && cont(1)) {
    long u = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    // Refuses a longer encoding than the character needs: C1 81 would decode to 0x41, giving "A" a
    // second spelling.
    return u >= 0x80 ? u : -1;
  }
  if (s.size() == 3 && (b(0) & 0xF0) == 0xE0 && cont(1) && cont(2)) {
    long u = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return u >= 0x800 ? u : -1;
  }
  return -1;
}

}  // namespace

std::string nombreEmpleado(int indice) {
  std::string s;
  if (indice < 0 || indice >= kMaxNombresEmpleado) return s;
  anadirUtf8(s, unicodeDeCp1252(static_cast<unsigned>(65 + indice)));
  return s;
}

int indiceEmpleado(std::string_view nombre) {
  if (nombre.size() == 1) {  // the common case: "A".."~" and DEL
    const int c = static_cast<unsigned char>(nombre[0]);
    // A lone byte from 128 up is not a complete UTF-8 character, so it is no name.
    return c >= 65 && c < 128 ? c - 65 : -1;
  }
  const long u = unicodeUnico(nombre);
  if (u < 0) return -1;
  const int codigo = cp1252DeUnicode(static_cast<char32_t>(u));
  // Also turns the -1 of an unmapped character into -1. "€" has code 128 and gives employee 63.
  return codigo >= 128 ? codigo - 65 : -1;
}

}  // namespace turnex
