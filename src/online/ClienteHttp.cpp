#include "online/ClienteHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <cctype>
#include <memory>
#include <mutex>

namespace turnex {

namespace {

// What the callbacks share during one exchange.
struct TTransferencia {
  const TAjustesHttp* ajustes = nullptr;
  const std::atomic<bool>* abandonado = nullptr;
  std::size_t cabecera = 0;  // bytes of head received, interim replies included
  bool cabeceraGrande = false;
  bool cabeceraCompleta = false;  // the blank line after a final (not 1xx) status arrived
  bool interina = false;          // the status line read last is a 1xx one
  bool cuerpoGrande = false;
  bool silencio = false;  // nothing arrived for longer than the read time-out
  std::chrono::steady_clock::time_point ultimoDato;
  std::chrono::milliseconds plazoSilencio{0};
  std::string cuerpo;
};

// Counts the head as it arrives, line by line, and stops past its bound.
std::size_t alRecibirCabecera(char* datos, std::size_t tam, std::size_t n, void* p) {
  auto& t = *static_cast<TTransferencia*>(p);
  const std::string_view linea(datos, tam * n);
  t.ultimoDato = std::chrono::steady_clock::now();
  t.cabecera += linea.size();
  if (t.cabecera > t.ajustes->maxCabecera) {
    t.cabeceraGrande = true;
    return 0;  // ends the exchange
  }
  // The library also passes on a head that the connection cut short: only its blank line ends
  // a head, and only a final status's head.
  if (linea.starts_with("HTTP/")) {
    t.interina = linea.size() > 9 && linea[9] == '1';
  } else if (linea == "\r\n" || linea == "\n") {
    t.cabeceraCompleta = !t.interina;
  }
  return linea.size();
}

std::size_t alRecibirCuerpo(char* datos, std::size_t tam, std::size_t n, void* p) {
  auto& t = *static_cast<TTransferencia*>(p);
  t.ultimoDato = std::chrono::steady_clock::now();
  if (t.cuerpo.size() + tam * n > t.ajustes->maxCuerpo) {
    t.cuerpoGrande = true;
    return 0;
  }
  t.cuerpo.append(datos, tam * n);
  return tam * n;
}

// Called often while the exchange runs, and at least once a second while it waits: stops an
// abandoned exchange, and one whose server has been silent for longer than the read time-out
// (a silence, not a slow rate: a server that drips its reply is ended by the deadline).
int alProgresar(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& t = *static_cast<TTransferencia*>(p);
  if (t.abandonado->load()) return 1;
  if (std::chrono::steady_clock::now() - t.ultimoDato > t.plazoSilencio) {
    t.silencio = true;
    return 1;
  }
  return 0;
}

struct BorrarCurl {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

void iniciarCurl() {
  static std::once_flag hecho;
  std::call_once(hecho, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string direccionCompleta(const TDireccionWeb& d) {
  const std::string host = d.host.find(':') != std::string::npos ? "[" + d.host + "]" : d.host;
  return d.esquema + "://" + host + ":" + std::to_string(d.puerto) + d.ruta;
}

// The outcome of a finished exchange from libcurl's code and what the callbacks saw.
void clasificar(CURLcode c, CURL* h, const TTransferencia& t, const char* error,
                TRespuestaHttp& r) {
  long estado = 0, estadoProxy = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &estado);
  curl_easy_getinfo(h, CURLINFO_HTTP_CONNECTCODE, &estadoProxy);
  r.estado = static_cast<int>(estado);
  const std::string detalle = *error ? std::string(error) : std::string(curl_easy_strerror(c));
  auto fallo = [&](TResultadoDescarga res, TCausaFallo causa, std::string motivo) {
    r.resultado = res;
    r.causa = causa;
    r.motivo = std::move(motivo);
  };
  if (t.cabeceraGrande) {
    return fallo(TResultadoDescarga::SinRespuesta, TCausaFallo::CabeceraGrande,
                 "the header exceeds " + std::to_string(t.ajustes->maxCabecera) + " bytes");
  }
  // One head line beyond the library's own bound (100 KB) ends this way, before the line
  // reaches the count above.
  if (c == CURLE_OUT_OF_MEMORY && !t.cabeceraCompleta) {
    return fallo(TResultadoDescarga::SinRespuesta, TCausaFallo::CabeceraGrande,
                 "a header line exceeds the library's bound (" + detalle + ")");
  }
  if (t.silencio || c == CURLE_OPERATION_TIMEDOUT) {
    return fallo(TResultadoDescarga::SinRespuesta, TCausaFallo::TiempoAgotado,
                 t.silencio ? "nothing received for " + std::to_string(t.plazoSilencio.count()) +
                                  " ms"
                            : "no complete reply within " + std::to_string(t.ajustes->total.count()) +
                                  " ms");
  }
  if (estadoProxy >= 300) {
    return fallo(TResultadoDescarga::SinConexion, TCausaFallo::Proxy,
                 "the proxy answered " + std::to_string(estadoProxy));
  }
  // A reply that is no success says so by its status, whatever became of its body.
  if (estado >= 300 && (c == CURLE_OK || c == CURLE_FILESIZE_EXCEEDED || c == CURLE_WRITE_ERROR ||
                        c == CURLE_PARTIAL_FILE)) {
    const bool falta = estado == 404 || estado == 410;
    return fallo(falta ? TResultadoDescarga::NoEncontrada : TResultadoDescarga::Rechazada,
                 TCausaFallo::EstadoHttp, "the server answered " + std::to_string(estado));
  }
  if (t.cuerpoGrande || c == CURLE_FILESIZE_EXCEEDED) {
    return fallo(TResultadoDescarga::DemasiadoGrande, TCausaFallo::CuerpoGrande,
                 "the reply exceeds " + std::to_string(t.ajustes->maxCuerpo) + " bytes");
  }
  switch (c) {
    case CURLE_OK:
      if (!t.cabeceraCompleta) {
        return fallo(TResultadoDescarga::SinRespuesta, TCausaFallo::NoEsHttp,
                     "the connection closed within the header");
      }
      if (estado >= 200 && estado < 300) {
        r.resultado = TResultadoDescarga::Descargada;
        r.causa = TCausaFallo::Ninguna;
        r.cuerpo = t.cuerpo;
        return;
      }
      return fallo(TResultadoDescarga::Rechazada, TCausaFallo::NoEsHttp, detalle);
    case CURLE_COULDNT_RESOLVE_HOST:
      return fallo(TResultadoDescarga::SinConexion, TCausaFallo::NombreNoResuelto, detalle);
    case CURLE_COULDNT_RESOLVE_PROXY:
      return fallo(TResultadoDescarga::SinConexion, TCausaFallo::Proxy, detalle);
    case CURLE_COULDNT_CONNECT:
      return fallo(TResultadoDescarga::SinConexion, TCausaFallo::ConexionRechazada, detalle);
    case CURLE_ABORTED_BY_CALLBACK:
      return fallo(TResultadoDescarga::SinRespuesta, TCausaFallo::TiempoAgotado, detalle);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      return fallo(TResultadoDescarga::SinConexion, TCausaFallo::CertificadoTls, detalle);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_USE_SSL_FAILED:
      return fallo(TResultadoDescarga::SinConexion, TCausaFallo::Tls, detalle);
    case CURLE_UNSUPPORTED_PROTOCOL:  // an HTTP/0.9 "reply": bytes without a status line
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
      // The library refuses a single head line beyond its own bound (100 KB) this way too.
      return fallo(TResultadoDescarga::SinRespuesta, TCausaFallo::NoEsHttp, detalle);
    default:
      return fallo(TResultadoDescarga::SinConexion, TCausaFallo::Otra, detalle);
  }
}

}  // namespace

TRespuestaHttp pedirHttp(const TDireccionWeb& d, const TAjustesHttp& a,
                         const std::atomic<bool>& abandonado) {
  iniciarCurl();
  TRespuestaHttp r;
  std::unique_ptr<CURL, BorrarCurl> h(curl_easy_init());
  if (!h) {
    r.motivo = "libcurl cannot start";
    return r;
  }
  TTransferencia t;
  t.ajustes = &a;
  t.abandonado = &abandonado;
  char error[CURL_ERROR_SIZE] = {};
  const std::string url = direccionCompleta(d);
  CURL* c = h.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // runs on a thread of its own
  curl_easy_setopt(c, CURLOPT_USERAGENT, a.agente.c_str());
  // Only what the check needs: no redirect, no other protocol (through a proxy neither).
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // The bounds of time: the connection, a silence, the whole exchange.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(a.conexion.count()));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(a.total.count()));
  // The silence before the first byte may also take the connection's time.
  t.ultimoDato = std::chrono::steady_clock::now() + a.conexion;
  t.plazoSilencio = a.lectura;
  // The bounds of size: a stated length over the bound is refused before the body comes.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(a.maxCuerpo));
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, alRecibirCabecera);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, alRecibirCuerpo);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, alProgresar);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  // Proxies: libcurl takes https_proxy, http_proxy and no_proxy from the environment itself.
  const CURLcode codigo = curl_easy_perform(c);
  clasificar(codigo, c, t, error, r);
  return r;
}

}  // namespace turnex
