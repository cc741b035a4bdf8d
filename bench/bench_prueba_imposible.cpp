// "No cycle" answers of the exact solver checked by a second method, on instances too large for
// the tests' exhaustive enumeration: the model is written as a plain formula (DIMACS), a fresh
// CaDiCaL proves it unsatisfiable and writes a DRAT proof, and an outside proof checker
// (drat-trim) checks that proof against the formula. Also prints why each has no cycle (the
// choices that together leave none, and the one to give up), as the window and the batch tool
// say it.
//
//   bench_prueba_imposible [RWS_FOLDER] [--drat-trim PATH] [--timeout S] [--keep DIR]
//                          [INSTANCE.dzn ...]
//
// Default instances: Example1174, Example1370 and Example1780 of RWS_FOLDER/original (default
// ../shared/benchmarks/rws beside the source tree). drat-trim is looked for on the PATH unless
// given; without it the proof is written but not checked ("no checker"). The formula is the model
// of the solver that searches without the fixed first week, with every staged step held from the
// start: a plain statement of the instance's rules.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cadical.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Comun.h"
#include "solver/CicloExacto.h"
#include "solver/CicloModelo.h"

namespace fs = std::filesystem;
using namespace turnex;

namespace {

struct TOpciones {
  std::string dratTrim = "drat-trim";
  int timeout = 20000;
  fs::path guardar;  // empty: a temporary folder, removed at the end
  fs::path rws = fs::path(TURNEX_SOURCE_DIR) / ".." / "shared" / "benchmarks" / "rws";
  std::vector<fs::path> instancias;
};

// The output and exit status of a shell command.
std::pair<std::string, int> correr(const std::string& orden) {
  std::string salida;
  FILE* f = popen((orden + " 2>&1").c_str(), "r");
  if (!f) return {"", -1};
  std::array<char, 4096> b{};
  while (std::fgets(b.data(), static_cast<int>(b.size()), f)) salida += b.data();
  const int estado = pclose(f);
  return {salida, WIFEXITED(estado) ? WEXITSTATUS(estado) : -1};
}

std::string enTexto(const solver::TConflictoCiclo& c) {
  std::string r;
  for (const solver::TEleccion& e : c.elecciones)
    r += (r.empty() ? "" : " + ") + std::string(solver::claveEleccion(e.tipo)) +
         (e.indice >= 0 ? "[" + std::to_string(e.indice) + "]" : "");
  if (r.empty()) return "-";
  if (!c.minimo) r += " (not shrunk to the end)";
  if (c.relajada >= 0) {
    const solver::TEleccion& e = c.elecciones[static_cast<std::size_t>(c.relajada)];
    r += "; give up " + std::string(solver::claveEleccion(e.tipo)) +
         (e.indice >= 0 ? "[" + std::to_string(e.indice) + "]" : "") + ": reaches " +
         std::to_string(c.valorRelajado);
  } else {
    r += "; no single one to give up";
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  TOpciones o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--drat-trim" && i + 1 < argc) {
      o.dratTrim = argv[++i];
    } else if (a == "--timeout" && i + 1 < argc) {
      o.timeout = std::stoi(argv[++i]);
    } else if (a == "--keep" && i + 1 < argc) {
      o.guardar = argv[++i];
    } else if (fs::is_directory(a)) {
      o.rws = a;
    } else {
      o.instancias.emplace_back(a);
    }
  }
  if (o.instancias.empty()) {
    const fs::path carpeta = o.rws / "original";
    for (const char* n : {"Example1174", "Example1370", "Example1780"})
      o.instancias.push_back(carpeta / (std::string(n) + ".dzn"));
  }
  const bool hayComprobador = correr("command -v " + o.dratTrim).second == 0;
  const fs::path carpeta =
      o.guardar.empty() ? fs::temp_directory_path() / ("turnex-drat-" + std::to_string(getpid()))
                        : o.guardar;
  fs::create_directories(carpeta);

  std::printf("proof checker: %s\n\n", hayComprobador ? o.dratTrim.c_str() : "none found");
  std::printf("%-14s %-10s %8s %9s %9s %10s %11s %-14s\n", "instance", "solver", "ms", "vars",
              "clauses", "proof ms", "proof MB", "check");
  int fallos = 0;
  for (const fs::path& ruta : o.instancias) {
    solver::TProblemaCiclo p;
    try {
      p = bench::leerProblema(ruta);
    } catch (const std::exception& e) {
      std::printf("%-14s cannot read: %s\n", ruta.stem().c_str(), e.what());
      ++fallos;
      continue;
    }
    // The solver as the batch tool runs it: a clock of 10 s, the first answer.
    solver::TControlBusqueda control;
    control.relojMs = bench::ahoraMs;
    control.limiteMs = 10000;
    control.calidadMs = 0;
    const solver::TResultadoCiclo r = solver::resolverCiclo(p, control);

    // The plain formula, proven again by a fresh CaDiCaL that writes its proof.
    solver::TExigencias e;
    e.copiar = true;
    const std::vector<int> formula = solver::TModelo(p, e, 1, solver::TEstrategia::Rival).formula();
    int variables = 0, clausulas = 0;
    for (int l : formula) {
      variables = std::max(variables, std::abs(l));
      clausulas += l == 0 ? 1 : 0;
    }
    const fs::path cnf = carpeta / (ruta.stem().string() + ".cnf");
    const fs::path drat = carpeta / (ruta.stem().string() + ".drat");
    {
      std::ofstream out(cnf);
      out << "p cnf " << variables << " " << clausulas << "\n";
      for (int l : formula) out << l << (l == 0 ? "\n" : " ");
    }
    std::int64_t msPrueba = 0;
    int respuesta = 0;
    {
      CaDiCaL::Solver s;
      s.set("quiet", 1);
      s.trace_proof(drat.c_str());
      for (int l : formula) s.add(l);
      const std::int64_t t0 = bench::ahoraMs();
      respuesta = s.solve();
      msPrueba = bench::ahoraMs() - t0;
      s.close_proof_trace();
    }
    const double mb = static_cast<double>(fs::file_size(drat)) / (1024.0 * 1024.0);
    std::string veredicto = respuesta == 20 ? "no checker" : "SAT?";
    double segundos = 0;
    if (respuesta == 20 && hayComprobador) {
      const std::int64_t t0 = bench::ahoraMs();
      const auto [salida, codigo] = correr(o.dratTrim + " " + cnf.string() + " " + drat.string() +
                                           " -t " + std::to_string(o.timeout));
      segundos = static_cast<double>(bench::ahoraMs() - t0) / 1000.0;
      if (salida.find("s VERIFIED") != std::string::npos) {
        veredicto = "VERIFIED";
      } else if (salida.find("s NOT VERIFIED") != std::string::npos) {
        veredicto = "NOT VERIFIED";
      } else {
        veredicto = "undecided (exit " + std::to_string(codigo) + ")";
      }
      char b[32];
      std::snprintf(b, sizeof b, " %.1f s", segundos);
      veredicto += b;
    }
    const bool bien = r.estado == solver::TEstadoCiclo::Imposible && respuesta == 20 &&
                      (!hayComprobador || veredicto.rfind("VERIFIED", 0) == 0);
    fallos += bien ? 0 : 1;
    std::printf("%-14s %-10s %8lld %9d %9d %10lld %11.1f %-14s\n", ruta.stem().c_str(),
                solver::nombreEstado(r.estado), static_cast<long long>(r.ms), variables, clausulas,
                static_cast<long long>(msPrueba), mb, veredicto.c_str());
    if (r.estado == solver::TEstadoCiclo::Imposible) {
      std::printf("%-14s   why, as the batch tool says it: %s\n", "", enTexto(r.conflicto).c_str());
      // Without the clock's cap, each search ends only by its conflict budget.
      const std::int64_t t0 = bench::ahoraMs();
      const solver::TConflictoCiclo c = solver::explicarImposible(p, 1, {});
      std::printf("%-14s   why, searched to the end (%lld ms): %s\n", "",
                  static_cast<long long>(bench::ahoraMs() - t0), enTexto(c).c_str());
    }
  }
  if (o.guardar.empty()) fs::remove_all(carpeta);
  std::printf("\n%s\n", fallos == 0 ? "every answer checked" : "SOME ANSWERS NOT CHECKED");
  return fallos == 0 ? 0 : 1;
}
