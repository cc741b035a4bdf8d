/*
 * Counts worked holidays per employee by filling the input of cifrasEmpleados with the holiday
 * calendar and the cycle's sequence, then keeping one figure of each result.
 */
#include "calendar/FestivosTrabajados.h"

#include "calendar/CifrasEmpleado.h"

namespace turnex {

std::vector<int> festivosTrabajados(const TFestivos& festivos,
                                    const std::vector<std::string>& secuencia, int numEmpleados,
                                    const std::function<std::string(const std::string&)>& codigo) {
  std::vector<int> r(static_cast<std::size_t>(std::max(0, numEmpleados)), 0);
  if (secuencia.empty() || numEmpleados <= 0 || festivos.lista().empty()) return r;
  // The employees' figures walk the year as the workbook does; only the holidays are wanted here.
  TDatosCifras d;
  d.anio = festivos.anio();
  d.numEmpleados = numEmpleados;
  d.secuencia = secuencia;
  // An item whose code is "D" becomes "D" itself, so both kinds of rest look alike to the count;
  // with an empty codigo only the literal "D" does.
  d.valores.codigo = [&codigo](const std::string& item) {
    return item == "D" || (codigo && codigo(item) == "D") ? std::string("D") : item;
  };
  d.valores.horas = [](const std::string&) { return 0.0; };
  d.valores.horasNocturnas = [](const std::string&) { return 0.0; };
  d.esFestivo = [&festivos](TFecha f) { return festivos.esFestivo(f); };
  const std::vector<TCifrasEmpleado> cifras = cifrasEmpleados(d);
  // An employee without a computed figure keeps the initial zero.
  for (std::size_t e = 0; e < r.size() && e < cifras.size(); ++e)
    r[e] = cifras[e].festivosTrabajados;
  return r;
}

}  // namespace turnex
