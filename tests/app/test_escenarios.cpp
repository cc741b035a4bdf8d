// Regression scenarios: one folder per scenario under tests/data/, each with a configuration, the
// options of the run and the expected results of "Generar Descansos" and "Generar Turnos". One
// table-driven test reads them all.
//
//   configuracion.xml         the configuration imported into step 1 (or `configuracion=` in the
//                             options names a file relative to the source tree)
//   opciones.txt              key=value lines: year, max-consecutive, weekend-rests (0/1),
//                             homogeneous (0/1), saturday (0/1), sequence (1-based candidate)
//   descansos.txt             the rest pattern: one line per cycle week, Monday first, D rest,
//                             . work
//   secuenciaFinesSemana.txt  the weekend sequence the generator took
//   intervalosLargos.txt      "1" when a run over the limit remains after the repairs, else "0"
//   secuenciaCiclo.txt        the importable cycle sequence after "Generar Turnos"
//   cobertura.txt             per shift: name, then required/given staff for each weekday
//
// The last two exist only where "Generar Turnos" can run (no run over the limit remains).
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
#include "assignment/Cobertura.h"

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

// The coverage as text, one line per shift: name, then required/given per weekday.
std::string textoCobertura(const std::vector<TCoberturaTurno>& cobertura) {
  std::string t;
  for (const TCoberturaTurno& c : cobertura) {
    if (!t.empty()) t += '\n';
    t += c.nombre;
    for (std::size_t d = 0; d < 7; ++d) {
      t += " " + std::to_string(c.requeridos[d]) + "/" + std::to_string(c.asignados[d]);
    }
  }
  return t;
}

struct TResultado {
  std::map<std::string, std::string> ficheros;  // expected file name -> what this run gives
  std::string alerta;
};

// Drives the wizard as a user would: import, options, Avanzar twice, the chosen candidate,
// "Generar Descansos" and, when the program enables it, "Generar Turnos".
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
  std::string descansos;
  for (int w = 2; w <= N + 1; ++w) {
    for (int d = 1; d <= 7; ++d) descansos += f.semanas.semana(w)->dia(d).esDescanso(0) ? 'D' : '.';
    if (w <= N) descansos += '\n';
  }
  r.ficheros["descansos.txt"] = descansos;
  r.ficheros["secuenciaFinesSemana.txt"] = f.secuencias.empty() ? "" : f.secuencias.front();
  r.ficheros["intervalosLargos.txt"] = f.intervalosLargos ? "1" : "0";
  if (!f.form["btnGenerarTurnos"].enabled) return r;
  f.btnGenerarTurnosClick();
  if (f.fase != fases::kTurnosAsignados) {
    r.alerta = f.form["lblAlerta"].caption;
    return r;
  }
  r.ficheros["secuenciaCiclo.txt"] = f.getSecuenciaStr(true);
  r.ficheros["cobertura.txt"] = textoCobertura(f.cobertura);
  return r;
}

TEST(Escenarios, DescansosYTurnos) {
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
    for (const auto& [fichero, obtenido] : r.ficheros) {
      const fs::path ruta = entrada.path() / fichero;
      if (!fs::exists(ruta)) {
        if (actualizar) std::ofstream(ruta) << obtenido << "\n";
        ADD_FAILURE() << "missing " << ruta << "; this run gives:\n" << obtenido;
        continue;
      }
      EXPECT_EQ(obtenido, leer(ruta)) << fichero;
    }
    // A scenario that expects a shift search must get one.
    for (const char* fichero : {"secuenciaCiclo.txt", "cobertura.txt"}) {
      EXPECT_FALSE(fs::exists(entrada.path() / fichero) && !r.ficheros.count(fichero)) << fichero;
    }
  }
  EXPECT_GT(escenarios, 0);
}

}  // namespace
}  // namespace turnex
