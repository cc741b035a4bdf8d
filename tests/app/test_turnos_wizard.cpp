// "Generar Turnos" inside the wizard: the run over all shifts, the completion message with the
// squared count, the coverage report, the failure of a shift that no combination fits, and the
// coverage report when a shift stays short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "EntornoAsistente.h"
#include "assignment/SecuenciaCiclo.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class TurnosAsistente : public TEntornoAsistente {
 protected:
  TurnosAsistente() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    hastaPaso1();
  }

  TRejilla& grd() { return frm->form.rejilla("grdTurnosDiarios"); }

  // Step 1 by hand: year 2024, N employees, the limit, one row of requirements per shift.
  void configurar(int N, int maxDias, const std::vector<std::array<int, 7>>& requerimientos) {
    frm->form["txtAnio"].setValor(2024);
    frm->form["txtNumEmpleados"].setValor(N);
    frm->form["txtNumTurnos"].setValor(static_cast<int>(requerimientos.size()));
    frm->form["txtMaximoDiasTrabajados"].setValor(maxDias);
    for (std::size_t k = 0; k < requerimientos.size(); ++k)
      for (int d = 0; d < 7; ++d)
        grd().texto(d + 1, static_cast<int>(k) + 1) =
            std::to_string(requerimientos[k][static_cast<std::size_t>(d)]);
  }

  // Avanzar twice and "Generar Descansos"; true when "Generar Turnos" is then enabled.
  bool hastaDescansos() {
    frm->btnAvanzarClick();
    frm->btnAvanzarClick();
    if (frm->etapa != etapas::kCiclo) return false;
    frm->btnGenerarDescansosClick();
    return frm->form["btnGenerarTurnos"].enabled;
  }

  const TControl& alerta() { return frm->form["lblAlerta"]; }
  std::string textoLog() const {
    std::string t;
    for (const std::string& l : frm->registro().lineas()) t += l + "\n";
    return t;
  }
};

TEST_F(TurnosAsistente, RunCompletoConMensajeDeLaCombinacionOptima) {
  // Thousands grouped with the locale's separator.
  TFormatosLocales formatos;
  formatos.separadorMiles = ',';
  plataforma->fijarFormatos(formatos);
  frm->importarFicheroConfiguracion(
      (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml").string());
  frm->form["txtAnio"].setValor(2025);
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  frm->btnGenerarTurnosClick();

  EXPECT_EQ(frm->fase, fases::kTurnosAsignados);
  ASSERT_GT(frm->combinacionesEvaluadas, 31u);  // the square has a thousands group
  const std::string cuadrado = formatearCuadradoMiles(frm->combinacionesEvaluadas, ',');
  EXPECT_NE(cuadrado.find(','), std::string::npos);
  // The rules put one morning right after a night: the quick return is said plainly.
  EXPECT_EQ(
      alerta().caption,
      "El proceso ha seleccionado la combinación óptima de entre " + cuadrado +
          " encontradas.\r\nSi está conforme con el ciclo generado, pulse el botón "
          "\"Avanzar\" para exportar el cuadrante completo a un libro de hoja de cálculo.\r\nEl "
          "ciclo tiene 1 "
          "cambio de turno con menos de 12 horas de descanso; «Ciclo Exacto» lo evita. 28/02: Noche → "
            "Tarde, 8 h");
  ASSERT_EQ(frm->descansosCortos().size(), 1u);
  EXPECT_LT(frm->descansosCortos()[0].minutos, 11 * 60);
  EXPECT_EQ(alerta().fontColor, colores::clBlue);
  EXPECT_TRUE(coberturaCompleta(frm->cobertura));
  EXPECT_TRUE(frm->form["btnAvanzar"].enabled);
  EXPECT_EQ(frm->form.foco, "btnAvanzar");
  EXPECT_FALSE(frm->form["btnGenerarTurnos"].enabled);
  EXPECT_TRUE(frm->form["lblEstadisticaPromedioAnual"].visible);
  EXPECT_EQ(frm->form["pgbProgreso"].maximo, 3);
  EXPECT_EQ(frm->form["pgbProgreso"].valor, 3);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_FALSE(plataforma->esperaActiva);
  EXPECT_EQ(frm->pasoGuia, "10");
  // Every working day of the cycle carries a shift, and the weekly totals are written.
  EXPECT_EQ(frm->getSecuenciaStr(true).find("+*"), std::string::npos);
  EXPECT_EQ(ciclo::diasSinValor(frm->calendarioAnual(), frm->semanas.getPrimerDiaCiclo(),
                                frm->semanas.getUltimoDiaCiclo(frm->getNumEmpleados())),
            0);
  const std::string log = textoLog();
  EXPECT_NE(log.find("Generando turnos ..."), std::string::npos);
}

TEST_F(TurnosAsistente, UnTurnoQueQuedaCortoSeAvisaEnRojo) {
  // Shift 0 works only weekends, shift 1 Tuesday to Friday. The pattern set by hand has no run
  // holding both a Saturday and a Sunday, and its longest runs hold neither: the longest-interval
  // pass takes a Tuesday-to-Friday run and writes nothing, so the weekend shift stays uncovered.
  configurar(3, 0, {{0, 0, 0, 0, 0, 1, 1}, {0, 1, 1, 1, 1, 0, 0}});
  grd().texto(coltur::kNombre, 1) = "Fin de semana";
  grd().texto(coltur::kNombre, 2) = "Diario";
  frm->form["chkGestionarDescansosFinSemana"].setChecked(false);
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  const std::string patron = "D....D.D...D.DD....DD";
  for (int i = 0; i < 21; ++i)
    frm->semanas.semana(2 + i / 7)->dia(1 + i % 7).setDescanso(0, patron[i] == 'D');
  frm->volcarAlCalendario("A", true);
  ASSERT_TRUE(frm->form["btnGenerarTurnos"].enabled);
  frm->btnGenerarTurnosClick();

  // The run itself ends as a success: the user may complete the weekends by hand and go on.
  EXPECT_EQ(frm->fase, fases::kTurnosAsignados);
  EXPECT_TRUE(frm->form["btnAvanzar"].enabled);
  ASSERT_EQ(frm->cobertura.size(), 2u);
  EXPECT_EQ(frm->cobertura[0].asignados, (std::array<int, 7>{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(frm->cobertura[1].completa());
  const std::string faltas =
      "El ciclo no cubre todos los requerimientos. Faltan empleados en: turno Fin de "
      "semana (1 el sábado, 1 el domingo).";
  // The rows keep their default times (none): no quick returns to report, only the offer.
  EXPECT_TRUE(frm->descansosCortos().empty());
  EXPECT_EQ(alerta().caption, faltas + "\r\n" + msg("s0061") + "\r\n" + msg("s0213"));
  EXPECT_EQ(alerta().fontColor, colores::clRed);
  EXPECT_TRUE(alerta().visible);
  const std::string log = textoLog();
  EXPECT_NE(log.find(faltas), std::string::npos);
  EXPECT_NE(log.find("El proceso ha seleccionado la combinación óptima"), std::string::npos);
}

TEST_F(TurnosAsistente, SinCombinacionQueCumplaLosLimitesDelTurnoElRunFalla) {
  // Shift 1 asks for 9 rest days after each of its intervals: no interval and no combination
  // keeps that, so the run stops at shift 1 with shift 0 already painted.
  configurar(4, 6, {{1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}});
  grd().texto(coltur::kDescansosMin, 2) = "9";
  frm->form["chkGestionarDescansosFinSemana"].setChecked(false);
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  frm->btnGenerarTurnosClick();

  EXPECT_EQ(frm->fase, fases::kFinalizado);
  EXPECT_TRUE(frm->limitesPorTurno);
  EXPECT_EQ(alerta().fontColor, colores::clRed);
  EXPECT_EQ(alerta().caption.rfind(msg("s0057"), 0), 0u) << alerta().caption;
  EXPECT_NE(alerta().caption.find("turno " + grd().texto(coltur::kNombre, 2)), std::string::npos);
  EXPECT_FALSE(frm->form["btnAvanzar"].enabled);
  EXPECT_FALSE(frm->form["btnGenerarTurnos"].enabled);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_FALSE(plataforma->esperaActiva);
  ASSERT_EQ(frm->cobertura.size(), 2u);
  EXPECT_TRUE(frm->cobertura[0].completa());
  EXPECT_EQ(frm->form["pgbProgreso"].valor, 1);
}

TEST_F(TurnosAsistente, OcupadoNoHaceNadaYLaCasillaDeExigirEmpiezaSinMarcar) {
  const TControl& exigir = frm->form["chkExigirDiasDescansoDespues"];
  EXPECT_FALSE(exigir.checked);
  EXPECT_EQ(exigir.caption, "Exigir días de descanso después");
  configurar(4, 6, {{2, 2, 2, 2, 2, 2, 2}});
  ASSERT_TRUE(hastaDescansos()) << alerta().caption;
  frm->ocupado = true;
  frm->btnGenerarTurnosClick();
  EXPECT_EQ(frm->fase, fases::kDescansosGenerados);
  EXPECT_EQ(frm->combinacionesEvaluadas, 0u);
  EXPECT_TRUE(frm->form["btnGenerarTurnos"].enabled);
}

}  // namespace
}  // namespace turnex
