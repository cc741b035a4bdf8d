// The 24 month calendars of the cycle stage: their creation with the paging controls, the year
// change, the paging and maximising of the cycle panel, weekly totals and shift colours.
#include "app/Principal.h"

namespace turnex {

namespace {

// Geometry of the controls above the cycle panel (inside the main panel), restored mode. The
// buttons line up with the right edge of the calendar grid.
struct TGeometria {
  const char* nombre;
  int left, width, height;
};
constexpr TGeometria kCabeceraCiclo[] = {
    {"lblMostrarRequerimientos", 8, 170, 16},
    {"lblEstadisticaPromedioAnual", 190, 260, 16},
    {"btnArriba", 787, 24, 17},
    {"btnAbajo", 813, 24, 17},
    {"btnRestaurarPanelCicloTurnos", 839, 24, 17},
    {"btnMaximizarPanelCicloTurnos", 865, 24, 17},
};

// Main panel of the reference layout: wide enough for the four calendar columns and high enough
// for three calendar rows when the cycle panel is maximised.
constexpr int kAnchoMainReferencia = 912;
constexpr int kAltoMainReferencia = 520;

}  // namespace

void TfrmPrincipal::crearControlesCalendario() {
  // The paging controls sit in the main panel above the cycle panel, so that they stay in view
  // (and move to its top) when the cycle panel is maximised.
  for (const TGeometria& g : kCabeceraCiclo) {
    TControl* c = form.buscar(g.nombre);
    if (!c) {
      const bool boton = std::string_view(g.nombre).starts_with("btn");
      c = &form.crear(g.nombre, boton ? TTipoControl::Boton : TTipoControl::Enlace, "pnlMain");
    }
    c->padre = "pnlMain";
    c->left = g.left;
    c->top = 102;
    c->width = g.width;
    c->height = g.height;
  }
  form["btnRestaurarPanelCicloTurnos"].enabled = false;
  form["btnMaximizarPanelCicloTurnos"].enabled = true;

  // Restore and maximise measure the cycle panel against the main panel and the step-one panel;
  // when the window description left them unsized they get the reference layout.
  TControl& main = form["pnlMain"];
  if (main.width == 0 && main.height == 0) {
    main.width = kAnchoMainReferencia;
    main.height = kAltoMainReferencia;
  }
  for (const char* nombre : {"pnlPaso1", "pnlPaso3"}) {
    TControl& panel = form[nombre];
    if (panel.width != 0 || panel.height != 0) continue;
    panel.left = 4;
    panel.top = 120;
    panel.width = main.width - 6;
    panel.height = kAltoPanelRestaurado;
  }

  crearCalendarios(form, "pnlPaso3", plataforma_.ahora().anio);
  calendarioAnual_ = std::make_unique<TCalendarioAnual>(form);
  calendarioAnual_->posicionPagina = paginaCalendario;
  calendarioAnual_->ajustarPanelesCalendarios();
  paginaCalendario = calendarioAnual_->posicionPagina;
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
}

void TfrmPrincipal::inicializarCursorDias() {
  origenMovimiento = nullptr;
  calendarioAnual().inicializarCursorDias();
}

void TfrmPrincipal::limpiarCalendarios() {
  calendarioAnual().limpiar(true);
}

void TfrmPrincipal::quitarResaltadoCalendarios() {
  calendarioAnual().quitarResaltado(true);
}

vDayPanel* TfrmPrincipal::getDia(TFecha fecha) {
  return calendarioAnual().getDia(fecha);
}

void TfrmPrincipal::ajustarPanelesCalendarios() {
  TCalendarioAnual& a = calendarioAnual();
  a.posicionPagina = paginaCalendario;
  a.ajustarPanelesCalendarios();
  paginaCalendario = a.posicionPagina;
}

void TfrmPrincipal::btnArribaClick() {
  TCalendarioAnual& a = calendarioAnual();
  a.posicionPagina = paginaCalendario;
  a.btnArribaClick();
  paginaCalendario = a.posicionPagina;
}

void TfrmPrincipal::btnAbajoClick() {
  TCalendarioAnual& a = calendarioAnual();
  a.posicionPagina = paginaCalendario;
  a.btnAbajoClick();
  paginaCalendario = a.posicionPagina;
}

void TfrmPrincipal::btnMaximizarPanelCicloTurnosClick() {
  TCalendarioAnual& a = calendarioAnual();
  a.posicionPagina = paginaCalendario;
  a.btnMaximizarPanelCicloTurnosClick();
  paginaCalendario = a.posicionPagina;
}

void TfrmPrincipal::btnRestaurarPanelCicloTurnosClick() {
  TCalendarioAnual& a = calendarioAnual();
  a.posicionPagina = paginaCalendario;
  a.btnRestaurarPanelCicloTurnosClick();
  paginaCalendario = a.posicionPagina;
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
