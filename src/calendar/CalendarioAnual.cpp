#include "calendar/CalendarioAnual.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// The six controls that move to the top of the main panel when the cycle panel is maximised.
const char* const kControlesCabeceraCiclo[] = {
    "lblMostrarRequerimientos",     "lblEstadisticaPromedioAnual", "btnAbajo", "btnArriba",
    "btnRestaurarPanelCicloTurnos", "btnMaximizarPanelCicloTurnos"};

constexpr int kArribaCabeceraMaximizado = 2;
constexpr int kArribaCabeceraRestaurado = 102;

int filaDe(int i) {
  return i / 4;
}

// The grid grows with the cycle panel: as many columns of the steps 4, 6 and 12 as its width
// holds (a row is then a third, a half or the whole of a year), and as many rows as its height
// holds, at least one.
constexpr int kPasoColumna = 221, kPasoFila = 153, kArribaPrimeraFila = 5;
// Right edges of the paging buttons, counted back from the grid's right edge. Maximising and
// restoring share one place: only the one that applies is shown, so the same spot undoes it.
constexpr std::array<int, 4> kBotonesDesdeDerecha = {76, 50, 24, 24};
const char* const kBotonesPaginacion[] = {"btnArriba", "btnAbajo", "btnRestaurarPanelCicloTurnos",
                                          "btnMaximizarPanelCicloTurnos"};

int columnasPara(int ancho) {
  int columnas = 4;
  for (int c : {6, 12}) {
    if (c * kPasoColumna - 1 <= ancho) columnas = c;
  }
  return columnas;
}

int filasPara(int alto) {
  return std::max(1, (alto - kArribaPrimeraFila + 1) / kPasoFila);
}

int filasDeLaRejilla(int columnas) {
  return (kNumCalendarios + columnas - 1) / columnas;
}

}  // namespace

void crearCalendarios(TFormulario& form, const std::string& padre, int anioActual) {
  for (int i = 0; i < kNumCalendarios; ++i) {
    auto cal = std::make_unique<vCalendar>(kNombresCalendarios[static_cast<std::size_t>(i)], padre,
                                           anioActual);
    cal->setMostrartotales(true);
    cal->allowSelect = false;
    cal->setShowCheck(false);
    cal->panelCursor = TCursor::Normal;
    cal->selectColor = colores::clNavy;
    cal->selectFontColor = colores::clBlack;
    cal->left = kIzquierdaColumna[static_cast<std::size_t>(i % 4)];
    cal->top = kArribaFilaVisible[0] + 153 * filaDe(i);
    cal->height = kAltoCalendarioAnual;
    cal->visible = filaDe(i) < 2;
    cal->setMonth(kMesesV[static_cast<std::size_t>(i % 12)]);
    cal->cargar(i % 12 + 1);
    form.agregar(std::move(cal));
  }
}

TColor getColorTurno(const std::string& hint, const TRejilla& grd) {
  if (hint == "D") return colores::clRed;
  const int fila = filaDeToken(grd, hint);
  if (fila < 0 || coltur::kNombre >= grd.numColumnas()) return colores::clBtnFace;
  return grd.celda(coltur::kNombre, fila).color;
}

std::string formatearHorasSemana(double horas, char separadorDecimal) {
  std::string s = formatearDecimales(horas, 1, separadorDecimal);
  if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
  return s;
}

// ---------------------------------------------------------------------------------------------

TCalendarioAnual::TCalendarioAnual(TFormulario& form) : form_(form) {
  for (int i = 0; i < kNumCalendarios; ++i) {
    calendarios_[static_cast<std::size_t>(i)] =
        &form.como<vCalendar>(kNombresCalendarios[static_cast<std::size_t>(i)]);
  }
}

void TCalendarioAnual::cambiarAnio(int anio) {
  for (int i = 0; i < kNumCalendarios; ++i) {
    vCalendar& cal = calendario(i);
    cal.setYear(i < 12 ? anio : anio + 1);
    cal.setMonth(kMesesV[static_cast<std::size_t>(i % 12)]);
  }
}

vDayPanel* TCalendarioAnual::getDia(TFecha fecha) {
  for (vCalendar* cal : calendarios_) {
    if (vDayPanel* d = cal->getPanelDia(fecha)) return d;
  }
  return nullptr;
}

bool TCalendarioAnual::maximizado() const {
  const TControl* paso1 = form_.buscar("pnlPaso1");
  return form_["pnlPaso3"].height != (paso1 ? paso1->height : kAltoPanelRestaurado);
}

int TCalendarioAnual::columnas() const {
  return columnasPara(form_["pnlPaso3"].width);
}

int TCalendarioAnual::filasVisibles() const {
  return filasPara(form_["pnlPaso3"].height);
}

int TCalendarioAnual::ultimaPaginaRestaurado() const {
  const TControl* paso1 = form_.buscar("pnlPaso1");
  const int alto = paso1 ? paso1->height : kAltoPanelRestaurado;
  return std::max(0, filasDeLaRejilla(columnas()) - filasPara(alto));
}

void TCalendarioAnual::ajustarPanelesCalendarios() {
  const int columnas = this->columnas();
  const int visibles = filasVisibles();
  const int ultima = std::max(0, filasDeLaRejilla(columnas) - visibles);
  // Abajo stays enabled up to the last page of the restored panel, also while maximised (one
  // more press then shows the same rows and disables it).
  const int ultimaRestaurado = ultimaPaginaRestaurado();
  TControl& arriba = form_["btnArriba"];
  TControl& abajo = form_["btnAbajo"];
  arriba.enabled = posicionPagina > 0;
  abajo.enabled = posicionPagina < ultimaRestaurado;

  const bool max = maximizado();
  posicionPagina = std::min(posicionPagina, ultima);

  for (int i = 0; i < kNumCalendarios; ++i) {
    vCalendar& cal = calendario(i);
    const int desplazamiento = i / columnas - posicionPagina;
    cal.left = (i % columnas) * kPasoColumna;
    cal.visible = desplazamiento >= 0 && desplazamiento < visibles;
    if (cal.visible) cal.top = kArribaPrimeraFila + kPasoFila * desplazamiento;
  }
  // The paging buttons line up with the grid's right edge.
  const int derecha = form_["pnlPaso3"].left + (columnas - 1) * kPasoColumna + 220 + 2;
  for (std::size_t b = 0; b < kBotonesDesdeDerecha.size(); ++b) {
    if (TControl* c = form_.buscar(kBotonesPaginacion[b])) {
      c->left = derecha - kBotonesDesdeDerecha[b];
    }
  }

  // Hints say which months the button brings into view: by four-month blocks in the reference
  // grid of four columns and two or three rows, by earlier and later months in a larger one.
  std::string hintArriba, hintAbajo;
  const int p = posicionPagina;
  if (columnas != 4 || (visibles != 2 && visibles != 3)) {
    if (arriba.enabled) hintArriba = msg("s0390");
    if (abajo.enabled) hintAbajo = msg("s0391");
  } else if (!max) {
    if (p == 0) {
      hintAbajo = msg("s0130");
    } else if (p <= 3) {
      hintArriba = msg("s0131");
      hintAbajo = msg("s0132");
    } else {
      hintArriba = msg("s0130");
    }
  } else {
    if (p == 0) {
      hintAbajo = msg("s0130");
    } else if (p == 1) {
      hintArriba = msg("s0131");
      hintAbajo = msg("s0132");
    } else {
      hintArriba = msg("s0130");
    }
  }
  arriba.hint = hintArriba;
  abajo.hint = hintAbajo;
}

void TCalendarioAnual::btnArribaClick() {
  // A disabled button cannot be pressed; a stray call must not page outside the grid.
  if (posicionPagina <= 0) return;
  --posicionPagina;
  ajustarPanelesCalendarios();
}

void TCalendarioAnual::btnAbajoClick() {
  if (posicionPagina >= ultimaPaginaRestaurado()) return;
  ++posicionPagina;
  ajustarPanelesCalendarios();
}

void TCalendarioAnual::mostrarBotonMaximizar(bool maximizar) {
  TControl& restaurar = form_["btnRestaurarPanelCicloTurnos"];
  TControl& maximizarBoton = form_["btnMaximizarPanelCicloTurnos"];
  restaurar.enabled = restaurar.visible = !maximizar;
  maximizarBoton.enabled = maximizarBoton.visible = maximizar;
}

void TCalendarioAnual::btnMaximizarPanelCicloTurnosClick() {
  for (const char* n : kControlesCabeceraCiclo) {
    if (TControl* c = form_.buscar(n)) c->top = kArribaCabeceraMaximizado;
  }
  TControl& panel = form_["pnlPaso3"];
  const TControl& main = form_["pnlMain"];
  panel.left = 4;
  panel.top = 18;
  panel.width = main.width - 6;
  panel.height = main.height - 50;
  ajustarPanelesCalendarios();
  mostrarBotonMaximizar(false);
}

void TCalendarioAnual::btnRestaurarPanelCicloTurnosClick() {
  for (const char* n : kControlesCabeceraCiclo) {
    if (TControl* c = form_.buscar(n)) c->top = kArribaCabeceraRestaurado;
  }
  TControl& panel = form_["pnlPaso3"];
  panel.left = 4;
  panel.top = 120;
  panel.width = form_["pnlMain"].width - 6;
  panel.height = form_["pnlPaso1"].height;
  ajustarPanelesCalendarios();
  mostrarBotonMaximizar(true);
}

bool TCalendarioAnual::calcularHorasSemana(const TDuracionJornadaFn& duracion, char separador) {
  bool resultado = true;
  for (vCalendar* cal : calendarios_) {
    resultado = calcularHorasSemanaMes(*cal, duracion, separador);
    if (!resultado) break;
  }
  return resultado;
}

bool TCalendarioAnual::calcularHorasSemanaMes(vCalendar& cal, const TDuracionJornadaFn& duracion,
                                              char separador) {
  bool resultado = true;
  // Only a row that holds a shift day has a week to total: rows of rests, of days outside the
  // cycle or of no day of the month stay empty rather than read "0,0".
  std::array<std::optional<double>, 7> totalFila{};
  bool visto = false;
  for (int k = 1; k <= 6; ++k) cal.total(k).caption.clear();
  for (int i = 0; i < vCalendar::kNumDias; ++i) {
    vDayPanel& d = cal.dia(i);
    if (d.caption.empty()) continue;
    if (d.fueraCiclo()) {
      // A day outside the cycle after a shift day: the cycle ended inside this month.
      if (visto) {
        resultado = false;
        break;
      }
      continue;
    }
    if (d.hint.empty()) continue;
    visto = true;
    std::optional<double>& total = totalFila[static_cast<std::size_t>(i / 7 + 1)];
    total = total.value_or(0.0) + (duracion ? duracion(convertirAEntero(d.hint)) : 0.0);
  }
  for (int k = 1; k <= 6; ++k) {
    if (const auto& t = totalFila[static_cast<std::size_t>(k)])
      cal.total(k).caption = formatearHorasSemana(*t, separador);
  }
  return resultado;
}

void TCalendarioAnual::repintarTurnos(TFecha primerDiaCiclo, TFecha ultimoDiaCiclo,
                                      const TColorTurnoFn& colorTurno) {
  for (TFecha f = primerDiaCiclo; f <= ultimoDiaCiclo; f = f + 1) {
    vDayPanel* d = getDia(f);
    if (!d || d->color == colores::clRed || d->hint.empty()) continue;
    d->setColores(colorTurno(d->hint), colores::clBlack);
  }
}

void TCalendarioAnual::inicializarCursorDias() {
  for (vCalendar* cal : calendarios_) {
    for (int i = 0; i < vCalendar::kNumDias; ++i) {
      cal->dia(i).cursor = TCursor::Normal;
      cal->dia(i).marcaOrigen = false;
    }
  }
}

void TCalendarioAnual::limpiar(bool quitarBevels) {
  for (vCalendar* cal : calendarios_) cal->limpiar(quitarBevels);
}

void TCalendarioAnual::quitarResaltado(bool forzar) {
  for (vCalendar* cal : calendarios_) cal->quitarResaltado(forzar);
}

void TCalendarioAnual::rotularCalendario(vCalendar& cal, const std::string& nombreMes) {
  cal.rotular(nombreMes);
  static const char* const kClaves[7] = {"m0529", "m0530", "m0531", "m0532",
                                         "m0533", "m0534", "m0535"};
  for (int c = 0; c < 7; ++c) cal.cabecera(c).caption = msg(kClaves[c]);
}

void TCalendarioAnual::rotularCalendarios() {
  for (vCalendar* cal : calendarios_) {
    std::string nombre;
    int numero = 0;
    if (getNombreMes(cal->month(), nombre, numero)) rotularCalendario(*cal, nombre);
  }
}

}  // namespace turnex
