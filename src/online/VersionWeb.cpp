#include "online/VersionWeb.h"

#include <algorithm>

#include "online/Crc32.h"

namespace turnex {

std::string valorVersion(const std::string& version) {
  return crc32Decimal("VID." + version);
}

std::string nombreFicheroDescarga(int numero) {
  return crc32Hex(std::to_string(numero)).substr(0, 5) + ".txt";
}

bool esRespuestaVersion(const std::string& respuesta) {
  return !respuesta.empty() && respuesta.size() <= 10 &&
         std::all_of(respuesta.begin(), respuesta.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace turnex
