/*
 * Lays out a month as 42 day cells, puts the day numbers in them and keeps the colours and states
 * of each cell in step. The calendar owns its cells, and each cell points back to it for the year,
 * the month and the selection colours. setMonth turns a day into a cell index from the weekday of
 * the 1st, and getPanelDia repeats that sum to find a date again. setColores paints a cell and
 * lets its holiday state decide the font. The mouse entry points hand the cell concerned to
 * whichever handlers are set.
 */
#include "calendar/Calendario.h"

#include <cstdlib>

#include "base/ColorTexto.h"
#include "i18n/Mensajes.h"

namespace turnex {

namespace {

// Keys, not names: msg turns them into text at each use. Index 0 is January.
const char* const kClavesMes[12] = {"m0159", "m0160", "m0161", "m0162", "m0163", "m0164",
                                    "m0165", "m0166", "m0167", "m0168", "m0169", "m0170"};
const char* const kClavesDiaCorto[7] = {"m0529", "m0530", "m0531", "m0532",
                                        "m0533", "m0534", "m0535"};
const char* const kClavesInicial[7] = {"m0553", "m0554", "m0555", "m0556",
                                       "m0557", "m0558", "m0559"};

int numeroMes(vMonth mes) {
  return static_cast<int>(mes);
}

// A holiday's day number: red, or white where red would not read (on the rest red and on dark
// shift colours such as navy or maroon).
TColor fuenteFestivo(TColor fondo) {
  return fondo == colores::clRed || colorTextoLegible(fondo) == colores::clWhite ? colores::clWhite
                                                                                 : colores::clRed;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// vDayPanel

vDayPanel::vDayPanel(std::string nombre, vCalendar* calendario, TTipoCelda tipoCelda)
    : TControl(std::move(nombre), TTipoControl::Panel,
               calendario ? calendario->nombre : std::string()),
      tipoCelda(tipoCelda),
      calendario_(calendario) {
  color = colores::clBtnFace;
  fontColor = colores::clBlack;
  width = vCalendar::kAnchoCelda;
  height = vCalendar::kAltoCelda;
  // The marks are placed from the cell size, so width and height must be set before them. With a
  // 27 x 18 cell this bar starts at y = 15 and spans all 27 pixels.
  marcaEmpleadoModificado = {0, height - 3, width, 3, colores::clYellow, false};
  marcaHorasExtra = {width - 6, 1, 4, 4, colores::clRed, false};
  marcaDiaEspecial = {2, 1, 4, 4, colores::clBlue, false};
  marcaAviso = {width - 9, 0, 9, 9, colores::clWhite, false};
}

void vDayPanel::setColores(TColor fondo, TColor fuente) {
  // On a holiday `fuente` is ignored: the font colour is worked out from the new background.
  if (festivo_) {
    negrita = true;
    fontColor = fuenteFestivo(fondo);
  } else {
    negrita = false;
    fontColor = fuente;
  }
  color = fondo;
  fueraCiclo_ = false;
}

void vDayPanel::marcarFueraCiclo() {
  setColores(colores::clGray, colores::clWhite);
  // setColores clears the flag, so it can only be set after painting.
  fueraCiclo_ = true;
}

void vDayPanel::setFestivo(bool valor) {
  festivo_ = valor;
  if (valor) {
    negrita = true;
    fontColor = fuenteFestivo(color);
  } else {
    negrita = false;
    fontColor = noSelectFontColor;
  }
}

void vDayPanel::setSelected(bool valor) {
  // A cell without a day number cannot be selected.
  if (numeroDia.empty()) return;
  // Selection only lends the cell other colours; what the day is stays as it was.
  const bool fuera = fueraCiclo_;
  selected_ = valor;
  if (valor) {
    // The colours on show are saved before setColores paints over them; deselecting paints them
    // back. On a holiday the font is not restored but worked out again from the background.
    noSelectColor = color;
    noSelectFontColor = fontColor;
    if (calendario_) {
      setColores(calendario_->selectColor, calendario_->selectFontColor);
    } else {
      setColores(colores::clNavy, colores::clWhite);
    }
  } else {
    setColores(noSelectColor, noSelectFontColor);
  }
  // Both branches went through setColores, which cleared the flag.
  fueraCiclo_ = fuera;
}

void vDayPanel::setNumeroDia(const std::string& texto) {
  numeroDia = texto;
  caption = texto;
}

std::optional<TFecha> vDayPanel::getFecha() const {
  if (!calendario_ || calendario_->month() == vmActual || numeroDia.empty()) return std::nullopt;
  const int d = std::atoi(numeroDia.c_str());
  const int mes = numeroMes(calendario_->month());
  // setYear leaves the old day numbers in place until the next setMonth, so a 29 from a leap
  // February can meet a year without that day. Such a cell has no date.
  if (d < 1 || d > diasDelMes(calendario_->year(), mes)) return std::nullopt;
  return fechaDe(calendario_->year(), mes, d);
}

// ---------------------------------------------------------------------------------------------
// vCalendar

vCalendar::vCalendar(std::string nombre, std::string padre, int anioActual)
    : TControl(std::move(nombre), TTipoControl::Calendario, std::move(padre)),
      etiqueta(this->nombre + ".etiqueta", TTipoControl::Etiqueta, this->nombre),
      checkSelect(this->nombre + ".checkSelect", TTipoControl::Casilla, this->nombre),
      year_(anioActual) {
  width = kAncho;
  height = kAlto;
  color = colores::clBtnFace;

  etiqueta.left = 1;
  etiqueta.top = 6;
  etiqueta.width = 190;
  etiqueta.height = 17;
  etiqueta.negrita = true;

  checkSelect.left = 5;
  checkSelect.top = 5;
  checkSelect.width = 20;
  checkSelect.visible = false;

  auto colocar = [](vDayPanel& celda, int columna, int fila) {
    celda.left = 2 + kAnchoCelda * columna;
    celda.top = 25 + kAltoCelda * fila;
  };
  for (int c = 0; c < 7; ++c) {
    auto celda = std::make_unique<vDayPanel>(this->nombre + ".cabecera" + std::to_string(c), this,
                                             TTipoCelda::Cabecera);
    colocar(*celda, c, 0);
    celda->color = kColorCabeceraCalendario;
    celda->fontColor = colores::clWhite;
    celda->caption = msg(kClavesDiaCorto[c]);
    cabeceras_[static_cast<std::size_t>(c)] = std::move(celda);
  }
  for (int i = 0; i < kNumDias; ++i) {
    auto celda = std::make_unique<vDayPanel>(this->nombre + ".dia" + std::to_string(i), this,
                                             TTipoCelda::Dia);
    celda->indice = i;
    // Row 0 holds the weekday header, so the days start at row 1. Example: index 9 is column 2,
    // row 2, at left 2 + 27 * 2 = 56 and top 25 + 18 * 2 = 61.
    colocar(*celda, i % 7, i / 7 + 1);
    dias_[static_cast<std::size_t>(i)] = std::move(celda);
  }
  for (int k = 0; k < 6; ++k) {
    auto celda = std::make_unique<vDayPanel>(this->nombre + ".total" + std::to_string(k + 1), this,
                                             TTipoCelda::Total);
    // Column 7 starts at 2 + 27 * 7 = 191, just beyond the plain width; setMostrartotales widens
    // the control and shows these cells together.
    colocar(*celda, 7, k + 1);
    celda->color = color;
    celda->fontColor = colores::clBlue;
    celda->visible = false;
    totales_[static_cast<std::size_t>(k)] = std::move(celda);
  }
  retitular();
}

void vCalendar::setMostrartotales(bool valor) {
  mostrartotales_ = valor;
  width = valor ? kAnchoConTotales : kAncho;
  for (auto& t : totales_) t->visible = valor;
}

void vCalendar::setYear(int anio) {
  year_ = anio;
  retitular();
}

void vCalendar::retitular() {
  std::string nombreMes;
  int numero = 0;
  // It fails for vmActual, which has no name; the title is then the year alone.
  if (getNombreMes(month_, nombreMes, numero)) {
    etiqueta.caption = nombreMes + " " + std::to_string(year_);
  } else {
    etiqueta.caption = std::to_string(year_);
  }
}

// This title lasts until the next setYear or setMonth with a real month, which write the catalogue
// name again.
void vCalendar::rotular(const std::string& nombreMes) {
  etiqueta.caption = nombreMes + " " + std::to_string(year_);
}

void vCalendar::setMonth(vMonth mes) {
  month_ = mes;
  if (mes == vmActual) return;
  retitular();
  // All cells are emptied first: the month shown before may have used cells that this one leaves
  // free.
  for (auto& d : dias_) {
    d->setNumeroDia("");
    d->cursor = TCursor::Normal;
  }
  const int m = numeroMes(mes);
  const int w = diaSemanaISO(fechaDe(year_, m, 1));
  const int n = diasDelMes(year_, m);
  for (int d = 1; d <= n; ++d) {
    // The weekday w runs from 1 (Monday) to 7 (Sunday). If the 1st is a Wednesday (w = 3), day 1
    // goes to cell 2 and day 31 to cell 32. The highest index possible is 31 + 7 - 2 = 36, so a
    // month always fits in the 42 cells.
    vDayPanel& celda = dia(d + w - 2);
    celda.setNumeroDia(std::to_string(d));
    celda.cursor = panelCursor;
  }
}

void vCalendar::cargar(int mesActual) {
  if (mostrartotales_) width = kAnchoConTotales;
  // A month already chosen is kept, and a number outside 1..12 leaves the calendar without a
  // month.
  if (month_ == vmActual && mesActual >= 1 && mesActual <= 12) {
    setMonth(kMesesV[static_cast<std::size_t>(mesActual - 1)]);
  }
  if (onLabelClick) etiqueta.cursor = TCursor::Mano;
}

vDayPanel* vCalendar::getPanelDia(TFecha fecha) {
  if (month_ == vmActual) return nullptr;
  if (anioDe(fecha) != year_ || mesDe(fecha) != numeroMes(month_)) return nullptr;
  const int w = diaSemanaISO(fechaDe(year_, mesDe(fecha), 1));
  // The same sum as in setMonth; the two must change together, or dates would lead to the wrong
  // cells.
  return &dia(diaDe(fecha) + w - 2);
}

void vCalendar::limpiar(bool quitarBevels) {
  horasTurno.clear();
  for (auto& d : dias_) {
    // The month stays placed: the caption returns to the day number, which is not cleared.
    d->caption = d->numeroDia;
    // The holiday state must go before setColores below, which would otherwise keep the bold
    // holiday font instead of black.
    d->setFestivo(false);
    d->nombreFestivo.clear();
    for (auto* lista : {&d->turnos, &d->horasextra, &d->diaEspecial, &d->permisos, &d->descansos,
                        &d->vacaciones, &d->deshabilitados, &d->empleados_modificados}) {
      lista->clear();
    }
    d->enabled = true;
    d->hayDiferencia = false;
    // This also takes away the out-of-cycle state.
    d->setColores(colores::clBtnFace, colores::clBlack);
    d->marcaEmpleadoModificado.visible = false;
    d->marcaHorasExtra.visible = false;
    d->marcaDiaEspecial.visible = false;
    d->marcaAviso.visible = false;
    d->marcaOrigen = false;
    if (quitarBevels) d->quitarBevel();
  }
  for (auto& t : totales_) t->caption.clear();
  resaltado = false;
}

void vCalendar::quitarResaltado(bool forzar) {
  if (!forzar && !resaltado) return;
  for (auto& d : dias_) d->quitarBevel();
}

void vCalendar::panelClick(int indice) {
  vDayPanel& celda = dia(indice);
  // The handler runs before the selection changes, so it still sees the cell's earlier state and
  // colours.
  if (onPanelClick) onPanelClick(celda);
  if (allowSelect) {
    celda.setSelected(!celda.selected());
    // The last cell clicked, even when the click deselected it.
    lastSelect = &celda;
  }
}

void vCalendar::panelMouseUp(int indice, TBotonRaton boton, TEstadoTeclas teclas, int x, int y) {
  if (onPanelMouseUp) onPanelMouseUp(dia(indice), boton, teclas, x, y);
}

void vCalendar::panelMouseMove(int indice, TEstadoTeclas teclas, int x, int y) {
  // A move arrives without a button. Izquierdo only fills the parameter and does not mean that the
  // left button is held.
  if (onPanelMouseMove) onPanelMouseMove(dia(indice), TBotonRaton::Izquierdo, teclas, x, y);
}

void vCalendar::panelMouseLeave(int indice) {
  if (onPanelMouseLeave) onPanelMouseLeave(dia(indice));
}

void vCalendar::labelClick() {
  if (onLabelClick) onLabelClick(*this);
}

void vCalendar::checkSelectClick(bool estado) {
  checkSelect.checked = estado;
  selected = estado;
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool getNombreMes(vMonth mes, std::string& nombre, int& numero) {
  const int m = numeroMes(mes);
  // vmActual is 0 and is refused here, which also keeps m - 1 within the twelve keys.
  if (m < 1 || m > 12) return false;
  nombre = msg(kClavesMes[m - 1]);
  numero = m;
  return true;
}

void getNombreMesNumero(int numero, std::string& nombre) {
  if (numero < 1 || numero > 12) return;
  nombre = msg(kClavesMes[numero - 1]);
}

void getInicialDiaSemana(int diaSemana, std::string& inicial) {
  // Monday is 1 and uses index 0; the check keeps the index within the seven keys.
  if (diaSemana < 1 || diaSemana > 7) return;
  inicial = msg(kClavesInicial[diaSemana - 1]);
}

}  // namespace turnex
