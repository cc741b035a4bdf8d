#include "base/Registro.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace turnex {

TRegistro::TRegistro(Plataforma& plataforma, std::string ruta)
    : plataforma_(plataforma), ruta_(std::move(ruta)) {}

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

namespace {

// What the wizard keeps of earlier runs: the tail of the file. The log only grows (every run
// appends to it), so its old lines are never needed whole, and a log of hundreds of megabytes
// must not cost that much memory and time at every start.
constexpr off_t kBytesAnteriores = 1 << 20;

struct TDescriptor {
  int fd = -1;
  ~TDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the log without blocking (a FIFO in its place would stall the program at start-up) and
// accepts only a regular file, never reached through a symbolic link (a link planted there would
// make the program append to whatever file it points at).
int abrirRegular(const std::string& ruta, int flags, bool& noExiste) {
  noExiste = false;
  const int fd = ::open(ruta.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    noExiste = errno == ENOENT;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool TRegistro::cargar() {
  bool noExiste = false;
  TDescriptor d{abrirRegular(ruta_, O_RDONLY, noExiste)};
  if (d.fd < 0) {
    if (noExiste) return true;
    errorLectura_ = true;
    // Something that is not a regular file (a folder, a FIFO, a device, a symbolic link) is no
    // log: nothing is ever written to it.
    struct stat st {};
    if (::lstat(ruta_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) inutilizable_ = true;
    return false;
  }
  struct stat st {};
  if (::fstat(d.fd, &st) != 0) {
    errorLectura_ = true;
    return false;
  }
  const off_t desde = st.st_size > kBytesAnteriores ? st.st_size - kBytesAnteriores : 0;
  std::string contenido;
  contenido.reserve(static_cast<std::size_t>(st.st_size - desde));
  char buf[65536];
  for (off_t pos = desde;;) {
    const ssize_t n = ::pread(d.fd, buf, sizeof buf, pos);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errorLectura_ = true;
      return false;
    }
    if (n == 0) break;
    contenido.append(buf, static_cast<std::size_t>(n));
    pos += n;
    if (pos - desde >= kBytesAnteriores) break;  // the file grew meanwhile: the tail is enough
  }
  if (desde > 0) {
    // The first line of the tail is cut; it starts after the first line break.
    const std::size_t salto = contenido.find('\n');
    contenido.erase(0, salto == std::string::npos ? contenido.size() : salto + 1);
  }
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

// The log opened to append `bytes`, rotated first when they would take it past its size. Two
// runs of the program may share the log: the rotation is done under a lock on the file, and
// only by a run whose opening is still the file under the log's name, so that a run never
// rotates the fresh file another one has just started.
int TRegistro::abrirParaAnadir(std::size_t bytes) {
  bool noExiste = false;
  const int fd = abrirRegular(ruta_, O_WRONLY | O_CREAT | O_APPEND, noExiste);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 ||
      static_cast<std::size_t>(st.st_size) + bytes <= tamanoMaximo || st.st_size == 0) {
    return fd;
  }
  ::flock(fd, LOCK_EX);
  struct stat porNombre {};
  const std::string anterior = ruta_ + ".1";
  struct stat previo {};
  // "<log>.1" is replaced only when it is a file (or missing): a folder or a device planted
  // there stops the rotation, never the log.
  const bool anteriorReemplazable =
      ::lstat(anterior.c_str(), &previo) != 0 ? errno == ENOENT : S_ISREG(previo.st_mode);
  const bool rotar = ::lstat(ruta_.c_str(), &porNombre) == 0 && porNombre.st_ino == st.st_ino &&
                     porNombre.st_dev == st.st_dev && anteriorReemplazable &&
                     ::rename(ruta_.c_str(), anterior.c_str()) == 0;
  ::flock(fd, LOCK_UN);
  if (!rotar && anteriorReemplazable) {
    // Another run rotated it meanwhile: append to the new file.
    if (::lstat(ruta_.c_str(), &porNombre) != 0 || porNombre.st_ino == st.st_ino) return fd;
  } else if (!rotar) {
    return fd;
  }
  ::close(fd);
  return abrirRegular(ruta_, O_WRONLY | O_CREAT | O_APPEND, noExiste);
}

void TRegistro::addlog(const std::string& texto) {
  TFormatosLocales fmt = plataforma_.formatos();
  TFechaHora ahora = plataforma_.ahora();
  std::string linea = "[" + formatearFechaHora(ahora, fmt.fechaCorta) + " " +
                      formatearFechaHora(ahora, fmt.horaLarga) + "] " + texto;
  std::string bloque = faltaSaltoFinal_ ? "\r\n" : "";
  for (auto& l : partirLineas(linea)) {
    bloque += l + "\r\n";
    lineas_.push_back(std::move(l));
  }

  int fd = inutilizable_ ? -1 : abrirParaAnadir(bloque.size());
  bool escrito = false;
  if (fd >= 0) {
    const char* p = bloque.data();
    std::size_t resto = bloque.size();
    escrito = true;
    while (resto > 0) {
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
    errorEscritura_ = true;
    if (alFallarEscritura) alFallarEscritura();
  }
}

}  // namespace turnex
