// The download component's HTTP client: how it reads a reply in pieces, and that a server which
// never ends its header costs a bounded amount and the exchange stops.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "online/ClienteHttp.h"

namespace turnex {
namespace {

using Paso = TLectorRespuestaHttp::Paso;

// The same reply read whole, byte by byte, and in pieces of 7 bytes ends the same way.
TEST(LectorRespuestaHttp, RepliesReadInAnyPieces) {
  const std::string cabecera16k = "HTTP/1.1 200 OK\r\nX: " + std::string(16 * 1024 - 25, 'a') +
                                  "\r\n\r\n";  // exactly at the bound
  struct Caso {
    const char* nombre;
    std::string respuesta;
    bool cerrar;  // the server closes the connection after it
    Paso paso;
    int estado;
    std::string cuerpo;
  } casos[] = {
      {"with length", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n3367682162", false,
       Paso::Completa, 200, "3367682162"},
      {"length and more bytes", "HTTP/1.1 200 OK\r\ncontent-length: 2\r\n\r\n12345", false,
       Paso::Completa, 200, "12"},
      {"until closed", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\n3367682162\r\n", true, Paso::Completa,
       200, "3367682162\r\n"},
      {"line feeds only", "HTTP/1.1 200 OK\nContent-Length: 3\n\n123", false, Paso::Completa, 200,
       "123"},
      {"chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: "
       "chunked\r\n\r\n4;x=y\r\n3367\r\n6\r\n682162\r\n0\r\nT: v\r\n\r\n",
       false, Paso::Completa, 200, "3367682162"},
      {"empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false, Paso::Completa, 200,
       ""},
      {"not found", "HTTP/1.1 404 Not Found\r\nContent-Length: 999999\r\n\r\n<html>", false,
       Paso::Completa, 404, ""},
      {"header at the bound", cabecera16k + "1", true, Paso::Completa, 200, "1"},
      {"header over the bound", "HTTP/1.1 200 OK\r\nX: " + std::string(16 * 1024, 'a'), false,
       Paso::Error, 0, ""},
      {"endless status line", "HTTP/1.1 200 " + std::string(20000, 'O'), false, Paso::Error, 0, ""},
      {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, Paso::Error, 0, ""},
      {"status not a number", "HTTP/1.1 2x0 OK\r\n\r\n", false, Paso::Error, 0, ""},
      {"body too large", "HTTP/1.1 200 OK\r\nContent-Length: 16385\r\n\r\n", false, Paso::Error,
       200, ""},
      {"chunks too large", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4001\r\n", false,
       Paso::Error, 200, ""},
      {"endless chunk line",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + std::string(5000, '0'), false,
       Paso::Error, 200, ""},
      {"closed within the body", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n12", true,
       Paso::Error, 200, ""},
      {"closed within the header", "HTTP/1.1 200 OK\r\nContent-Le", true, Paso::Error, 0, ""},
  };
  for (const auto& c : casos) {
    for (std::size_t trozo : {c.respuesta.size() + 1, std::size_t{1}, std::size_t{7}}) {
      SCOPED_TRACE(std::string(c.nombre) + ", pieces of " + std::to_string(trozo));
      TLectorRespuestaHttp l(16 * 1024, 16 * 1024);
      for (std::size_t i = 0; i < c.respuesta.size(); i += trozo) {
        l.anadir(std::string_view(c.respuesta).substr(i, trozo));
      }
      if (c.cerrar) l.finDatos();
      EXPECT_EQ(l.paso(), c.paso) << l.motivo();
      if (c.paso == Paso::Completa) {
        EXPECT_EQ(l.estado(), c.estado);
        EXPECT_EQ(l.cuerpo(), c.cuerpo);
      }
    }
  }
}

// A server on 127.0.0.1 that answers every connection with a header that never ends, as fast as
// the connection takes it, until the client goes away.
class TServidorSinFin {
 public:
  explicit TServidorSinFin(std::string inicio, std::string relleno)
      : inicio_(std::move(inicio)), relleno_(std::move(relleno)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t largo = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &largo);
    puerto_ = ntohs(a.sin_port);
    ::listen(fd_, 4);
    hilo_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      ::send(c, inicio_.data(), inicio_.size(), MSG_NOSIGNAL);
      while (::send(c, relleno_.data(), relleno_.size(), MSG_NOSIGNAL) > 0) {
        enviados += relleno_.size();
      }
      fin = std::chrono::steady_clock::now();
      terminado = true;
      ::close(c);
    });
  }
  ~TServidorSinFin() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (hilo_.joinable()) hilo_.join();
  }
  TDireccionWeb direccion() const { return {"http", "127.0.0.1", puerto_, "/version.php"}; }

  std::atomic<bool> terminado{false};
  std::atomic<std::size_t> enviados{0};
  std::chrono::steady_clock::time_point fin;

 private:
  std::string inicio_, relleno_;
  int fd_ = -1;
  int puerto_ = 0;
  std::thread hilo_;
};

TEST(ClienteHttp, AHeaderThatNeverEndsIsCutAtTheBoundAndTheConnectionClosed) {
  struct Caso {
    const char* nombre;
    std::string inicio, relleno;
  } casos[] = {
      {"endless status line", "HTTP/1.1 200 ", std::string(4096, 'O')},
      {"endless header lines", "HTTP/1.1 200 OK\r\n", "X-Relleno: 0123456789abcdef\r\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    TServidorSinFin servidor(c.inicio, c.relleno);
    TAjustesHttp a;
    a.agente = "prueba";
    const std::atomic<bool> abandonado{false};
    const auto antes = std::chrono::steady_clock::now();
    const TRespuestaHttp r = pedirHttp(servidor.direccion(), a, abandonado);
    EXPECT_EQ(r.resultado, TResultadoDescarga::SinRespuesta);
    EXPECT_EQ(r.motivo, "the header exceeds 16384 bytes");
    // The client read no more than the bound before it gave up, well before its deadline, and
    // closed the connection: the server's next writes fail.
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(3));
    for (int i = 0; i < 300 && !servidor.terminado; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(servidor.terminado);
  }
}

// An exchange its caller has given up on stops within a moment, even while the server keeps
// the connection busy well within every time-out.
TEST(ClienteHttp, AnAbandonedExchangeStops) {
  TServidorSinFin servidor("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n", "7");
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

}  // namespace
}  // namespace turnex
