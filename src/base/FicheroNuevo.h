// Files written in the working folder. That folder may be shared (several planners, or two runs
// of the program at once) and may hold things the program did not put there, such as a symbolic
// link planted where a temporary file will go. So every file the program writes is created new
// and exclusively, never through a link, under a name no other run uses, and only then given its
// final name — either replacing what was there atomically (the rename replaces a link, never
// writes through it) or never replacing anything (a workbook never takes another one's place).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace turnex {

// A file being written: "<final name>.<unique>.parcial" in the folder of its final name, created
// with O_CREAT | O_EXCL | O_NOFOLLOW and locked while it is open, so that a later run never takes
// it for a leftover of a killed one. The destructor removes it unless it was published. Every
// failure throws std::runtime_error whose text is the path and the system's reason.
class TFicheroTemporal {
 public:
  explicit TFicheroTemporal(const std::string& destino);
  ~TFicheroTemporal();
  TFicheroTemporal(const TFicheroTemporal&) = delete;
  TFicheroTemporal& operator=(const TFicheroTemporal&) = delete;

  int descriptor() const { return fd_; }
  const std::string& ruta() const { return ruta_; }
  // A name that reaches exactly this file for a library that opens files by name
  // ("/proc/self/fd/N"): even if its name in the folder were replaced by a link meanwhile, the
  // library writes into the file created here. The file's own name when /proc is not mounted.
  std::string rutaEscritura() const;

  // Writes all of it at the current position.
  void escribir(std::string_view datos);
  // Flushes it to the disk (a full disk shows here at the latest).
  void sincronizar();

  // Both publications flush the file to the disk first and its folder after the rename, so that
  // a power cut never leaves an empty or half file under the final name.
  //
  // Gives the file the name `destino` when no file of that name exists (atomically: of two runs
  // publishing under one name, exactly one succeeds); false when the name is taken.
  bool publicarSinReemplazar(const std::string& destino);
  // Gives the file the name `destino`, atomically replacing a file of that name (a link there is
  // replaced, never written through) and keeping that file's permission bits. Refuses a name held
  // by anything but a regular file or a link (a device, a pipe, a socket, a folder).
  void publicarReemplazando(const std::string& destino);

 private:
  void cerrarDescriptor();
  std::string destino_;  // the final name, for messages
  std::string ruta_;
  int fd_ = -1;
  bool publicado_ = false;
};

// A folder of files being written: "<final name>.<unique>.parcial" beside its final name, made
// new, opened without following links and locked while it is open (a later run never takes it
// for a leftover). Its files are written into it and flushed one by one; `publicar` then gives
// the whole folder its final name at once, so that the final name never shows a folder of two
// runs' files, or half of one. The destructor removes it unless it was published.
class TCarpetaTemporal {
 public:
  // What a folder already under the final name may hold (by name) for this one to replace it.
  using Reemplazable = bool (*)(std::string_view nombre);
  // Refuses at once a final name that publication would refuse.
  TCarpetaTemporal(const std::string& destino, Reemplazable reemplazable);
  ~TCarpetaTemporal();
  TCarpetaTemporal(const TCarpetaTemporal&) = delete;
  TCarpetaTemporal& operator=(const TCarpetaTemporal&) = delete;

  const std::string& ruta() const { return ruta_; }
  // A new file `nombre` (no folder part) in the folder, written and flushed to the disk.
  void escribirFichero(const std::string& nombre, std::string_view datos);

  // Gives the folder its final name. A folder already there is replaced whole (atomically where
  // the file system can swap two names) when everything in it is a file or link that
  // `reemplazable` accepts by name, and then removed; otherwise nothing is replaced and the
  // failure says why. A link under the final name is replaced, never followed.
  void publicar();

 private:
  void comprobarDestino() const;
  std::string destino_;
  Reemplazable reemplazable_;
  std::string ruta_;
  int fd_ = -1;
  bool publicado_ = false;
};

// Removes a folder and the files and links directly in it (never what a link points to); false,
// leaving it, when it holds a sub-folder or anything that cannot be removed.
bool eliminarCarpetaDeFicheros(const std::string& carpeta);

// A sub-folder of the working folder, opened without following a link (O_DIRECTORY | O_NOFOLLOW)
// and used through that opening: a link planted under its name, before or while it is used,
// never sends a file of the program into another folder. A link there is an unusable folder.
class TCarpetaAbierta {
 public:
  // Creates the folder when `crear` and it is missing. Throws std::runtime_error: for a link,
  // the catalogue's message naming it; otherwise the path and the system's reason.
  TCarpetaAbierta(const std::string& carpeta, bool crear);
  ~TCarpetaAbierta();
  TCarpetaAbierta(const TCarpetaAbierta&) = delete;
  TCarpetaAbierta& operator=(const TCarpetaAbierta&) = delete;

  int descriptor() const { return fd_; }
  // A path to `nombre` inside the folder opened ("/proc/self/fd/N/nombre"), for code that opens
  // files by name; the folder's own path when /proc is not mounted.
  std::string ruta(const std::string& nombre) const;

 private:
  std::string carpeta_;
  int fd_ = -1;
};

// Flushes a folder's entries (a rename into it) to the disk.
void sincronizarCarpeta(const std::string& carpeta);

// Throws std::runtime_error "<destino>: not a regular file" when `destino` exists and is neither
// a regular file nor a symbolic link. Returns the permission bits of a regular file there.
std::optional<mode_t> comprobarReemplazable(const std::string& destino);

// Publishes `temporal` under the first free name of "<stem><ext>", "<stem>-2<ext>",
// "<stem>-3<ext>", … "<stem>-100<ext>" (the stem and extension of `destino`) and returns the name
// it took. No existing file is ever replaced; two runs in the same second get two names.
std::string publicarConNombreLibre(TFicheroTemporal& temporal, const std::string& destino);

// Writes `datos` as a new file under `destino`, through a temporary file: replacing an existing
// file of that name atomically, or, with `reemplazar` false, failing (EEXIST) when it exists.
void escribirFicheroNuevo(const std::string& destino, std::string_view datos, bool reemplazar);

// Removes the temporary files that runs of this program killed while writing left in `carpeta`:
// names ending in ".parcial" that are regular files (a link of that name is left alone) not held
// by a running writer, and folders "<final>.<pid>-<hex>.parcial" of a writer that is gone and
// that hold only files. Returns how many were removed.
int eliminarRestosParciales(const std::string& carpeta);

}  // namespace turnex
