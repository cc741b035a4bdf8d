// Times "Generar Descansos" in the headless wizard (week table reset, generator, extra rests,
// intervals, painting of both years, limit check and repairs) for several cycle lengths and shift
// tables, and prints one line per case: the median of a few runs.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Comun.h"
#include "app/Principal.h"

using namespace turnex;
namespace fs = std::filesystem;

namespace {

struct TTabla {
  const char* nombre;
  // Staff of shift s (0-based) of S on ISO weekday d for N employees.
  int turnos;
  int (*requeridos)(int n, int s, int d);
};

const TTabla kTablas[] = {
    {"1 turno uniforme", 1, [](int n, int, int) { return std::max(1, n * 6 / 10); }},
    {"3 turnos, fin de semana menor", 3,
     [](int n, int, int d) { return std::max(1, n * (d >= 6 ? 1 : 2) / 10); }},
    {"20 turnos pequeños", 20,
     [](int n, int s, int d) { return (s + d) % 3 == 0 && n >= 10 ? n / 30 + 1 : 0; }},
};

std::string configuracion(int n, const TTabla& t) {
  return bench::configuracionXml(n, t.turnos, [&](int s, int d) { return t.requeridos(n, s, d); });
}

}  // namespace

int main() {
  const fs::path carpeta =
      fs::temp_directory_path() / ("turnex_bench_" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  std::printf("%-32s %5s %8s %12s %12s\n", "tabla", "N", "fines", "ms (mediana)", "intervalos");
  for (const TTabla& t : kTablas) {
    for (int n : {3, 10, 30, 100}) {
      for (bool finesSemana : {true, false}) {
        TPlataformaSinVentana plataforma(carpeta.string());
        plataforma.fijarAhora({2024, 3, 7, 9, 0, 0});
        TfrmPrincipal f(plataforma);
        bench::hastaPaso1(f);
        const fs::path config = carpeta / "config.xml";
        std::ofstream(config) << configuracion(n, t);
        f.importarFicheroConfiguracion(config.string());
        f.form["chkGestionarDescansosFinSemana"].setChecked(finesSemana);
        f.btnAvanzarClick();
        f.btnAvanzarClick();
        if (f.etapa != etapas::kCiclo) {
          std::printf("%-32s %5d %8s  (no llega al ciclo: %s)\n", t.nombre, n,
                      finesSemana ? "si" : "no", f.form["lblAlerta"].caption.c_str());
          continue;
        }
        std::vector<double> ms;
        for (int r = 0; r < 5; ++r) {
          f.form["btnGenerarDescansos"].enabled = true;
          const auto inicio = std::chrono::steady_clock::now();
          f.btnGenerarDescansosClick();
          ms.push_back(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
                  .count());
          f.lstSecuenciasClick();
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-32s %5d %8s %12.2f %12zu\n", t.nombre, n, finesSemana ? "si" : "no", ms[2],
                    f.intervalos.size());
      }
    }
  }
  fs::remove_all(carpeta);
  return 0;
}
