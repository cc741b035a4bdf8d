// The HTTP(S) client of the download component, on libcurl: one GET, with a bound on everything
// it reads — the head (status line and headers together) and the body — and a deadline for the
// whole exchange. Redirects are not followed, only HTTP and HTTPS are spoken, the server's
// certificate is checked against the system's authorities and the host name, and the proxies of
// the environment (https_proxy, http_proxy, no_proxy) are used as every other program there
// uses them. A server that never ends its head, or dribbles its reply, costs at most the bounds
// and the deadline; an exchange the caller abandoned stops within a moment.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

#include "online/WebCopy.h"

namespace turnex {

struct TAjustesHttp {
  std::string agente;
  // Connection (name resolution included), a silence while reading, the whole exchange.
  std::chrono::milliseconds conexion{2000}, lectura{2000}, total{4000};
  std::size_t maxCabecera = 16 * 1024;
  std::size_t maxCuerpo = 16 * 1024;
};

struct TRespuestaHttp {
  TResultadoDescarga resultado = TResultadoDescarga::SinConexion;
  TCausaFallo causa = TCausaFallo::Otra;  // Ninguna on success
  int estado = 0;                         // the status code, 0 before one arrived
  std::string cuerpo;
  std::string motivo;  // what went wrong, in the library's words or ours (English)
};

// One GET of the address `d`. Ends by itself at the deadline `ajustes.total`, and within a
// moment once `abandonado` is set.
TRespuestaHttp pedirHttp(const TDireccionWeb& d, const TAjustesHttp& ajustes,
                         const std::atomic<bool>& abandonado);

}  // namespace turnex
