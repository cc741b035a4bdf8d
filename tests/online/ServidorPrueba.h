// Test servers on the loopback address only: an HTTP server on a free port, a port that
// listens and never answers, and a port where nothing listens.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace turnex {

// httplib's server on 127.0.0.1 and a free port, running on its own thread until destroyed.
class TServidorPrueba {
 public:
  httplib::Server servidor;

  // Call after the handlers are in place.
  void arrancar() {
    puerto_ = servidor.bind_to_any_port("127.0.0.1");
    ASSERT_GT(puerto_, 0);
    hilo_ = std::thread([this] { servidor.listen_after_bind(); });
    for (int i = 0; i < 500 && !servidor.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(servidor.is_running());
  }
  ~TServidorPrueba() {
    servidor.stop();
    if (hilo_.joinable()) hilo_.join();
  }
  int puerto() const { return puerto_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

 private:
  int puerto_ = 0;
  std::thread hilo_;
};

// A socket bound to 127.0.0.1 on a free port: listening, the kernel completes the connection and
// nobody ever reads or answers; not listening, every connection is refused at once.
class TPuertoMudo {
 public:
  explicit TPuertoMudo(bool escucha) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ADD_FAILURE() << "bind";
    socklen_t largo = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &largo);
    puerto_ = ntohs(a.sin_port);
    if (escucha && ::listen(fd_, 8) != 0) ADD_FAILURE() << "listen";
  }
  ~TPuertoMudo() { ::close(fd_); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(puerto_); }

 private:
  int fd_ = -1;
  int puerto_ = 0;
};

}  // namespace turnex
