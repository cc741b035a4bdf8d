// Editing the cycle with the mouse: the calendars' day-cell events go to the move protocol of
// calendar/EdicionCiclo, which calls back here to repaint the cycle after a move.
#include "app/Principal.h"

namespace turnex {

void TfrmPrincipal::conectarEdicion() {
  accionesEdicion.moverDescansoFinSemana = [this](vDayPanel& origen, vDayPanel& destino) {
    cambiosManuales = true;
    moverDescansoFinSemana(origen, destino);
  };
  accionesEdicion.volcarAlCalendario = [this] {
    cambiosManuales = true;
    volcarAlCalendario(semanas.lstEmpleados().empty() ? "A" : semanas.lstEmpleados().front(), true);
  };
  accionesEdicion.trasEditarTurnos = [this] {
    cambiosManuales = true;
    trasEditarTurnos();
  };
  accionesEdicion.colorTurno = [this](const std::string& hint) { return getColorTurno(hint); };
  accionesEdicion.addlog = [this](const std::string& texto) { addlog(texto); };
  accionesEdicion.aviso = [this](const std::string& texto) {
    plataforma_.mensaje(msg("s0000"), texto, TTipoMensaje::Aviso, TBotones::Aceptar);
  };
  accionesEdicion.cursorEspera = [this](bool activo) { plataforma_.cursorEspera(activo); };
  accionesEdicion.estado = [this](const std::string& texto) { mostrarAlerta(texto, false); };

  for (vCalendar* cal : calendarioAnual_->calendarios()) {
    cal->onPanelMouseUp = [this](vDayPanel& celda, TBotonRaton boton, TEstadoTeclas teclas, int,
                                 int) { cldAnteriorPanelMouseUp(celda, boton, teclas); };
    cal->onPanelMouseMove = [this](vDayPanel& celda, TBotonRaton, TEstadoTeclas, int, int) {
      cldAnteriorPanelMouseMove(celda);
    };
    cal->onPanelMouseLeave = [this](vDayPanel& celda) { cldAnteriorPanelMouseLeave(celda); };
  }
}

TFaseEdicion TfrmPrincipal::faseEdicion() const {
  // Only the cycle stage shows the calendars; its phase says what they hold.
  if (etapa != etapas::kCiclo) return TFaseEdicion::Ninguna;
  switch (fase) {
    case fases::kRequerimientos:
      return TFaseEdicion::FinesSemana;
    case fases::kDescansosGenerados:
      return TFaseEdicion::Descansos;
    case fases::kTurnosAsignados:
      return TFaseEdicion::Turnos;
    default:
      return TFaseEdicion::Ninguna;
  }
}

TEdicionCiclo TfrmPrincipal::edicionCiclo() {
  return TEdicionCiclo(semanas, calendarioAnual(),
                       {origenMovimiento, diaBajoRaton, resaltadoIntervalosIguales},
                       accionesEdicion, plataforma_.formatos().fechaCorta);
}

void TfrmPrincipal::cldAnteriorPanelMouseUp(vDayPanel& celda, TBotonRaton boton,
                                            TEstadoTeclas teclas) {
  if (ocupado) return;
  edicionCiclo().panelMouseUp(faseEdicion(), celda, boton, teclas);
  anotarCambioCiclo(TCambioCiclo::Calendario);
}

void TfrmPrincipal::cldAnteriorPanelMouseMove(vDayPanel& celda) {
  if (ocupado) return;
  edicionCiclo().panelMouseMove(faseEdicion(), celda);
}

void TfrmPrincipal::cldAnteriorPanelMouseLeave(vDayPanel& celda) {
  edicionCiclo().panelMouseLeave(celda);
}

void TfrmPrincipal::resaltarIntervalosIguales() {
  edicionCiclo().resaltarIntervalosIguales();
}

void TfrmPrincipal::cancelarResaltadoIntervalosIguales() {
  edicionCiclo().cancelarResaltadoIntervalosIguales();
}

void TfrmPrincipal::quitarDiaResaltado() {
  edicionCiclo().quitarDiaResaltado();
}

bool TfrmPrincipal::intercambiarIntervalo(vDayPanel& origen, vDayPanel& destino) {
  return edicionCiclo().intercambiarIntervalo(origen, destino);
}

void TfrmPrincipal::intercambiarTurnosDia(TFecha a, TFecha b) {
  edicionCiclo().intercambiarTurnosDia(a, b);
}

void TfrmPrincipal::trasEditarTurnos() {
  calcularHorasSemana();
  repintarTurnos();
  // A yellow mark belongs to a run over the limit as it stands now: a working day without a shift
  // (which the repaint above leaves alone) loses the mark of a run the edit broke, and the check
  // below marks again whatever run is still too long.
  if (semanas.hayEmpleados()) {
    for (TFecha f = semanas.primerDiaCiclo(); f <= semanas.ultimoDiaCiclo(); f = f + 1) {
      vDayPanel* c = getDia(f);
      if (c && c->hint.empty() && c->color == colores::clYellow)
        c->setColores(colores::clBtnFace, colores::clBlack);
    }
  }
  propagarDescansos();
  // The runs are marked afresh; the alert line says it together with the coverage below.
  const bool largos = maxDiasSeguidos > 0 && chequearIntervalos(false);
  if (maxDiasSeguidos > 0) form["btnAvanzar"].enabled = !largos;
  mostrarInformeCobertura(largos);
  if (!form["pnlEstadisticas"].visible) mostrarEnlaceEstadistica(turnosCompletos());
}

}  // namespace turnex
