// The annual roster workbook: the cycle run over the twelve months of the calculation year for
// every employee, with monthly and yearly totals, the colour legend of the shifts and the
// importable cycle sequence (sheet "Cuadrante"), the requirement tables ("Requerimientos") and the
// pictures of the wizard ("Imágenes"). Every cell, value and format here is what planners and the
// tools that read the file rely on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/Controles.h"
#include "calendar/TotalesAnuales.h"
#include "export/Hoja.h"
#include "model/Festivos.h"

namespace turnex {

// First row of the block of month m (1..12) for N employees, and the row where a thirteenth
// month would begin, while every month block fits on a printed page (see TDisposicionCuadrante).
inline int filaMes(int mes, int numEmpleados) {
  return 6 + (mes - 1) * (numEmpleados + 3);
}
inline int filaFinMeses(int numEmpleados) {
  return 6 + 12 * (numEmpleados + 3);
}
// Column of day d of a month: day 1 is column B.
inline int columnaDia(int dia) {
  return dia + 1;
}

// Where the rows of sheet "Cuadrante" go. A month block is its two heading rows (the day numbers
// with the month's name, the weekday initials with the totals' heading) and one row per employee,
// followed by an empty row. A block that does not fit on what is left of a printed page starts a
// new page; one taller than a page continues on the next under a copy of its two heading rows,
// which moves the rows after the copy down by two, so that every printed page holding employees
// of a month shows that month's name, days and weekdays above them.
struct TDisposicionCuadrante {
  struct TMes {
    int cabecera = 0;                     // its first heading row
    std::vector<int> cabecerasRepetidas;  // first rows of the heading's copies
    std::vector<int> filaEmpleado;        // row of employee e at index e - 1
  };
  std::array<TMes, 12> meses;
  int finMeses = 0;         // the row where a thirteenth month would begin: the summary is below it
  std::vector<int> saltos;  // rows that start a printed page
};

// The rows for N employees and S shifts when `filasPagina` rows fit on a page below the titles
// (S counts the legend's entries, two rows each: one per shift, and the holidays' lines two to an
// entry).
TDisposicionCuadrante disponerCuadrante(int numEmpleados, int numTurnos, int filasPagina);

struct TDatosCuadrante {
  int anio = 0;
  int numEmpleados = 0;
  const TRejilla* turnos = nullptr;    // grdTurnosDiarios: row k + 1 is shift k
  const TRejilla* volantes = nullptr;  // grdTurnosDiariosVolantes once shown, else nullptr
  // The day sequence split at "+": item i is day i of the cycle ("D" or a shift index).
  std::vector<std::string> secuencia;
  std::string secuenciaCiclo;    // the importable cycle sequence
  std::string fechaExportacion;  // today's date and the time, as the user's locale writes them
  char separadorDecimal = ',';
  // Pictures of the requirement screen, the weekly-rest screen and the cycle; an empty path
  // leaves that picture out.
  std::array<std::string, 3> imagenes;

  // The year's public holidays in date order: each one's day number is marked in its month's
  // headings, and a legend line below the shifts' names them all.
  std::vector<TFestivo> festivos;

  // What the sheet needs of a sequence item.
  TValoresTurno valores;
  std::function<TColor(const std::string& item)> color;

  // Progress: an activity-log line, and the start of each month block (its number and name).
  std::function<void(const std::string&)> log;
  std::function<void(int mes, const std::string& nombre)> alEmpezarMes;
};

// Sheet "Cuadrante". Returns the yearly totals of every employee (index 0 = employee 1).
std::vector<pTotales> escribirHojaCuadrante(THoja& hoja, const TDatosCuadrante& datos);
// Sheet "Requerimientos": the requirement grid and, when given, the floating-staff grid.
void escribirHojaRequerimientos(THoja& hoja, const TRejilla& turnos, const TRejilla* volantes);
// Sheet "Imágenes": the three pictures at B2, H2 and N2, 279 x 201 points each.
void escribirHojaImagenes(THoja& hoja, const std::array<std::string, 3>& imagenes);

// The whole workbook: at least three sheets, zoom 75 on the first, the three sheets named and
// written.
void construirCuadrante(TLibro& libro, const TDatosCuadrante& datos);

// The fill of a holiday's day number in the month headings and of its legend swatch: a dark red
// the headings use for nothing else, with the number in white.
inline constexpr TColor kColorFestivoLibro = rgb(0x9C, 0x1C, 0x1C);

// The legend of the holidays, " Festivos (…): 01/01 Año Nuevo, 06/01 Epifanía del Señor, …", as
// lines of at most `porLinea` characters, one row each, so that no row of the summary beside
// them grows; a holiday is never split between two lines.
std::vector<std::string> lineasLeyendaFestivos(const std::vector<TFestivo>& festivos,
                                               std::size_t porLinea);

// The legend line of shift row k of the table: " [code] name (in - out)" or, with a second band,
// " [code] name (in1 - out1 , in2 - out2)".
std::string textoLeyendaTurno(const TRejilla& turnos, int fila);

}  // namespace turnex
