// Times the whole cycle computation of the headless wizard, "Generar Descansos" followed by
// "Generar Turnos", and prints one line per case:
//   - synthetic tables for N = 3, 10, 30, 60 and 100 employees with 1, 3, 8 and 20 shifts, with
//     the usual limit of consecutive days and with the hard ones (1 and 2 days), and with demand
//     that changes from day to day so that the rests cut the cycle into many short intervals;
//   - the real workplaces of the rotating-workforce benchmark (configurations, limits and the peer
//     solver's times in ../shared/benchmarks/rws/, or the folder given as the first argument),
//     with the share of the requirement the cycle covers beside the peer's time.
// The target is well under a second per case on a 2-core machine; the last line says whether
// every case met it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Comun.h"
#include "app/Principal.h"

using namespace turnex;
namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;

double msDesde(Reloj::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

// Staff of shift s of S on ISO weekday d, from the daily total of the profile.
struct TPerfil {
  const char* nombre;
  int (*totalDia)(int n, int d, int limite);
};

// A daily total an N-employee cycle can staff under the limit: with a limit of L days at most
// L out of every L + 1 days are worked.
int capacidad(int n, int limite) {
  const int semanal = limite == 0 ? 5 : std::min(5, limite * 7 / (limite + 1));
  return std::max(1, n * semanal / 7);
}

const TPerfil kPerfiles[] = {
    {"uniforme", [](int n, int, int limite) { return capacidad(n, limite); }},
    // High demand on Monday, Wednesday and Friday, low on the other days: the rests gather on
    // the low days and cut the cycle into runs of one or two days.
    {"alterno",
     [](int n, int d, int limite) {
       const int c = capacidad(n, limite);
       return d == 1 || d == 3 || d == 5 ? std::min(n - 1, c + c / 3) : std::max(1, c / 2);
     }},
};

int requeridos(int total, int S, int s) {
  return total / S + (s < total % S ? 1 : 0);
}

std::string configuracion(int n, int S, const TPerfil& p, int limite) {
  return bench::configuracionXml(
      n, S, [&](int s, int d) { return requeridos(p.totalDia(n, d, limite), S, s); }, "C");
}

struct TMedida {
  std::string estado;  // "ok", "faltan", or why the run stopped
  double msDescansos = 0, msTurnos = 0;
  std::string combinaciones;
  double cubierto = 0;  // share of the requirement covered, 0..1
  double ms() const { return msDescansos + msTurnos; }
};

// Step 1 from a configuration file and the limit, Avanzar twice, then the two timed buttons.
TMedida medir(const fs::path& carpeta, const fs::path& config, int limite) {
  TMedida m;
  TPlataformaSinVentana plataforma(carpeta.string());
  plataforma.fijarAhora({2024, 3, 7, 9, 0, 0});
  TfrmPrincipal f(plataforma);
  bench::hastaPaso1(f);
  f.importarFicheroConfiguracion(config.string());
  f.form["txtMaximoDiasTrabajados"].setValor(limite);
  f.btnAvanzarClick();
  f.btnAvanzarClick();
  if (f.etapa != etapas::kCiclo) {
    m.estado = "paso 1: " + f.form["lblAlerta"].caption;
    return m;
  }
  auto inicio = Reloj::now();
  f.btnGenerarDescansosClick();
  m.msDescansos = msDesde(inicio);
  // When the rests leave runs over the limit the window keeps "Generar Turnos" disabled; the
  // shifts are still placed here (the search on the short intervals of a tight limit is the hard
  // case of the search), and the line says so.
  const bool forzado = !f.form["btnGenerarTurnos"].enabled;
  inicio = Reloj::now();
  f.btnGenerarTurnosClick();
  m.msTurnos = msDesde(inicio);
  m.combinaciones = formatearMiles(f.combinacionesEvaluadas, '.');
  int requerido = 0, dado = 0;
  for (const TCoberturaTurno& c : f.cobertura)
    for (int d = 0; d < 7; ++d) {
      requerido += c.requeridos[static_cast<std::size_t>(d)];
      dado += std::min(c.requeridos[static_cast<std::size_t>(d)],
                       c.asignados[static_cast<std::size_t>(d)]);
    }
  m.cubierto = requerido ? static_cast<double>(dado) / requerido : 1.0;
  m.estado = f.fase == fases::kFinalizado     ? "sin combinacion"
             : coberturaCompleta(f.cobertura) ? "ok"
                                              : "faltan";
  if (forzado) m.estado += " (forzado: quedan intervalos largos)";
  return m;
}

std::vector<std::map<std::string, std::string>> leerCsv(const fs::path& ruta) {
  std::vector<std::map<std::string, std::string>> filas;
  std::ifstream in(ruta);
  std::string linea;
  std::vector<std::string> cabecera;
  auto partir = [](const std::string& l) {
    std::vector<std::string> v;
    std::stringstream s(l);
    std::string campo;
    while (std::getline(s, campo, ',')) v.push_back(campo);
    return v;
  };
  if (std::getline(in, linea)) cabecera = partir(linea);
  while (std::getline(in, linea)) {
    const std::vector<std::string> v = partir(linea);
    std::map<std::string, std::string> fila;
    for (std::size_t i = 0; i < cabecera.size() && i < v.size(); ++i) fila[cabecera[i]] = v[i];
    filas.push_back(std::move(fila));
  }
  return filas;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path rws =
      argc > 1 ? fs::path(argv[1])
               : fs::path(__FILE__).parent_path() / ".." / ".." / "shared" / "benchmarks" / "rws";
  const fs::path carpeta =
      fs::temp_directory_path() / ("turnex_bench_ciclo_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  double peor = 0;

  std::printf("%-9s %4s %3s %6s %10s %10s %10s %22s %8s  %s\n", "perfil", "N", "S", "limite",
              "desc. ms", "turnos ms", "total ms", "combinaciones", "cubierto", "estado");
  for (const TPerfil& p : kPerfiles) {
    for (int n : {3, 10, 30, 60, 100}) {
      for (int S : {1, 3, 8, 20}) {
        for (int limite : {5, 2, 1}) {
          const fs::path config = carpeta / "config.xml";
          std::ofstream(config) << configuracion(n, S, p, limite);
          const TMedida m = medir(carpeta, config, limite);
          peor = std::max(peor, m.ms());
          std::printf("%-9s %4d %3d %6d %10.1f %10.1f %10.1f %22s %7.1f%%  %s\n", p.nombre, n, S,
                      limite, m.msDescansos, m.msTurnos, m.ms(), m.combinaciones.c_str(),
                      100.0 * m.cubierto, m.estado.c_str());
        }
      }
    }
  }

  std::map<std::string, std::string> pares;
  for (auto& fila : leerCsv(rws / "peer" / "results-relaxed.csv"))
    pares[fila["name"]] = fila["wall_s"];
  auto instancias = leerCsv(rws / "instances.csv");
  if (instancias.empty()) {
    std::printf("\n(no se encuentran los centros reales en %s)\n", rws.string().c_str());
  } else {
    std::printf("\n%-24s %4s %3s %6s %10s %8s %10s  %s\n", "centro real", "N", "S", "limite",
                "total ms", "cubierto", "par ms", "estado");
  }
  for (auto& fila : instancias) {
    const std::string nombre = fila["name"];
    const int limite = std::stoi(fila["max_work"]);
    const TMedida m = medir(carpeta, rws / "configs" / (nombre + ".xml"), limite);
    peor = std::max(peor, m.ms());
    const double par = pares.count(nombre) ? std::stod(pares[nombre]) * 1000.0 : -1.0;
    std::printf("%-24s %4s %3s %6d %10.1f %7.1f%% %10.0f  %s\n", nombre.c_str(),
                fila["employees"].c_str(), fila["shifts"].c_str(), limite, m.ms(),
                100.0 * m.cubierto, par, m.estado.c_str());
  }
  std::printf("\ncaso mas lento: %.1f ms (%s de un segundo)\n", peor,
              peor < 1000.0 ? "dentro" : "FUERA");
  fs::remove_all(carpeta);
  return 0;
}
