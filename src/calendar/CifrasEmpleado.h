// One employee's year as the workbook writes it (a row per month: each day's code and colour, the
// month's four totals) and the figures a planner compares employees by: hours, night hours and
// nights, weekends worked, rests under the minimum between shifts, days worked and days off.
// The year is the one the workbook propagates (`recorridoAnio`), so the view and the file agree.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "base/Controles.h"
#include "calendar/TotalesAnuales.h"
#include "model/Fecha.h"

namespace turnex {

struct TDatosCifras {
  int anio = 0;
  int numEmpleados = 0;
  // The day sequence of the cycle: item i is day i ("D" or a shift index), item 0 a Monday.
  std::vector<std::string> secuencia;
  TValoresTurno valores;
  // The colour of an item's day cell in the workbook.
  std::function<TColor(const std::string& item)> color;
  // Cycle days t whose shift leaves less than the minimum rest before the shift of day t + 1
  // (the day after the last is the first).
  std::vector<int> diasDescansoCorto;
  // The workplace's public holidays; without it the holidays worked are not counted.
  std::function<bool(TFecha)> esFestivo;
};

struct TCifrasEmpleado {
  pTotales totales;  // hours, night hours, days worked, days off
  int noches = 0;    // working days whose shift is a night shift (`esTurnoNoche`)
  // Weekends (a Saturday and the Sunday after it) with at least one of the two days worked; a
  // lone Sunday on 1 January or Saturday on 31 December is a weekend of its own.
  int finesSemanaTrabajados = 0;
  // Two working days in a row whose shifts leave less than the minimum rest between them, both
  // days in the year.
  int descansosCortos = 0;
  int festivosTrabajados = 0;  // 0 while the holidays are not known
};

// A night shift: at least 3 of its hours lie in the night window, or all of them do (a short
// shift wholly at night).
bool esTurnoNoche(double horas, double horasNocturnas);

struct TDiaEmpleado {
  std::string item;    // the sequence item
  std::string codigo;  // what the workbook's cell shows
  TColor color = colores::clWindow;
};

struct TMesEmpleado {
  std::vector<TDiaEmpleado> dias;  // day 1 first
  pTotales totales;                // the month's totals, as in the workbook's row
};

struct TAnioEmpleado {
  int empleado = 0;  // 1..N
  std::array<TMesEmpleado, 12> meses;
  TCifrasEmpleado cifras;
};

// The year of employee `empleado` (1..N). Throws std::out_of_range for another number.
TAnioEmpleado anioEmpleado(const TDatosCifras& datos, int empleado);

// The figures of every employee, index 0 = employee 1.
std::vector<TCifrasEmpleado> cifrasEmpleados(const TDatosCifras& datos);

// The least and the most of each figure over the employees (each figure on its own: the least
// hours and the least nights may belong to different employees). All zero for none.
struct TExtremosCifras {
  TCifrasEmpleado minimo;
  TCifrasEmpleado maximo;
};
TExtremosCifras extremosCifras(const std::vector<TCifrasEmpleado>& cifras);

}  // namespace turnex
