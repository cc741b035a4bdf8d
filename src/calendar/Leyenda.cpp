#include "calendar/Leyenda.h"

#include "calendar/Calendario.h"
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
  r.push_back({colores::clYellow, msg("s0375"), msg("s0378"), TTrazoDia::Exceso});
  r.push_back({colores::clGray, msg("s0376"), msg("s0379"), TTrazoDia::FueraCiclo});
  r.push_back({colores::clBtnFace, msg("s0488"), msg("s0489"), TTrazoDia::SinTurno});
  r.push_back({colores::clBtnFace, msg("s0490"), msg("s0491"), TTrazoDia::Aviso});
  r.push_back({colores::clBtnFace, msg("s0862"), msg("s0863"), TTrazoDia::Festivo});
  return r;
}

TTrazoDia trazoDia(const vDayPanel& dia) {
  if (dia.tipoCelda != TTipoCelda::Dia || dia.numeroDia.empty()) return TTrazoDia::Ninguno;
  if (dia.fueraCiclo()) return TTrazoDia::FueraCiclo;
  // A shift's day carries its number in the hint, a rest "D": an empty hint is a working day
  // the shifts have not reached, yellow while it belongs to a run over the limit.
  if (!dia.hint.empty()) return TTrazoDia::Ninguno;
  if (dia.color == colores::clYellow) return TTrazoDia::Exceso;
  if (dia.color == colores::clBtnFace) return TTrazoDia::SinTurno;
  return TTrazoDia::Ninguno;
}

}  // namespace turnex
