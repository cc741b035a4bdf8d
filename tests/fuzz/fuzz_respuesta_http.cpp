// libFuzzer target: arbitrary bytes as what a version server sends back, through the download
// component's HTTP client. A server on 127.0.0.1 sends the bytes (the first byte chooses the
// size of the pieces, as the network may deliver them) and closes. The exchange must end within
// its deadline, keep a body within the bound, and a body it accepts goes through the version
// check's test of the reply. A crash, undefined behaviour, a body beyond the bound or an
// exchange past its deadline is a finding.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include "online/ClienteHttp.h"
#include "online/VersionWeb.h"

namespace {

constexpr std::size_t kCuerpo = 16 * 1024;

// The listening socket, made once for the whole run.
int escucha(int& puerto) {
  static int fd = -1, p = 0;
  if (fd < 0) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) std::abort();
    socklen_t largo = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &largo);
    p = ntohs(a.sin_port);
    ::listen(fd, 16);
  }
  puerto = p;
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  if (tam == 0) return 0;
  int puerto = 0;
  const int fd = escucha(puerto);
  const std::size_t trozo = 1 + datos[0] % 64;
  const std::string respuesta(reinterpret_cast<const char*>(datos + 1), tam - 1);
  std::thread servidor([fd, trozo, &respuesta] {
    const int c = ::accept(fd, nullptr, nullptr);
    if (c < 0) return;
    char b[4096];
    ::recv(c, b, sizeof b, 0);  // the request
    for (std::size_t i = 0; i < respuesta.size(); i += trozo) {
      if (::send(c, respuesta.data() + i, std::min(trozo, respuesta.size() - i), MSG_NOSIGNAL) <= 0)
        break;
    }
    ::close(c);
  });
  turnex::TAjustesHttp a;
  a.agente = "fuzz";
  a.total = std::chrono::milliseconds(2000);
  a.maxCuerpo = kCuerpo;
  const std::atomic<bool> abandonado{false};
  const auto antes = std::chrono::steady_clock::now();
  const turnex::TRespuestaHttp r =
      turnex::pedirHttp({"http", "127.0.0.1", puerto, "/version.php"}, a, abandonado);
  servidor.join();
  if (std::chrono::steady_clock::now() - antes > std::chrono::seconds(4)) std::abort();
  if (r.cuerpo.size() > kCuerpo) std::abort();
  if (r.resultado == turnex::TResultadoDescarga::Descargada) {
    // The version check reads the first line of the body.
    const std::string linea = r.cuerpo.substr(0, r.cuerpo.find_first_of("\r\n"));
    if (turnex::esRespuestaVersion(linea) &&
        (linea.empty() || linea.size() > 10 ||
         linea.find_first_not_of("0123456789") != std::string::npos)) {
      std::abort();
    }
  } else if (!r.cuerpo.empty()) {
    std::abort();  // a failed exchange keeps nothing
  }
  return 0;
}
