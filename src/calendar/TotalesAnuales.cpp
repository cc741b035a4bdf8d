/*
 * Lays the cyclic day sequence over a calendar year and adds up what each employee works and
 * rests. The starting cursors feed a day-by-day walk that stores list indices, and the yearly
 * totals read that table month by month, looking up each item's code and hours through the
 * caller's functions. Nothing is kept between calls; the cursor is the only state, and it travels
 * by reference or by copy.
 */
#include "calendar/TotalesAnuales.h"

#include "model/Fecha.h"

namespace turnex {

const std::string& siguienteElemento(const std::vector<std::string>& lista, std::size_t& cursor) {
  if (cursor >= lista.size()) cursor = 0;
  const std::string& item = lista[cursor];
  ++cursor;
  // Wrapping again after the step leaves the cursor a valid index, which recorridoAnio relies on
  // when it stores it before the next call.
  if (cursor >= lista.size()) cursor = 0;
  return item;
}

std::size_t avanzarSemana(const std::vector<std::string>& lista, std::size_t cursor) {
  for (int i = 0; i < 7; ++i) siguienteElemento(lista, cursor);
  return cursor;
}

std::vector<std::size_t> posicionInicial(int anio, const std::vector<std::string>& lista,
                                         int numEmpleados) {
  std::vector<std::size_t> cursores;
  if (numEmpleados <= 0 || lista.empty()) return cursores;
  // Weekday of 1 January counted Sunday = 1 .. Saturday = 7.
  const int w = diaSemanaISO(fechaDe(anio, 1, 1)) % 7 + 1;
  long p = w - 2;
  if (p < 0)
    p += 7L * numEmpleados;
  else if (p == 0)
    p = 7;
  // The modulo matters for short lists: one employee with 7 items and a Monday start has p = 7,
  // which becomes index 0.
  std::size_t cursor = static_cast<std::size_t>(p) % lista.size();
  cursores.push_back(cursor);
  for (int e = 2; e <= numEmpleados; ++e) {
    cursor = avanzarSemana(lista, cursor);
    cursores.push_back(cursor);
  }
  return cursores;
}

void acumularDia(pTotales& totales, const std::string& item, const TValoresTurno& valores) {
  // The code is looked up before the empty check below, so `codigo` must accept an empty item.
  if (valores.codigo(item) == "D") {
    ++totales.diasDescanso;
    return;
  }
  ++totales.diasTrabajados;
  // A working day without a shift is worked, but no shift's hours are known for it (the empty
  // item would read as shift 0).
  if (item.empty()) return;
  totales.horasTrabajadas += valores.horas(item);
  totales.horasNocturnas += valores.horasNocturnas(item);
}

std::vector<std::vector<std::size_t>> recorridoAnio(int anio, const std::vector<std::string>& lista,
                                                    int numEmpleados) {
  std::vector<std::vector<std::size_t>> r;
  if (numEmpleados <= 0 || lista.empty()) return r;
  const int dias = esBisiesto(anio) ? 366 : 365;
  for (std::size_t cursor : posicionInicial(anio, lista, numEmpleados)) {
    std::vector<std::size_t>& delEmpleado = r.emplace_back();
    delEmpleado.reserve(static_cast<std::size_t>(dias));
    for (int d = 0; d < dias; ++d) {
      delEmpleado.push_back(cursor);
      siguienteElemento(lista, cursor);
    }
  }
  return r;
}

int primerDiaDelMes(int anio, int mes) {
  // Zero-based, to index a row of recorridoAnio directly: March gives 59, or 60 in a leap year.
  return diasEntre(fechaDe(anio, 1, 1), fechaDe(anio, mes, 1));
}

std::vector<pTotales> calcularTotalesAnio(int anio, int numEmpleados,
                                          const std::vector<std::string>& lista,
                                          const TValoresTurno& valores,
                                          const std::function<void(int mes)>& alMes) {
  std::vector<pTotales> totales(numEmpleados > 0 ? numEmpleados : 0);
  // With an empty list each employee still gets a zeroed entry, and `alMes` is not called.
  if (totales.empty() || lista.empty()) return totales;
  const auto recorrido = recorridoAnio(anio, lista, numEmpleados);
  // Months form the outer loop so that `alMes` runs once all employees have that month added.
  for (int mes = 1; mes <= 12; ++mes) {
    const int primero = primerDiaDelMes(anio, mes);
    const int dias = diasDelMes(anio, mes);
    for (int e = 0; e < numEmpleados; ++e)
      for (int d = primero; d < primero + dias; ++d)
        acumularDia(totales[e], lista[recorrido[e][d]], valores);
    if (alMes) alMes(mes);
  }
  return totales;
}

TPromedioAnual promedioTotales(const std::vector<pTotales>& totales) {
  TPromedioAnual p;
  // Returning here avoids dividing by zero, which would turn the averages into NaN.
  if (totales.empty()) return p;
  for (const pTotales& t : totales) {
    p.horasNocturnas += t.horasNocturnas;
    p.diasTrabajados += t.diasTrabajados;
    p.horasTrabajadas += t.horasTrabajadas;
    p.diasDescanso += t.diasDescanso;
  }
  const double n = static_cast<double>(totales.size());
  p.horasNocturnas /= n;
  p.diasTrabajados /= n;
  p.horasTrabajadas /= n;
  p.diasDescanso /= n;
  return p;
}

}  // namespace turnex
