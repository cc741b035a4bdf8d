// The planner's cycle rules: what rotating rosters are written with beyond the wizard's own rules
// (the limit of consecutive working days and each shift's most consecutive days and rests after
// it, which live in step one's controls and the shift table). Every default leaves the wizard as
// it was without them.
//
// The exact solver keeps them as hard rules; the wizard's own steps ("Generar Descansos",
// "Generar Turnos") do not know them, so the coverage report counts what a cycle breaks of each
// with `infraccionesReglas`, which reads the cycle directly and shares nothing with the solver's
// model.
#pragma once

#include <vector>

namespace turnex {

// "Shift `antes` on one day, shift `despues` the next day"; with `tambienTrasLibres` also when
// days off stand between the two shifts. With `trasUnLibre` the succession is only "shift
// `antes`, one day off, shift `despues`" (the rotating-workforce benchmark's sequences of three:
// the next day itself is allowed).
struct TSucesionProhibida {
  int antes = 0;  // 0-based shift index
  int despues = 0;
  bool tambienTrasLibres = false;
  bool trasUnLibre = false;
  bool operator==(const TSucesionProhibida&) const = default;
};

struct TReglasCiclo {
  static constexpr int kDescansoMinimoHorasPorDefecto = 12;

  // Rest between two shifts worked on consecutive days, in hours (0 = none).
  int descansoMinimoHoras = kDescansoMinimoHorasPorDefecto;
  int minDiasTrabajo = 0;  // fewest consecutive working days of a work block (0 = any)
  int minDiasLibres = 0;   // fewest consecutive days off of a block of days off (0 = any)
  int maxDiasLibres = 0;   // most consecutive days off (0 = no limit)
  // At least one full weekend (Saturday and Sunday off) in every k consecutive weeks (0 = none).
  int finSemanaCadaSemanas = 0;
  // Two consecutive days off inside every week of the cycle (Monday to Sunday).
  bool dosLibresSeguidosPorSemana = false;
  std::vector<TSucesionProhibida> sucesionesProhibidas;

  // True when no rule asks anything beyond the wizard's own (the minimum rest at any value).
  bool sinReglasDeBloques() const;
  bool operator==(const TReglasCiclo&) const = default;
};

// A shift's own block limits (0 = none): fewest and most consecutive days of that shift.
struct TLimitesBloqueTurno {
  int minSeguidos = 0;
  int maxSeguidos = 0;
};

// What a cycle breaks of the rules, counted around the cycle (the day after the last is the
// first): one per block, succession or window that breaks its rule.
struct TInfraccionesReglas {
  int bloquesTurnoCortos = 0;    // blocks of one shift shorter than its fewest days
  int bloquesTurnoLargos = 0;    // ... longer than its most days
  int bloquesTrabajoCortos = 0;  // work blocks shorter than minDiasTrabajo
  int bloquesLibresCortos = 0;   // blocks of days off shorter than minDiasLibres
  int bloquesLibresLargos = 0;   // ... longer than maxDiasLibres
  int sucesiones = 0;            // forbidden successions
  int ventanasSinFinSemana = 0;  // runs of k consecutive weeks without a full weekend off
  int semanasSinDosLibres = 0;   // weeks without two consecutive days off
  // Where: the cycle days (0-based, sorted, each once) of the blocks and successions that break a
  // rule, the weekends of a window without one off, the days of a week without two in a row.
  std::vector<int> diasMarcados;
  int total() const;
};

// `dias`: 7·N days from a Monday, -1 a day off, k >= 0 shift k. `turnos[k]` the limits of shift
// k (missing entries have none).
TInfraccionesReglas infraccionesReglas(const TReglasCiclo& reglas,
                                       const std::vector<TLimitesBloqueTurno>& turnos,
                                       const std::vector<int>& dias);

// Changes of shift inside work blocks: two working days in a row with different shifts, counted
// around the cycle.
int contarCambiosTurno(const std::vector<int>& dias);

// Full weekends of the cycle: weeks whose Saturday and Sunday are both days off.
int contarFinesSemanaCompletos(const std::vector<int>& dias);

}  // namespace turnex
