#include "base/FicheroNuevo.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace turnex {

namespace {

constexpr std::string_view kSufijo = ".parcial";
// Names tried for one file: far more runs than can export in one second into one folder.
constexpr int kNombresLibres = 100;

[[noreturn]] void fallar(const std::string& ruta, int error) {
  throw std::runtime_error(ruta + ": " + std::generic_category().message(error));
}

// "<pid>-<8 hex digits>": the process id lets a later run tell a dead writer's file from a live
// one's; the random part keeps two runs in different process namespaces apart.
std::string parteUnica() {
  unsigned char b[4] = {};
  if (::getrandom(b, sizeof b, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof b)) {
    static unsigned contador = 0;
    const unsigned v = ++contador * 2654435761u ^ static_cast<unsigned>(::getpid());
    std::memcpy(b, &v, sizeof b);
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%02x%02x%02x%02x", b[0], b[1], b[2], b[3]);
  return std::to_string(::getpid()) + "-" + hex;
}

bool terminaEn(std::string_view s, std::string_view fin) {
  return s.size() >= fin.size() && s.substr(s.size() - fin.size()) == fin;
}

// The process id of a name "<final>.<pid>-<hex>.parcial"; 0 when the name is not of that form.
long pidDelNombre(std::string_view nombre) {
  std::string_view s = nombre.substr(0, nombre.size() - kSufijo.size());
  const std::size_t punto = s.rfind('.');
  if (punto == std::string_view::npos) return 0;
  s = s.substr(punto + 1);
  const std::size_t guion = s.find('-');
  if (guion == 0 || guion == std::string_view::npos || s.size() - guion - 1 != 8) return 0;
  long pid = 0;
  for (char c : s.substr(0, guion)) {
    if (c < '0' || c > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : s.substr(guion + 1)) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return 0;
  }
  return pid;
}

}  // namespace

TFicheroTemporal::TFicheroTemporal(const std::string& destino) : destino_(destino) {
  for (int intento = 0; intento < 100; ++intento) {
    std::string ruta = destino + "." + parteUnica() + std::string(kSufijo);
    const int fd =
        ::open(ruta.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      fallar(destino, errno);
    }
    fd_ = fd;
    ruta_ = std::move(ruta);
    // Held until the file is published or removed: a run cleaning up leftovers skips it.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    return;
  }
  fallar(destino, EEXIST);
}

TFicheroTemporal::~TFicheroTemporal() {
  if (!publicado_ && !ruta_.empty()) ::unlink(ruta_.c_str());
  cerrarDescriptor();
}

void TFicheroTemporal::cerrarDescriptor() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string TFicheroTemporal::rutaEscritura() const {
  const std::string propia = "/proc/self/fd/" + std::to_string(fd_);
  struct stat a {
  }, b{};
  if (::stat(propia.c_str(), &a) == 0 && ::fstat(fd_, &b) == 0 && a.st_ino == b.st_ino &&
      a.st_dev == b.st_dev) {
    return propia;
  }
  return ruta_;
}

void TFicheroTemporal::escribir(std::string_view datos) {
  const char* p = datos.data();
  std::size_t resto = datos.size();
  while (resto > 0) {
    const ssize_t n = ::write(fd_, p, resto);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fallar(destino_, n < 0 ? errno : ENOSPC);
    p += n;
    resto -= static_cast<std::size_t>(n);
  }
}

void TFicheroTemporal::sincronizar() {
  if (::fsync(fd_) != 0 && errno != EINVAL) fallar(destino_, errno);
}

bool TFicheroTemporal::publicarSinReemplazar(const std::string& destino) {
  if (::renameat2(AT_FDCWD, ruta_.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) {
    publicado_ = true;
    cerrarDescriptor();
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) fallar(destino, errno);
  // A file system without the no-replace rename: a hard link is created only when the name is
  // free, just as atomically.
  if (::link(ruta_.c_str(), destino.c_str()) != 0) {
    if (errno == EEXIST) return false;
    fallar(destino, errno);
  }
  ::unlink(ruta_.c_str());
  publicado_ = true;
  cerrarDescriptor();
  return true;
}

void TFicheroTemporal::publicarReemplazando(const std::string& destino) {
  if (::rename(ruta_.c_str(), destino.c_str()) != 0) fallar(destino, errno);
  publicado_ = true;
  cerrarDescriptor();
}

std::string publicarConNombreLibre(TFicheroTemporal& temporal, const std::string& destino) {
  const std::filesystem::path p(destino);
  const std::string base = (p.parent_path() / p.stem()).string();
  const std::string ext = p.extension().string();
  for (int n = 1; n <= kNombresLibres; ++n) {
    std::string nombre = n == 1 ? destino : base + "-" + std::to_string(n) + ext;
    if (temporal.publicarSinReemplazar(nombre)) return nombre;
  }
  fallar(destino, EEXIST);
}

void escribirFicheroNuevo(const std::string& destino, std::string_view datos, bool reemplazar) {
  TFicheroTemporal t(destino);
  t.escribir(datos);
  if (reemplazar) {
    t.publicarReemplazando(destino);
  } else if (!t.publicarSinReemplazar(destino)) {
    fallar(destino, EEXIST);
  }
}

int eliminarRestosParciales(const std::string& carpeta) {
  const int dfd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return 0;
  DIR* dir = ::fdopendir(dfd);
  if (!dir) {
    ::close(dfd);
    return 0;
  }
  int eliminados = 0;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view nombre = e->d_name;
    if (!terminaEn(nombre, kSufijo)) continue;
    // The program's own names: "<final>.<pid>-<hex>.parcial", or "<book>.xlsx.parcial" and
    // "<picture>.jpg.parcial" of earlier versions.
    const long pid = pidDelNombre(nombre);
    const std::string_view sin = nombre.substr(0, nombre.size() - kSufijo.size());
    if (pid == 0 && !terminaEn(sin, ".xlsx") && !terminaEn(sin, ".jpg")) continue;
    // A writer that is still running (or a process of that number that cannot be asked) keeps
    // its file.
    if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
    const int fd =
        ::openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {
    }, porNombre{};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dfd, e->d_name, &porNombre, AT_SYMLINK_NOFOLLOW) == 0 &&
        porNombre.st_ino == st.st_ino && porNombre.st_dev == st.st_dev &&
        ::unlinkat(dfd, e->d_name, 0) == 0) {
      ++eliminados;
    }
    ::close(fd);
  }
  ::closedir(dir);
  return eliminados;
}

}  // namespace turnex
