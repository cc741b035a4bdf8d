// Improving a found cycle: better cycles in the cost's order (CicloModelo.h) within a budget of
// conflicts, so that the cycle handed out depends on the input and the seed alone, never on the
// machine's speed or load. A caller's stop (its clock as a safety net, its cancel request) is
// the one thing that can end it earlier.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solver/CicloExacto.h"

namespace turnex::solver {

// Ways of improving, each of which can be left out to measure what it brings.
struct TAjustesMejora {
  // The solver's decisions prefer the best cycle's values (solution-guided phases): in every
  // neighbourhood search, and in every other search of the whole problem. Measured: in all the
  // searches of the whole problem they hold the search near the best cycle and prove less.
  bool guiada = true;
  // Between searches of the whole problem, searches that keep the best cycle but for some of its
  // days (large-neighbourhood search).
  bool vecindades = true;
};

struct TMejora {
  std::vector<int> dias;   // the best cycle, the given one when nothing better was found
  std::vector<int> coste;  // its cost (costeCiclo)
  bool mejorado = false;   // better than the given one
  bool optimo = false;     // proven best in the cost's order
  bool parado = false;     // the caller's stop ended it before its budget was spent
  std::int64_t conflictos = 0;
};

// Better cycles than `dias` (a valid cycle of `p`) for at most `presupuesto` conflicts. Each
// figure of the cost gets a share of what is left when its turn comes, shared only among the
// figures neither proven at their best nor at their least possible value (the two weekend
// figures weigh three times the others); what a figure leaves goes on to the figures still open.
// `alMejorar` is told each better cycle.
TMejora mejorarCiclo(
    const TProblemaCiclo& p, const std::vector<int>& dias, std::int64_t presupuesto,
    unsigned semilla, const std::function<bool()>& parar,
    const std::function<void(const std::vector<int>& dias, const std::vector<int>& coste)>&
        alMejorar = {},
    const TAjustesMejora& ajustes = {});

// The conflicts the improvement may spend for `calidadMs` milliseconds of quality time: a figure
// fixed per size of workplace, so that an idle machine spends about that time.
std::int64_t conflictosCalidad(const TProblemaCiclo& p, std::int64_t calidadMs);

}  // namespace turnex::solver
