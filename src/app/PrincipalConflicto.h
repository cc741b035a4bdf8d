// The planner's words for why the exact solver found no cycle: the choices that together leave
// none, and the one that, given up, leaves room for a cycle.
#pragma once

#include <string>

#include "solver/CicloExacto.h"

namespace turnex {

// One choice as the planner set it: "máximo 3 días trabajados seguidos".
std::string textoEleccion(const solver::TProblemaCiclo& p, const solver::TEleccion& e);

// "No hay ciclo con: a + b + c."; empty without a set of choices.
std::string textoConflicto(const solver::TProblemaCiclo& p, const solver::TConflictoCiclo& c);

// "Sin «a» sí hay ciclo: con rachas de 5 días trabajados seguidos."; when no single choice was
// found, says so; empty without a set of choices.
std::string textoRelajacion(const solver::TProblemaCiclo& p, const solver::TConflictoCiclo& c);

}  // namespace turnex
