// The activity log "turnex_logfile.txt": every stage change, message and notable event, one
// time-stamped line each, kept across runs.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/Plataforma.h"

namespace turnex {

class TRegistro {
 public:
  static constexpr const char* kNombreFichero = "turnex_logfile.txt";
  // Past this size the log is rotated: the file becomes "<log>.1" (replacing the one before)
  // and a new one starts, so that the log never fills a disk.
  static constexpr std::size_t kTamanoMaximo = 4u << 20;

  TRegistro(Plataforma& plataforma, std::string ruta);

  // Loads the last lines of earlier runs (about the last megabyte of the file: the log only
  // grows, and its old lines are never read). False when the file exists but cannot be read;
  // a path that is not a regular file (a folder, a FIFO) is then never written either.
  bool cargar();

  // Adds "[" date " " time "] " text with the locale's short date and long time formats. The
  // line is appended to the file in a single write, so a crash can never damage earlier lines.
  // A text with line breaks continues on the next lines without a stamp. A line that would take
  // the file past `tamanoMaximo` goes into a new file, the old one kept as "<log>.1".
  void addlog(const std::string& texto);

  std::size_t tamanoMaximo = kTamanoMaximo;

  const std::vector<std::string>& lineas() const { return lineas_; }
  const std::string& ruta() const { return ruta_; }

  bool errorLectura() const { return errorLectura_; }
  bool errorEscritura() const { return errorEscritura_; }
  // Called once, on the first line that cannot be written.
  std::function<void()> alFallarEscritura;

 private:
  Plataforma& plataforma_;
  std::string ruta_;
  std::vector<std::string> lineas_;
  bool errorLectura_ = false;
  bool errorEscritura_ = false;
  bool faltaSaltoFinal_ = false;  // the file ends in a torn line: start on a fresh one
  bool inutilizable_ = false;     // the path holds something other than a regular file

  int abrirParaAnadir(std::size_t bytes);
};

// Splits a text at CR LF, LF or CR.
std::vector<std::string> partirLineas(const std::string& texto);

}  // namespace turnex
