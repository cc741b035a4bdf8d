// Random small workplaces with every kind of the planner's cycle rules, for the exact solver's
// tests: the workplaces are drawn from a seeded generator, and each test gives the ranges it
// can check (how many employees an exhaustive enumeration can take, which rules it draws).
#pragma once

#include <array>
#include <random>

#include "model/ReglasCiclo.h"
#include "solver/CicloExacto.h"

namespace turnex::solver {

struct TRangosAlAzar {
  // Employees: 2 + a draw below this, with one shift and with two.
  int semanasUnTurno = 3;
  int semanasDosTurnos = 2;
  // The second shift's times, in minutes from midnight (the first is 06:00 to 14:00).
  int entradaSegundo = 14 * 60;
  int salidaSegundo = 22 * 60;
  // Each shift may ask for rest days after its runs (1 or 2).
  bool descansosDespues = false;
  // The limit of consecutive days: drawn below `limiteSorteo`; with `limiteEnCero` the draw 0
  // sets it, otherwise any other draw does; then it is `limiteDesde` + a draw below 4.
  int limiteSorteo = 2;
  bool limiteEnCero = true;
  int limiteDesde = 3;
  // The minimum rest of 12 hours is drawn; otherwise there is none.
  bool descansoMinimo = false;
  // Work blocks of at least 2 + a draw below this; blocks of days off of at least 2 + a draw
  // below `libresMinimo` (2 itself when it is 0).
  int trabajoMinimo = 2;
  int libresMinimo = 0;
};

inline TTurnoCiclo turnoAlAzar(std::array<int, 7> req, int entrada, int salida) {
  TTurnoCiclo t;
  t.requeridos = req;
  t.franjas = {{entrada, salida}};
  return t;
}

// One or two shifts, each day's staff from 0 to the employees per shift; each shift's fewest and
// most days, the limit, blocks of work and of days off, free weekends every k weeks, two days off
// in a row every week, and with two shifts a succession forbidden (directly, after days off, or
// after one day off). Many of these workplaces have no cycle at all.
inline TProblemaCiclo cicloAlAzar(std::mt19937& rnd, const TRangosAlAzar& g) {
  TProblemaCiclo p;
  const int S = 1 + static_cast<int>(rnd() % 2);
  p.semanas = 2 + static_cast<int>(rnd() % (S == 1 ? g.semanasUnTurno : g.semanasDosTurnos));
  for (int k = 0; k < S; ++k) {
    std::array<int, 7> req{};
    for (int& n : req) n = static_cast<int>(rnd() % (p.semanas / S + 1));
    p.turnos.push_back(k == 0 ? turnoAlAzar(req, 6 * 60, 14 * 60)
                              : turnoAlAzar(req, g.entradaSegundo, g.salidaSegundo));
    if (rnd() % 3 == 0) p.turnos.back().minSeguidos = 2 + static_cast<int>(rnd() % 2);
    if (rnd() % 3 == 0) p.turnos.back().maxSeguidos = 1 + static_cast<int>(rnd() % 3);
    if (g.descansosDespues && rnd() % 4 == 0)
      p.turnos.back().descansosDespues = 1 + static_cast<int>(rnd() % 2);
  }
  const bool conLimite = (rnd() % static_cast<unsigned>(g.limiteSorteo) == 0) == g.limiteEnCero;
  p.maxDiasSeguidos = conLimite ? g.limiteDesde + static_cast<int>(rnd() % 4) : 0;
  TReglasCiclo& r = p.reglas;
  r.descansoMinimoHoras = g.descansoMinimo && rnd() % 2 ? 12 : 0;
  if (rnd() % 2) r.minDiasTrabajo = 2 + static_cast<int>(rnd() % static_cast<unsigned>(g.trabajoMinimo));
  if (rnd() % 2)
    r.minDiasLibres = 2 + (g.libresMinimo > 0
                               ? static_cast<int>(rnd() % static_cast<unsigned>(g.libresMinimo))
                               : 0);
  if (rnd() % 3 == 0) r.maxDiasLibres = 2 + static_cast<int>(rnd() % 2);
  if (rnd() % 3 == 0) r.finSemanaCadaSemanas = 1 + static_cast<int>(rnd() % 3);
  r.dosLibresSeguidosPorSemana = rnd() % 4 == 0;
  if (S == 2 && rnd() % 2) {
    TSucesionProhibida s{static_cast<int>(rnd() % 2), static_cast<int>(rnd() % 2), false, false};
    const int tipo = static_cast<int>(rnd() % 3);
    s.tambienTrasLibres = tipo == 1;
    s.trasUnLibre = tipo == 2;
    r.sucesionesProhibidas.push_back(s);
  }
  return p;
}

}  // namespace turnex::solver
