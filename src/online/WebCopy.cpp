#include "online/WebCopy.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "base/FicheroNuevo.h"
#include "online/ClienteHttp.h"

namespace turnex {

namespace fs = std::filesystem;

namespace {

using TRespuesta = TRespuestaHttp;

// Shared between the caller and the thread that talks to the server: the caller may stop waiting
// at the deadline, and the thread then stops at its next read.
struct TIntercambio {
  std::atomic<bool> abandonado{false};
};

// Runs the exchange on a thread of its own and waits for it at most `tiempoMaximo`. Name
// resolution cannot be given a time-out of its own, and a server may dribble its reply byte by
// byte within the read time-out; neither may hold the program at start-up. A late exchange ends on
// its own and its reply is dropped.
TRespuesta descargarConPlazo(const TDireccionWeb& d, const TWebCopy& c) {
  auto compartido = std::make_shared<TIntercambio>();
  auto tarea = std::make_shared<std::packaged_task<TRespuesta()>>(
      [d,
       a = TAjustesHttp{c.Agent, c.tiempoConexion, c.tiempoLectura, c.tiempoMaximo,
                        c.tamanoMaximoCabecera, c.tamanoMaximo},
       compartido] { return pedirHttp(d, a, compartido->abandonado); });
  std::future<TRespuesta> futuro = tarea->get_future();
  std::thread([tarea] { (*tarea)(); }).detach();
  if (futuro.wait_for(c.tiempoMaximo) != std::future_status::ready) {
    compartido->abandonado = true;
    TRespuesta r;
    r.resultado = TResultadoDescarga::SinRespuesta;
    r.causa = TCausaFallo::TiempoAgotado;
    r.motivo = "no complete reply within " + std::to_string(c.tiempoMaximo.count()) + " ms";
    return r;
  }
  return futuro.get();
}

bool escribirFichero(const TWebCopyItem& item, const std::string& cuerpo, std::string& motivo) {
  // Written new beside the target (never through a link planted there) and renamed, so that the
  // target never holds half a reply; the folder is opened without following a link.
  try {
    const TCarpetaAbierta carpeta(item.TargetDir, true);
    escribirFicheroNuevo(carpeta.ruta(item.TargetFilename), cuerpo, true);
  } catch (const std::exception& e) {
    motivo = e.what();
    return false;
  }
  return true;
}

}  // namespace

bool separarDireccion(const std::string& url, TDireccionWeb& d) {
  const std::size_t sep = url.find("://");
  if (sep == std::string::npos) return false;
  std::string esquema = url.substr(0, sep);
  std::transform(esquema.begin(), esquema.end(), esquema.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (esquema != "http" && esquema != "https") return false;
  const std::string resto = url.substr(sep + 3);
  const std::size_t barra = resto.find_first_of("/?#");
  std::string autoridad = resto.substr(0, barra);
  std::string ruta = barra == std::string::npos ? "/" : resto.substr(barra);
  if (ruta.front() != '/') ruta = "/" + ruta;
  if (const std::size_t f = ruta.find('#'); f != std::string::npos) ruta.erase(f);
  if (autoridad.find('@') != std::string::npos) return false;  // no credentials in addresses

  std::string host, puerto;
  if (!autoridad.empty() && autoridad.front() == '[') {
    const std::size_t cierre = autoridad.find(']');
    if (cierre == std::string::npos) return false;
    host = autoridad.substr(1, cierre - 1);
    const std::string tras = autoridad.substr(cierre + 1);
    if (!tras.empty()) {
      if (tras.front() != ':') return false;
      puerto = tras.substr(1);
    }
  } else {
    const std::size_t dos = autoridad.find(':');
    host = autoridad.substr(0, dos);
    if (dos != std::string::npos) puerto = autoridad.substr(dos + 1);
  }
  if (host.empty()) return false;
  int numero = esquema == "https" ? 443 : 80;
  if (!puerto.empty()) {
    if (puerto.size() > 5 || !std::all_of(puerto.begin(), puerto.end(),
                                          [](unsigned char ch) { return std::isdigit(ch); }))
      return false;
    numero = std::stoi(puerto);
    if (numero < 1 || numero > 65535) return false;
  }
  d.esquema = esquema;
  d.host = host;
  d.puerto = numero;
  d.ruta = ruta;
  return true;
}

void TWebCopy::Execute() {
  resultados.assign(Items.size(), TResultadoDescarga::Pendiente);
  motivos.assign(Items.size(), std::string());
  causas.assign(Items.size(), TCausaFallo::Ninguna);
  estados.assign(Items.size(), 0);
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const TWebCopyItem& item = Items[i];
    // A target left by an earlier run must not pass for this run's download. A folder that is
    // a link is not looked into.
    try {
      const TCarpetaAbierta carpeta(item.TargetDir, false);
      ::unlinkat(carpeta.descriptor(), item.TargetFilename.c_str(), 0);
    } catch (const std::exception&) {
    }

    TDireccionWeb d;
    if (!separarDireccion(item.URL, d)) {
      resultados[i] = TResultadoDescarga::DireccionInvalida;
      causas[i] = TCausaFallo::Direccion;
      motivos[i] = "not an http:// or https:// address: " + item.URL;
      continue;
    }
    TRespuesta r = descargarConPlazo(d, *this);
    if (r.resultado == TResultadoDescarga::Descargada &&
        !escribirFichero(item, r.cuerpo, r.motivo)) {
      r.resultado = TResultadoDescarga::ErrorEscritura;
      r.causa = TCausaFallo::Escritura;
    }
    resultados[i] = r.resultado;
    motivos[i] = r.motivo;
    causas[i] = r.causa;
    estados[i] = r.estado;
    if (r.resultado == TResultadoDescarga::NoEncontrada && OnURLNotFound) OnURLNotFound(item.URL);
  }
}

}  // namespace turnex
