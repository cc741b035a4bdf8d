/*
 * Derives the version check's texts from checksums, tests a reply's form and words a failure as a
 * catalogue message. Nothing here keeps state; the failure text reads the parallel vectors that
 * TWebCopy::Execute() sizes and fills together.
 */
#include "online/VersionWeb.h"

#include <algorithm>

#include "i18n/Mensajes.h"
#include "online/Crc32.h"

namespace turnex {

std::string valorVersion(const std::string& version) {
  return crc32Decimal("VID." + version);
}

std::string nombreFicheroDescarga(int numero) {
  // Zero padding to eight digits keeps the cut at five characters even for a small checksum.
  return crc32Hex(std::to_string(numero)).substr(0, 5) + ".txt";
}

bool esRespuestaVersion(const std::string& respuesta) {
  // Ten digits fit 4294967295, the largest checksum; the value itself is not range-checked.
  return !respuesta.empty() && respuesta.size() <= 10 &&
         std::all_of(respuesta.begin(), respuesta.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

std::string textoFalloDescarga(const TWebCopy& copia, std::size_t i) {
  // This one check covers `motivos` and `estados` too, as Execute() gives all three the same size.
  if (i >= copia.causas.size()) return formatear(msg("s0446"), {"-"});
  const std::string& detalle = copia.motivos[i];
  switch (copia.causas[i]) {
    case TCausaFallo::NombreNoResuelto:
      return formatear(msg("s0434"), {detalle});
    case TCausaFallo::ConexionRechazada:
      return formatear(msg("s0435"), {detalle});
    case TCausaFallo::Proxy:
      return formatear(msg("s0436"), {detalle});
    case TCausaFallo::CertificadoTls:
      return formatear(msg("s0437"), {detalle});
    case TCausaFallo::Tls:
      return formatear(msg("s0438"), {detalle});
    case TCausaFallo::CabeceraGrande:
      // Both bounds are read now, so changing them after the download changes the text.
      return formatear(msg("s0439"), {std::to_string(copia.tamanoMaximoCabecera)});
    case TCausaFallo::CuerpoGrande:
      return formatear(msg("s0440"), {std::to_string(copia.tamanoMaximo)});
    case TCausaFallo::TiempoAgotado:
      return formatear(msg("s0441"), {detalle});
    case TCausaFallo::EstadoHttp:
      return formatear(msg("s0442"), {std::to_string(copia.estados[i])});
    case TCausaFallo::NoEsHttp:
      return formatear(msg("s0443"), {detalle});
    case TCausaFallo::Escritura:
      return formatear(msg("s0445"), {detalle});
    // Ninguna, Direccion and Otra end here.
    default:
      return formatear(msg("s0446"), {detalle});
  }
}

}  // namespace turnex
