// Coverage of the requirement grid by the cycle. Every employee works the same cycle one week
// after the previous one, so on every real Monday the staff of a shift is exactly the number of
// Mondays of the cycle that carry that shift; the same holds for every weekday. Comparing those
// counts with the requirement grid tells whether the cycle staffs every shift as asked.
//
// The counts are read from the calendar cells of the cycle (their hint is the shift number), the
// display the user edits and the sequence texts and the export read, so they hold after manual
// edits too.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/Controles.h"
#include "calendar/CalendarioAnual.h"
#include "model/Fecha.h"

namespace turnex {

struct TCoberturaTurno {
  int turno = 0;  // shift index k (row k + 1 of the shift table)
  std::string nombre;
  std::array<int, 7> requeridos{};  // Monday first
  std::array<int, 7> asignados{};   // cycle days of that weekday carrying the shift

  int faltan(int d) const {
    const auto i = static_cast<std::size_t>(d);
    return requeridos[i] > asignados[i] ? requeridos[i] - asignados[i] : 0;
  }
  bool completa() const;
};

// One entry per shift row, in row order, for the cycle from `primerDia` to `ultimoDia`.
std::vector<TCoberturaTurno> calcularCobertura(const TRejilla& grdTurnosDiarios,
                                               TCalendarioAnual& calendarios, TFecha primerDia,
                                               TFecha ultimoDia);

bool coberturaCompleta(const std::vector<TCoberturaTurno>& cobertura);

// What is missing, for the user: which shifts, which weekdays and how many employees, from the
// catalogue ("El ciclo no cubre todos los requerimientos. Faltan empleados en: turno
// Noche (1 el lunes, 2 el sábado)."). Empty when nothing is missing.
std::string textoFaltasCobertura(const std::vector<TCoberturaTurno>& cobertura);

}  // namespace turnex
