// Files written in the working folder. That folder may be shared (several planners, or two runs
// of the program at once) and may hold things the program did not put there, such as a symbolic
// link planted where a temporary file will go. So every file the program writes is created new
// and exclusively, never through a link, under a name no other run uses, and only then given its
// final name — either replacing what was there atomically (the rename replaces a link, never
// writes through it) or never replacing anything (a workbook never takes another one's place).
#pragma once

#include <cstddef>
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

  // Gives the file the name `destino` when no file of that name exists (atomically: of two runs
  // publishing under one name, exactly one succeeds); false when the name is taken.
  bool publicarSinReemplazar(const std::string& destino);
  // Gives the file the name `destino`, atomically replacing a file of that name (a link there is
  // replaced, never written through).
  void publicarReemplazando(const std::string& destino);

 private:
  void cerrarDescriptor();
  std::string destino_;  // the final name, for messages
  std::string ruta_;
  int fd_ = -1;
  bool publicado_ = false;
};

// Publishes `temporal` under the first free name of "<stem><ext>", "<stem>-2<ext>",
// "<stem>-3<ext>", … "<stem>-100<ext>" (the stem and extension of `destino`) and returns the name
// it took. No existing file is ever replaced; two runs in the same second get two names.
std::string publicarConNombreLibre(TFicheroTemporal& temporal, const std::string& destino);

// Writes `datos` as a new file under `destino`, through a temporary file: replacing an existing
// file of that name atomically, or, with `reemplazar` false, failing (EEXIST) when it exists.
void escribirFicheroNuevo(const std::string& destino, std::string_view datos, bool reemplazar);

// Removes the temporary files that runs of this program killed while writing left in `carpeta`:
// names ending in ".parcial" that are regular files (a link or a folder of that name is left
// alone), not held by a running writer, and older than a minute. Returns how many were removed.
int eliminarRestosParciales(const std::string& carpeta);

}  // namespace turnex
