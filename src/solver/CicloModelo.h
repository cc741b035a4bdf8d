// The model of the exact cycle solver: one pattern employee's 7·N days as a satisfiability
// problem on CaDiCaL. Every day holds one value (a day off or one shift); the staffing, the blocks
// and the successions are clauses; counts are unary counters (totalizers), so that a bound on a
// count is one assumed literal and the search can tighten it without building the model again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "solver/CicloConflicto.h"
#include "solver/CicloExacto.h"

namespace CaDiCaL {
class Solver;
}

namespace turnex::solver {

// What one search is asked to keep beyond the staffing, and whether it optimises.
struct TExigencias {
  bool limite = true;        // the limit of consecutive working days
  bool descanso = true;      // the minimum rest between shifts
  bool limitesTurno = true;  // the shifts' own limits (fewest and most days, rests after)
  bool reglas = true;        // the cycle rules: blocks, successions, weekends
  int finesSemanaMinimos = 0;
  bool homogeneo = false;
  // Say what each figure of the cost counts, so that `resolver` can bound it. Such a model
  // searches with the pair at the same time, on two threads; a conflict of `maxConflictos` is
  // then one of the solver that searches cycles (the prover searches beside it, in step).
  bool optimizar = false;
  // Hold each of the planner's choices behind a guard of its own (see elecciones), to tell which
  // of them leave no cycle. Only the pair searches such a model.
  bool explicar = false;
  // Keep the clauses of the rival, or of the pair's prover without one, for formula().
  bool copiar = false;
};

// The cost of a cycle, in the order the solver improves it:
//   0. rest weekends short of the ones asked (`finesSemanaPedidos`),
//   1. weeks without a full weekend (Saturday and Sunday off),
//   2. changes of shift inside work blocks (around the cycle),
//   3. weeks outside the homogeneous distribution (only when it is asked).
inline constexpr int kFigurasCoste = 4;
std::vector<int> costeCiclo(const TProblemaCiclo& p, const std::vector<int>& dias);

// The smallest value each figure of the cost can take, from the staffing and the shifts that may
// follow each other from Saturday to Sunday.
std::vector<int> costeMinimo(const TProblemaCiclo& p);

enum class TRespuesta { Ciclo, Ninguno, Parada };

// Which solvers search. The pair takes turns in the caller's thread: one CaDiCaL set to find
// cycles, one to prove there are none. The rival is a third solver that searches cycles over an
// equivalent model that does not fix the week the cycle starts on. On some workplaces the pair is
// many times faster, on others the rival. In a race they search at the same time, the rival in a
// thread of its own. The race is measured in conflicts, not in time: the answer taken is the one
// reached in fewer conflicts (the pair's on a tie), so the loser searches on until it has spent as
// many as the winner. The answer is then the same on any machine and under any load; only a stop
// by the caller (its clock, its cancel request) makes it depend on the moment. Only searches
// without an improving cost may race or use the rival. A model with an improving cost has only
// the pair, whose two solvers then search at the same time, the prover in a thread of its own,
// kept in step by their conflicts in the same way.
enum class TEstrategia { Pareja, Rival, Carrera };

class TModelo {
 public:
  TModelo(const TProblemaCiclo& p, const TExigencias& e, unsigned semilla,
          TEstrategia estrategia = TEstrategia::Pareja);
  ~TModelo();
  TModelo(const TModelo&) = delete;
  TModelo& operator=(const TModelo&) = delete;

  // One search. `cotas`, when given (only with `optimizar`), bounds each figure of the cost from
  // above (inclusive; a negative bound leaves the figure free). `parar` is polled often: true
  // stops the search (outcome Parada), and so does reaching `maxConflictos` conflicts when it is
  // not negative. In a race `parar` is still called only from the caller's thread.
  TRespuesta resolver(const std::vector<int>& cotas, const std::function<bool()>& parar,
                      std::int64_t maxConflictos = -1);
  // One search of the solver that looks for cycles alone, under the bounds and the literals
  // `fijos` (literals of `literalDia`): a search in a neighbourhood of a cycle, whose "none" says
  // nothing about the whole problem. Without a pair it is the rival's search.
  TRespuesta resolverBuscador(const std::vector<int>& cotas, const std::vector<int>& fijos,
                              const std::function<bool()>& parar, std::int64_t maxConflictos);
  // "Day t holds value v" (0 a day off, k + 1 shift k).
  int literalDia(int t, int v) const;
  // The solver that looks for cycles decides each day's value as in `dias` first, so that its
  // next cycle is found near this one; an empty `dias` leaves the decisions to it again.
  void guiarHacia(const std::vector<int>& dias);
  // The cycle of the last search that found one: -1 a day off, otherwise the shift.
  std::vector<int> dias() const;
  // Conflicts met so far, also during a search: the search's measure of work.
  std::int64_t conflictos() const;

  // With `explicar`: the choices the model holds, each behind a guard.
  const std::vector<TEleccion>& elecciones() const;
  // One search that holds only the choices `activas` (indices into elecciones()), as `resolver`.
  TRespuesta resolverCon(const std::vector<std::size_t>& activas,
                         const std::function<bool()>& parar, std::int64_t maxConflictos = -1);
  // After a search that found none: the held choices its proof used.
  std::vector<std::size_t> usadas() const;
  // With `copiar`: the model as one plain formula (each clause ended by a 0), every step a
  // solver takes in stages held from the start; for a proof checked outside the solver.
  std::vector<int> formula() const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace turnex::solver
