// The improvement of a found cycle, one idea at a time, on the rotating-workforce instances.
//
//   bench_mejora [RWS_FOLDER] [--quality-time S]... [--seed K] [--way plain|guided|lns|both]...
//                [--cycles FILE]
//
// Each instance's first cycle (the solver with quality time 0), then the improvement with the
// budget of conflicts of each quality time given (default 2 and 10 s), four ways: the whole
// problem alone ("plain"), with solution-guided phases ("guided"), with neighbourhood searches
// ("lns"), and both ("both", what the wizard uses). Printed: full weekends / changes of shift
// reached, whether proven best, the conflicts spent and the budget, the improvement's wall time
// and processor time: of this thread (the solver that searches cycles, whose conflicts make the
// budget) and of the whole process (with the prover beside it on the other core). Last, the
// conflicts per ms of the busier of the two threads (what the wall time would be on an idle
// machine with a core for each, waits aside) times the values of the cycle (days × (shifts + 1)):
// the figure conflictosCalidad() assumes, to check the budget against this machine.
// With --cycles, every improved cycle is written to FILE, one line each ("instance quality way"
// and the days: -1 a day off, k shift k), for a check by an independent program.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Comun.h"
#include "solver/CicloExacto.h"
#include "solver/CicloMejora.h"

namespace fs = std::filesystem;
using namespace turnex;

namespace {

double cpuMs(clockid_t reloj) {
  timespec t{};
  clock_gettime(reloj, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path rws = fs::path(TURNEX_SOURCE_DIR) / ".." / "shared" / "benchmarks" / "rws";
  std::vector<double> calidades;
  unsigned semilla = 1;
  std::vector<std::string> elegidas;
  std::FILE* ciclos = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--quality-time" && i + 1 < argc) {
      calidades.push_back(std::stod(argv[++i]));
    } else if (a == "--seed" && i + 1 < argc) {
      semilla = static_cast<unsigned>(std::stoul(argv[++i]));
    } else if (a == "--way" && i + 1 < argc) {
      elegidas.push_back(argv[++i]);
    } else if (a == "--cycles" && i + 1 < argc) {
      ciclos = std::fopen(argv[++i], "w");
      if (!ciclos) {
        std::fprintf(stderr, "cannot write %s\n", argv[i]);
        return 1;
      }
    } else if (!a.empty() && a[0] != '-') {
      rws = a;
    } else {
      std::fprintf(stderr,
                   "usage: bench_mejora [RWS_FOLDER] [--quality-time S]... [--seed K] "
                   "[--way plain|guided|lns|both]... [--cycles FILE]\n");
      return 1;
    }
  }
  if (calidades.empty()) calidades = {2, 10};
  struct TForma {
    const char* nombre;
    solver::TAjustesMejora ajustes;
  };
  const TForma todas[] = {
      {"plain", {false, false}}, {"guided", {true, false}}, {"lns", {false, true}}, {"both", {}}};
  std::vector<TForma> formas;
  for (const TForma& f : todas)
    if (elegidas.empty() || std::find(elegidas.begin(), elegidas.end(), f.nombre) != elegidas.end())
      formas.push_back(f);
  std::vector<fs::path> instancias;
  for (const auto& e : fs::directory_iterator(rws / "original"))
    if (e.path().extension() == ".dzn") instancias.push_back(e.path());
  std::sort(instancias.begin(), instancias.end());

  std::printf("full weekends / changes of shift after the improvement (* proven best), conflicts\n"
              "spent / budget, ms: wall, processor of this thread, of the process; conflicts per\n"
              "ms of the busier thread x values; seed %u\n",
              semilla);
  std::printf("%-22s %4s %7s", "instance", "N", "first");
  for (double q : calidades)
    for (const TForma& f : formas) std::printf(" | %6s@%-4g %44s", f.nombre, q, "");
  std::printf("\n");
  for (const fs::path& dzn : instancias) {
    solver::TProblemaCiclo p;
    try {
      p = bench::leerProblema(dzn);
    } catch (const std::exception& e) {
      std::printf("%-22s cannot be read: %s\n", dzn.stem().c_str(), e.what());
      continue;
    }
    solver::TControlBusqueda c;
    c.relojMs = bench::ahoraMs;
    c.limiteMs = 60000;
    c.calidadMs = 0;
    c.semilla = semilla;
    const solver::TResultadoCiclo primero = solver::resolverCiclo(p, c);
    std::printf("%-22s %4d ", dzn.stem().c_str(), p.semanas);
    if (primero.estado != solver::TEstadoCiclo::Encontrado) {
      std::printf("%7s\n", solver::nombreEstado(primero.estado));
      continue;
    }
    std::printf("%3d/%-3d", primero.finesSemanaCompletos, primero.cambiosTurno);
    std::fflush(stdout);
    for (double q : calidades) {
      const std::int64_t presupuesto =
          solver::conflictosCalidad(p, static_cast<std::int64_t>(q * 1000));
      for (const TForma& f : formas) {
        const double hilo0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double proceso0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const std::int64_t pared0 = bench::ahoraMs();
        const solver::TMejora m =
            solver::mejorarCiclo(p, primero.dias, presupuesto, semilla, {}, {}, f.ajustes);
        const double hilo = cpuMs(CLOCK_THREAD_CPUTIME_ID) - hilo0;
        const double proceso = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - proceso0;
        const auto pared = static_cast<double>(bench::ahoraMs() - pared0);
        const double valores =
            static_cast<double>(p.dias()) * (static_cast<double>(p.turnos.size()) + 1);
        std::printf(" | %3d/%-3d%s %7lld/%-7lld %6.0f %6.0f %6.0f %6.0f",
                    contarFinesSemanaCompletos(m.dias), contarCambiosTurno(m.dias),
                    m.optimo ? "*" : " ", static_cast<long long>(m.conflictos),
                    static_cast<long long>(presupuesto), pared, hilo, proceso,
                    static_cast<double>(m.conflictos) /
                        std::max({hilo, proceso - hilo, 1.0}) * valores);
        std::fflush(stdout);
        if (ciclos) {
          std::fprintf(ciclos, "%s %g %s", dzn.stem().c_str(), q, f.nombre);
          for (int d : m.dias) std::fprintf(ciclos, " %d", d);
          std::fprintf(ciclos, "\n");
        }
      }
    }
    std::printf("\n");
  }
  if (ciclos) std::fclose(ciclos);
  return 0;
}
