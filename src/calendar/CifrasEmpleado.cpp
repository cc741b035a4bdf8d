/*
 * Turns the shared shift cycle into yearly figures for each employee. One pass over an employee's
 * days adds up totals, nights, weekends, short rests and holidays. The single-employee entry point
 * also has that pass fill the month rows, while the one for the whole staff keeps the figures
 * alone. Both take their day positions from the same year walk, and the resulting list can then be
 * reduced to the lowest and highest value of each figure.
 */
#include "calendar/CifrasEmpleado.h"

#include <algorithm>
#include <stdexcept>

namespace turnex {

namespace {

// Walks one employee's year (`posiciones`: the cycle index of each day from 1 January) and counts
// its figures; with `anio`, also fills the month rows.
TCifrasEmpleado recorrerEmpleado(const TDatosCifras& d, const std::vector<std::size_t>& posiciones,
                                 TAnioEmpleado* anio) {
  TCifrasEmpleado c;
  const std::size_t L = d.secuencia.size();
  std::vector<bool> corto(L, false);
  for (int t : d.diasDescansoCorto)
    if (t >= 0 && static_cast<std::size_t>(t) < L) corto[static_cast<std::size_t>(t)] = true;

  const TFecha primerDia = fechaDe(d.anio, 1, 1);
  // The Saturday of the last weekend counted, so that its Sunday does not count it again.
  TFecha ultimoFinSemana = primerDia - 7;
  // Starts false, so 1 January cannot count a short rest against a day of the previous year.
  bool trabajadoAyer = false;
  std::size_t posicionAyer = 0;
  for (std::size_t i = 0; i < posiciones.size(); ++i) {
    const TFecha fecha = primerDia + static_cast<int>(i);
    const std::string& item = d.secuencia[posiciones[i]];
    const std::string codigo = d.valores.codigo(item);
    const bool trabajado = codigo != "D";
    acumularDia(c.totales, item, d.valores);
    if (anio) {
      TMesEmpleado& mes = anio->meses[static_cast<std::size_t>(mesDe(fecha) - 1)];
      mes.dias.push_back({item, codigo, d.color ? d.color(item) : colores::clWindow});
      acumularDia(mes.totales, item, d.valores);
    }
    if (trabajado) {
      if (!item.empty() && esTurnoNoche(d.valores.horas(item), d.valores.horasNocturnas(item)))
        ++c.noches;
      const int dia = diaSemanaISO(fecha);
      if (dia >= 6) {
        // Both days of a weekend map to its Saturday: with the 6th and 7th worked, the 7th gives
        // the 6th again and adds nothing. A Sunday 1 January gives 31 December, which differs from
        // the starting value of 25 December, so it counts.
        const TFecha sabado = dia == 7 ? fecha - 1 : fecha;
        if (sabado != ultimoFinSemana) {
          ++c.finesSemanaTrabajados;
          ultimoFinSemana = sabado;
        }
      }
      // The flag belongs to the earlier day of the pair, hence yesterday's position.
      if (trabajadoAyer && corto[posicionAyer]) ++c.descansosCortos;
      if (d.esFestivo && d.esFestivo(fecha)) ++c.festivosTrabajados;
    }
    // Updated on rest days too, so a shift, a "D" and another shift never form a pair.
    trabajadoAyer = trabajado;
    posicionAyer = posiciones[i];
  }
  return c;
}

}  // namespace

bool esTurnoNoche(double horas, double horasNocturnas) {
  // With 2 of 2 hours at night the result is true, with 2.5 of 8 false. The first test keeps a
  // shift of zero hours from passing as 0 >= 0.
  return horasNocturnas > 0 && (horasNocturnas >= 3.0 || horasNocturnas >= horas);
}

TAnioEmpleado anioEmpleado(const TDatosCifras& d, int empleado) {
  if (empleado < 1 || empleado > d.numEmpleados)
    throw std::out_of_range("no hay empleado " + std::to_string(empleado));
  TAnioEmpleado r;
  r.empleado = empleado;
  const auto recorrido = recorridoAnio(d.anio, d.secuencia, d.numEmpleados);
  if (recorrido.empty()) return r;
  r.cifras = recorrerEmpleado(d, recorrido[static_cast<std::size_t>(empleado - 1)], &r);
  return r;
}

std::vector<TCifrasEmpleado> cifrasEmpleados(const TDatosCifras& d) {
  std::vector<TCifrasEmpleado> r;
  for (const std::vector<std::size_t>& posiciones :
       recorridoAnio(d.anio, d.secuencia, d.numEmpleados))
    r.push_back(recorrerEmpleado(d, posiciones, nullptr));
  return r;
}

TExtremosCifras extremosCifras(const std::vector<TCifrasEmpleado>& cifras) {
  TExtremosCifras x;
  if (cifras.empty()) return x;
  // Seeded from a real employee, since a zero start would hold the minimum of positive figures at
  // 0.
  x.minimo = x.maximo = cifras.front();
  auto extremos = [&x](const TCifrasEmpleado& c, auto campo) {
    x.minimo.*campo = std::min(x.minimo.*campo, c.*campo);
    x.maximo.*campo = std::max(x.maximo.*campo, c.*campo);
  };
  auto extremosTotales = [&x](const TCifrasEmpleado& c, auto campo) {
    x.minimo.totales.*campo = std::min(x.minimo.totales.*campo, c.totales.*campo);
    x.maximo.totales.*campo = std::max(x.maximo.totales.*campo, c.totales.*campo);
  };
  for (const TCifrasEmpleado& c : cifras) {
    extremosTotales(c, &pTotales::horasTrabajadas);
    extremosTotales(c, &pTotales::horasNocturnas);
    extremosTotales(c, &pTotales::diasTrabajados);
    extremosTotales(c, &pTotales::diasDescanso);
    extremos(c, &TCifrasEmpleado::noches);
    extremos(c, &TCifrasEmpleado::finesSemanaTrabajados);
    extremos(c, &TCifrasEmpleado::descansosCortos);
    extremos(c, &TCifrasEmpleado::festivosTrabajados);
  }
  return x;
}

}  // namespace turnex
