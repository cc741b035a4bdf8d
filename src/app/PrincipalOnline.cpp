// The start-up version check and the web links: help page, download page, support mail and the
// maker's site at the foot of the window.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "app/Principal.h"
#include "base/FicheroNuevo.h"
#include "calendar/EnlaceEtiqueta.h"
#include "online/VersionWeb.h"

namespace turnex {

namespace fs = std::filesystem;

void TfrmPrincipal::crearControlesWeb() {
  auto enlace = std::make_unique<TLinkLabel>("lblURL", "frmPrincipal");
  enlace->left = 16;
  enlace->top = 604;
  enlace->width = 116;  // the site's name, left of the exact cycle's button at x 134
  enlace->height = 16;
  form.agregar(std::move(enlace));
  WebCopy1.OnURLNotFound = [this](const std::string& direccion) { WebCopy1URLNotFound(direccion); };
}

std::string TfrmPrincipal::direccionVersion() const {
  const std::string sitio = webEdicion(edicion);
  return sitio.empty() ? std::string() : sitio + "/version.php";
}

std::string TfrmPrincipal::paginaDescarga() const {
  if (edicion < 0 || edicion > 2) return {};
  return webEdicion(edicion) + (edicion == 0 ? "/downloads.php" : "/descargar2.php");
}

bool TfrmPrincipal::checkUpdate() {
  actualizacionPendiente = false;
  if (!comprobarVersion) return false;
  try {
    const std::string direccion = direccionVersion();
    addlog(msg("s0115") + " " + direccion);
    std::string respuesta;
    // Only a version code says whether this version is the current one: a page that stands in
    // for the reply (a captive portal, a proxy's error, an empty body) is a check that failed,
    // never a reason to stop the planner. The log says why it failed.
    if (!descargarValorWeb(direccion, respuesta)) {
      // After an address reported missing nothing more is fetched: that reply is the reason.
      const bool sinCausa = WebCopy1.causas.empty() || WebCopy1.causas[0] == TCausaFallo::Ninguna;
      addlog(msg("s0108") + ": " +
             (sinCausa ? formatear(msg("s0442"), {"404"}) : textoFalloDescarga(WebCopy1, 0)));
      return false;
    }
    if (!esRespuestaVersion(respuesta)) {
      addlog(msg("s0108") + ": " + msg("s0444"));
      return false;
    }
    addlog("Server response " + respuesta);
    actualizacionPendiente = respuesta != valorVersion(kVersion);
    if (actualizacionPendiente) addlog(msg("s0114") + ": " + paginaDescarga());
    return actualizacionPendiente;
  } catch (const std::exception& e) {
    addlog(msg("s0108") + ": " + e.what());
  }
  return false;
}

bool TfrmPrincipal::descargarValorWeb(const std::string& direccion, std::string& valor) {
  valor.clear();
  // Opened without following a link: a "temp" planted as a link to another folder is said as an
  // unusable folder, and nothing is deleted, written or read there.
  const TCarpetaAbierta carpeta((fs::path(plataforma_.carpetaTrabajo()) / "temp").string(), true);

  static std::mt19937 azar{std::random_device{}()};
  const std::string fichero =
      nombreFicheroDescarga(std::uniform_int_distribution<int>(0, 999)(azar));
  WebCopy1.ClearItems();
  WebCopy1.AddItem(direccion, (fs::path(plataforma_.carpetaTrabajo()) / "temp").string(), fichero);
  WebCopy1.Execute();

  // Once an address has been reported missing, nothing more is downloaded in this run.
  if (descargaFallida) return false;
  if (WebCopy1.resultados.empty() || WebCopy1.resultados[0] != TResultadoDescarga::Descargada) {
    return false;
  }
  const int fd = ::openat(carpeta.descriptor(), fichero.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw std::runtime_error("cannot read " + carpeta.ruta(fichero));
  std::string contenido(16 * 1024 + 1, '\0');
  const ssize_t n = ::read(fd, contenido.data(), contenido.size());
  ::close(fd);
  ::unlinkat(carpeta.descriptor(), fichero.c_str(), 0);
  if (n < 0) throw std::runtime_error("cannot read " + carpeta.ruta(fichero));
  contenido.resize(static_cast<std::size_t>(n));
  // The first line; a line ends at LF, CR LF or a lone CR.
  valor = contenido.substr(0, contenido.find_first_of("\r\n"));
  return true;
}

void TfrmPrincipal::WebCopy1URLNotFound(const std::string& direccion) {
  descargaFallida = true;
}

void TfrmPrincipal::rotularEnlacesWeb() {
  form["LinkLabel1"].caption = msg(actualizacionPendiente ? "s0114" : "s0142");

  auto& url = form.como<TLinkLabel>("lblURL");
  std::string sitio = webEdicion(edicion);
  url.LinkType = lthttp;
  if (sitio.rfind("https://", 0) == 0) {
    url.LinkType = lthttps;
    sitio.erase(0, 8);
  } else if (sitio.rfind("http://", 0) == 0) {
    sitio.erase(0, 7);
  }
  url.caption = sitio;
  url.setHyperLink(sitio);
  url.visible = !sitio.empty();
}

void TfrmPrincipal::lblURLClick() {
  form.como<TLinkLabel>("lblURL").mouseDown(TBotonRaton::Izquierdo, plataforma_);
}

}  // namespace turnex
