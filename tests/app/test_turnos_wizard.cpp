// "Generar Turnos" inside the wizard: the run over all shifts, the completion message with the
// squared count, the coverage report, the failure of a shift that no combination fits, and the
// end-to-end regression scenarios of tests/data/ (their expected cycle sequence and coverage).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/Principal.h"
#include "assignment/SecuenciaCiclo.h"
#include "requirements/TablaTurnos.h"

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
    for (int d = 0; d < 7; ++d)
      t += " " + std::to_string(c.requeridos[static_cast<std::size_t>(d)]) + "/" +
           std::to_string(c.asignados[static_cast<std::size_t>(d)]);
  }
  return t;
}

class TurnosAsistente : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_turnos_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    iniciar();
  }
  // A new wizard on the requirement step.
  void iniciar() {
    f.reset();
    plataforma = std::make_unique<TPlataformaSinVentana>(carpeta.string());
    plataforma->fijarAhora({2024, 3, 7, 9, 0, 0});
    plataforma->fijarFormatos(TFormatosLocales{});
    f = std::make_unique<TfrmPrincipal>(*plataforma);
    f->FormCreate();
    f->FormShow();
    f->btnContinuarClick();
    f->btnContinuarClick();
  }
  void TearDown() override {
    f.reset();
    fs::remove_all(carpeta);
  }

  TRejilla& grd() { return f->form.rejilla("grdTurnosDiarios"); }

  // Step 1 by hand: year 2024, N employees, the limit, one row of requirements per shift.
  void configurar(int N, int maxDias, const std::vector<std::array<int, 7>>& requerimientos) {
    f->form["txtAnio"].setValor(2024);
    f->form["txtNumEmpleados"].setValor(N);
    f->form["txtNumTurnos"].setValor(static_cast<int>(requerimientos.size()));
    f->form["txtMaximoDiasTrabajados"].setValor(maxDias);
    for (std::size_t k = 0; k < requerimientos.size(); ++k)
      for (int d = 0; d < 7; ++d)
        grd().texto(d + 1, static_cast<int>(k) + 1) =
            std::to_string(requerimientos[k][static_cast<std::size_t>(d)]);
  }

  // Avanzar twice and "Generar Descansos"; true when "Generar Turnos" is then enabled.
  bool hastaDescansos() {
    f->btnAvanzarClick();
    f->btnAvanzarClick();
    if (f->etapa != etapas::kCiclo) return false;
    f->btnGenerarDescansosClick();
    return f->form["btnGenerarTurnos"].enabled;
  }

  const TControl& alerta() { return f->form["lblAlerta"]; }

  fs::path carpeta;
  std::unique_ptr<TPlataformaSinVentana> plataforma;
  std::unique_ptr<TfrmPrincipal> f;
};

TEST_F(TurnosAsistente, RunCompletoConMensajeDeLaCombinacionOptima) {
  // Thousands grouped with the locale's separator.
  TFormatosLocales formatos;
  formatos.separadorMiles = ',';
  plataforma->fijarFormatos(formatos);
  f->importarFicheroConfiguracion(
      (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml").string());
  f->form["txtAnio"].setValor(2025);
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  f->btnGenerarTurnosClick();

  EXPECT_EQ(f->fase, fases::kTurnosAsignados);
  ASSERT_GT(f->combinacionesEvaluadas, 31u);  // the square has a thousands group
  const std::string cuadrado = formatearCuadradoMiles(f->combinacionesEvaluadas, ',');
  EXPECT_NE(cuadrado.find(','), std::string::npos);
  EXPECT_EQ(alerta().caption,
            "El proceso ha seleccionado la combinación óptima de entre " + cuadrado +
                " encontradas.\r\nSi está conforme con el ciclo generado, pulse el botón "
                "\"Avanzar\" para exportar el cuadrante completo a MS Excel.");
  EXPECT_EQ(alerta().fontColor, colores::clBlue);
  EXPECT_TRUE(coberturaCompleta(f->cobertura));
  EXPECT_TRUE(f->form["btnAvanzar"].enabled);
  EXPECT_EQ(f->form.foco, "btnAvanzar");
  EXPECT_FALSE(f->form["btnGenerarTurnos"].enabled);
  EXPECT_TRUE(f->form["lblEstadisticaPromedioAnual"].visible);
  EXPECT_EQ(f->form["pgbProgreso"].maximo, 3);
  EXPECT_EQ(f->form["pgbProgreso"].valor, 3);
  EXPECT_FALSE(f->ocupado);
  EXPECT_FALSE(plataforma->esperaActiva);
  EXPECT_EQ(f->pasoGuia, "10");
  // Every working day of the cycle carries a shift, and the weekly totals are written.
  EXPECT_EQ(f->getSecuenciaStr(true).find("+*"), std::string::npos);
  EXPECT_EQ(ciclo::diasSinValor(f->calendarioAnual(), f->semanas.getPrimerDiaCiclo(),
                                f->semanas.getUltimoDiaCiclo(f->getNumEmpleados())),
            0);
  const std::string log = leer(f->registro().ruta());
  EXPECT_NE(log.find("Generando turnos ..."), std::string::npos);
}

TEST_F(TurnosAsistente, UnTurnoQueQuedaCortoSeAvisaEnRojo) {
  // Shift 0 works only weekends, shift 1 Tuesday to Friday. The pattern set by hand has no run
  // holding both a Saturday and a Sunday, and its longest runs hold neither: the longest-interval
  // pass takes a Tuesday-to-Friday run and writes nothing, so the weekend shift stays uncovered.
  configurar(3, 0, {{0, 0, 0, 0, 0, 1, 1}, {0, 1, 1, 1, 1, 0, 0}});
  grd().texto(coltur::kNombre, 1) = "Fin de semana";
  grd().texto(coltur::kNombre, 2) = "Diario";
  f->form["chkGestionarDescansosFinSemana"].setChecked(false);
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  const std::string patron = "D....D.D...D.DD....DD";
  for (int i = 0; i < 21; ++i)
    f->semanas.semana(2 + i / 7)->dia(1 + i % 7).setDescanso(0, patron[i] == 'D');
  f->volcarAlCalendario("A", true);
  ASSERT_TRUE(f->form["btnGenerarTurnos"].enabled);
  f->btnGenerarTurnosClick();

  // The run itself ends as a success: the user may complete the weekends by hand and go on.
  EXPECT_EQ(f->fase, fases::kTurnosAsignados);
  EXPECT_TRUE(f->form["btnAvanzar"].enabled);
  ASSERT_EQ(f->cobertura.size(), 2u);
  EXPECT_EQ(f->cobertura[0].asignados, (std::array<int, 7>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(f->cobertura[1].completa());
  const std::string faltas =
      "El ciclo generado no cubre todos los requerimientos. Faltan empleados en: turno Fin de "
      "semana (1 el sábado, 1 el domingo).";
  EXPECT_EQ(alerta().caption, faltas + "\r\n" + msg("s0061"));
  EXPECT_EQ(alerta().fontColor, colores::clRed);
  EXPECT_TRUE(alerta().visible);
  const std::string log = leer(f->registro().ruta());
  EXPECT_NE(log.find(faltas), std::string::npos);
  EXPECT_NE(log.find("El proceso ha seleccionado la combinación óptima"), std::string::npos);
}

TEST_F(TurnosAsistente, SinCombinacionQueCumplaLosLimitesDelTurnoElRunFalla) {
  // Shift 1 asks for 9 rest days after each of its intervals: no interval and no combination
  // keeps that, so the run stops at shift 1 with shift 0 already painted.
  configurar(4, 6, {{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}});
  grd().texto(coltur::kDescansosMin, 2) = "9";
  f->form["chkGestionarDescansosFinSemana"].setChecked(false);
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  f->btnGenerarTurnosClick();

  EXPECT_EQ(f->fase, fases::kFinalizado);
  EXPECT_TRUE(f->limitesPorTurno);
  EXPECT_EQ(alerta().fontColor, colores::clRed);
  EXPECT_EQ(alerta().caption.rfind(msg("s0057"), 0), 0u) << alerta().caption;
  EXPECT_NE(alerta().caption.find("turno " + grd().texto(coltur::kNombre, 2)), std::string::npos);
  EXPECT_FALSE(f->form["btnAvanzar"].enabled);
  EXPECT_FALSE(f->form["btnGenerarTurnos"].enabled);
  EXPECT_FALSE(f->ocupado);
  EXPECT_FALSE(plataforma->esperaActiva);
  ASSERT_EQ(f->cobertura.size(), 2u);
  EXPECT_TRUE(f->cobertura[0].completa());
  EXPECT_EQ(f->form["pgbProgreso"].valor, 1);
}

TEST_F(TurnosAsistente, OcupadoNoHaceNadaYLaCasillaDeExigirEmpiezaSinMarcar) {
  const TControl& exigir = f->form["chkExigirDiasDescansoDespues"];
  EXPECT_FALSE(exigir.checked);
  EXPECT_EQ(exigir.caption, "Exigir días de descanso después");
  configurar(4, 6, {{2, 2, 2, 2, 2, 2, 2}});
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  f->ocupado = true;
  f->btnGenerarTurnosClick();
  EXPECT_EQ(f->fase, fases::kDescansosGenerados);
  EXPECT_EQ(f->combinacionesEvaluadas, 0u);
  EXPECT_TRUE(f->form["btnGenerarTurnos"].enabled);
}

TEST_F(TurnosAsistente, EscenariosDeRegresion) {
  const bool actualizar = std::getenv("TURNEX_ACTUALIZAR_ESCENARIOS") != nullptr;
  int escenarios = 0;
  for (const auto& entrada : fs::directory_iterator(kDatos)) {
    if (!fs::exists(entrada.path() / "opciones.txt")) continue;
    ++escenarios;
    const std::string nombre = entrada.path().filename().string();
    SCOPED_TRACE(nombre);
    iniciar();
    auto o = leerOpciones(entrada.path() / "opciones.txt");
    const fs::path config = o.count("configuracion")
                                ? fs::path(TURNEX_SOURCE_DIR) / o["configuracion"]
                                : entrada.path() / "configuracion.xml";
    f->importarFicheroConfiguracion(config.string());
    if (o.count("year")) f->form["txtAnio"].setValor(std::stoi(o["year"]));
    if (o.count("max-consecutive"))
      f->form["txtMaximoDiasTrabajados"].setValor(std::stoi(o["max-consecutive"]));
    if (o.count("weekend-rests"))
      f->form["chkGestionarDescansosFinSemana"].setChecked(o["weekend-rests"] == "1");
    if (o.count("homogeneous")) f->form["chkRepartoHomogeneo"].setChecked(o["homogeneous"] == "1");
    if (o.count("saturday") && o["saturday"] == "1") f->form["chkSabado"].setChecked(true);
    f->btnAvanzarClick();
    f->btnAvanzarClick();
    ASSERT_EQ(f->etapa, etapas::kCiclo) << alerta().caption;
    if (o.count("sequence")) {
      f->form["lstSecuencias"].itemIndex = std::stoi(o["sequence"]) - 1;
      f->lstSecuenciasClick();
    }
    f->btnGenerarDescansosClick();
    if (!f->form["btnGenerarTurnos"].enabled) continue;  // runs over the limit remain
    f->btnGenerarTurnosClick();
    EXPECT_EQ(f->fase, fases::kTurnosAsignados) << alerta().caption;
    const std::string secuencia = f->getSecuenciaStr(true);
    const std::string cobertura = textoCobertura(f->cobertura);
    const std::pair<const char*, const std::string*> esperados[] = {
        {"secuenciaCiclo.txt", &secuencia}, {"cobertura.txt", &cobertura}};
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
