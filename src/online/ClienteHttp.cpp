#include "online/ClienteHttp.h"

#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>

namespace turnex {

// ---------------------------------------------------------------------------------------------
// Reading a reply

namespace {

std::string_view recortar(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool igualSinMayusculas(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// A non-negative number of at most 15 digits in base 10 or 16; -1 for anything else.
long long leerNumero(std::string_view s, int base) {
  if (s.empty() || s.size() > 15) return -1;
  long long v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return -1;
    v = v * base + d;
  }
  return v;
}

}  // namespace

TLectorRespuestaHttp::TLectorRespuestaHttp(std::size_t maxCabecera, std::size_t maxCuerpo)
    : maxCabecera_(maxCabecera), maxCuerpo_(maxCuerpo) {}

TLectorRespuestaHttp::Paso TLectorRespuestaHttp::fallar(std::string motivo) {
  motivo_ = std::move(motivo);
  pendiente_.clear();
  return paso_ = Paso::Error;
}

TLectorRespuestaHttp::Paso TLectorRespuestaHttp::anadir(std::string_view datos) {
  if (paso_ == Paso::Completa || paso_ == Paso::Error) return paso_;
  pendiente_.append(datos);
  if (paso_ == Paso::Cabecera) {
    leerCabecera();
    if (paso_ != Paso::Cuerpo) return paso_;
  }
  return leerCuerpo();
}

TLectorRespuestaHttp::Paso TLectorRespuestaHttp::finDatos() {
  if (paso_ == Paso::Cabecera) return fallar("the connection closed within the header");
  if (paso_ == Paso::Cuerpo) {
    // Only a body without a stated length or chunks ends with the connection.
    if (trozos_ || largo_ >= 0) return fallar("the connection closed within the body");
    paso_ = Paso::Completa;
  }
  return paso_;
}

TLectorRespuestaHttp::Paso TLectorRespuestaHttp::leerCabecera() {
  // The head ends at the first empty line (CR LF CR LF, or LF LF from a lax server).
  std::size_t fin = pendiente_.find("\r\n\r\n");
  std::size_t salto = 4;
  const std::size_t finLf = pendiente_.find("\n\n");
  if (finLf != std::string::npos && (fin == std::string::npos || finLf < fin)) {
    fin = finLf;
    salto = 2;
  }
  if (fin == std::string::npos) {
    if (pendiente_.size() > maxCabecera_) {
      return fallar("the header exceeds " + std::to_string(maxCabecera_) + " bytes");
    }
    return paso_;
  }
  if (fin + salto > maxCabecera_) {
    return fallar("the header exceeds " + std::to_string(maxCabecera_) + " bytes");
  }
  const std::string cabecera = pendiente_.substr(0, fin);
  pendiente_.erase(0, fin + salto);

  std::size_t pos = 0;
  bool primera = true;
  while (pos <= cabecera.size()) {
    std::size_t nl = cabecera.find('\n', pos);
    if (nl == std::string::npos) nl = cabecera.size();
    const std::string_view linea = recortar(std::string_view(cabecera).substr(pos, nl - pos));
    pos = nl + 1;
    if (primera) {
      primera = false;
      // "HTTP/1.1 200 OK"
      if (linea.size() < 12 || linea.substr(0, 7) != "HTTP/1." || linea[8] != ' ') {
        return fallar("not an HTTP reply");
      }
      const long long e = leerNumero(linea.substr(9, 3), 10);
      if (e < 100 || e > 599 || (linea.size() > 12 && linea[12] != ' ')) {
        return fallar("not an HTTP reply");
      }
      estado_ = static_cast<int>(e);
      continue;
    }
    const std::size_t dos = linea.find(':');
    if (dos == std::string_view::npos) continue;
    const std::string_view nombre = recortar(linea.substr(0, dos));
    const std::string_view valor = recortar(linea.substr(dos + 1));
    if (igualSinMayusculas(nombre, "Content-Length")) {
      const long long l = leerNumero(valor, 10);
      if (l < 0 || (largo_ >= 0 && l != largo_)) return fallar("an unreadable Content-Length");
      largo_ = l;
    } else if (igualSinMayusculas(nombre, "Transfer-Encoding")) {
      if (!igualSinMayusculas(valor, "chunked")) return fallar("an unknown Transfer-Encoding");
      trozos_ = true;
    }
  }
  // Only a success carries the body that is asked for; for anything else the status is enough.
  if (estado_ < 200 || estado_ > 299) {
    pendiente_.clear();
    return paso_ = Paso::Completa;
  }
  if (!trozos_ && largo_ > static_cast<long long>(maxCuerpo_)) {
    demasiadoGrande_ = true;
    return fallar("the reply exceeds " + std::to_string(maxCuerpo_) + " bytes");
  }
  return paso_ = Paso::Cuerpo;
}

TLectorRespuestaHttp::Paso TLectorRespuestaHttp::leerCuerpo() {
  if (paso_ != Paso::Cuerpo) return paso_;
  if (trozos_) return leerTrozos();
  std::size_t tomar = pendiente_.size();
  if (largo_ >= 0) {
    tomar = std::min<std::size_t>(tomar, static_cast<std::size_t>(largo_) - cuerpo_.size());
  }
  if (cuerpo_.size() + tomar > maxCuerpo_) {
    demasiadoGrande_ = true;
    return fallar("the reply exceeds " + std::to_string(maxCuerpo_) + " bytes");
  }
  cuerpo_.append(pendiente_, 0, tomar);
  pendiente_.clear();
  if (largo_ >= 0 && cuerpo_.size() == static_cast<std::size_t>(largo_)) paso_ = Paso::Completa;
  return paso_;
}

TLectorRespuestaHttp::Paso TLectorRespuestaHttp::leerTrozos() {
  constexpr std::size_t kMaxLineaTrozo = 1024;  // size, extensions, or a trailer line
  for (;;) {
    if (restoTrozo_ > 0) {
      const std::size_t tomar =
          std::min<std::size_t>(pendiente_.size(), static_cast<std::size_t>(restoTrozo_));
      if (cuerpo_.size() + tomar > maxCuerpo_) {
        demasiadoGrande_ = true;
        return fallar("the reply exceeds " + std::to_string(maxCuerpo_) + " bytes");
      }
      cuerpo_.append(pendiente_, 0, tomar);
      pendiente_.erase(0, tomar);
      restoTrozo_ -= static_cast<long long>(tomar);
      if (restoTrozo_ > 0) return paso_;
      restoTrozo_ = -2;  // the chunk's closing line break follows
    }
    const std::size_t nl = pendiente_.find('\n');
    if (nl == std::string::npos) {
      if (pendiente_.size() > kMaxLineaTrozo) return fallar("a chunk line that never ends");
      return paso_;
    }
    if (nl > kMaxLineaTrozo) return fallar("a chunk line that never ends");
    const std::string_view linea = recortar(std::string_view(pendiente_).substr(0, nl));
    const std::string copia(linea);
    pendiente_.erase(0, nl + 1);
    if (restoTrozo_ == -2) {
      if (!copia.empty()) return fallar("a chunk longer than stated");
      restoTrozo_ = -1;
      continue;
    }
    if (finTrozos_) {
      // Trailer lines, up to the empty line that ends the reply.
      if (copia.empty()) {
        pendiente_.clear();
        return paso_ = Paso::Completa;
      }
      continue;
    }
    const std::string_view tam = recortar(std::string_view(copia).substr(0, copia.find(';')));
    const long long n = leerNumero(tam, 16);
    if (n < 0) return fallar("an unreadable chunk size");
    if (n == 0) {
      finTrozos_ = true;
      continue;
    }
    if (cuerpo_.size() + static_cast<unsigned long long>(n) > maxCuerpo_) {
      demasiadoGrande_ = true;
      return fallar("the reply exceeds " + std::to_string(maxCuerpo_) + " bytes");
    }
    restoTrozo_ = n;
  }
}

// ---------------------------------------------------------------------------------------------
// The connection

namespace {

using Reloj = std::chrono::steady_clock;

struct TSocket {
  int fd = -1;
  ~TSocket() {
    if (fd >= 0) ::close(fd);
  }
};

struct TTls {
  SSL_CTX* ctx = nullptr;
  SSL* ssl = nullptr;
  ~TTls() {
    if (ssl) SSL_free(ssl);
    if (ctx) SSL_CTX_free(ctx);
  }
};

int milisegundosHasta(Reloj::time_point limite, std::chrono::milliseconds tope) {
  const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now());
  return static_cast<int>(std::max<long long>(0, std::min(resto, tope).count()));
}

// Waits until the socket is ready for `eventos`, at most the read time-out and never past the
// deadline; false on time-out or when the exchange was abandoned (checked every 100 ms).
bool esperar(int fd, short eventos, Reloj::time_point limite, std::chrono::milliseconds tope,
             const std::atomic<bool>& abandonado) {
  const auto fin = std::min(limite, Reloj::now() + tope);
  for (;;) {
    if (abandonado.load()) return false;
    const int ms = milisegundosHasta(fin, std::chrono::milliseconds(100));
    if (ms <= 0 && Reloj::now() >= fin) return false;
    pollfd p{fd, eventos, 0};
    const int n = ::poll(&p, 1, ms);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

// Connects to the first address of the host that accepts within the connection time-out.
int conectar(const TDireccionWeb& d, const TAjustesHttp& a, Reloj::time_point limite,
             const std::atomic<bool>& abandonado, TRespuestaHttp& r) {
  addrinfo pista{};
  pista.ai_family = AF_UNSPEC;
  pista.ai_socktype = SOCK_STREAM;
  addrinfo* lista = nullptr;
  const int e = ::getaddrinfo(d.host.c_str(), std::to_string(d.puerto).c_str(), &pista, &lista);
  if (e != 0) {
    r.motivo = std::string("cannot resolve ") + d.host + ": " + ::gai_strerror(e);
    return -1;
  }
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> guarda(lista, ::freeaddrinfo);
  for (addrinfo* ai = lista; ai; ai = ai->ai_next) {
    const int fd =
        ::socket(ai->ai_family, ai->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai->ai_protocol);
    if (fd < 0) continue;
    if (::connect(fd, ai->ai_addr, ai->ai_addrlen) == 0) return fd;
    if (errno == EINPROGRESS && esperar(fd, POLLOUT, limite, a.conexion, abandonado)) {
      int error = 0;
      socklen_t largo = sizeof error;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &largo) == 0 && error == 0) return fd;
      r.motivo = std::string("cannot connect: ") + std::strerror(error);
    } else {
      r.motivo = "cannot connect: " +
                 std::string(errno == EINPROGRESS ? "timed out" : std::strerror(errno));
    }
    ::close(fd);
  }
  return -1;
}

// Sends or receives on the plain socket or through TLS, waiting as the operation needs; the
// number of bytes, 0 at the end of the stream, -1 on error or time-out.
class TCanal {
 public:
  TCanal(int fd, SSL* ssl, const TAjustesHttp& a, Reloj::time_point limite,
         const std::atomic<bool>& abandonado)
      : fd_(fd), ssl_(ssl), a_(a), limite_(limite), abandonado_(abandonado) {}

  bool enviarTodo(std::string_view datos) {
    while (!datos.empty()) {
      const long n = operar(const_cast<char*>(datos.data()), datos.size(), true);
      if (n <= 0) return false;
      datos.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  long recibir(char* buf, std::size_t n) { return operar(buf, n, false); }
  bool agotado() const { return agotado_; }

  // The TLS handshake, with the same waiting.
  bool saludar() {
    for (;;) {
      const int n = SSL_connect(ssl_);
      if (n == 1) return true;
      if (!esperarTls(SSL_get_error(ssl_, n))) return false;
    }
  }

 private:
  bool esperarTls(int error) {
    short eventos;
    if (error == SSL_ERROR_WANT_READ)
      eventos = POLLIN;
    else if (error == SSL_ERROR_WANT_WRITE)
      eventos = POLLOUT;
    else
      return false;
    if (!esperar(fd_, eventos, limite_, a_.lectura, abandonado_)) {
      agotado_ = true;
      return false;
    }
    return true;
  }

  long operar(char* buf, std::size_t n, bool enviar) {
    for (;;) {
      if (abandonado_.load() || Reloj::now() >= limite_) {
        agotado_ = true;
        return -1;
      }
      if (ssl_) {
        const int m = static_cast<int>(std::min<std::size_t>(n, 1 << 20));
        const int k = enviar ? SSL_write(ssl_, buf, m) : SSL_read(ssl_, buf, m);
        if (k > 0) return k;
        const int error = SSL_get_error(ssl_, k);
        if (error == SSL_ERROR_ZERO_RETURN) return 0;
        if (error == SSL_ERROR_SYSCALL && k == 0 && !enviar) return 0;  // closed without notice
        if (!esperarTls(error)) return -1;
        continue;
      }
      const ssize_t k = enviar ? ::send(fd_, buf, n, MSG_NOSIGNAL) : ::recv(fd_, buf, n, 0);
      if (k >= 0) return static_cast<long>(k);
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      if (!esperar(fd_, enviar ? POLLOUT : POLLIN, limite_, a_.lectura, abandonado_)) {
        agotado_ = true;
        return -1;
      }
    }
  }

  int fd_;
  SSL* ssl_;
  const TAjustesHttp& a_;
  Reloj::time_point limite_;
  const std::atomic<bool>& abandonado_;
  bool agotado_ = false;
};

}  // namespace

TRespuestaHttp pedirHttp(const TDireccionWeb& d, const TAjustesHttp& a,
                         const std::atomic<bool>& abandonado) {
  TRespuestaHttp r;
  const Reloj::time_point limite = Reloj::now() + a.total;
  if (d.esquema != "http" && d.esquema != "https") {
    r.resultado = TResultadoDescarga::DireccionInvalida;
    r.motivo = "unsupported scheme " + d.esquema;
    return r;
  }
  TSocket s{conectar(d, a, limite, abandonado, r)};
  if (s.fd < 0) {
    r.resultado = TResultadoDescarga::SinConexion;
    return r;
  }
  TTls tls;
  if (d.esquema == "https") {
    tls.ctx = SSL_CTX_new(TLS_client_method());
    if (tls.ctx) {
      SSL_CTX_set_min_proto_version(tls.ctx, TLS1_2_VERSION);
      SSL_CTX_set_default_verify_paths(tls.ctx);
      SSL_CTX_set_verify(tls.ctx, SSL_VERIFY_PEER, nullptr);
      tls.ssl = SSL_new(tls.ctx);
    }
    if (!tls.ssl || SSL_set_fd(tls.ssl, s.fd) != 1 ||
        SSL_set_tlsext_host_name(tls.ssl, d.host.c_str()) != 1 ||
        SSL_set1_host(tls.ssl, d.host.c_str()) != 1) {
      r.resultado = TResultadoDescarga::SinConexion;
      r.motivo = "cannot set up TLS";
      return r;
    }
  }
  TCanal canal(s.fd, tls.ssl, a, limite, abandonado);
  if (tls.ssl && !canal.saludar()) {
    r.resultado =
        canal.agotado() ? TResultadoDescarga::SinRespuesta : TResultadoDescarga::SinConexion;
    r.motivo = "TLS handshake failed";
    ERR_clear_error();
    return r;
  }

  const bool puertoPorDefecto = d.puerto == (d.esquema == "https" ? 443 : 80);
  const std::string host = d.host.find(':') != std::string::npos ? "[" + d.host + "]" : d.host;
  const std::string peticion = "GET " + d.ruta + " HTTP/1.1\r\nHost: " + host +
                               (puertoPorDefecto ? "" : ":" + std::to_string(d.puerto)) +
                               "\r\nUser-Agent: " + a.agente +
                               "\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
                               "Connection: close\r\n\r\n";
  if (!canal.enviarTodo(peticion)) {
    r.resultado = TResultadoDescarga::SinRespuesta;
    r.motivo = "cannot send the request";
    return r;
  }

  TLectorRespuestaHttp lector(a.maxCabecera, a.maxCuerpo);
  char buf[8192];
  using Paso = TLectorRespuestaHttp::Paso;
  while (lector.paso() == Paso::Cabecera || lector.paso() == Paso::Cuerpo) {
    const long n = canal.recibir(buf, sizeof buf);
    if (n < 0) break;
    if (n == 0) {
      lector.finDatos();
      break;
    }
    lector.anadir(std::string_view(buf, static_cast<std::size_t>(n)));
  }
  r.estado = lector.estado();
  if (lector.demasiadoGrande()) {
    r.resultado = TResultadoDescarga::DemasiadoGrande;
    r.motivo = lector.motivo();
  } else if (lector.paso() == Paso::Completa && (r.estado == 404 || r.estado == 410)) {
    r.resultado = TResultadoDescarga::NoEncontrada;
    r.motivo = "HTTP " + std::to_string(r.estado);
  } else if (lector.paso() == Paso::Completa && (r.estado < 200 || r.estado > 299)) {
    r.resultado = TResultadoDescarga::Rechazada;
    r.motivo = "HTTP " + std::to_string(r.estado);
  } else if (lector.paso() == Paso::Completa) {
    r.resultado = TResultadoDescarga::Descargada;
    r.cuerpo = lector.cuerpo();
  } else {
    r.resultado = TResultadoDescarga::SinRespuesta;
    r.motivo = lector.paso() == Paso::Error
                   ? lector.motivo()
                   : "no complete reply within " + std::to_string(a.total.count()) + " ms";
  }
  return r;
}

}  // namespace turnex
