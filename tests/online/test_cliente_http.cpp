// The download component's HTTP client against hostile servers on 127.0.0.1: replies cut into
// pieces of any size, lying lengths, endless heads and bodies, drips, garbage, resets. Every
// exchange ends with the outcome the check needs, within its bounds of size and time; proxies
// of the environment are used.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/ClienteHttp.h"

namespace turnex {
namespace {

using namespace std::chrono_literals;
using R = TResultadoDescarga;
using C = TCausaFallo;

// How a scripted server ends the connection once its reply is sent.
enum class Fin { Cerrar, Reiniciar, Esperar };

// What a scripted server sends on its first connection: `inicio` in pieces of `trozo` bytes
// with `pausa` between them, then `relleno` over and over until the client goes away (or 20 s
// pass), then it ends as `fin` says.
struct TGuion {
  std::string inicio = {};
  std::size_t trozo = 0;  // 0: all at once
  std::chrono::milliseconds pausa{0};
  std::string relleno = {};
  Fin fin = Fin::Cerrar;
  bool leerPeticion = true;  // false: sends at once, whatever the client says
};

// A server on 127.0.0.1 that reads the request and plays a script.
class TServidorGuion {
 public:
  explicit TServidorGuion(TGuion g) : guion_(std::move(g)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t largo = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &largo);
    puerto_ = ntohs(a.sin_port);
    ::listen(fd_, 4);
    hilo_ = std::thread([this] { atender(); });
  }
  ~TServidorGuion() {
    parar_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (hilo_.joinable()) hilo_.join();
  }
  TDireccionWeb direccion(const char* esquema = "http") const {
    return {esquema, "127.0.0.1", puerto_, "/version.php"};
  }
  std::string peticion() {
    std::lock_guard<std::mutex> l(m_);
    return peticion_;
  }

  std::atomic<bool> terminado{false};
  std::atomic<std::size_t> enviados{0};

 private:
  bool enviar(int c, std::string_view datos) {
    while (!datos.empty()) {
      const ssize_t n = ::send(c, datos.data(), datos.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      enviados += static_cast<std::size_t>(n);
      datos.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  void atender() {
    const int c = ::accept(fd_, nullptr, nullptr);
    if (c < 0) return;
    std::string pedido;
    char b[4096];
    while (guion_.leerPeticion && pedido.find("\r\n\r\n") == std::string::npos &&
           pedido.size() < 65536) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      const ssize_t n = ::recv(c, b, sizeof b, 0);
      if (n <= 0) break;
      pedido.append(b, static_cast<std::size_t>(n));
    }
    {
      std::lock_guard<std::mutex> l(m_);
      peticion_ = pedido;
    }
    bool vivo = true;
    const std::size_t trozo = guion_.trozo ? guion_.trozo : guion_.inicio.size() + 1;
    for (std::size_t i = 0; vivo && i < guion_.inicio.size() && !parar_; i += trozo) {
      if (i > 0) std::this_thread::sleep_for(guion_.pausa);
      vivo = enviar(c, std::string_view(guion_.inicio).substr(i, trozo));
    }
    const auto limite = std::chrono::steady_clock::now() + 20s;
    while (vivo && !guion_.relleno.empty() && !parar_ &&
           std::chrono::steady_clock::now() < limite) {
      vivo = enviar(c, guion_.relleno);
    }
    if (guion_.fin == Fin::Reiniciar) {
      linger l{1, 0};  // closing sends a reset
      ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    } else if (guion_.fin == Fin::Esperar) {
      // Until the client closes its end.
      while (vivo && !parar_) {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0 && ::recv(c, b, sizeof b, 0) <= 0) break;
      }
    }
    terminado = true;
    ::close(c);
  }

  TGuion guion_;
  int fd_ = -1;
  int puerto_ = 0;
  std::atomic<bool> parar_{false};
  std::mutex m_;
  std::string peticion_;
  std::thread hilo_;
};

TAjustesHttp ajustes() {
  TAjustesHttp a;
  a.agente = "prueba";
  a.conexion = 1000ms;
  a.lectura = 1000ms;
  a.total = 2500ms;
  return a;
}

// One table of servers, well-behaved and hostile, each reply also delivered a byte at a time
// and in pieces of 7 bytes where that is a different case: the outcome, its cause and the body
// kept; and every exchange ends within its deadline with at most the bounds read.
TEST(ClienteHttp, HostileServersEndWithinTheBounds) {
  const std::string h200 = "HTTP/1.1 200 OK\r\n";
  const std::string cabecera16k = h200 + "X: " + std::string(16 * 1024 - 24, 'a') + "\r\n\r\n";
  ASSERT_EQ(cabecera16k.size(), 16u * 1024);
  struct Caso {
    const char* nombre;
    TGuion guion;
    R resultado;
    C causa;
    std::string cuerpo;    // of a reply kept
    bool troceado = true;  // also sent in pieces
  };
  const std::vector<Caso> casos = {
      // Replies the check takes.
      {"with length",
       {h200 + "Content-Length: 10\r\n\r\n3367682162"},
       R::Descargada,
       C::Ninguna,
       "3367682162"},
      {"length and more bytes",
       {h200 + "content-length: 2\r\n\r\n12345"},
       R::Descargada,
       C::Ninguna,
       "12"},
      {"until closed",
       {"HTTP/1.0 200 OK\r\nServer: x\r\n\r\n3367682162\r\n"},
       R::Descargada,
       C::Ninguna,
       "3367682162\r\n"},
      {"line feeds only",
       {"HTTP/1.1 200 OK\nContent-Length: 3\n\n123"},
       R::Descargada,
       C::Ninguna,
       "123"},
      {"chunked with extension and trailer",
       {h200 +
        "Transfer-Encoding: chunked\r\n\r\n4;x=y\r\n3367\r\n6\r\n682162\r\n0\r\nT: v\r\n\r\n"},
       R::Descargada,
       C::Ninguna,
       "3367682162"},
      {"empty body", {h200 + "Content-Length: 0\r\n\r\n"}, R::Descargada, C::Ninguna, ""},
      {"interim reply first",
       {"HTTP/1.1 100 Continue\r\n\r\n" + h200 + "Content-Length: 1\r\n\r\n7"},
       R::Descargada,
       C::Ninguna,
       "7"},
      {"header at the bound", {cabecera16k + "1"}, R::Descargada, C::Ninguna, "1"},
      {"claims gzip, sends plain",
       {h200 + "Content-Encoding: gzip\r\nContent-Length: 1\r\n\r\n7"},
       R::Descargada,
       C::Ninguna,
       "7"},
      // Replies that are no success: never followed, never kept.
      {"not found, huge stated body",
       {"HTTP/1.1 404 Not Found\r\nContent-Length: 999999\r\n\r\n<h"},
       R::NoEncontrada,
       C::EstadoHttp,
       ""},
      {"gone",
       {"HTTP/1.1 410 Gone\r\nContent-Length: 0\r\n\r\n"},
       R::NoEncontrada,
       C::EstadoHttp,
       ""},
      {"server error",
       {"HTTP/1.1 500 Oops\r\nContent-Length: 10\r\n\r\n3367682162"},
       R::Rechazada,
       C::EstadoHttp,
       ""},
      {"redirect",
       {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/x\r\nContent-Length: 0\r\n\r\n"},
       R::Rechazada,
       C::EstadoHttp,
       ""},
      {"redirect to a file",
       {"HTTP/1.1 301 Moved\r\nLocation: file:///etc/passwd\r\n\r\n"},
       R::Rechazada,
       C::EstadoHttp,
       ""},
      // Heads that exceed their bound or never end.
      {"header over the bound",
       {cabecera16k.substr(0, cabecera16k.size() - 2) + "Y: 1\r\n\r\n1"},
       R::SinRespuesta,
       C::CabeceraGrande,
       ""},
      {"endless header lines",
       {h200, 0, 0ms, "X-Relleno: 0123456789abcdef\r\n"},
       R::SinRespuesta,
       C::CabeceraGrande,
       "",
       false},
      // One line beyond the library's own bound (100 KB).
      {"endless status line",
       {"HTTP/1.1 200 ", 0, 0ms, std::string(4096, 'O')},
       R::SinRespuesta,
       C::CabeceraGrande,
       "",
       false},
      {"endless header line",
       {h200 + "X: ", 0, 0ms, std::string(4096, 'a')},
       R::SinRespuesta,
       C::CabeceraGrande,
       "",
       false},
      // Bodies that exceed their bound or lie about their length.
      {"body too large by its length",
       {h200 + "Content-Length: 16385\r\n\r\n"},
       R::DemasiadoGrande,
       C::CuerpoGrande,
       ""},
      {"endless body without length",
       {"HTTP/1.0 200 OK\r\n\r\n", 0, 0ms, std::string(4096, '7')},
       R::DemasiadoGrande,
       C::CuerpoGrande,
       "",
       false},
      {"endless body under a small length",
       {h200 + "Content-Length: 5\r\n\r\n", 0, 0ms, std::string(4096, '7')},
       R::Descargada,
       C::Ninguna,
       "77777",
       false},
      {"chunk too large",
       {h200 + "Transfer-Encoding: chunked\r\n\r\n4001\r\n", 0, 0ms, std::string(4096, '7')},
       R::DemasiadoGrande,
       C::CuerpoGrande,
       "",
       false},
      {"endless chunks",
       {h200 + "Transfer-Encoding: chunked\r\n\r\n", 0, 0ms, "10\r\n0123456789abcdef\r\n"},
       R::DemasiadoGrande,
       C::CuerpoGrande,
       "",
       false},
      {"chunk size overflowing",
       {h200 + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\n7"},
       R::SinRespuesta,
       C::NoEsHttp,
       ""},
      {"endless chunk line",
       {h200 + "Transfer-Encoding: chunked\r\n\r\n", 0, 0ms, std::string(4096, '0')},
       R::SinRespuesta,
       C::NoEsHttp,
       "",
       false},
      {"chunk size not hexadecimal",
       {h200 + "Transfer-Encoding: chunked\r\n\r\nzz\r\n7\r\n0\r\n\r\n"},
       R::SinRespuesta,
       C::NoEsHttp,
       ""},
      {"length larger than the body",
       {h200 + "Content-Length: 10\r\n\r\n123"},
       R::SinRespuesta,
       C::NoEsHttp,
       ""},
      {"negative length", {h200 + "Content-Length: -1\r\n\r\n7"}, R::SinRespuesta, C::NoEsHttp, ""},
      {"length not a number",
       {h200 + "Content-Length: diez\r\n\r\n7"},
       R::SinRespuesta,
       C::NoEsHttp,
       ""},
      // Garbage and broken connections.
      {"not HTTP", {"SSH-2.0-OpenSSH\r\n\r\n"}, R::SinRespuesta, C::NoEsHttp, ""},
      {"status not a number", {"HTTP/1.1 2x0 OK\r\n\r\n"}, R::SinRespuesta, C::NoEsHttp, ""},
      {"binary garbage",
       {std::string("\x00\xFF\x16\x03\x01\x02\x00", 7) + std::string(64, '\x80')},
       R::SinRespuesta,
       C::NoEsHttp,
       ""},
      {"nothing, then closed", {""}, R::SinRespuesta, C::NoEsHttp, ""},
      {"closed within the header", {h200 + "Content-Le"}, R::SinRespuesta, C::NoEsHttp, ""},
      {"reset within the header",
       {h200 + "Content-Le", 0, 0ms, "", Fin::Reiniciar},
       R::SinRespuesta,
       C::NoEsHttp,
       ""},
      {"reset within the body",
       {h200 + "Content-Length: 9\r\n\r\n123", 0, 0ms, "", Fin::Reiniciar},
       R::SinRespuesta,
       C::NoEsHttp,
       ""},
      // Time: silence and drips end at the time-outs.
      {"silent after the request",
       {"", 0, 0ms, "", Fin::Esperar},
       R::SinRespuesta,
       C::TiempoAgotado,
       "",
       false},
      {"silent within the body",
       {h200 + "Content-Length: 10\r\n\r\n33", 0, 0ms, "", Fin::Esperar},
       R::SinRespuesta,
       C::TiempoAgotado,
       "",
       false},
      {"dripping the head",
       {h200 + "Content-Length: 1\r\n\r\n7", 1, 300ms},
       R::SinRespuesta,
       C::TiempoAgotado,
       "",
       false},
      {"dripping the body",
       {h200 + "Content-Length: 50\r\n\r\n" + std::string(50, '7'), 1, 100ms},
       R::SinRespuesta,
       C::TiempoAgotado,
       "",
       false},
  };
  for (const Caso& c : casos) {
    std::vector<std::size_t> trozos{0};
    if (c.troceado) trozos = {0, 1, 7};
    for (std::size_t trozo : trozos) {
      SCOPED_TRACE(std::string(c.nombre) + ", pieces of " + std::to_string(trozo));
      TGuion g = c.guion;
      if (trozo) g.trozo = trozo;
      TServidorGuion servidor(g);
      const std::atomic<bool> abandonado{false};
      const auto antes = std::chrono::steady_clock::now();
      const TRespuestaHttp r = pedirHttp(servidor.direccion(), ajustes(), abandonado);
      const auto duracion = std::chrono::steady_clock::now() - antes;
      EXPECT_EQ(r.resultado, c.resultado) << r.motivo;
      EXPECT_EQ(r.causa, c.causa) << r.motivo;
      if (c.resultado == R::Descargada) {
        EXPECT_EQ(r.cuerpo, c.cuerpo);
      } else {
        EXPECT_FALSE(r.motivo.empty());
      }
      EXPECT_LT(duracion, 3500ms);
      // The client closed the connection: a server that kept sending has stopped.
      for (int i = 0; i < 300 && !servidor.terminado; ++i) std::this_thread::sleep_for(10ms);
      EXPECT_TRUE(servidor.terminado);
      // What it read before it gave up: a head of 16 KB (a single line up to the library's own
      // 100 KB), a body of 16 KB, and what the connection's buffers held.
      EXPECT_LT(servidor.enviados.load(), 8u << 20);
    }
  }
}

// An exchange its caller has given up on stops within a moment, even while the server keeps
// the connection busy well within every time-out.
TEST(ClienteHttp, AnAbandonedExchangeStops) {
  TServidorGuion servidor({"HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n", 0, 0ms, "7"});
  TAjustesHttp a;
  a.total = std::chrono::seconds(60);
  a.maxCuerpo = 1u << 30;  // the body bound must not be what ends it
  std::atomic<bool> abandonado{false};
  std::thread abandonar([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    abandonado = true;
  });
  const auto antes = std::chrono::steady_clock::now();
  const TRespuestaHttp r = pedirHttp(servidor.direccion(), a, abandonado);
  abandonar.join();
  EXPECT_EQ(r.resultado, TResultadoDescarga::SinRespuesta);
  EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(3));
}

// The request itself: a GET of the path with the program's agent, nothing asking for a
// compressed or partial reply.
TEST(ClienteHttp, TheRequestIsAPlainGet) {
  TServidorGuion servidor({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n7"});
  const std::atomic<bool> abandonado{false};
  ASSERT_EQ(pedirHttp(servidor.direccion(), ajustes(), abandonado).resultado, R::Descargada);
  const std::string p = servidor.peticion();
  EXPECT_EQ(p.rfind("GET /version.php HTTP/1.1\r\n", 0), 0u) << p;
  EXPECT_NE(p.find("\r\nUser-Agent: prueba\r\n"), std::string::npos) << p;
  EXPECT_EQ(p.find("Accept-Encoding"), std::string::npos) << p;
}

// TLS: a server that does not speak it is a failed secure connection, never a reply.
TEST(ClienteHttp, HttpsToAServerWithoutTlsFails) {
  TServidorGuion servidor(
      {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n7", 0, 0ms, "", Fin::Esperar, false});
  const std::atomic<bool> abandonado{false};
  const TRespuestaHttp r = pedirHttp(servidor.direccion("https"), ajustes(), abandonado);
  EXPECT_EQ(r.resultado, R::SinConexion) << r.motivo;
  EXPECT_EQ(r.causa, C::Tls) << r.motivo;
}

// A server with a certificate no authority of the system signed (its own, for its right name
// and in its validity) is refused by the certificate check: nothing of its reply is taken.
TEST(ClienteHttp, HttpsToAServerWithAnUntrustedCertificateFails) {
  const std::string carpeta =
      (std::filesystem::temp_directory_path() / ("turnex_tls_" + std::to_string(::getpid())))
          .string();
  std::filesystem::create_directories(carpeta);
  const std::string orden =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
      " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      carpeta + "/clave.pem' -out '" + carpeta + "/cert.pem' 2>/dev/null";
  if (std::system(orden.c_str()) != 0) GTEST_SKIP() << "no openssl to make a certificate";
  httplib::SSLServer servidor((carpeta + "/cert.pem").c_str(), (carpeta + "/clave.pem").c_str());
  servidor.Get("/version.php", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("3367682162", "text/plain");
  });
  const int puerto = servidor.bind_to_any_port("127.0.0.1");
  std::thread hilo([&] { servidor.listen_after_bind(); });
  for (int i = 0; i < 500 && !servidor.is_running(); ++i) std::this_thread::sleep_for(10ms);
  const std::atomic<bool> abandonado{false};
  const TRespuestaHttp r =
      pedirHttp({"https", "127.0.0.1", puerto, "/version.php"}, ajustes(), abandonado);
  servidor.stop();
  hilo.join();
  std::filesystem::remove_all(carpeta);
  EXPECT_EQ(r.resultado, R::SinConexion) << r.motivo;
  EXPECT_EQ(r.causa, C::CertificadoTls) << r.motivo;
  EXPECT_TRUE(r.cuerpo.empty());
}

// Sets an environment variable for one scope.
class TVariable {
 public:
  TVariable(const char* nombre, const std::string& valor) : nombre_(nombre) {
    if (const char* v = std::getenv(nombre)) antes_ = v, habia_ = true;
    ::setenv(nombre, valor.c_str(), 1);
  }
  ~TVariable() {
    if (habia_) {
      ::setenv(nombre_, antes_.c_str(), 1);
    } else {
      ::unsetenv(nombre_);
    }
  }

 private:
  const char* nombre_;
  std::string antes_;
  bool habia_ = false;
};

// The proxies of the environment: a request goes through the proxy named there (the proxy sees
// the whole address), one the proxy refuses is a failed check with that reason, and no_proxy
// keeps its hosts direct.
TEST(ClienteHttp, ProxiesFromTheEnvironment) {
  TServidorGuion destino({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n1"});
  const std::atomic<bool> abandonado{false};
  TVariable sinExcepciones("no_proxy", "");
  TVariable sinExcepciones2("NO_PROXY", "");
  {
    TServidorGuion proxy({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n2"});
    TVariable v("http_proxy", "http://127.0.0.1:" + std::to_string(proxy.direccion().puerto));
    const TRespuestaHttp r = pedirHttp(destino.direccion(), ajustes(), abandonado);
    EXPECT_EQ(r.resultado, R::Descargada) << r.motivo;
    EXPECT_EQ(r.cuerpo, "2");
    const std::string esperado =
        "GET http://127.0.0.1:" + std::to_string(destino.direccion().puerto) + "/version.php ";
    EXPECT_EQ(proxy.peticion().rfind(esperado, 0), 0u) << proxy.peticion();
  }
  {
    // A proxy that refuses the tunnel of an https:// address.
    TServidorGuion proxy({"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n"});
    TVariable v("https_proxy", "http://127.0.0.1:" + std::to_string(proxy.direccion().puerto));
    const TRespuestaHttp r = pedirHttp(destino.direccion("https"), ajustes(), abandonado);
    EXPECT_EQ(r.resultado, R::SinConexion) << r.motivo;
    EXPECT_EQ(r.causa, C::Proxy) << r.motivo;
    EXPECT_EQ(proxy.peticion().rfind("CONNECT 127.0.0.1:", 0), 0u) << proxy.peticion();
  }
  {
    // A proxy where nothing listens: the reason names the connection it could not make.
    TVariable v("http_proxy", "http://127.0.0.1:1");
    const TRespuestaHttp r = pedirHttp(destino.direccion(), ajustes(), abandonado);
    EXPECT_EQ(r.resultado, R::SinConexion) << r.motivo;
    EXPECT_NE(r.motivo.find("127.0.0.1 port 1"), std::string::npos) << r.motivo;
  }
  {
    TServidorGuion directo({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n3"});
    TVariable v("http_proxy", "http://127.0.0.1:1");
    TVariable n("no_proxy", "127.0.0.1");
    const TRespuestaHttp r = pedirHttp(directo.direccion(), ajustes(), abandonado);
    EXPECT_EQ(r.cuerpo, "3") << r.motivo;
  }
}

}  // namespace
}  // namespace turnex
