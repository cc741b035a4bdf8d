// Regression scenarios: one folder per scenario under tests/data/, each with a configuration, the
// options of the run and the expected result of "Generar Descansos". One table-driven test reads
// them all.
//
//   configuracion.xml        the configuration imported into step 1 (or `configuracion=` in the
//                            options names a file relative to the source tree)
//   opciones.txt             key=value lines: year, max-consecutive, weekend-rests (0/1),
//                            homogeneous (0/1), saturday (0/1), sequence (1-based candidate)
//   descansos.txt            the rest pattern: one line per cycle week, Monday first, D rest, .
//   work secuenciaFinesSemana.txt the weekend sequence the generator took intervalosLargos.txt "1"
//   when a run over the limit remains after the repairs, else "0"
//
// With TURNEX_ACTUALIZAR_ESCENARIOS=1 the missing expected files are written from the run (check
// them before committing).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Principal.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

const fs::path kDatos = fs::path(TURNEX_SOURCE_DIR) / "tests" / "data";

std::map<std::string, std::string> leerOpciones(const fs::path& f) {
  std::map<std::string, std::string> o;
  std::ifstream in(f);
  std::string linea;
  while (std::getline(in, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    const auto igual = linea.find('=');
    if (igual != std::string::npos) o[linea.substr(0, igual)] = linea.substr(igual + 1);
  }
  return o;
}

std::string leer(const fs::path& f) {
  std::ifstream in(f);
  std::stringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
  return t;
}

struct TResultado {
  std::string descansos, secuenciaFinesSemana, intervalosLargos, alerta;
};

// Drives the wizard as a user would: import, options, Avanzar twice, the chosen candidate,
// "Generar Descansos".
TResultado ejecutar(const fs::path& escenario, const fs::path& carpeta) {
  auto o = leerOpciones(escenario / "opciones.txt");
  TPlataformaSinVentana plataforma(carpeta.string());
  plataforma.fijarAhora({2024, 3, 7, 9, 0, 0});
  plataforma.fijarFormatos(TFormatosLocales{});
  TfrmPrincipal f(plataforma);
  f.FormCreate();
  f.FormShow();
  f.btnContinuarClick();
  f.btnContinuarClick();
  const fs::path config = o.count("configuracion")
                              ? fs::path(TURNEX_SOURCE_DIR) / o["configuracion"]
                              : escenario / "configuracion.xml";
  f.importarFicheroConfiguracion(config.string());
  if (o.count("year")) f.form["txtAnio"].setValor(std::stoi(o["year"]));
  if (o.count("max-consecutive"))
    f.form["txtMaximoDiasTrabajados"].setValor(std::stoi(o["max-consecutive"]));
  if (o.count("weekend-rests"))
    f.form["chkGestionarDescansosFinSemana"].setChecked(o["weekend-rests"] == "1");
  if (o.count("homogeneous")) f.form["chkRepartoHomogeneo"].setChecked(o["homogeneous"] == "1");
  if (o.count("saturday") && o["saturday"] == "1") f.form["chkSabado"].setChecked(true);
  f.btnAvanzarClick();
  f.btnAvanzarClick();
  TResultado r;
  if (f.etapa != etapas::kCiclo) {
    r.alerta = f.form["lblAlerta"].caption;
    return r;
  }
  if (o.count("sequence")) {
    f.form["lstSecuencias"].itemIndex = std::stoi(o["sequence"]) - 1;
    f.lstSecuenciasClick();
  }
  f.btnGenerarDescansosClick();
  const int N = f.form["txtNumEmpleados"].valor;
  for (int w = 2; w <= N + 1; ++w) {
    for (int d = 1; d <= 7; ++d)
      r.descansos += f.semanas.semana(w)->dia(d).esDescanso(0) ? 'D' : '.';
    if (w <= N) r.descansos += '\n';
  }
  r.secuenciaFinesSemana = f.secuencias.empty() ? "" : f.secuencias.front();
  r.intervalosLargos = f.intervalosLargos ? "1" : "0";
  return r;
}

TEST(Escenarios, GenerarDescansos) {
  const bool actualizar = std::getenv("TURNEX_ACTUALIZAR_ESCENARIOS") != nullptr;
  int escenarios = 0;
  for (const auto& entrada : fs::directory_iterator(kDatos)) {
    if (!fs::exists(entrada.path() / "opciones.txt")) continue;
    ++escenarios;
    const std::string nombre = entrada.path().filename().string();
    SCOPED_TRACE(nombre);
    const fs::path carpeta = fs::temp_directory_path() /
                             ("turnex_escenario_" + std::to_string(::getpid()) + "_" + nombre);
    fs::create_directories(carpeta);
    const TResultado r = ejecutar(entrada.path(), carpeta);
    fs::remove_all(carpeta);
    ASSERT_EQ(r.alerta, "");
    const std::pair<const char*, const std::string*> esperados[] = {
        {"descansos.txt", &r.descansos},
        {"secuenciaFinesSemana.txt", &r.secuenciaFinesSemana},
        {"intervalosLargos.txt", &r.intervalosLargos}};
    for (const auto& [fichero, obtenido] : esperados) {
      const fs::path ruta = entrada.path() / fichero;
      if (!fs::exists(ruta)) {
        if (actualizar) std::ofstream(ruta) << *obtenido << "\n";
        ADD_FAILURE() << "missing " << ruta << "; this run gives:\n" << *obtenido;
        continue;
      }
      EXPECT_EQ(*obtenido, leer(ruta)) << fichero;
    }
  }
  EXPECT_GT(escenarios, 0);
}

}  // namespace
}  // namespace turnex
