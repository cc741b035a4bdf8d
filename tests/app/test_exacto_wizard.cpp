// "Ciclo Exacto" in the wizard: the found cycle is loaded as "Generar Descansos" and "Generar
// Turnos" leave theirs (rests in the model, calendars, intervals, shifts, coverage, phase 5,
// Avanzar), an impossible workplace is said in red and changes nothing, Escape cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "EntornoAsistente.h"
#include "app/PrincipalConflicto.h"
#include "assignment/SecuenciaCiclo.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class ExactoAsistente : public TEntornoAsistente {
 protected:
  ExactoAsistente() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    hastaPaso1();
  }
  TRejilla& grd() { return frm->form.rejilla("grdTurnosDiarios"); }
  const TControl& alerta() { return frm->form["lblAlerta"]; }
  void alCiclo() {
    frm->form["txtAnio"].setValor(2025);
    frm->btnAvanzarClick();
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kCiclo) << alerta().caption;
    EXPECT_FALSE(frm->form["btnCicloExacto"].enabled);  // no rests yet
    EXPECT_TRUE(frm->form["btnCicloExacto"].visible);
  }
};

TEST_F(ExactoAsistente, CicloCargadoComoLoDejanLasReglas) {
  frm->importarFicheroConfiguracion(
      (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml").string());
  alCiclo();
  frm->btnGenerarDescansosClick();
  ASSERT_TRUE(frm->form["btnCicloExacto"].enabled);
  frm->btnGenerarTurnosClick();
  ASSERT_FALSE(frm->descansosCortos().empty());  // the rules' cycle has a quick return

  frm->btnCicloExactoClick();
  ASSERT_TRUE(frm->hayResultadoExacto);
  const solver::TResultadoCiclo& r = frm->resultadoExacto;
  ASSERT_EQ(r.estado, solver::TEstadoCiclo::Encontrado) << alerta().caption;
  EXPECT_EQ(frm->fase, fases::kTurnosAsignados);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_EQ(alerta().fontColor, colores::clBlue);
  EXPECT_EQ(alerta().caption.rfind("Ciclo exacto encontrado en ", 0), 0u) << alerta().caption;
  EXPECT_TRUE(frm->form["btnAvanzar"].enabled);
  EXPECT_FALSE(frm->form["btnGenerarTurnos"].enabled);
  EXPECT_EQ(frm->pasoGuia, "10");

  // The calendars show exactly the solver's cycle; the model holds its rests and marks.
  EXPECT_EQ(frm->cicloDeCalendarios(), r.dias);
  const int N = frm->getNumEmpleados();
  for (int t = 0; t < 7 * N; ++t) {
    const TDia& dia = frm->semanas.semana(2 + t / 7)->dia(1 + t % 7);
    EXPECT_EQ(dia.esDescanso(0), r.dias[static_cast<std::size_t>(t)] < 0) << t;
    EXPECT_FALSE(dia.estaLibre(0)) << t;  // a rest, or marked with its shift
  }
  // Week 1 mirrors the last cycle week, as after propagation.
  for (int d = 1; d <= 7; ++d)
    EXPECT_EQ(frm->semanas.semana(1)->dia(d).esDescanso(0),
              frm->semanas.semana(N + 1)->dia(d).esDescanso(0));
  EXPECT_TRUE(coberturaCompleta(frm->cobertura));
  EXPECT_TRUE(frm->descansosCortos().empty());
  EXPECT_EQ(ciclo::diasSinValor(frm->calendarioAnual(), frm->semanas.getPrimerDiaCiclo(),
                                frm->semanas.getUltimoDiaCiclo(N)),
            0);
  const std::string secuencia = frm->getSecuenciaStr(true);
  EXPECT_EQ(secuencia.find("+*"), std::string::npos);

  // Avanzar goes to the export stage with the sequence on the clipboard.
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_EQ(plataforma->textoPortapapeles(), secuencia);
}

TEST_F(ExactoAsistente, CasoDeManualImposibleNoCambiaNada) {
  // Seven employees, one 8-hour shift needing six every day, limit 6: the rules stop at runs
  // over the limit and no cycle exists (a rest every seventh day would always fall on one
  // weekday).
  frm->form["txtNumEmpleados"].setValor(7);
  frm->form["txtNumTurnos"].setValor(1);
  frm->form["txtMaximoDiasTrabajados"].setValor(6);
  for (int d = 1; d <= 7; ++d) grd().texto(d, 1) = "6";
  grd().texto(coltur::kEntrada1, 1) = "07:00";
  grd().texto(coltur::kSalida1, 1) = "15:00";
  alCiclo();
  frm->btnGenerarDescansosClick();
  ASSERT_TRUE(frm->intervalosLargos);
  EXPECT_EQ(alerta().caption, msg("s0055") + "\r\n" + msg("s0213"));
  const std::vector<int> antes = frm->cicloDeCalendarios();

  frm->btnCicloExactoClick();
  EXPECT_EQ(frm->resultadoExacto.estado, solver::TEstadoCiclo::Imposible);
  // Which choices leave no cycle, and which one to give up: runs of seven, one rest a week.
  EXPECT_EQ(alerta().caption,
            "No hay ciclo con: máximo 6 días trabajados seguidos + la demanda todos los días (86 % "
            "de días trabajados).\r\nSin «máximo 6 días trabajados seguidos» sí hay ciclo: con "
            "rachas de 7 días trabajados seguidos.");
  EXPECT_EQ(alerta().fontColor, colores::clRed);
  EXPECT_EQ(frm->fase, fases::kDescansosGenerados);
  EXPECT_FALSE(frm->form["btnAvanzar"].enabled);
  EXPECT_EQ(frm->cicloDeCalendarios(), antes);
  EXPECT_TRUE(frm->intervalosLargos);
}

TEST_F(ExactoAsistente, ExplicacionDiceUnoEnSingular) {
  // The words of a choice and of the cycle found without it, with counts of one and of two.
  solver::TProblemaCiclo p;
  p.semanas = 4;
  solver::TTurnoCiclo turno;
  turno.nombre = "Noche";
  turno.requeridos = {1, 1, 1, 1, 1, 1, 1};
  p.turnos = {turno};
  struct TCaso {
    solver::TTipoEleccion tipo;
    int valor;
    const char* eleccion;  // with the rule at `valor`; empty: not checked
    const char* relajada;  // the cycle reaching `valor` without it
  };
  const TCaso casos[] = {
      {solver::TTipoEleccion::MaxDiasSeguidos, 1, "máximo 1 día trabajado seguido",
       "con rachas de 1 día trabajado."},
      {solver::TTipoEleccion::MaxDiasSeguidos, 2, "máximo 2 días trabajados seguidos",
       "con rachas de 2 días trabajados seguidos."},
      {solver::TTipoEleccion::MaxDiasLibres, 1, "máximo 1 día de descanso seguido",
       "con bloques de 1 día de descanso."},
      {solver::TTipoEleccion::MinDiasLibres, 1, "", "con bloques de 1 día de descanso."},
      {solver::TTipoEleccion::MinDiasLibres, 3, "", "con bloques de 3 días de descanso."},
      {solver::TTipoEleccion::MinDiasTrabajo, 1, "", "con bloques de 1 día trabajado."},
      {solver::TTipoEleccion::FinSemanaCada, 1, "un fin de semana completo de descanso cada semana",
       "con 1 semana sin fin de semana completo."},
      {solver::TTipoEleccion::DosLibresSemana, 1, "", "con 1 semana sin dos días de descanso seguidos."},
      {solver::TTipoEleccion::TurnoMaxSeguidos, 1, "máximo 1 día seguido de «Noche»",
       "con bloques de «Noche» de 1 día."},
      {solver::TTipoEleccion::TurnoDescansosDespues, 1, "1 día de descanso después de «Noche»",
       "con solo 1 día de descanso después de «Noche»."},
      {solver::TTipoEleccion::TurnoDescansosDespues, 2, "2 días de descanso después de «Noche»",
       "con solo 2 días de descanso después de «Noche»."},
      {solver::TTipoEleccion::Demanda, 1, "", "con 1 turno de «Noche» sin cubrir cada semana."},
      {solver::TTipoEleccion::DescansoMinimo, 60, "", "con solo 1 hora de descanso entre dos turnos."},
      {solver::TTipoEleccion::DescansoMinimo, 90, "", "con solo 1.5 horas de descanso entre dos turnos."},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.tipo)) + " " + std::to_string(c.valor));
    solver::TProblemaCiclo q = p;
    q.maxDiasSeguidos = c.valor;
    q.reglas.maxDiasLibres = c.valor;
    q.reglas.finSemanaCadaSemanas = c.valor;
    q.turnos[0].maxSeguidos = c.valor;
    q.turnos[0].descansosDespues = c.valor;
    const solver::TEleccion e{c.tipo, c.tipo >= solver::TTipoEleccion::TurnoMinSeguidos ? 0 : -1};
    if (*c.eleccion) EXPECT_EQ(textoEleccion(q, e), c.eleccion);
    solver::TConflictoCiclo conflicto;
    conflicto.elecciones = {e};
    conflicto.relajada = 0;
    conflicto.valorRelajado = c.valor;
    const std::string texto = textoRelajacion(q, conflicto);
    EXPECT_NE(texto.find(c.relajada), std::string::npos) << texto;
  }
}

TEST_F(ExactoAsistente, EscapeCancelaLaBusqueda) {
  // A workplace the solver needs some time for; the clock advances and every repaint presses
  // Escape.
  frm->form["txtNumEmpleados"].setValor(60);
  frm->form["txtNumTurnos"].setValor(6);
  frm->form["txtMaximoDiasTrabajados"].setValor(5);
  for (int k = 1; k <= 6; ++k) {
    for (int d = 1; d <= 7; ++d) grd().texto(d, k) = d >= 6 ? "5" : "7";
    grd().texto(coltur::kEntrada1, k) = (k < 4 ? "0" : "1") + std::to_string(k * 3 % 10) + ":00";
    grd().texto(coltur::kSalida1, k) = "2" + std::to_string(k % 3) + ":00";
  }
  alCiclo();
  frm->btnGenerarDescansosClick();
  std::int64_t ms = 0;
  plataforma->relojMs = [&ms] { return ms += 50; };
  int repintados = 0;
  bool navegacionActiva = false;
  plataforma->alProcesarMensajes = [&] {
    // While it searches, neither "Avanzar" nor "Retroceder" looks pressable.
    navegacionActiva = navegacionActiva || (frm->ocupado && (frm->form["btnAvanzar"].enabled ||
                                                             frm->form["btnRetroceder"].enabled));
    if (frm->ocupado && ++repintados > 2) frm->FormKeyUp(TTecla::Escape);
  };
  const int fase = frm->fase;
  const bool retroceder = frm->form["btnRetroceder"].enabled;
  frm->btnCicloExactoClick();
  EXPECT_FALSE(navegacionActiva);
  EXPECT_EQ(frm->form["btnRetroceder"].enabled, retroceder);  // as it was, once cancelled
  EXPECT_EQ(frm->resultadoExacto.estado, solver::TEstadoCiclo::Cancelado);
  EXPECT_EQ(alerta().caption, msg("s0211"));
  EXPECT_EQ(frm->fase, fase);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_GT(frm->form["pgbProgreso"].maximo, 0);
}

TEST_F(ExactoAsistente, LaMejoraSeVeEnLaBarraYEnLaAlerta) {
  // Twelve employees on three shifts: the first cycle leaves room for better ones. While it
  // improves, the alert says what the first cycle had and what has been reached, and the bar
  // measures the quality time; the final message says it again.
  frm->form["txtNumEmpleados"].setValor(12);
  frm->form["txtNumTurnos"].setValor(3);
  frm->form["txtMaximoDiasTrabajados"].setValor(6);
  const char* entradas[] = {"06:00", "14:00", "22:00"};
  const char* salidas[] = {"14:00", "22:00", "06:00"};
  for (int k = 1; k <= 3; ++k) {
    for (int d = 1; d <= 7; ++d) grd().texto(d, k) = d >= 6 ? "2" : std::to_string(2 + (k + d) % 2);
    grd().texto(coltur::kEntrada1, k) = entradas[k - 1];
    grd().texto(coltur::kSalida1, k) = salidas[k - 1];
  }
  alCiclo();
  frm->btnGenerarDescansosClick();
  std::int64_t ms = 0;
  plataforma->relojMs = [&ms] { return ms += 1; };
  std::vector<std::string> textos;
  std::vector<int> barras;
  plataforma->alProcesarMensajes = [&] {
    if (!frm->ocupado || alerta().caption.find("\xe2\x86\x92") == std::string::npos) return;
    textos.push_back(alerta().caption);
    barras.push_back(frm->form["pgbProgreso"].valor);
  };
  frm->btnCicloExactoClick();
  const solver::TResultadoCiclo& r = frm->resultadoExacto;
  ASSERT_EQ(r.estado, solver::TEstadoCiclo::Encontrado) << alerta().caption;
  ASSERT_FALSE(textos.empty()) << "the quality stage was never shown";
  const std::string primero = std::to_string(r.finesSemanaCompletosPrimero) + "/12 \xe2\x86\x92 ";
  EXPECT_EQ(textos.front().rfind("Mejorando el ciclo encontrado (calidad 2 s)", 0), 0u)
      << textos.front();
  EXPECT_NE(textos.front().find(primero + std::to_string(r.finesSemanaCompletosPrimero) + "/12"),
            std::string::npos)
      << textos.front();
  EXPECT_NE(textos.back().find(primero), std::string::npos) << textos.back();
  EXPECT_TRUE(std::is_sorted(barras.begin(), barras.end()));
  EXPECT_LE(barras.back(), 99);
  ASSERT_TRUE(r.finesSemanaCompletos != r.finesSemanaCompletosPrimero ||
              r.cambiosTurno != r.cambiosTurnoPrimero)
      << "the case needs a cycle the improvement betters";
  const std::string mejora = formatear(
      msg("s0451"),
      {std::to_string(r.ms - r.msPrimero), std::to_string(r.finesSemanaCompletosPrimero) + "/12",
       std::to_string(r.finesSemanaCompletos) + "/12", std::to_string(r.cambiosTurnoPrimero),
       std::to_string(r.cambiosTurno)});
  EXPECT_NE(alerta().caption.find(mejora), std::string::npos) << alerta().caption;
}

}  // namespace
}  // namespace turnex
