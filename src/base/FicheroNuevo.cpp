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
#include <optional>
#include <stdexcept>
#include <system_error>

#include "i18n/Mensajes.h"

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

// The folder part of a path ("." for a bare name).
std::string carpetaDe(const std::string& ruta) {
  const std::string c = std::filesystem::path(ruta).parent_path().string();
  return c.empty() ? "." : c;
}

// Removes the files and links directly in the open folder `dfd`; false when it holds a
// sub-folder (left, with what could not be removed).
bool vaciarCarpeta(int dfd) {
  const int copia = ::dup(dfd);
  if (copia < 0) return false;
  DIR* dir = ::fdopendir(copia);
  if (!dir) {
    ::close(copia);
    return false;
  }
  ::rewinddir(dir);
  bool vacia = true;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    struct stat st {};
    if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode) ||
        ::unlinkat(dfd, e->d_name, 0) != 0) {
      vacia = false;
    }
  }
  ::closedir(dir);
  return vacia;
}

// Calls `f(name, stat)` for each entry of the folder `ruta`; false when it cannot be read.
template <typename F>
bool recorrerCarpeta(const std::string& ruta, F f) {
  const int dfd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dfd < 0) return false;
  DIR* dir = ::fdopendir(dfd);
  if (!dir) {
    ::close(dfd);
    return false;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view n = e->d_name;
    if (n == "." || n == "..") continue;
    struct stat st {};
    if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    f(n, st);
  }
  ::closedir(dir);
  return true;
}

}  // namespace

bool eliminarCarpetaDeFicheros(const std::string& carpeta) {
  const int dfd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dfd < 0) return false;
  const bool vacia = vaciarCarpeta(dfd);
  ::close(dfd);
  return vacia && ::rmdir(carpeta.c_str()) == 0;
}

TCarpetaTemporal::TCarpetaTemporal(const std::string& destino, Reemplazable reemplazable)
    : destino_(destino), reemplazable_(reemplazable) {
  comprobarDestino();
  for (int intento = 0; intento < 100; ++intento) {
    std::string ruta = destino + "." + parteUnica() + std::string(kSufijo);
    if (::mkdir(ruta.c_str(), 0777) != 0) {
      if (errno == EEXIST) continue;
      fallar(destino, errno);
    }
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int error = errno;
      ::rmdir(ruta.c_str());
      fallar(destino, error);
    }
    fd_ = fd;
    ruta_ = std::move(ruta);
    // Held until the folder is published or removed: a run cleaning up leftovers skips it.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    return;
  }
  fallar(destino, EEXIST);
}

TCarpetaTemporal::~TCarpetaTemporal() {
  if (!publicado_ && fd_ >= 0 && vaciarCarpeta(fd_)) ::rmdir(ruta_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

void TCarpetaTemporal::comprobarDestino() const {
  struct stat st {};
  if (::lstat(destino_.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    fallar(destino_, errno);
  }
  if (S_ISLNK(st.st_mode)) return;
  if (!S_ISDIR(st.st_mode)) fallar(destino_, ENOTDIR);
  bool ajeno = false;
  if (!recorrerCarpeta(destino_, [&](std::string_view n, const struct stat& e) {
        if (S_ISDIR(e.st_mode) || !reemplazable_(n)) ajeno = true;
      })) {
    fallar(destino_, errno);
  }
  // A folder holding anything else (the user's own files) is never replaced nor mixed into.
  if (ajeno) throw std::runtime_error(destino_ + ": holds other files");
}

void TCarpetaTemporal::escribirFichero(const std::string& nombre, std::string_view datos) {
  const std::string ruta = destino_ + "/" + nombre;
  const int fd = ::openat(fd_, nombre.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) fallar(ruta, errno);
  const char* p = datos.data();
  std::size_t resto = datos.size();
  int error = 0;
  while (resto > 0 && error == 0) {
    const ssize_t n = ::write(fd, p, resto);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    p += n;
    resto -= static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) fallar(ruta, error);
}

void TCarpetaTemporal::publicar() {
  if (::fsync(fd_) != 0 && errno != EINVAL) fallar(destino_, errno);
  comprobarDestino();
  struct stat st {};
  const bool existe = ::lstat(destino_.c_str(), &st) == 0;
  if (!existe) {
    if (::renameat2(AT_FDCWD, ruta_.c_str(), AT_FDCWD, destino_.c_str(), RENAME_NOREPLACE) != 0) {
      // Without the no-replace rename, a plain one: it replaces at most an empty folder.
      if ((errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) ||
          ::rename(ruta_.c_str(), destino_.c_str()) != 0) {
        fallar(destino_, errno);
      }
    }
  } else if (::renameat2(AT_FDCWD, ruta_.c_str(), AT_FDCWD, destino_.c_str(), RENAME_EXCHANGE) ==
             0) {
    // The earlier folder now has the temporary name: removed below (or, if this run is killed
    // first, by the next one as a leftover).
  } else {
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) fallar(destino_, errno);
    // A file system that cannot swap two names: the earlier folder steps aside first, so that
    // the final name is at most briefly empty, never mixed.
    const std::string aparte = destino_ + "." + parteUnica() + std::string(kSufijo);
    if (::rename(destino_.c_str(), aparte.c_str()) != 0) fallar(destino_, errno);
    if (::rename(ruta_.c_str(), destino_.c_str()) != 0) {
      const int error = errno;
      ::rename(aparte.c_str(), destino_.c_str());
      fallar(destino_, error);
    }
    ruta_ = aparte;
  }
  publicado_ = true;
  ::close(fd_);
  fd_ = -1;
  if (existe) {
    if (S_ISLNK(st.st_mode)) {
      ::unlink(ruta_.c_str());
    } else {
      eliminarCarpetaDeFicheros(ruta_);
    }
  }
  sincronizarCarpeta(carpetaDe(destino_));
}

TCarpetaAbierta::TCarpetaAbierta(const std::string& carpeta, bool crear) : carpeta_(carpeta) {
  if (crear && ::mkdir(carpeta.c_str(), 0777) != 0 && errno != EEXIST) fallar(carpeta, errno);
  fd_ = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ >= 0) return;
  const int error = errno;
  struct stat st {};
  if ((error == ELOOP || error == ENOTDIR) && ::lstat(carpeta.c_str(), &st) == 0 &&
      S_ISLNK(st.st_mode)) {
    throw std::runtime_error(formatear(msg("s0447"), {carpeta}));
  }
  fallar(carpeta, error);
}

TCarpetaAbierta::~TCarpetaAbierta() {
  if (fd_ >= 0) ::close(fd_);
}

std::string TCarpetaAbierta::ruta(const std::string& nombre) const {
  const std::string propia = "/proc/self/fd/" + std::to_string(fd_);
  struct stat a {
  }, b{};
  if (::stat(propia.c_str(), &a) == 0 && ::fstat(fd_, &b) == 0 && a.st_ino == b.st_ino &&
      a.st_dev == b.st_dev) {
    return propia + "/" + nombre;
  }
  return carpeta_ + "/" + nombre;
}

void sincronizarCarpeta(const std::string& carpeta) {
  const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fallar(carpeta, errno);
  // Some file systems cannot flush a folder (EINVAL): their renames are as durable as they get.
  const bool bien = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
  const int error = errno;
  ::close(fd);
  if (!bien) fallar(carpeta, error);
}

std::optional<mode_t> comprobarReemplazable(const std::string& destino) {
  struct stat st {};
  if (::lstat(destino.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    fallar(destino, errno);
  }
  // A device, a pipe, a socket or a folder under that name is something else's: a rename would
  // destroy it (run as root, /dev/null itself).
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    throw std::runtime_error(destino + ": " + "not a regular file");
  }
  if (S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return std::nullopt;
}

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
  sincronizar();
  if (::renameat2(AT_FDCWD, ruta_.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) {
    publicado_ = true;
    cerrarDescriptor();
    sincronizarCarpeta(carpetaDe(destino));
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
  sincronizarCarpeta(carpetaDe(destino));
  return true;
}

void TFicheroTemporal::publicarReemplazando(const std::string& destino) {
  // The file it replaces keeps its permissions: a configuration kept private (0600) stays so.
  if (const auto modo = comprobarReemplazable(destino); modo && ::fchmod(fd_, *modo) != 0) {
    fallar(destino, errno);
  }
  sincronizar();
  if (::rename(ruta_.c_str(), destino.c_str()) != 0) fallar(destino, errno);
  publicado_ = true;
  cerrarDescriptor();
  sincronizarCarpeta(carpetaDe(destino));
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
  // Said before anything is written beside it.
  if (reemplazar) comprobarReemplazable(destino);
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
    const bool leido = ::fstat(fd, &st) == 0;
    // A folder of files written whole under a temporary name, left by a writer that is gone.
    if (leido && S_ISDIR(st.st_mode) && pid > 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(dfd, e->d_name, &porNombre, AT_SYMLINK_NOFOLLOW) == 0 &&
        porNombre.st_ino == st.st_ino && porNombre.st_dev == st.st_dev && vaciarCarpeta(fd) &&
        ::unlinkat(dfd, e->d_name, AT_REMOVEDIR) == 0) {
      ++eliminados;
    }
    const bool regular = leido && S_ISREG(st.st_mode);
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
