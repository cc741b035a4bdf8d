// The batch tool run in-process against a working folder of its own for each test, and what a
// run leaves there: the report on stdout, the reasons on stderr, the activity log.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Lote.h"

namespace turnex {

// The whole content of a file the run wrote (a calendar, a saved configuration), as bytes.
inline std::string contenido(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class EntornoLote : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    home = std::filesystem::temp_directory_path() /
           ("turnex_" + std::string(prueba->test_suite_name()) + "_" + std::to_string(::getpid()) +
            "_" + prueba->name());
    std::filesystem::remove_all(home);
  }
  void TearDown() override { std::filesystem::remove_all(home); }

  // One run with `--home` set to the test's folder; `carpeta` is the program's own folder (where
  // its data/ lies).
  int ejecutar(std::vector<std::string> args, const std::string& carpeta = TURNEX_BINARY_DIR) {
    return ejecutarEn(std::move(args), home, carpeta);
  }
  // The same run with another working folder.
  int ejecutarEn(std::vector<std::string> args, const std::filesystem::path& trabajo,
                 const std::string& carpeta = TURNEX_BINARY_DIR) {
    args.push_back("--home");
    args.push_back(trabajo.string());
    salida.str("");
    errores.str("");
    return ejecutarLote(*leerOpciones(args), carpeta, salida, errores);
  }
  nlohmann::json informe() const { return nlohmann::json::parse(salida.str()); }
  // The log's texts without their time stamps.
  std::vector<std::string> textosLog() const {
    std::ifstream f(home / "turnex_logfile.txt");
    std::vector<std::string> r;
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      r.push_back(l.substr(l.find("] ") + 2));
    }
    return r;
  }
  static std::string muestra(const char* nombre) {
    return std::string(TURNEX_SOURCE_DIR) + "/data/samples/" + nombre;
  }

  std::filesystem::path home;
  std::ostringstream salida, errores;
};

}  // namespace turnex
