#include <unistd.h>

#include <chrono>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>

#include "cli/Lote.h"

namespace {

int ejecutar(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<turnex::TOpcionesLote> opciones;
  try {
    opciones = turnex::leerOpciones(args);
  } catch (const std::exception& e) {
    std::cerr << "turnex-batch: " << e.what() << "\n" << turnex::textoAyudaLote();
    return 1;
  }
  if (!opciones) {
    std::cout << turnex::textoAyudaLote();
    return 0;
  }
  if (opciones->version) {
    std::cout << turnex::textoVersionLote();
    return 0;
  }
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string carpeta = ec ? std::string(".") : exe.parent_path().string();
  return turnex::ejecutarLote(*opciones, carpeta, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // The last resort: whatever escapes the run is reported as such, never as an abort that loses
  // the message (and, with --json, leaves the caller without a report and without a reason).
  try {
    return ejecutar(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "turnex-batch: unexpected error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "turnex-batch: unexpected error\n";
  }
  return 1;
}
