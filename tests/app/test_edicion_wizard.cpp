// Editing the cycle inside the wizard, through the calendars' own mouse entry points: a rest
// moved after "Generar Descansos" repaints both years and the limit check; with shifts assigned a
// rest traded with a shift follows the same check through Avanzar, and Ctrl swaps two equal
// intervals. Then the yearly statistics, the requirement view and the floating-staff grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "EntornoAsistente.h"
#include "PatronCiclo.h"
#include "assignment/SecuenciaCiclo.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class EdicionAsistente : public TEntornoAsistente {
 protected:
  EdicionAsistente() : TEntornoAsistente({2024, 3, 7, 9, 0, 0}) {}
  void SetUp() override {
    TEntornoAsistente::SetUp();
    hastaPaso1();
    frm->importarFicheroConfiguracion(
        (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml").string());
    frm->form["txtAnio"].setValor(2025);
  }
  void hastaDescansos() {
    frm->btnAvanzarClick();
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kCiclo);
    frm->btnGenerarDescansosClick();
    ASSERT_EQ(frm->fase, fases::kDescansosGenerados);
  }
  void hastaTurnos() {
    hastaDescansos();
    ASSERT_TRUE(frm->form["btnGenerarTurnos"].enabled) << frm->form["lblAlerta"].caption;
    frm->btnGenerarTurnosClick();
    ASSERT_EQ(frm->fase, fases::kTurnosAsignados);
  }

  int N() { return frm->getNumEmpleados(); }
  TRejilla& grd() { return frm->form.rejilla("grdTurnosDiarios"); }
  TFecha fecha(int i) { return frm->semanas.getPrimerDiaCiclo() + i; }
  vDayPanel& celda(TFecha f) { return *frm->getDia(f); }
  vDayPanel& celda(int i) { return celda(fecha(i)); }
  std::string patron() { return patronDescansos(*frm); }
  // A release on a cell as the window sends it: to the cell's calendar.
  void soltar(vDayPanel& c, TEstadoTeclas teclas = {}, TBotonRaton boton = TBotonRaton::Izquierdo) {
    c.calendario()->panelMouseUp(c.indice, boton, teclas, 3, 3);
  }
  int amarillas() {
    int n = 0;
    for (int i = 0; i < 7 * N(); ++i) n += celda(i).color == colores::clYellow;
    return n;
  }
  // The same cycle day one and two cycles later, in the second year when it is shown there.
  void comprobarPropagado(int i, bool descanso) {
    for (int k = 1; k <= 2; ++k) {
      const TFecha f = fecha(i) + 7 * N() * k;
      if (vDayPanel* c = frm->getDia(f)) {
        EXPECT_EQ(c->color == colores::clRed, descanso) << i << " +" << k << " cycles";
      }
    }
  }
};

TEST_F(EdicionAsistente, DescansoMovidoRepintaLosDosAniosYElControlDeRachas) {
  hastaDescansos();
  const int M = frm->form["txtMaximoDiasTrabajados"].valor;
  ASSERT_GT(M, 0);
  const std::string antes = patron();
  const auto mov = buscarMovimiento(antes, M, true);
  ASSERT_TRUE(mov) << antes;
  const auto [r, t] = *mov;

  soltar(celda(r));
  EXPECT_EQ(frm->origenMovimiento, &celda(r));
  soltar(celda(t));
  EXPECT_EQ(frm->origenMovimiento, nullptr);
  std::string despues = antes;
  std::swap(despues[static_cast<std::size_t>(r)], despues[static_cast<std::size_t>(t)]);
  EXPECT_EQ(patron(), despues);
  EXPECT_EQ(celda(t).color, colores::clRed);
  comprobarPropagado(t, true);
  comprobarPropagado(r, false);
  // The run that became too long is yellow, and the shifts wait for a repair.
  EXPECT_GT(amarillas(), M);
  EXPECT_TRUE(frm->intervalosLargos);
  EXPECT_FALSE(frm->form["btnGenerarTurnos"].enabled);
  EXPECT_EQ(frm->form["lblAlerta"].fontColor, colores::clRed);

  // Moved back: no yellow left, the shifts can be generated.
  soltar(celda(t));
  soltar(celda(r));
  EXPECT_EQ(patron(), antes);
  EXPECT_EQ(amarillas(), 0);
  EXPECT_TRUE(frm->form["btnGenerarTurnos"].enabled);
  const std::string log = [this] {
    std::string s;
    for (const auto& l : textosLog()) s += l + "\n";
    return s;
  }();
  EXPECT_NE(log.find("Seleccionado como destino del descanso el día ... " +
                     formatearFecha(fecha(t), "dd/MM/yyyy")),
            std::string::npos);
}

TEST_F(EdicionAsistente, ConTurnosUnDescansoCambiadoPorUnTurnoSigueAlControlDeAvanzar) {
  hastaTurnos();
  ASSERT_TRUE(frm->form["btnAvanzar"].enabled);
  const int M = frm->form["txtMaximoDiasTrabajados"].valor;
  const auto mov = buscarMovimiento(patron(), M, true);
  ASSERT_TRUE(mov);
  const auto [r, t] = *mov;
  const std::string turno = celda(t).hint;
  soltar(celda(r));
  soltar(celda(t));
  // Case c: the source takes the target's shift, the target becomes the rest.
  EXPECT_EQ(celda(r).hint, turno);
  EXPECT_EQ(celda(t).color, colores::clRed);
  EXPECT_TRUE(frm->semanas.getDiaPorFecha(fecha(t))->esDescanso(0));
  EXPECT_FALSE(frm->semanas.getDiaPorFecha(fecha(r))->esDescanso(0));
  comprobarPropagado(t, true);
  EXPECT_FALSE(frm->form["btnAvanzar"].enabled);
  // Back again (case a): the check lets Avanzar go on, the colours follow the hints.
  soltar(celda(r));
  soltar(celda(t));
  EXPECT_TRUE(frm->form["btnAvanzar"].enabled);
  EXPECT_EQ(celda(t).hint, turno);
  EXPECT_EQ(celda(t).color, frm->getColorTurno(turno));
  EXPECT_EQ(amarillas(), 0);
}

TEST_F(EdicionAsistente, ControlIntercambiaDosIntervalosIgualesConSusColores) {
  hastaTurnos();
  // Two intervals of the same start weekday and length whose shifts differ somewhere.
  TEdicionCiclo e = frm->edicionCiclo();
  std::optional<std::pair<TFecha, TFecha>> par;
  int n = 0;
  for (int i = 0; i < 7 * N() && !par; ++i) {
    const TFecha a = fecha(i);
    if (e.esDescanso(a) || !e.esDescanso(e.diaAnterior(a))) continue;
    n = e.longitudIntervalo(a);
    for (int j = i + 7; j < 7 * N() && !par; j += 7) {
      const TFecha b = fecha(j);
      if (e.esDescanso(b) || !e.esDescanso(e.diaAnterior(b)) || e.longitudIntervalo(b) != n)
        continue;
      bool distintos = false;
      TFecha x = a, y = b;
      for (int k = 0; k < n; ++k, x = e.siguienteDia(x), y = e.siguienteDia(y))
        distintos = distintos || celda(x).hint != celda(y).hint;
      if (distintos) par = std::make_pair(a, b);
    }
  }
  ASSERT_TRUE(par) << "no pair of equal intervals with different shifts";
  std::vector<std::string> hintsA, hintsB;
  for (TFecha x = par->first, y = par->second; hintsA.size() < static_cast<std::size_t>(n);
       x = e.siguienteDia(x), y = e.siguienteDia(y)) {
    hintsA.push_back(celda(x).hint);
    hintsB.push_back(celda(y).hint);
  }
  soltar(celda(par->first));
  soltar(celda(par->second), TEstadoTeclas{false, true, false});
  EXPECT_EQ(frm->origenMovimiento, nullptr);
  TFecha x = par->first, y = par->second;
  for (int k = 0; k < n; ++k, x = e.siguienteDia(x), y = e.siguienteDia(y)) {
    EXPECT_EQ(celda(x).hint, hintsB[static_cast<std::size_t>(k)]);
    EXPECT_EQ(celda(y).hint, hintsA[static_cast<std::size_t>(k)]);
    EXPECT_EQ(celda(x).color, frm->getColorTurno(celda(x).hint));
    EXPECT_EQ(celda(y).color, frm->getColorTurno(celda(y).hint));
  }
  EXPECT_TRUE(plataforma->mensajesMostrados.empty());
}

TEST_F(EdicionAsistente, OcupadoYEscapeSinNadaPendiente) {
  hastaTurnos();
  const std::string antes = frm->getSecuenciaStr(false);
  // Escape with nothing pending and no highlight changes nothing.
  frm->FormKeyUp(TTecla::Escape);
  EXPECT_EQ(frm->getSecuenciaStr(false), antes);
  EXPECT_FALSE(frm->resaltadoIntervalosIguales);
  // While busy a release picks nothing.
  frm->ocupado = true;
  soltar(celda(0));
  EXPECT_EQ(frm->origenMovimiento, nullptr);
  frm->ocupado = false;
  // A right click highlights through the hovered cell; Escape removes it and the pending move.
  vDayPanel* trabajo = nullptr;
  for (int i = 0; i < 7 * N() && !trabajo; ++i)
    if (celda(i).color != colores::clRed) trabajo = &celda(i);
  ASSERT_TRUE(trabajo);
  soltar(*trabajo);
  trabajo->calendario()->panelMouseMove(trabajo->indice, {}, 2, 2);
  soltar(*trabajo, {}, TBotonRaton::Derecho);
  EXPECT_EQ(trabajo->bevelOuter, TBevel::Subido);
  EXPECT_EQ(frm->origenMovimiento, trabajo);
  frm->FormKeyUp(TTecla::Escape);
  EXPECT_EQ(trabajo->bevelOuter, TBevel::Ninguno);
  EXPECT_EQ(frm->origenMovimiento, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Yearly statistics

TEST_F(EdicionAsistente, EstadisticaAnualCuadraConLaCoberturaYSeReutiliza) {
  hastaTurnos();
  ASSERT_TRUE(frm->form["lblEstadisticaPromedioAnual"].visible);
  frm->lblEstadisticaPromedioAnualClick();
  EXPECT_TRUE(frm->estadisticaValida);
  EXPECT_TRUE(frm->ocupado);
  EXPECT_TRUE(frm->form["pnlEstadisticas"].visible);
  EXPECT_FALSE(frm->form["lblEstadisticaPromedioAnual"].visible);
  EXPECT_FALSE(frm->form["lblAlerta"].visible);
  EXPECT_FALSE(plataforma->esperaActiva);
  EXPECT_EQ(frm->form["pgbProgreso"].valor, 12);

  // Each day of 2025 the employees working are what the cycle gives that weekday.
  const TPromedioAnual p = frm->promedioAnual;
  double dias = 0, nocturnas = 0;
  for (TFecha f = fechaDe(2025, 1, 1); f <= fechaDe(2025, 12, 31); f = f + 1) {
    const int d = diaSemanaISO(f) - 1;
    for (const TCoberturaTurno& c : frm->cobertura)
      dias += c.asignados[static_cast<std::size_t>(d)];
    nocturnas += 8.0 * frm->cobertura[2].asignados[static_cast<std::size_t>(d)];
  }
  EXPECT_DOUBLE_EQ(p.diasTrabajados, dias / N());
  EXPECT_DOUBLE_EQ(p.diasTrabajados + p.diasDescanso, 365.0);
  EXPECT_DOUBLE_EQ(p.horasTrabajadas, 8.0 * p.diasTrabajados);
  EXPECT_DOUBLE_EQ(p.horasNocturnas, nocturnas / N());
  EXPECT_EQ(frm->form["lblDiasTrabajados"].caption, formatearDecimales(p.diasTrabajados, 2, ','));
  EXPECT_EQ(frm->form["lblHorasNocturno"].caption, formatearDecimales(p.horasNocturnas, 2, ','));
  const auto log = textosLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "Calculando cuadrante ...  Diciembre"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Finalizando calculo estadístico ..."), log.end());

  // While the panel is open the window takes no input.
  const int etapa = frm->etapa;
  frm->btnAvanzarClick();
  frm->btnRetrocederClick();
  soltar(celda(0));
  EXPECT_EQ(frm->etapa, etapa);
  EXPECT_EQ(frm->origenMovimiento, nullptr);

  frm->pnlEstadisticasButtonClick(TfrmPrincipal::TBotonPanel::Cerrar);
  EXPECT_FALSE(frm->ocupado);
  EXPECT_FALSE(frm->form["pnlEstadisticas"].visible);
  EXPECT_TRUE(frm->form["lblEstadisticaPromedioAnual"].visible);

  // A second time: the same values, without the alert or the log lines.
  const std::size_t lineas = frm->registro().lineas().size();
  frm->form["lblDiasTrabajados"].caption.clear();
  frm->lblEstadisticaPromedioAnualClick();
  EXPECT_TRUE(frm->form["pnlEstadisticas"].visible);
  EXPECT_EQ(frm->registro().lineas().size(), lineas);
  EXPECT_NE(frm->form["lblAlerta"].caption, msg("s0127"));
  // Escape closes the panel as its button does.
  frm->FormKeyUp(TTecla::Escape);
  EXPECT_FALSE(frm->form["pnlEstadisticas"].visible);
  EXPECT_TRUE(frm->form["lblEstadisticaPromedioAnual"].visible);
  EXPECT_FALSE(frm->ocupado);

  // Once the cycle has changed on the calendars (here a night turned into a morning), the panel
  // computes again instead of showing the averages of the old cycle.
  int noche = 0;
  while (celda(noche).hint != "2") ++noche;
  celda(noche).hint = "0";
  frm->lblEstadisticaPromedioAnualClick();
  EXPECT_GT(frm->registro().lineas().size(), lineas);
  EXPECT_LT(frm->promedioAnual.horasNocturnas, p.horasNocturnas);
  EXPECT_EQ(frm->form["lblHorasNocturno"].caption,
            formatearDecimales(frm->calcularPromedioAnual().horasNocturnas, 2, ','));
  celda(noche).hint = "2";
  frm->pnlEstadisticasButtonClick(TfrmPrincipal::TBotonPanel::Cerrar);

  // A shift coded "D" counts as rest days.
  grd().texto(coltur::kCodigo, 1) = "D";
  const TPromedioAnual conD = frm->calcularPromedioAnual();
  double manianas = 0;
  for (TFecha f = fechaDe(2025, 1, 1); f <= fechaDe(2025, 12, 31); f = f + 1)
    manianas += frm->cobertura[0].asignados[static_cast<std::size_t>(diaSemanaISO(f) - 1)];
  EXPECT_DOUBLE_EQ(conD.diasTrabajados, p.diasTrabajados - manianas / N());
  EXPECT_DOUBLE_EQ(conD.diasDescanso, p.diasDescanso + manianas / N());

  // Back to step one, the statistics are computed again.
  frm->btnRetrocederClick();
  EXPECT_FALSE(frm->estadisticaValida);
}

// ---------------------------------------------------------------------------------------------
// Requirement view and floating staff

TEST_F(EdicionAsistente, VistaDeRequerimientosVaYVuelve) {
  hastaTurnos();
  // With the floating staff on (-v) and the calendars maximised.
  frm->mostrarVolantes = true;
  frm->form["lblMostrarVolantes"].visible = true;
  frm->btnMaximizarPanelCicloTurnosClick();
  TControl& enlace = frm->form["lblMostrarRequerimientos"];
  frm->lblMostrarRequerimientosClick();
  EXPECT_EQ(enlace.caption, "Ocultar Requerimientos");
  EXPECT_TRUE(frm->form["pnlPaso1"].visible);
  EXPECT_FALSE(frm->form["pnlPaso1"].enabled);
  EXPECT_FALSE(frm->form["pnlPaso3"].visible);
  // Step one's links cannot act on a read-only table: they are not shown.
  constexpr const char* kEnlacesPaso1[] = {"lblReglasCiclo", "lblGuardarFicheroConfiguracion",
                                           "lblImportarFicheroConfiguracion"};
  for (const char* n : {"btnAvanzar", "btnRetroceder", "btnArriba", "lblEstadisticaPromedioAnual",
                        "btnGenerarTurnos", "lblMostrarVolantes"})
    EXPECT_FALSE(frm->form[n].visible) << n;
  for (const char* n : kEnlacesPaso1) EXPECT_FALSE(frm->form[n].visible) << n;
  EXPECT_EQ(frm->form["lblAlerta"].caption,
            "Pulse en la opción \"Ocultar Requerimientos\" para volver a la pantalla de "
            "generación del ciclo");

  frm->lblMostrarRequerimientosClick();
  EXPECT_EQ(enlace.caption, "Mostrar Requerimientos");
  EXPECT_FALSE(frm->form["pnlPaso1"].visible);
  EXPECT_TRUE(frm->form["pnlPaso1"].enabled);
  EXPECT_TRUE(frm->form["pnlPaso3"].visible);
  EXPECT_TRUE(frm->form["btnAvanzar"].visible);
  EXPECT_TRUE(frm->form["lblMostrarVolantes"].visible);
  // Still maximised: only the button that restores is offered.
  EXPECT_TRUE(frm->form["btnRestaurarPanelCicloTurnos"].visible);
  EXPECT_FALSE(frm->form["btnMaximizarPanelCicloTurnos"].visible);
  // Both generation buttons are disabled once shifts are assigned: the statistics link returns.
  EXPECT_TRUE(frm->form["lblEstadisticaPromedioAnual"].visible);
  EXPECT_FALSE(frm->form["lblAlerta"].visible);
  // Back on step one they act again.
  frm->btnRetrocederClick();
  frm->btnRetrocederClick();
  ASSERT_EQ(frm->etapa, etapas::kRequerimientos);
  for (const char* n : kEnlacesPaso1) EXPECT_TRUE(frm->form[n].visible) << n;
  frm->lblReglasCicloClick();
  EXPECT_TRUE(frm->form["pnlReglasCiclo"].visible);
}

TEST_F(EdicionAsistente, RejillaDeVolantesConservaLoEscrito) {
  TRejilla& vol = frm->form.rejilla("grdTurnosDiariosVolantes");
  TControl& enlace = frm->form["lblMostrarVolantes"];
  frm->lblMostrarVolantesClick();
  EXPECT_TRUE(frm->volantesMostrados);
  EXPECT_EQ(enlace.caption, "Ocultar Volantes");
  EXPECT_TRUE(vol.visible);
  EXPECT_FALSE(grd().visible);
  EXPECT_FALSE(frm->form["btnAvanzar"].enabled);
  ASSERT_EQ(vol.numFilas(), grd().numFilas());
  EXPECT_EQ(vol.texto(colvol::kNombre, 2), "Tarde");
  EXPECT_EQ(vol.celda(colvol::kNombre, 2).color, grd().celda(coltur::kNombre, 2).color);
  EXPECT_EQ(vol.texto(colvol::kCodigo, 3), "N");
  EXPECT_EQ(vol.texto(1, 1), "0");
  vol.texto(3, 2) = "2";

  frm->lblMostrarVolantesClick();
  EXPECT_EQ(enlace.caption, "Mostrar Volantes");
  EXPECT_EQ(frm->form["lblEmpleadosNecesarios"].caption,
            " Empleados (fijos) necesarios en cada turno y día de la semana ");
  EXPECT_TRUE(frm->form["btnAvanzar"].enabled);
  frm->lblMostrarVolantesClick();
  EXPECT_EQ(frm->form["lblEmpleadosNecesarios"].caption,
            " Empleados (volantes) necesarios en cada turno y día de la semana ");
  EXPECT_EQ(vol.texto(3, 2), "2");
  frm->lblMostrarVolantesClick();
  EXPECT_EQ(vol.texto(3, 2), "2");
}

}  // namespace
}  // namespace turnex
