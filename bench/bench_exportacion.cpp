// Times the export of a whole year for N = 10, 50 and 100 employees with 20 shifts and prints one
// line per case:
//   - "libro": the workbook laid out in memory and saved (.xlsx), from a synthetic cycle;
//   - "calendarios": every employee's year as an iCalendar file, from the same cycle (one shift in
//     four a night shift, one in four a split shift);
//   - "libro+ics": both, as "Exportar" writes them by default;
//   - "asistente": "Exportar" in the headless wizard (activity log, progress, pictures, save and
//     the calendars), after Generar Descansos / Generar Turnos on a synthetic workplace, when its
//     cycle is complete.
// Each case runs in a child process, so its peak memory is its own. The target is under 0.5 s for
// 100 employees, with memory that grows linearly with N.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Comun.h"
#include "app/Principal.h"
#include "assignment/SecuenciaCiclo.h"
#include "calendar/CalendarioAnual.h"
#include "export/Calendarios.h"
#include "export/Cuadrante.h"
#include "requirements/TablaTurnos.h"

using namespace turnex;
namespace fs = std::filesystem;

namespace {

using Reloj = std::chrono::steady_clock;
constexpr int kTurnos = 20;

double msDesde(Reloj::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

// A 20-shift table and a cycle of N weeks with two rests a week. Shifts 4k+1 are night shifts
// and 4k+2 split shifts, so the calendars carry every kind of event.
struct TCasoSintetico {
  TRejilla grd{"grdTurnosDiarios", "pnlPaso1"};
  TDatosCuadrante d;
  explicit TCasoSintetico(int n) {
    configurarColumnasTurnos(grd);
    cambiarNumeroTurnos(grd, nullptr, kTurnos, "0");
    for (int k = 1; k <= kTurnos; ++k) {
      const bool noche = k % 4 == 2, partido = k % 4 == 3;
      grd.texto(coltur::kEntrada1, k) = noche ? "22:00" : "07:00";
      grd.texto(coltur::kSalida1, k) = noche ? "06:00" : (partido ? "11:00" : "15:00");
      if (partido) {
        grd.texto(coltur::kEntrada2, k) = "16:00";
        grd.texto(coltur::kSalida2, k) = "20:00";
      }
      grd.texto(coltur::kHoras, k) = "8";
      grd.texto(coltur::kHorasNocturnas, k) = noche ? "8" : "0";
    }
    d.anio = 2025;
    d.numEmpleados = n;
    d.turnos = &grd;
    for (int i = 0; i < 7 * n; ++i)
      d.secuencia.push_back(i % 7 >= 5 ? "D" : std::to_string((i / 7 + i) % kTurnos));
    d.secuenciaCiclo = "T1*5+D*2";
    d.fechaExportacion = "14/12/2026 09:30:15";
    d.valores.codigo = [this](const std::string& i) { return getCodigoTurno(grd, i); };
    d.valores.horas = [this](const std::string& i) { return getNumHorasTurno(grd, i, ','); };
    d.valores.horasNocturnas = [this](const std::string& i) {
      return getNumHorasNocturnoTurno(grd, i, ',');
    };
    d.color = [this](const std::string& i) { return getColorTurno(i, grd); };
  }
  TDatosCalendarios calendarios() const {
    TDatosCalendarios c;
    c.anio = d.anio;
    c.numEmpleados = d.numEmpleados;
    c.secuencia = d.secuencia;
    c.turnos = turnosCalendario(grd);
    c.nombreEmpleado = "Equipo/Empleado";
    c.zonaHoraria = "Europe/Madrid";
    c.marca = {2026, 12, 14, 9, 30, 15};
    return c;
  }
};

double exportarLibro(int n, const fs::path& carpeta) {
  const TCasoSintetico caso(n);
  const auto inicio = Reloj::now();
  TLibro libro;
  construirCuadrante(libro, caso.d);
  libro.guardar((carpeta / "libro.xlsx").string());
  return msDesde(inicio);
}

int eventosEscritos = 0;  // of the last calendar case, printed by the child

double exportarCalendarios(int n, const fs::path& carpeta) {
  const TCasoSintetico caso(n);
  const auto inicio = Reloj::now();
  eventosEscritos = escribirCalendarios(caso.calendarios(), (carpeta / "ics").string()).eventos;
  return msDesde(inicio);
}

double exportarLibroYCalendarios(int n, const fs::path& carpeta) {
  const TCasoSintetico caso(n);
  const auto inicio = Reloj::now();
  TLibro libro;
  construirCuadrante(libro, caso.d);
  libro.guardar((carpeta / "libro.xlsx").string());
  eventosEscritos = escribirCalendarios(caso.calendarios(), (carpeta / "ics").string()).eventos;
  return msDesde(inicio);
}

// "Exportar" in the wizard; negative when the synthetic cycle does not reach the export stage.
double exportarAsistente(int n, const fs::path& carpeta) {
  TPlataformaSinVentana plataforma(carpeta.string());
  plataforma.fijarAhora({2026, 12, 14, 9, 30, 15});
  TfrmPrincipal f(plataforma);
  bench::hastaPaso1(f);
  const fs::path xml = carpeta / "config.xml";
  // About five days worked in seven, spread over the 20 shifts.
  const int porDia = std::max(kTurnos, n * 5 / 7);
  std::ofstream(xml) << bench::configuracionXml(
      n, kTurnos, [&](int s, int) { return porDia / kTurnos + (s < porDia % kTurnos ? 1 : 0); });
  f.importarFicheroConfiguracion(xml.string());
  f.form["txtAnio"].setValor(2025);
  f.form["txtMaximoDiasTrabajados"].setValor(0);
  f.btnAvanzarClick();
  f.btnAvanzarClick();
  if (f.etapa != etapas::kCiclo) return -1;
  f.btnGenerarDescansosClick();
  if (!f.form["btnGenerarTurnos"].enabled) return -1;
  f.btnGenerarTurnosClick();
  f.btnAvanzarClick();
  if (f.etapa != etapas::kExportacion) return -1;
  const auto inicio = Reloj::now();
  f.btnGenerarExcelClick();
  const double ms = msDesde(inicio);
  return f.libroExportado.empty() ? -1 : ms;
}

// Runs one case in a child; prints its time and the child's peak memory.
void medir(const char* nombre, int n, double (*caso)(int, const fs::path&)) {
  const fs::path carpeta =
      fs::temp_directory_path() /
      ("turnex_bench_exp_" + std::to_string(::getpid()) + "_" + nombre + std::to_string(n));
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  int tubo[2];
  if (::pipe(tubo) != 0) return;
  std::fflush(stdout);  // the child must not print what the parent has buffered
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::close(tubo[0]);
    const double ms = caso(n, carpeta);
    if (eventosEscritos > 0) {
      std::printf("%-11s N=%3d  %d events in %d files\n", nombre, n, eventosEscritos, n);
      std::fflush(stdout);
    }
    [[maybe_unused]] auto escritos = ::write(tubo[1], &ms, sizeof ms);
    ::_exit(0);
  }
  ::close(tubo[1]);
  double ms = -1;
  [[maybe_unused]] auto leidos = ::read(tubo[0], &ms, sizeof ms);
  ::close(tubo[0]);
  int estado = 0;
  rusage uso{};
  ::wait4(hijo, &estado, 0, &uso);
  std::uintmax_t tamano = 0;
  if (fs::exists(carpeta / "libro.xlsx")) tamano = fs::file_size(carpeta / "libro.xlsx");
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().filename().string().rfind("turnex_", 0) == 0 && e.path().extension() == ".xlsx")
      tamano = fs::file_size(e.path());
  if (ms < 0) {
    std::printf("%-11s N=%3d S=%d  (the synthetic cycle did not reach the export)\n", nombre, n,
                kTurnos);
  } else {
    // The child's processor time (its whole run, set-up included) next to the wall time: on a
    // shared machine the wall time also counts the waits for a processor.
    const double cpuMs = (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000.0 +
                         (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000.0;
    std::printf(
        "%-11s N=%3d S=%d  %8.1f ms (cpu %7.1f ms)  peak memory %6.1f MiB  file %6.1f KiB%s\n",
        nombre, n, kTurnos, ms, cpuMs, uso.ru_maxrss / 1024.0, tamano / 1024.0,
        n == 100 ? (ms < 500 ? "  (target 500 ms: met)" : "  (target 500 ms: MISSED)") : "");
  }
  fs::remove_all(carpeta);
}

}  // namespace

int main() {
  for (int n : {10, 50, 100}) medir("libro", n, exportarLibro);
  for (int n : {10, 50, 100}) medir("calendarios", n, exportarCalendarios);
  for (int n : {10, 50, 100}) medir("libro+ics", n, exportarLibroYCalendarios);
  for (int n : {10, 50, 100}) medir("asistente", n, exportarAsistente);
  return 0;
}
