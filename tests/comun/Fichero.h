// What a test reads back of the files a run left: the whole content, byte for byte (no newline
// translation), empty when the file is missing. Header-only, so any test executable can use it
// whatever library it links.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace turnex::pruebas {

inline std::string leerFichero(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

}  // namespace turnex::pruebas
