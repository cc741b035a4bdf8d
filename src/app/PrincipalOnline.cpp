// The start-up version check and the web links: help page, download page, support mail and the
// maker's site at the foot of the window.
#include <filesystem>
#include <fstream>
#include <random>

#include "app/Principal.h"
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
    // never a reason to stop the planner.
    if (descargarValorWeb(direccion, respuesta) && esRespuestaVersion(respuesta)) {
      addlog("Server response " + respuesta);
      actualizacionPendiente = respuesta != valorVersion(kVersion);
      return actualizacionPendiente;
    }
    addlog(msg("s0108") + ": there is no Internet conection !");
  } catch (const std::exception& e) {
    addlog(msg("s0108") + ": " + e.what());
  }
  return false;
}

bool TfrmPrincipal::descargarValorWeb(const std::string& direccion, std::string& valor) {
  valor.clear();
  const fs::path carpeta = fs::path(plataforma_.carpetaTrabajo()) / "temp";
  fs::create_directories(carpeta);  // throws with the reason when the folder cannot be made

  static std::mt19937 azar{std::random_device{}()};
  const std::string fichero =
      nombreFicheroDescarga(std::uniform_int_distribution<int>(0, 999)(azar));
  WebCopy1.ClearItems();
  WebCopy1.AddItem(direccion, carpeta.string(), fichero);
  WebCopy1.Execute();

  // Once an address has been reported missing, nothing more is downloaded in this run.
  if (descargaFallida) return false;
  const fs::path ruta = carpeta / fichero;
  if (!fs::is_regular_file(ruta)) return false;
  {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + ruta.string());
    std::string linea;
    if (std::getline(f, linea)) {
      // A line ends at LF, CR LF or a lone CR.
      if (const std::size_t cr = linea.find('\r'); cr != std::string::npos) linea.erase(cr);
      valor = linea;
    }
  }
  fs::remove(ruta);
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
