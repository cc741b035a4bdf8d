#include "online/VersionWeb.h"

#include "online/Crc32.h"

namespace turnex {

std::string valorVersion(const std::string& version) {
  return crc32Decimal("VID." + version);
}

std::string nombreFicheroDescarga(int numero) {
  return crc32Hex(std::to_string(numero)).substr(0, 5) + ".txt";
}

}  // namespace turnex
