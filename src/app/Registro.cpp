/*
 * Keeps a log as lines in memory and as a file on disk. Loading and appending both split text with
 * partirLineas, and share faltaSaltoFinal_, which remembers that the file's last line is still
 * open. Read and write failures are kept as flags instead of being thrown.
 */
#include "app/Registro.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace turnex {

TRegistro::TRegistro(Plataforma& plataforma, std::string ruta)
    : plataforma_(plataforma), ruta_(std::move(ruta)) {}

// CR, LF and CRLF each end one line. The text after the last break is also pushed, so "a\r\nb"
// gives two lines and an empty text gives one empty line.
std::vector<std::string> partirLineas(const std::string& texto) {
  std::vector<std::string> r;
  std::string actual;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char c = texto[i];
    if (c == '\r' || c == '\n') {
      r.push_back(actual);
      actual.clear();
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      actual += c;
    }
  }
  r.push_back(actual);
  return r;
}

// A file that does not exist counts as a successful load with no lines.
bool TRegistro::cargar() {
  std::error_code ec;
  if (!std::filesystem::exists(ruta_, ec)) return true;
  std::ifstream f(ruta_, std::ios::binary);
  if (!f || !std::filesystem::is_regular_file(ruta_, ec)) {
    errorLectura_ = true;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  if (f.bad()) {
    errorLectura_ = true;
    return false;
  }
  std::string contenido = ss.str();
  if (contenido.empty()) return true;
  faltaSaltoFinal_ = contenido.back() != '\n' && contenido.back() != '\r';
  if (!faltaSaltoFinal_) {
    // The last line break ends the last line; it does not open an empty one.
    contenido.pop_back();
    if (!contenido.empty() && contenido.back() == '\r') contenido.pop_back();
  }
  for (auto& l : partirLineas(contenido)) lineas_.push_back(std::move(l));
  return true;
}

void TRegistro::addlog(const std::string& texto) {
  TFormatosLocales fmt = plataforma_.formatos();
  TFechaHora ahora = plataforma_.ahora();
  std::string linea = "[" + formatearFechaHora(ahora, fmt.fechaCorta) + " " +
                      formatearFechaHora(ahora, fmt.horaLarga) + "] " + texto;
  // Closes an open last line first; otherwise the new entry would continue it.
  std::string bloque = faltaSaltoFinal_ ? "\r\n" : "";
  for (auto& l : partirLineas(linea)) {
    bloque += l + "\r\n";
    // The line stays in memory even if the write below fails.
    lineas_.push_back(std::move(l));
  }

  int fd = ::open(ruta_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool escrito = false;
  if (fd >= 0) {
    const char* p = bloque.data();
    std::size_t resto = bloque.size();
    escrito = true;
    while (resto > 0) {
      // write may take only part of the block, so the loop goes on from where it stopped.
      ssize_t n = ::write(fd, p, resto);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        escrito = false;
        break;
      }
      p += n;
      resto -= static_cast<std::size_t>(n);
    }
    ::close(fd);
  }
  if (escrito) {
    faltaSaltoFinal_ = false;
  } else if (!errorEscritura_) {
    // Set before the callback, so later failures, even from an addlog inside it, do not call it
    // again.
    errorEscritura_ = true;
    if (alFallarEscritura) alFallarEscritura();
  }
}

}  // namespace turnex
