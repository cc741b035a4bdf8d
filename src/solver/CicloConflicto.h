// Why no cycle exists: which of the planner's choices together leave none, and which one of them,
// given up alone, leaves room for a cycle.
//
// Every choice the exact solver keeps (the limit of consecutive working days, the minimum rest,
// each block rule, each forbidden succession, each shift's own limits and each shift's staff
// needs) is held behind a guard literal of its own. A search that assumes every guard finds no
// cycle; the guards its proof used are a set of choices that already leave none. That set is
// shrunk by leaving one member out at a time: when the others still leave no cycle, the member
// goes (with whatever the new proof did not use). Each member of what remains is then given up
// alone, every other choice kept, until one gives a cycle.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace turnex::solver {

struct TProblemaCiclo;

enum class TTipoEleccion {
  MaxDiasSeguidos,        // the limit of consecutive working days
  DescansoMinimo,         // the minimum rest between shifts on consecutive days
  MinDiasTrabajo,         // fewest consecutive working days
  MinDiasLibres,          // fewest consecutive days off
  MaxDiasLibres,          // most consecutive days off
  FinSemanaCada,          // a full weekend off in every k weeks
  DosLibresSemana,        // two consecutive days off every week
  Sucesion,               // `indice`: the forbidden succession
  TurnoMinSeguidos,       // `indice`: the shift whose fewest consecutive days
  TurnoMaxSeguidos,       // ... most consecutive days
  TurnoDescansosDespues,  // ... rest days after a run of it
  Demanda,                // `indice`: the shift whose staff needs (given up: fewer may work)
};

struct TEleccion {
  TTipoEleccion tipo = TTipoEleccion::MaxDiasSeguidos;
  int indice = -1;
  bool operator==(const TEleccion&) const = default;
};

// The name of a choice in the batch report: "maxDiasSeguidos", "sucesion", "demanda", ...
const char* claveEleccion(TTipoEleccion tipo);

struct TConflictoCiclo {
  // The choices that together leave no cycle, in the order the solver lists them; empty when the
  // search for them did not end.
  std::vector<TEleccion> elecciones;
  // Every member was shown to be needed: leaving any one out gives a cycle with the others.
  bool minimo = false;
  // The first member that, given up alone with every other choice kept, gives a cycle (index into
  // `elecciones`; -1 when none did within the search's budget), that cycle (as
  // TResultadoCiclo::dias) and what it reaches of the choice given up (see valorEleccion).
  int relajada = -1;
  std::vector<int> cicloRelajado;
  int valorRelajado = 0;
};

// What a cycle reaches of a choice: the longest run of work (MaxDiasSeguidos), the shortest rest
// in minutes between shifts on consecutive days (DescansoMinimo), the shortest work block, the
// shortest and longest blocks of days off, the most consecutive weeks without a full weekend, the
// weeks without two consecutive days off, the times the succession occurs, the shortest and
// longest blocks of the shift, the fewest days off after a run of it, and the shifts short of
// the staff needs over a week (Demanda). Blocks are counted around the cycle.
int valorEleccion(const TProblemaCiclo& p, const TEleccion& e, const std::vector<int>& dias);

// After a proof that no cycle keeps every choice. Each search ends after a budget of conflicts,
// so that a seed gives the same answer on any machine; `parar`, polled often, ends them all
// earlier (the answer is then what was shown so far).
TConflictoCiclo explicarImposible(const TProblemaCiclo& p, unsigned semilla,
                                  const std::function<bool()>& parar);

}  // namespace turnex::solver
