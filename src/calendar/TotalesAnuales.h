// The cycle run over a whole calendar year for every employee: where each employee stands in the
// cycle on 1 January, the walk day by day, and the yearly totals per employee. The workbook and
// the yearly statistics both walk the cycle this way, so they always agree.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace turnex {

// Yearly totals of one employee; all zero at creation.
struct pTotales {
  double horasNocturnas = 0.0;
  double horasTrabajadas = 0.0;
  int diasTrabajados = 0;
  int diasDescanso = 0;
};

// Item at the cursor; the cursor moves one step on, back to 0 past the end of the list.
// The list must not be empty.
const std::string& siguienteElemento(const std::vector<std::string>& lista, std::size_t& cursor);

// The cursor advanced by seven single steps with the same wrap.
std::size_t avanzarSemana(const std::vector<std::string>& lista, std::size_t cursor);

// Cursor of each employee (index 0 = employee 1) into the day sequence of the cycle (7·N items,
// the first one a Monday) on 1 January of `anio`: employee 1 stands on the item of that weekday
// one cycle week in (a Monday start takes item 7, a Sunday start item 7·N − 1); every further
// employee stands one week further into the cycle than the previous one.
std::vector<std::size_t> posicionInicial(int anio, const std::vector<std::string>& lista,
                                         int numEmpleados);

// Where every employee stands in the cycle on every day of `anio`: element [e - 1][d] is the
// index into `lista` of employee e's item on the d-th day from 1 January (d = 0 .. 364 or 365).
// The workbook, the yearly statistics and the year of one employee all read the year from here.
std::vector<std::vector<std::size_t>> recorridoAnio(int anio, const std::vector<std::string>& lista,
                                                    int numEmpleados);

// Days from 1 January of `anio` to the first day of month `mes`.
int primerDiaDelMes(int anio, int mes);

// What the totals need to know of a sequence item ("D" or a shift index as text).
struct TValoresTurno {
  std::function<std::string(const std::string&)> codigo;     // "D" counts as a rest day
  std::function<double(const std::string&)> horas;           // hours of one working day
  std::function<double(const std::string&)> horasNocturnas;  // night hours of that day
};

// One employee's day: adds the item into `totales` (a rest when its code is "D").
void acumularDia(pTotales& totales, const std::string& item, const TValoresTurno& valores);

// The year of every employee, index 0 = employee 1. `alMes` (optional) is called after each
// month with its number 1..12, so a long run can report progress.
std::vector<pTotales> calcularTotalesAnio(int anio, int numEmpleados,
                                          const std::vector<std::string>& lista,
                                          const TValoresTurno& valores,
                                          const std::function<void(int mes)>& alMes = {});

// The four yearly averages over the employees (all zero for no employee).
struct TPromedioAnual {
  double horasNocturnas = 0.0;
  double diasTrabajados = 0.0;
  double horasTrabajadas = 0.0;
  double diasDescanso = 0.0;
};
TPromedioAnual promedioTotales(const std::vector<pTotales>& totales);

}  // namespace turnex
