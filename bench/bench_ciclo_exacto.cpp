// The exact cycle solver over real workplaces and synthetic hard cases.
//
//   bench_ciclo_exacto [RWS_FOLDER] [--peer] [--time-limit S]
//
// RWS_FOLDER is the rotating-workforce benchmark (configs/, instances.csv, peer/); default
// ../shared/benchmarks/rws beside the source tree. For every workplace, with and without the
// weekend option, the wizard imports the configuration, generates the rests and presses "Ciclo
// Exacto"; the table gives the solver's time, the rest weekends kept / asked, what was relaxed and
// an independent look at the loaded cycle (coverage from the calendars, runs, quick returns).
// With --peer and MiniZinc installed, the peer model (rest11.mzn, rest11-weekends.mzn) runs on
// the same workplace in the same run. Then synthetic cases go to the solver directly.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Comun.h"
#include "assignment/Cobertura.h"
#include "solver/CicloExacto.h"

namespace fs = std::filesystem;
using namespace turnex;

namespace {

std::map<std::string, int> limites(const fs::path& csv) {
  std::map<std::string, int> r;
  for (const auto& c : bench::filasCsv(csv))
    if (c.size() > 3) r[c[0]] = std::stoi(c[3]);
  return r;
}

// Seconds of one MiniZinc run, or a negative number when it did not solve.
double peer(const fs::path& modelo, const fs::path& datos, int limite) {
  const bench::TSalidaOrden r =
      bench::ejecutarOrden("timeout " + std::to_string(limite) + " minizinc --solver gecode " +
                           modelo.string() + " " + datos.string() + " 2>/dev/null");
  if (r.estado != 0 || r.salida.find("% week") == std::string::npos) return -r.segundos;
  return r.segundos;
}

void realWorkplaces(const fs::path& rws, bool conPeer, int limiteSegundos) {
  const auto maxWork = limites(rws / "instances.csv");
  std::printf("%-24s %4s %2s %2s %-3s | %-10s %7s %9s %-30s %-5s | %8s %8s\n", "workplace", "N",
              "S", "M", "we", "exact", "ms", "weekends", "relaxed", "check", "rules", "peer s");
  std::vector<fs::path> configs;
  for (const auto& e : fs::directory_iterator(rws / "configs")) configs.push_back(e.path());
  std::sort(configs.begin(), configs.end());
  for (const fs::path& config : configs) {
    const std::string nombre = config.stem().string();
    for (bool finesSemana : {false, true}) {
      const fs::path carpeta = fs::temp_directory_path() / ("turnex_bench_exacto_" + nombre);
      fs::create_directories(carpeta);
      TPlataformaSinVentana plataforma(carpeta.string());
      plataforma.fijarAhora({2025, 3, 7, 9, 0, 0});
      plataforma.relojMs = bench::ahoraMs;
      TfrmPrincipal f(plataforma);
      bench::hastaPaso1(f);
      f.importarFicheroConfiguracion(config.string());
      f.form["txtAnio"].setValor(2025);
      f.form["txtMaximoDiasTrabajados"].setValor(maxWork.count(nombre) ? maxWork.at(nombre) : 0);
      f.form["chkGestionarDescansosFinSemana"].setChecked(finesSemana);
      f.limiteSegundosExacto = limiteSegundos;
      f.btnAvanzarClick();
      f.btnAvanzarClick();
      if (f.etapa != etapas::kCiclo) {
        std::printf("%-24s did not reach the cycle stage: %s\n", nombre.c_str(),
                    f.form["lblAlerta"].caption.c_str());
        continue;
      }
      f.btnGenerarDescansosClick();
      // What the rules alone give: runs over the limit, or the shifts with coverage and quick
      // returns.
      std::string reglas = "runs>M";
      if (f.form["btnGenerarTurnos"].enabled) {
        f.btnGenerarTurnosClick();
        reglas = coberturaCompleta(f.cobertura) ? "full" : "short";
        reglas += "/" + std::to_string(f.descansosCortos().size()) + "q";
      }
      f.form["btnCicloExacto"].enabled = true;
      f.btnCicloExactoClick();
      const solver::TResultadoCiclo& r = f.resultadoExacto;
      std::string relajado;
      for (const std::string& x : r.relajado) relajado += (relajado.empty() ? "" : ",") + x;
      if (!r.relajado.empty() && !(r.relajacionProbada && r.finesSemanaOptimos))
        relajado += " (unproven)";
      std::string comprobado = "-";
      if (r.estado == solver::TEstadoCiclo::Encontrado) {
        const std::vector<int> dias = f.cicloDeCalendarios();
        const int M = f.form["txtMaximoDiasTrabajados"].valor;
        const bool ok = coberturaCompleta(f.calcularCobertura()) && f.descansosCortos().empty() &&
                        (M == 0 || bench::rachaMaxima(dias) <= M) &&
                        f.fase == fases::kTurnosAsignados && f.form["btnAvanzar"].enabled;
        comprobado = ok ? "ok" : "FAIL";
      }
      std::string peerTexto = "";
      if (conPeer) {
        const fs::path modelo = rws / "peer" / (finesSemana ? "rest11-weekends.mzn" : "rest11.mzn");
        const double s = peer(modelo, rws / "peer" / (nombre + ".dzn"), 60);
        char b[32];
        std::snprintf(b, sizeof b, s < 0 ? ">%.2f" : "%.2f", s < 0 ? -s : s);
        peerTexto = b;
      }
      std::printf("%-24s %4d %2d %2d %-3s | %-10s %7lld %4d/%-4d %-30s %-5s | %8s %8s\n",
                  nombre.c_str(), f.getNumEmpleados(), f.form["txtNumTurnos"].valor,
                  f.form["txtMaximoDiasTrabajados"].valor, finesSemana ? "on" : "off",
                  solver::nombreEstado(r.estado), static_cast<long long>(r.ms),
                  r.finesSemanaConservados, r.finesSemanaPedidos, relajado.c_str(),
                  comprobado.c_str(), reglas.c_str(), peerTexto.c_str());
      std::fflush(stdout);
      fs::remove_all(carpeta);
    }
  }
}

// Synthetic hard cases straight to the solver: many employees, many shifts (night and split
// shifts among them), every limit from 1 to 7.
void sinteticos(int limiteSegundos) {
  std::printf("\n%-44s %-10s %7s %9s %s\n", "synthetic case", "exact", "ms", "weekends", "relaxed");
  std::mt19937 rnd(7);
  struct Caso {
    int N, S, M;
    bool finesSemana;
  } casos[] = {{100, 3, 5, true}, {100, 20, 5, false}, {100, 20, 6, true}, {60, 8, 1, false},
               {60, 8, 2, false}, {50, 6, 3, true},    {80, 10, 4, true},  {90, 12, 7, true},
               {40, 20, 5, true}, {100, 5, 7, false}};
  for (const Caso& c : casos) {
    solver::TProblemaCiclo p;
    p.semanas = c.N;
    p.maxDiasSeguidos = c.M;
    // Staff so that the rests allow the limit: at most M/(M+1) of the employees work any day.
    const int trabajan = c.N * c.M / (c.M + 1) - 1;
    for (int k = 0; k < c.S; ++k) {
      solver::TTurnoCiclo t;
      t.nombre = "T" + std::to_string(k + 1);
      const int tipo = k % 4;
      if (tipo == 0) t.franjas = {{6 * 60, 14 * 60}};
      if (tipo == 1) t.franjas = {{14 * 60, 22 * 60}};
      if (tipo == 2) t.franjas = {{22 * 60, 6 * 60}};                      // night
      if (tipo == 3) t.franjas = {{9 * 60, 13 * 60}, {17 * 60, 21 * 60}};  // split
      p.turnos.push_back(t);
    }
    for (int d = 0; d < 7; ++d) {
      const int dia = d >= 5 ? trabajan * 2 / 3 : trabajan;
      for (int i = 0; i < dia; ++i)
        ++p.turnos[static_cast<std::size_t>(rnd() % c.S)].requeridos[static_cast<std::size_t>(d)];
    }
    if (c.finesSemana) p.finesSemanaPedidos = c.N - std::max(p.plantilla(5), p.plantilla(6));
    p.repartoHomogeneo = true;
    solver::TControlBusqueda control;
    control.relojMs = bench::ahoraMs;
    control.limiteMs = limiteSegundos * 1000;
    const solver::TResultadoCiclo r = solver::resolverCiclo(p, control);
    std::string relajado;
    for (const std::string& x : r.relajado) relajado += (relajado.empty() ? "" : ",") + x;
    char nombre[64];
    std::snprintf(nombre, sizeof nombre, "N=%d S=%d M=%d weekends=%s", c.N, c.S, c.M,
                  c.finesSemana ? "on" : "off");
    std::printf("%-44s %-10s %7lld %4d/%-4d %s\n", nombre, solver::nombreEstado(r.estado),
                static_cast<long long>(r.ms), r.finesSemanaConservados, r.finesSemanaPedidos,
                relajado.c_str());
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  fs::path rws = fs::path(TURNEX_SOURCE_DIR) / ".." / "shared" / "benchmarks" / "rws";
  bool conPeer = false;
  int limiteSegundos = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--peer") {
      conPeer = true;
    } else if (a == "--time-limit" && i + 1 < argc) {
      limiteSegundos = std::stoi(argv[++i]);
    } else {
      rws = a;
    }
  }
  if (conPeer && std::system("command -v minizinc >/dev/null 2>&1") != 0) {
    std::printf("MiniZinc is not installed: no peer figures\n");
    conPeer = false;
  }
  if (fs::exists(rws / "configs")) {
    realWorkplaces(rws, conPeer, limiteSegundos);
  } else {
    std::printf("no benchmark folder at %s\n", rws.string().c_str());
  }
  sinteticos(limiteSegundos);
  return 0;
}
