/*
 * Goes through the shift rows in table order and keeps those with a positive requirement on some
 * weekday, taking their hours from horasFila without changing the grid.
 */
#include "requirements/TurnosSinHoras.h"

#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

std::vector<int> turnosNecesariosSinHoras(const TRejilla& t) {
  std::vector<int> filas;
  for (int fila = 1; fila < t.numFilas(); ++fila) {
    bool necesario = false;
    for (int d = 0; d < 7 && !necesario; ++d)
      necesario = convertirAEntero(t.texto(coltur::kLunes + d, fila)) > 0;
    if (necesario && horasFila(t, fila) <= 0) filas.push_back(fila);
  }
  return filas;
}

}  // namespace turnex
