#include "calendar/Leyenda.h"

#include "i18n/Mensajes.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

std::vector<TEntradaLeyenda> leyendaCiclo(const TRejilla& turnos) {
  std::vector<TEntradaLeyenda> r;
  for (int fila = turnos.filasFijas; fila < turnos.numFilas(); ++fila) {
    const std::string& nombre = turnos.texto(coltur::kNombre, fila);
    std::string horas =
        turnos.texto(coltur::kEntrada1, fila) + "-" + turnos.texto(coltur::kSalida1, fila);
    if (!turnos.texto(coltur::kEntrada2, fila).empty()) {
      horas +=
          ", " + turnos.texto(coltur::kEntrada2, fila) + "-" + turnos.texto(coltur::kSalida2, fila);
    }
    r.push_back({turnos.celda(coltur::kNombre, fila).color, turnos.texto(coltur::kCodigo, fila),
                 nombre + " (" + horas + ")"});
  }
  r.push_back({colores::clRed, msg("s0374"), msg("s0377")});
  r.push_back({colores::clYellow, msg("s0375"), msg("s0378")});
  r.push_back({colores::clGray, msg("s0376"), msg("s0379")});
  return r;
}

}  // namespace turnex
