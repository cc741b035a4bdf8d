#include "calendar/FestivosTrabajados.h"

#include "calendar/TotalesAnuales.h"

namespace turnex {

std::vector<int> festivosTrabajados(const TFestivos& festivos,
                                    const std::vector<std::string>& secuencia, int numEmpleados,
                                    const std::function<std::string(const std::string&)>& codigo) {
  std::vector<int> r(static_cast<std::size_t>(std::max(0, numEmpleados)), 0);
  if (secuencia.empty() || numEmpleados <= 0 || festivos.lista().empty()) return r;
  std::vector<std::size_t> cursores = posicionInicial(festivos.anio(), secuencia, numEmpleados);
  const TFecha primero = fechaDe(festivos.anio(), 1, 1);
  for (const TFestivo& f : festivos.lista()) {
    const int dia = diasEntre(primero, f.fecha);
    for (int e = 0; e < numEmpleados; ++e) {
      // The employee's cursor on that day: the one of 1 January moved on as many days.
      std::size_t cursor = (cursores[static_cast<std::size_t>(e)] + static_cast<std::size_t>(dia)) %
                           secuencia.size();
      const std::string& item = siguienteElemento(secuencia, cursor);
      if (item != "D" && (!codigo || codigo(item) != "D")) ++r[static_cast<std::size_t>(e)];
    }
  }
  return r;
}

}  // namespace turnex
