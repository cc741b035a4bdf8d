// libFuzzer target: arbitrary bytes as what a version server sends back. The first byte chooses
// how the reply is cut into pieces (as the network may deliver it); the reader must stay within
// its bounds, reach the same end whatever the cuts, and a body it accepts goes through the
// version check's test of the reply. A crash, undefined behaviour, a body or buffer beyond the
// bounds, or an end that depends on the cuts is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "online/ClienteHttp.h"
#include "online/VersionWeb.h"

namespace {

using turnex::TLectorRespuestaHttp;
constexpr std::size_t kCabecera = 16 * 1024, kCuerpo = 16 * 1024;

struct TFin {
  TLectorRespuestaHttp::Paso paso;
  int estado;
  std::string cuerpo;
  bool operator==(const TFin&) const = default;
};

TFin leer(std::string_view datos, std::size_t trozo, bool cerrar) {
  TLectorRespuestaHttp l(kCabecera, kCuerpo);
  for (std::size_t i = 0; i < datos.size(); i += trozo) l.anadir(datos.substr(i, trozo));
  if (cerrar) l.finDatos();
  if (l.cuerpo().size() > kCuerpo) std::abort();
  return {l.paso(), l.estado(), l.cuerpo()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  if (tam == 0) return 0;
  const std::size_t trozo = 1 + datos[0] % 64;
  const bool cerrar = (datos[0] & 0x80) != 0;
  const std::string_view respuesta(reinterpret_cast<const char*>(datos + 1), tam - 1);
  const TFin entera = leer(respuesta, respuesta.size() + 1, cerrar);
  const TFin troceada = leer(respuesta, trozo, cerrar);
  if (!(entera == troceada)) std::abort();
  if (entera.paso == TLectorRespuestaHttp::Paso::Completa) {
    // The version check reads the first line of the body.
    std::string linea = entera.cuerpo.substr(0, entera.cuerpo.find_first_of("\r\n"));
    if (turnex::esRespuestaVersion(linea) &&
        (linea.empty() || linea.size() > 10 ||
         linea.find_first_not_of("0123456789") != std::string::npos)) {
      std::abort();
    }
  }
  return 0;
}
