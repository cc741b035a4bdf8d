// The constraint model of the exact cycle solver: one pattern employee's 7·N days on Gecode.
#pragma once

#include <gecode/int.hh>
#include <gecode/minimodel.hh>
#include <vector>

#include "solver/CicloExacto.h"

namespace turnex::solver {

// What one search is asked to keep beyond the staffing, and whether it optimises.
struct TExigencias {
  bool limite = true;        // the limit of consecutive working days
  bool descanso = true;      // the minimum rest between shifts
  bool limitesTurno = true;  // the shifts' own limits (fewest and most days, rests after)
  bool reglas = true;        // the cycle rules: blocks, successions, weekends
  int finesSemanaMinimos = 0;
  bool homogeneo = false;
  // Improve the cycle in the solver's order (see `TModelo::cost`) instead of taking the first.
  bool optimizar = false;
};

// Staffing and hard rules as constraints, the wishes as a lexicographic cost:
//   1. rest weekends short of the ones asked (`finesSemanaPedidos`),
//   2. weeks without a full weekend (Saturday and Sunday off),
//   3. changes of shift inside work blocks (around the cycle),
//   4. weeks outside the homogeneous distribution (only when it is asked).
class TModelo : public Gecode::IntLexMinimizeSpace {
 public:
  Gecode::IntVarArray x;           // day t: 0 day off, k + 1 shift k
  Gecode::BoolVarArray trabajo;    // day t is worked
  Gecode::BoolVarArray finSemana;  // week w is a rest weekend as the weekend builder counts it
  Gecode::BoolVarArray completo;   // week w has Saturday and Sunday off
  Gecode::IntVar numFinesSemana;
  Gecode::IntVarArray coste;  // the four figures above, in order

  TModelo(const TProblemaCiclo& p, const TExigencias& e, unsigned semilla);
  TModelo(TModelo& s);
  Gecode::Space* copy() override;
  Gecode::IntVarArgs cost() const override;
  // Only cycles better than `cota` in the cost's order.
  void mejorQue(const std::vector<int>& cota);

  std::vector<int> dias() const;
  std::vector<int> valoresCoste() const;
};

// The smallest value each figure of the cost can take, from the staffing alone.
std::vector<int> costeMinimo(const TProblemaCiclo& p);

}  // namespace turnex::solver
