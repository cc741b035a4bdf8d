// The year layout of the cycle: 24 month calendars (the calculation year and the next one) in a
// grid of 6 rows by 4 columns inside the cycle panel, paged two rows at a time (three when the
// panel is maximised); a larger window gives the panel room for more columns and rows. The
// calendars live in the form model by name; this class keeps them as one ordered list in their
// search order (row by row, left to right) so every operation is a loop.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "base/Controles.h"
#include "calendar/Calendario.h"

namespace turnex {

inline constexpr int kNumCalendarios = 24;

// Names of the 24 calendars in search order: January..December of the calculation year, then
// January..December of the next one.
inline constexpr std::array<const char*, kNumCalendarios> kNombresCalendarios = {
    "cldAnterior",       "cldActual",      "cldPosterior",     "cldUltimo",       "cldMayo",
    "cldJunio",          "cldJulio",       "cldAgosto",        "cldSeptiembre",   "cldOctubre",
    "cldNoviembre",      "cldDiciembre",   "cldEneroNext",     "cldFebreroNext",  "cldMarzoNext",
    "cldAbrilNext",      "cldMayoNext",    "cldJunioNext",     "cldJulioNext",    "cldAgostoNext",
    "cldSeptiembreNext", "cldOctubreNext", "cldNoviembreNext", "cldDiciembreNext"};

// Geometry of the grid inside the cycle panel.
inline constexpr std::array<int, 4> kIzquierdaColumna = {0, 221, 442, 663};
inline constexpr std::array<int, 3> kArribaFilaVisible = {5, 158, 311};
inline constexpr int kAltoCalendarioAnual = 152;
// Height of the cycle panel when it is not maximised (the height of the step-one panel).
inline constexpr int kAltoPanelRestaurado = 340;

// Colour of a shift from a day cell's hint, and the working-day hours of shift k: both are read
// from the shift table, which the caller owns.
using TColorTurnoFn = std::function<TColor(const std::string& hint)>;
using TDuracionJornadaFn = std::function<double(int turno)>;

// Creates the 24 calendars in the form, children of `padre`, as the window's description has
// them: totals column on, no selection, no check box, default cursor, navy / black selection,
// month k of their year, placed in the grid (rows 0 and 1 visible).
void crearCalendarios(TFormulario& form, const std::string& padre, int anioActual);

// Shift colour of a hint: "D" is red; otherwise the hint is a shift index k and the colour is that
// of the shift-name cell (column 8, row k + 1) of the shift table. A shift the table does not have
// gives the plain day colour.
TColor getColorTurno(const std::string& hint, const TRejilla& grdTurnosDiarios);
// A weekly total as "%3.1f" with the locale's decimal separator.
std::string formatearHorasSemana(double horas, char separadorDecimal);

class TCalendarioAnual {
 public:
  // Finds the 24 calendars (created before with crearCalendarios) and the paging controls by name.
  explicit TCalendarioAnual(TFormulario& form);

  vCalendar& calendario(int i) { return *calendarios_.at(static_cast<std::size_t>(i)); }
  const std::array<vCalendar*, kNumCalendarios>& calendarios() const { return calendarios_; }

  // First visible row: 0..4 restored, 0..3 maximised (in the reference size of the panel).
  int posicionPagina = 0;
  // The grid for the cycle panel's size: 4 columns and 2 rows in view in the reference size of
  // the restored panel, 3 maximised; a larger panel holds 6 or 12 columns and more rows.
  int columnas() const;
  int filasVisibles() const;

  // Year Y for the first twelve calendars and Y + 1 for the others, months 1..12 (year first,
  // then month, so the days are placed for the new year).
  void cambiarAnio(int anio);
  // The day cell of a date: the first calendar in search order that shows it; nullptr outside
  // both years.
  vDayPanel* getDia(TFecha fecha);

  // Shows the rows of the current page, stacks them from the top and sets the paging buttons.
  void ajustarPanelesCalendarios();
  void btnArribaClick();
  void btnAbajoClick();
  void btnMaximizarPanelCicloTurnosClick();
  void btnRestaurarPanelCicloTurnosClick();
  bool maximizado() const;
  // Shows (and enables) the maximising button, or else the restoring one in its place.
  void mostrarBotonMaximizar(bool maximizar);

  // Weekly hours in the totals column of every calendar, in search order, until a calendar shows
  // the end of the cycle (a day outside the cycle after a shift day); the result is that of the
  // last calendar.
  bool calcularHorasSemana(const TDuracionJornadaFn& duracion, char separadorDecimal);
  bool calcularHorasSemanaMes(vCalendar& cal, const TDuracionJornadaFn& duracion,
                              char separadorDecimal);

  // Recolours every day of the cycle that is not a rest from its shift hint (a day without hint
  // keeps its colours).
  void repintarTurnos(TFecha primerDiaCiclo, TFecha ultimoDiaCiclo,
                      const TColorTurnoFn& colorTurno);

  // Default cursor on every day cell, and no day marked as the source of a move.
  void inicializarCursorDias();
  // limpiar / quitarResaltado on each of the 24 calendars.
  void limpiar(bool quitarBevels);
  void quitarResaltado(bool forzar);

  // Title: the month name, a blank and the calendar's own year; weekday headers from the
  // catalogue.
  static void rotularCalendario(vCalendar& cal, const std::string& nombreMes);
  // Every calendar with the catalogue name of its month (after a change of language).
  void rotularCalendarios();

 private:
  // Last first row of the restored panel, for the grid of the current width.
  int ultimaPaginaRestaurado() const;

  TFormulario& form_;
  std::array<vCalendar*, kNumCalendarios> calendarios_{};
};

}  // namespace turnex
