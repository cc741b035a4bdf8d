/*
 * Counts, per shift and weekday, how many cycle days carry the shift, next to the number the
 * requirement grid asks for. calcularCobertura builds the entries that coberturaCompleta and
 * textoFaltasCobertura then read. Both judge through faltan, so the yes/no answer and the message
 * agree on what is missing.
 */
#include "assignment/Cobertura.h"

#include <algorithm>

#include "i18n/Mensajes.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

// A surplus on one weekday cannot offset a shortage on another, because faltan stops at 0: needing
// 1 and having 3 gives 0, not -2.
bool TCoberturaTurno::completa() const {
  for (int d = 0; d < 7; ++d)
    if (faltan(d) > 0) return false;
  return true;
}

std::vector<TCoberturaTurno> calcularCobertura(const TRejilla& grd, TCalendarioAnual& calendarios,
                                               TFecha primerDia, TFecha ultimoDia) {
  std::vector<TCoberturaTurno> cobertura;
  // Row 0 is the heading, so row 1 becomes entry 0 and the position read from a hint indexes the
  // vector directly.
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    TCoberturaTurno c;
    c.turno = fila - 1;
    c.nombre = grd.texto(coltur::kNombre, fila);
    for (int d = 0; d < 7; ++d)
      c.requeridos[static_cast<std::size_t>(d)] = requeridosTurno(grd, fila, d);
    cobertura.push_back(std::move(c));
  }
  for (TFecha f = primerDia; f <= ultimoDia; f = f + 1) {
    const vDayPanel* celda = calendarios.getDia(f);
    // A red cell is a rest even when its hint names a shift, so the colour is tested first.
    if (!celda || celda->color == colores::clRed) continue;
    // Days without a shift (empty hint) count for none.
    const std::optional<int> k = turnoDeHint(celda->hint);
    if (!k || *k >= static_cast<int>(cobertura.size())) continue;
    ++cobertura[static_cast<std::size_t>(*k)]
          .asignados[static_cast<std::size_t>(diaSemanaISO(f) - 1)];
  }
  return cobertura;
}

bool coberturaCompleta(const std::vector<TCoberturaTurno>& cobertura) {
  return std::all_of(cobertura.begin(), cobertura.end(),
                     [](const TCoberturaTurno& c) { return c.completa(); });
}

std::string textoFaltasCobertura(const std::vector<TCoberturaTurno>& cobertura) {
  std::string turnos;
  for (const TCoberturaTurno& c : cobertura) {
    std::string dias;
    for (int d = 0; d < 7; ++d) {
      if (c.faltan(d) == 0) continue;
      if (!dias.empty()) dias += ", ";
      dias += formatear(msg("s0169"), {std::to_string(c.faltan(d)), nombreDiaSemana(d)});
    }
    if (dias.empty()) continue;
    if (!turnos.empty()) turnos += "; ";
    turnos += formatear(msg("s0168"), {c.nombre, dias});
  }
  if (turnos.empty()) return {};
  return formatear(msg("s0167"), {turnos});
}

}  // namespace turnex
