// The HTTP(S) client of the download component: one GET per connection, with a bound on
// everything it reads — status line and headers together, and the body — and a deadline for the
// whole exchange. A server that never ends its header, or dribbles it, costs at most the bound
// and the deadline; an exchange the caller abandoned stops at its next read.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "online/WebCopy.h"

namespace turnex {

// Reads one reply as it arrives, in pieces of any size. Nothing it is given is kept beyond the
// bounds: a head (status line and headers) longer than `maxCabecera` or a body longer than
// `maxCuerpo` ends the reading.
class TLectorRespuestaHttp {
 public:
  enum class Paso { Cabecera, Cuerpo, Completa, Error };

  TLectorRespuestaHttp(std::size_t maxCabecera, std::size_t maxCuerpo);

  // Takes the next bytes of the connection; returns where the reading stands.
  Paso anadir(std::string_view datos);
  // The server closed the connection: a body without a stated length ends here.
  Paso finDatos();

  Paso paso() const { return paso_; }
  int estado() const { return estado_; }  // the status code; 0 before the status line
  const std::string& cuerpo() const { return cuerpo_; }
  bool demasiadoGrande() const { return demasiadoGrande_; }
  const std::string& motivo() const { return motivo_; }

 private:
  Paso fallar(std::string motivo);
  Paso leerCabecera();
  Paso leerCuerpo();
  Paso leerTrozos();

  std::size_t maxCabecera_, maxCuerpo_;
  Paso paso_ = Paso::Cabecera;
  std::string pendiente_;  // bytes received and not used yet (bounded by the limits)
  int estado_ = 0;
  bool trozos_ = false;        // Transfer-Encoding: chunked
  long long largo_ = -1;       // Content-Length; -1 when not given
  long long restoTrozo_ = -1;  // bytes left of the current chunk; -1 between chunks
  bool finTrozos_ = false;     // the last chunk was read; its trailer follows
  std::string cuerpo_;
  bool demasiadoGrande_ = false;
  std::string motivo_;
};

struct TAjustesHttp {
  std::string agente;
  std::chrono::milliseconds conexion{2000}, lectura{2000}, total{4000};
  std::size_t maxCabecera = 16 * 1024;
  std::size_t maxCuerpo = 16 * 1024;
};

struct TRespuestaHttp {
  TResultadoDescarga resultado = TResultadoDescarga::SinConexion;
  int estado = 0;
  std::string cuerpo;
  std::string motivo;
};

// One GET of `d.ruta` from `d.host`, over TLS for "https" (the server's certificate checked
// against the system's authorities and the host name). Ends by itself at the deadline
// `ajustes.total`, and at the next read once `abandonado` is set.
TRespuestaHttp pedirHttp(const TDireccionWeb& d, const TAjustesHttp& ajustes,
                         const std::atomic<bool>& abandonado);

}  // namespace turnex
