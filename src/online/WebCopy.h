// TWebCopy: the download component of the version check. A list of items (address, target folder,
// target file name) that Execute() fetches one after the other over HTTP(S) and writes to disk.
//
// What the program relies on:
// - after Execute() a target file exists exactly when its download succeeded (a 2xx reply that
//   arrived whole and within the size bound); nothing is written for a failed item;
// - an address the server reports as missing (404, 410) raises OnURLNotFound;
// - Execute() blocks until every item has ended, and every item ends within `tiempoMaximo`, name
//   resolution included: the check runs while the window is being created, and a slow or silent
//   server must never keep the program from starting.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace turnex {

struct TWebCopyItem {
  std::string URL;
  std::string TargetDir;
  std::string TargetFilename;
};

// How an item ended.
enum class TResultadoDescarga {
  Pendiente,          // not run yet
  Descargada,         // the file was written
  NoEncontrada,       // the server reported the address as missing (404, 410)
  Rechazada,          // another reply that is not a success (3xx, other 4xx, 5xx)
  SinConexion,        // the name does not resolve, or nothing accepts the connection
  SinRespuesta,       // no complete reply within the time-outs
  DemasiadoGrande,    // the reply exceeds `tamanoMaximo`
  DireccionInvalida,  // not an http:// or https:// address
  ErrorEscritura,     // the target folder or file cannot be written
};

// Why an item failed, finer than its outcome, for the log.
enum class TCausaFallo {
  Ninguna,            // it did not fail
  NombreNoResuelto,   // the server's name (or the proxy's) does not resolve
  ConexionRechazada,  // nothing accepts the connection
  Proxy,              // the proxy refused to carry the request
  CertificadoTls,     // the server's certificate is not valid for its name, or not trusted
  Tls,                // the secure connection failed for another reason
  CabeceraGrande,     // the reply's head exceeds its bound
  CuerpoGrande,       // the reply's body exceeds `tamanoMaximo`
  TiempoAgotado,      // no complete reply within the time-outs
  EstadoHttp,         // a reply that is not a success (its status code in `estados`)
  NoEsHttp,           // what came back is no HTTP reply
  Escritura,          // the target cannot be written
  Direccion,          // not an http:// or https:// address
  Otra,
};

class TWebCopy {
 public:
  std::vector<TWebCopyItem> Items;
  std::string Agent = "WebCopy";

  // Limits of one item. The reply of the version check is one short line; anything near the size
  // bound is not a reply of ours.
  std::chrono::milliseconds tiempoConexion{2000};
  std::chrono::milliseconds tiempoLectura{2000};
  std::chrono::milliseconds tiempoMaximo{4000};
  std::size_t tamanoMaximo = 16 * 1024;
  std::size_t tamanoMaximoCabecera = 16 * 1024;

  // Raised with the item's address when the server reports it missing.
  std::function<void(const std::string& url)> OnURLNotFound;

  // Outcome of each item of the last Execute(), in the order of Items.
  std::vector<TResultadoDescarga> resultados;
  // Readable reason of each failed item (empty on success), for diagnostics; its cause, and the
  // reply's status code (0 when none came).
  std::vector<std::string> motivos;
  std::vector<TCausaFallo> causas;
  std::vector<int> estados;

  void ClearItems() { Items.clear(); }
  void AddItem(std::string url, std::string carpeta, std::string fichero) {
    Items.push_back({std::move(url), std::move(carpeta), std::move(fichero)});
  }
  // Fetches every item in order, synchronously.
  void Execute();
};

// The parts of an http:// or https:// address; false for anything else.
struct TDireccionWeb {
  std::string esquema;  // "http" or "https"
  std::string host;     // without brackets for an IPv6 literal
  int puerto = 0;
  std::string ruta;  // from the first "/", "/" when absent; query included
};
bool separarDireccion(const std::string& url, TDireccionWeb& direccion);

}  // namespace turnex
