// The month calendar: one month as a grid of day cells, Monday first, with a title line, a row of
// weekday initials and an optional column of weekly totals. The control is passive: the roster is
// written into its cells as a background colour, a font colour, a hint and a bevel, and read back
// from them by the editing, statistics and export code. This is the plain model; the window paints
// it and forwards mouse events to the `panel...` entry points below.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Controles.h"
#include "model/Fecha.h"
#include "requirements/Conversiones.h"  // convertirAReal, convertirAEntero

namespace turnex {

namespace colores {
// Face colour of a plain button: the background of a day cell with nothing on it.
constexpr TColor clBtnFace = 0xF0F0F0;
}  // namespace colores

// Colour of the weekday header row and of the window's header band.
constexpr TColor kColorCabeceraCalendario = rgb(13, 82, 180);

// Months as the control names them; vmActual stands for "the current month" until the control is
// loaded, 1..12 are January..December.
enum vMonth {
  vmActual,
  vmEnero,
  vmFebrero,
  vmMarzo,
  vmAbril,
  vmMayo,
  vmJunio,
  vmJulio,
  vmAgosto,
  vmSeptiembre,
  vmOctubre,
  vmNoviembre,
  vmDiciembre
};

// Month number 1..12 -> vMonth (index 0 is January).
inline constexpr std::array<vMonth, 12> kMesesV = {
    vmEnero, vmFebrero, vmMarzo,      vmAbril,   vmMayo,      vmJunio,
    vmJulio, vmAgosto,  vmSeptiembre, vmOctubre, vmNoviembre, vmDiciembre};

// Relief of a cell's edge.
enum class TBevel { Ninguno, Bajado, Subido };

enum class TBotonRaton { Izquierdo, Derecho, Central };

// Modifier keys held during a mouse event.
struct TEstadoTeclas {
  bool mayusculas = false;
  bool control = false;
  bool alt = false;
  bool operator==(const TEstadoTeclas&) const = default;
};

// What a cell of the grid is for; the window picks its fonts from it.
enum class TTipoCelda { Cabecera, Dia, Total };

class vCalendar;

// A small coloured mark painted over a day cell.
struct TMarca {
  int left = 0, top = 0, width = 0, height = 0;
  TColor color = colores::clBlack;
  bool visible = false;
};

// One cell of the month grid. The cell's display state is the ordinary control state inherited
// from TControl (color, fontColor, negrita, caption, hint, cursor, enabled) plus the two bevels.
class vDayPanel : public TControl {
 public:
  vDayPanel(std::string nombre, vCalendar* calendario, TTipoCelda tipoCelda);

  bool festivoirrenunciable = false;
  std::string numeroDia;  // "1".."31"; empty outside the month
  int nivelvacaciones = 0;
  bool hayDiferencia = false;
  TMarca marcaEmpleadoModificado;  // yellow bar along the bottom edge
  TMarca marcaHorasExtra;          // red square, top right
  TMarca marcaDiaEspecial;         // blue square, top left
  // A change of shift with less than the minimum rest or a broken cycle rule on this day: a
  // triangle in the top right corner, drawn with a dark edge so that it reads on every colour.
  TMarca marcaAviso;
  std::vector<std::string> horasextra, diaEspecial;
  TColor noSelectColor = colores::clBtnFace;
  TColor noSelectFontColor = colores::clBlack;
  int indice = 0;  // 0..41 for day cells
  std::vector<std::string> turnos, horasTurno, permisos, descansos, vacaciones, deshabilitados,
      empleados_modificados;

  TBevel bevelInner = TBevel::Ninguno;
  TBevel bevelOuter = TBevel::Ninguno;
  // The picked day of a pending move: the window frames it in the calendar's selection colour
  // until the move ends or is cancelled. Its own colours keep saying what the day is.
  bool marcaOrigen = false;
  const TTipoCelda tipoCelda;

  vCalendar* calendario() const { return calendario_; }

  // Background and font colour. A holiday keeps a bold font that stands out on the background
  // (white on red or on a dark colour, red otherwise) whatever font colour is asked for.
  // Painting a colour makes the cell an ordinary day of the cycle again (see marcarFueraCiclo).
  void setColores(TColor fondo, TColor fuente);

  // A day that does not belong to the cycle and is not a propagated rest. It is shown grey, but
  // the state is the flag, not the colour: a shift may wear grey too.
  void marcarFueraCiclo();
  bool fueraCiclo() const { return fueraCiclo_; }

  bool festivo() const { return festivo_; }
  void setFestivo(bool valor);
  // The name of the public holiday on this day (its tooltip says it); empty on other days.
  std::string nombreFestivo;

  bool selected() const { return selected_; }
  void setSelected(bool valor);

  void setNumeroDia(const std::string& texto);

  // Date of the cell from the calendar's year and month and the day number; nothing while the
  // calendar has no month or the cell holds no day.
  std::optional<TFecha> getFecha() const;

  // Sets both bevels to none.
  void quitarBevel() { bevelInner = bevelOuter = TBevel::Ninguno; }

 private:
  vCalendar* calendario_;
  bool festivo_ = false;
  bool selected_ = false;
  bool fueraCiclo_ = false;
};

// One month. Geometry is the reference layout the year view relies on: cells 27 x 18, the cell of
// grid column c, row r at (2 + 27c, 25 + 18r); 191 x 153, or 220 x 153 with the totals column.
class vCalendar : public TControl {
 public:
  static constexpr int kNumDias = 42;
  static constexpr int kAnchoCelda = 27;
  static constexpr int kAltoCelda = 18;
  static constexpr int kAncho = 191;
  static constexpr int kAnchoConTotales = 220;
  static constexpr int kAlto = 153;

  // A new calendar showing no month yet, for the given (current) year.
  vCalendar(std::string nombre, std::string padre, int anioActual);
  // Cells point back to their calendar: it stays where it was created.
  vCalendar(const vCalendar&) = delete;
  vCalendar& operator=(const vCalendar&) = delete;

  std::vector<std::string> horasTurno;
  bool resaltado = false;
  TCursor panelCursor = TCursor::Normal;
  bool allowSelect = false;

  std::function<void(vDayPanel&)> onPanelClick;
  // Mouse move and release carry the button, the modifier keys and the position inside the cell.
  std::function<void(vDayPanel&, TBotonRaton, TEstadoTeclas, int, int)> onPanelMouseMove;
  std::function<void(vDayPanel&, TBotonRaton, TEstadoTeclas, int, int)> onPanelMouseUp;
  std::function<void(vDayPanel&)> onPanelMouseLeave;
  std::function<void(vCalendar&)> onLabelClick;

  bool selected = false;
  vDayPanel* lastSelect = nullptr;
  TControl etiqueta;     // title line
  TControl checkSelect;  // optional check box
  TColor selectColor = colores::clNavy;
  TColor selectFontColor = colores::clWhite;
  std::vector<std::string> colores;

  bool mostrartotales() const { return mostrartotales_; }
  void setMostrartotales(bool valor);
  bool showCheck() const { return checkSelect.visible; }
  void setShowCheck(bool valor) { checkSelect.visible = valor; }

  int year() const { return year_; }
  // Stores the year and retitles; the days are placed again only by the next setMonth.
  void setYear(int anio);
  vMonth month() const { return month_; }
  // Places the days of the month (for vmActual only stores the value).
  void setMonth(vMonth mes);

  // What loading from the form description does: full width with totals, the current month for
  // vmActual, and a hand cursor on the title when it is clickable.
  void cargar(int mesActual);

  // The title: month name, a blank and the year (the calendar's own year).
  void rotular(const std::string& nombreMes);

  vDayPanel& dia(int indice) { return *dias_.at(static_cast<std::size_t>(indice)); }
  const vDayPanel& dia(int indice) const { return *dias_.at(static_cast<std::size_t>(indice)); }
  // Weekday header cell, column 0 (Monday) .. 6 (Sunday).
  vDayPanel& cabecera(int columna) { return *cabeceras_.at(static_cast<std::size_t>(columna)); }
  const vDayPanel& cabecera(int columna) const {
    return *cabeceras_.at(static_cast<std::size_t>(columna));
  }
  // Weekly totals cell of grid row 1..6.
  vDayPanel& total(int fila) { return *totales_.at(static_cast<std::size_t>(fila - 1)); }
  const vDayPanel& total(int fila) const {
    return *totales_.at(static_cast<std::size_t>(fila - 1));
  }

  // The day cell of a date of the shown month and year; nullptr otherwise.
  vDayPanel* getPanelDia(TFecha fecha);

  // Back to the plain state: captions, colours, lists, marks and totals; bevels only when asked.
  void limpiar(bool quitarBevels);
  // Removes every highlight bevel when forced or when some cell is highlighted.
  void quitarResaltado(bool forzar);

  // Entry points of the window's mouse events on day cell `indice` (0..41).
  void panelClick(int indice);
  void panelMouseUp(int indice, TBotonRaton boton, TEstadoTeclas teclas, int x, int y);
  void panelMouseMove(int indice, TEstadoTeclas teclas, int x, int y);
  void panelMouseLeave(int indice);
  void labelClick();
  // The check box was clicked: its state becomes `selected`.
  void checkSelectClick(bool estado);

 private:
  void retitular();

  bool mostrartotales_ = false;
  int year_;
  vMonth month_ = vmActual;
  std::array<std::unique_ptr<vDayPanel>, 7> cabeceras_;
  std::array<std::unique_ptr<vDayPanel>, kNumDias> dias_;
  std::array<std::unique_ptr<vDayPanel>, 6> totales_;
};

// Month name from the catalogue and its number 1..12; false (outputs untouched) for vmActual.
bool getNombreMes(vMonth mes, std::string& nombre, int& numero);
// Month name of month number 1..12; other numbers leave `nombre` untouched.
void getNombreMesNumero(int numero, std::string& nombre);
// One-letter initial of ISO weekday 1..7; other numbers leave `inicial` untouched.
void getInicialDiaSemana(int diaSemana, std::string& inicial);

}  // namespace turnex
