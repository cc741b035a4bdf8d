// Pieces the benchmarks share: a clock, the rows of a CSV file, a timed shell command, the
// longest run of a cycle, a configuration file for synthetic workplaces, the walk of a new
// wizard to step 1, and a rotating-workforce instance read as the exact solver's problem.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Principal.h"
#include "solver/CicloExacto.h"
#include "solver/InstanciaRws.h"

namespace turnex::bench {

inline std::int64_t ahoraMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The rows of a CSV file after its heading, each split at its commas.
inline std::vector<std::vector<std::string>> filasCsv(const std::filesystem::path& csv) {
  std::vector<std::vector<std::string>> filas;
  std::ifstream in(csv);
  std::string linea;
  std::getline(in, linea);
  while (std::getline(in, linea)) {
    std::vector<std::string> c;
    std::stringstream ss(linea);
    for (std::string x; std::getline(ss, x, ',');) c.push_back(x);
    filas.push_back(std::move(c));
  }
  return filas;
}

// What a shell command printed, its status as pclose gives it, and its wall time in seconds.
struct TSalidaOrden {
  std::string salida;
  int estado = -1;
  double segundos = 0;
};
inline TSalidaOrden ejecutarOrden(const std::string& orden) {
  TSalidaOrden r;
  const auto t0 = std::chrono::steady_clock::now();
  FILE* tubo = popen(orden.c_str(), "r");
  if (!tubo) return r;
  char buf[4096];
  while (fgets(buf, sizeof buf, tubo)) r.salida += buf;
  r.estado = pclose(tubo);
  r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

// Longest run of working days (-1 a day off) of a cycle, around its end.
inline int rachaMaxima(const std::vector<int>& dias) {
  const int L = static_cast<int>(dias.size());
  int mejor = 0;
  for (int t = 0; t < L; ++t) {
    int n = 0;
    while (n < L && dias[static_cast<std::size_t>((t + n) % L)] >= 0) ++n;
    mejor = std::max(mejor, n);
  }
  return mejor;
}

// A configuration of N employees and S shifts of 07:00-15:00; `requeridos(s, d)` is the staff of
// shift s (0-based) on ISO weekday d. Shift k is named T<k> with the code <prefijo><k>.
inline std::string configuracionXml(int n, int S, const std::function<int(int, int)>& requeridos,
                                    const std::string& prefijoCodigo = "T") {
  static const char* dias[] = {"monday", "tuesday",  "wednesday", "thursday",
                               "friday", "saturday", "sunday"};
  std::string x = "<turnex><settings employees=\"" + std::to_string(n) + "\">";
  for (int k = 0; k < S; ++k) {
    x += "<shift>";
    for (int d = 1; d <= 7; ++d) {
      x += std::string("<") + dias[d - 1] + ">" + std::to_string(requeridos(k, d)) + "</" +
           dias[d - 1] + ">";
    }
    x += "<description>T" + std::to_string(k + 1) + "</description><color>clAqua</color><code>" +
         prefijoCodigo + std::to_string(k + 1) +
         "</code><in1>07:00</in1><out1>15:00</out1><in2></in2><out2></out2></shift>";
  }
  return x + "</settings></turnex>";
}

// Window creation and Continuar on the start and compatibility panels, as a user starts.
inline void hastaPaso1(TfrmPrincipal& f) {
  f.FormCreate();
  f.FormShow();
  f.btnContinuarClick();
  f.btnContinuarClick();
}

// The exact solver's problem of a rotating-workforce instance (.dzn); throws what the reader
// throws when the file cannot be read as one.
inline solver::TProblemaCiclo leerProblema(const std::filesystem::path& dzn) {
  std::ifstream in(dzn, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + dzn.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return solver::problemaDeInstancia(solver::leerInstanciaRws(ss.str()));
}

}  // namespace turnex::bench
