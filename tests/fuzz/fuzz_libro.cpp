// libFuzzer target: arbitrary bytes as the texts and numbers of a workbook's cells. The input is
// cut at the byte 0x1E into cell values, each typed into its own cell as a user's text would be
// (numbers become numbers); the workbook is saved and every XML part of the file must parse.
// A save may fail with a message (a text longer than a cell holds); a crash, undefined behaviour
// or a file that is not well-formed is a finding.
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>

#include "export/Hoja.h"

namespace {

std::uint32_t le32(const std::string& s, std::size_t p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(s[p])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[p + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[p + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(s[p + 3])) << 24;
}
std::uint16_t le16(const std::string& s, std::size_t p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[p]) |
                                    static_cast<unsigned char>(s[p + 1]) << 8);
}

// Every member of the zip file, from its central directory, inflated and parsed as XML when its
// name ends in .xml or .rels.
void comprobarPartes(const std::string& zip) {
  const std::size_t fin = zip.rfind(std::string("PK\x05\x06", 4));
  if (fin == std::string::npos || fin + 22 > zip.size()) std::abort();
  const std::uint16_t entradas = le16(zip, fin + 10);
  std::size_t p = le32(zip, fin + 16);
  int partes = 0;
  for (int i = 0; i < entradas; ++i) {
    if (p + 46 > zip.size() || le32(zip, p) != 0x02014b50) std::abort();
    const std::uint16_t metodo = le16(zip, p + 10);
    const std::uint32_t comprimido = le32(zip, p + 20), tamano = le32(zip, p + 24);
    const std::uint16_t largoNombre = le16(zip, p + 28), extra = le16(zip, p + 30),
                        comentario = le16(zip, p + 32);
    const std::uint32_t local = le32(zip, p + 42);
    const std::string nombre = zip.substr(p + 46, largoNombre);
    p += 46u + largoNombre + extra + comentario;
    const std::size_t datos = local + 30u + le16(zip, local + 26) + le16(zip, local + 28);
    if (datos + comprimido > zip.size()) std::abort();
    std::string contenido(tamano, '\0');
    if (metodo == 0) {
      contenido = zip.substr(datos, comprimido);
    } else {
      z_stream z{};
      inflateInit2(&z, -MAX_WBITS);
      z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.data() + datos));
      z.avail_in = comprimido;
      z.next_out = reinterpret_cast<Bytef*>(contenido.data());
      z.avail_out = tamano;
      const int r = inflate(&z, Z_FINISH);
      inflateEnd(&z);
      if (r != Z_STREAM_END) std::abort();
    }
    if (nombre.ends_with(".xml") || nombre.ends_with(".rels")) {
      pugi::xml_document doc;
      if (!doc.load_buffer(contenido.data(), contenido.size(), pugi::parse_default,
                           pugi::encoding_utf8)) {
        std::abort();
      }
      ++partes;
    }
  }
  if (partes < 5) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  using namespace turnex;
  static const std::string carpeta = [] {
    const auto c = std::filesystem::temp_directory_path() /
                   ("turnex_fuzz_libro_" + std::to_string(::getpid()));
    std::filesystem::create_directories(c);
    return c.string();
  }();
  const std::string entrada(reinterpret_cast<const char*>(datos), tam);
  TLibro libro(2, ',');
  int fila = 1, columna = 1;
  std::size_t desde = 0;
  for (int n = 0; desde <= entrada.size() && n < 64; ++n) {
    std::size_t hasta = entrada.find('\x1E', desde);
    if (hasta == std::string::npos) hasta = entrada.size();
    const std::string valor = entrada.substr(desde, hasta - desde);
    THoja& hoja = libro.hoja(1 + n % 2);
    hoja.setValor(rango(fila, columna, fila, columna), valor);
    if (!valor.empty() && (valor[0] & 1))
      hoja.setNegrita(rango(fila, columna, fila, columna), true);
    if (n % 5 == 4) hoja.combinar(rango(fila, 1, fila, columna));
    columna = 1 + (columna + static_cast<int>(valor.size())) % 30;
    fila += 1 + static_cast<int>(valor.size() % 3);
    desde = hasta + 1;
  }
  const std::string ruta = carpeta + "/libro.xlsx";
  try {
    libro.guardar(ruta);
  } catch (const std::runtime_error&) {
    return 0;  // a refused cell, said with its own message
  }
  std::ifstream f(ruta, std::ios::binary);
  const std::string zip((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  comprobarPartes(zip);
  return 0;
}
