/*
 * Folds the input byte by byte through a table computed at compile time; both text forms print
 * that same 32-bit result.
 */
#include "online/Crc32.h"

#include <array>
#include <cstdio>

namespace turnex {

namespace {
constexpr std::array<std::uint32_t, 256> tablaCrc() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // One step for each bit of the index, lowest first.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kTabla = tablaCrc();
}  // namespace

std::uint32_t crc32(std::string_view datos) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : datos) c = kTabla[(c ^ b) & 0xFF] ^ (c >> 8);
  // Empty input skips the loop and gives 0.
  return c ^ 0xFFFFFFFFu;
}

std::string crc32Decimal(std::string_view datos) {
  return std::to_string(crc32(datos));
}

std::string crc32Hex(std::string_view datos) {
  // Eight digits and the terminating null.
  char texto[9];
  std::snprintf(texto, sizeof texto, "%08X", static_cast<unsigned>(crc32(datos)));
  return texto;
}

}  // namespace turnex
