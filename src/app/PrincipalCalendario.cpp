// The 24 month calendars of the cycle stage: their creation with the paging controls, the year
// change, the paging and maximising of the cycle panel, weekly totals and shift colours.
#include <algorithm>

#include "app/Principal.h"

namespace turnex {

void TfrmPrincipal::crearControlesCalendario() {
  crearCalendarios(form, "pnlPaso3", plataforma_.ahora().anio);
  calendarioAnual_ = std::make_unique<TCalendarioAnual>(form);
  conectarEdicion();
  // The cycle panel and its header row start restored, on the first page.
  calendarioAnual_->btnRestaurarPanelCicloTurnosClick();
}

TCalendarioAnual& TfrmPrincipal::calendarioAnual() {
  if (!calendarioAnual_) crearControlesCalendario();
  return *calendarioAnual_;
}

void TfrmPrincipal::cambiarAnio() {
  const int anio = getYear();
  // Dropping the employee list makes the next generarSemanas rebuild the table for this year.
  semanas.cambiarAnio(anio);
  calendarioAnual().cambiarAnio(anio);
  // The holidays are the year's: its list, its checks and its days on the calendars.
  festivosChange();
}

void TfrmPrincipal::inicializarCursorDias() {
  origenMovimiento = nullptr;
  calendarioAnual().inicializarCursorDias();
}

void TfrmPrincipal::limpiarCalendarios() {
  calendarioAnual().limpiar(true);
  marcarFestivosCalendarios();
}

void TfrmPrincipal::quitarResaltadoCalendarios() {
  calendarioAnual().quitarResaltado(true);
}

vDayPanel* TfrmPrincipal::getDia(TFecha fecha) {
  return calendarioAnual().getDia(fecha);
}

void TfrmPrincipal::ajustarPanelesCalendarios() {
  calendarioAnual().ajustarPanelesCalendarios();
}

void TfrmPrincipal::FormResize(int ancho, int alto) {
  // The designed size is the smallest: every panel's content is laid out for it.
  constexpr int kAnchoMinimo = 920, kAltoMinimo = 620;
  // Margins of the main panel inside the window and of the stage panels inside the main panel.
  constexpr int kMargenAnchoMain = 8, kMargenAltoMain = 100;
  constexpr int kMargenAnchoPanel = 8, kMargenAltoPanel = 180;
  TControl& ventana = form["frmPrincipal"];
  ventana.width = std::max(ancho, kAnchoMinimo);
  ventana.height = std::max(alto, kAltoMinimo);
  const bool maximizado = calendarioAnual().maximizado();
  TControl& main = form["pnlMain"];
  main.width = ventana.width - kMargenAnchoMain;
  main.height = ventana.height - kMargenAltoMain;
  for (const char* p :
       {"pnlInicio", "pnlCheckExcel", "pnlExportacion", "pnlPaso1", "pnlPaso2", "pnlPaso3"}) {
    form[p].width = main.width - kMargenAnchoPanel;
    form[p].height = main.height - kMargenAltoPanel;
  }
  // The cycle panel keeps its state; its place and grid follow the new size.
  if (maximizado) {
    calendarioAnual().btnMaximizarPanelCicloTurnosClick();
  } else {
    calendarioAnual().btnRestaurarPanelCicloTurnosClick();
  }
}

void TfrmPrincipal::btnArribaClick() {
  calendarioAnual().btnArribaClick();
}

void TfrmPrincipal::btnAbajoClick() {
  calendarioAnual().btnAbajoClick();
}

void TfrmPrincipal::btnMaximizarPanelCicloTurnosClick() {
  calendarioAnual().btnMaximizarPanelCicloTurnosClick();
}

void TfrmPrincipal::btnRestaurarPanelCicloTurnosClick() {
  calendarioAnual().btnRestaurarPanelCicloTurnosClick();
}

TColor TfrmPrincipal::getColorTurno(const std::string& hint) {
  return turnex::getColorTurno(hint, form.rejilla("grdTurnosDiarios"));
}

bool TfrmPrincipal::calcularHorasSemana() {
  return calendarioAnual().calcularHorasSemana([this](int k) { return getDuracionJornada(k); },
                                               plataforma_.formatos().separadorDecimal);
}

bool TfrmPrincipal::calcularHorasSemanaMes(vCalendar& calendario) {
  return calendarioAnual().calcularHorasSemanaMes(
      calendario, [this](int k) { return getDuracionJornada(k); },
      plataforma_.formatos().separadorDecimal);
}

void TfrmPrincipal::repintarTurnos() {
  // The cycle is weeks 2..N+1 of the table; before the table exists the window is empty.
  if (!semanas.hayEmpleados()) return;
  calendarioAnual().repintarTurnos(semanas.primerDiaCiclo(), semanas.ultimoDiaCiclo(),
                                   [this](const std::string& h) { return getColorTurno(h); });
}

void TfrmPrincipal::rotularCalendario(vCalendar& calendario, const std::string& nombreMes) {
  TCalendarioAnual::rotularCalendario(calendario, nombreMes);
}

}  // namespace turnex
