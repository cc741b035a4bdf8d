// The exact cycle solver: a complete, exactly staffed cycle whenever one exists.
//
// The rules of the wizard build the cycle step by step (rests first, then whole intervals per
// shift) and can leave it with runs over the limit, shifts short of staff, or a morning shift right
// after a night shift. This solver states the whole cycle of the pattern employee as one
// constraint problem: 7·N days, each a rest or one shift, such that
//   - every shift is staffed exactly on every weekday (all N employees work the same cycle, one
//     week apart, so the staff of shift k on a real weekday is the number of cycle weeks whose
//     weekday carries k),
//   - no run of working days is longer than the limit, counted around the end of the cycle,
//   - between two shifts on consecutive days there are at least the minimum hours of rest,
//   - each shift keeps its own limits (most consecutive days of it; the fewest rest days after it),
// and, kept when possible, the rest weekends the weekend builder asks for and the homogeneous
// distribution of the weekly rests. When those two cannot hold together with the rest, they are
// relaxed in that order, keeping as many rest weekends as possible.
//
// The search runs on a satisfiability solver (CaDiCaL) in the caller's thread; with a clock, the
// search for a first cycle also runs a second way of searching in a thread of its own, and the one
// that answers in fewer conflicts wins. The search for a first cycle is stopped by a time limit
// measured with the caller's clock; the improvement after it runs on a budget of conflicts. The
// caller's cancel request stops either. Clock and request are polled often during the search and
// only from the caller's thread.
//
// The same problem and seed give the same cycle on any machine and under any load, with or
// without a clock, unless a search was stopped by the clock (the time limit before a first cycle,
// or the improvement's safety net: `calidadPorReloj`) or by the cancel request.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/ReglasCiclo.h"
#include "solver/CicloConflicto.h"

namespace turnex::solver {

// One time band of a shift, minutes from midnight; an exit before the entry lies on the next day,
// an exit equal to the entry makes an empty band (the shift table's "00:00" to "00:00").
struct TFranja {
  int entrada = 0;
  int salida = 0;
};

struct TTurnoCiclo {
  std::string nombre;
  std::array<int, 7> requeridos{};  // staff needed Monday..Sunday
  std::vector<TFranja> franjas;     // one or two bands; none means "no times known"
  int minSeguidos = 0;              // fewest consecutive days of a block of this shift (0 = any)
  int maxSeguidos = 0;              // most consecutive days of this shift (0 = no own limit)
  int descansosDespues = 0;         // fewest rest days after a run of this shift (0 = none)
};

// The day of a lone weekly rest on a rest weekend.
enum class TDiaFinSemana { Sabado, Domingo };

struct TProblemaCiclo {
  int semanas = 0;  // N: employees, and weeks of the cycle
  std::vector<TTurnoCiclo> turnos;
  int maxDiasSeguidos = 0;  // most consecutive working days (0 = no limit)
  // The planner's cycle rules, all hard: the minimum rest between shifts on consecutive days
  // (`reglas.descansoMinimoHoras`, 0 = none), blocks of work and of days off, forbidden
  // successions, free weekends, two days off in a row every week. Shift indices in the
  // successions are indices of `turnos`.
  TReglasCiclo reglas;
  // Rest weekends wanted (0 = none). A rest weekend is a week whose Saturday and Sunday are both
  // rests, or with `unSoloDescanso` a week whose chosen day is a rest.
  int finesSemanaPedidos = 0;
  bool unSoloDescanso = false;
  TDiaFinSemana diaUnico = TDiaFinSemana::Domingo;
  // Homogeneous weekly rests: every week holds the floor or the ceiling of the weekly budget.
  bool repartoHomogeneo = false;

  int dias() const { return 7 * semanas; }
  int descansoMinimoMinutos() const { return std::max(0, reglas.descansoMinimoHoras) * 60; }
  // Staff needed on weekday d (0 Monday .. 6 Sunday) over all shifts.
  int plantilla(int d) const;
  // Rest days of the whole cycle: what the requirement leaves free on every weekday.
  int descansosTotales() const;
};

// What the solver may change when the wanted things cannot all hold.
inline constexpr const char* kRelajadoFinesSemana = "finesSemana";
inline constexpr const char* kRelajadoHomogeneo = "repartoHomogeneo";

enum class TEstadoCiclo { Encontrado, Imposible, Tiempo, Cancelado };

// Why no cycle exists, when one of the hard rules alone (with the staffing) shows it.
enum class TMotivoImposible {
  Ninguno,       // not proven impossible
  Plantilla,     // a weekday needs more staff than there are employees
  Limite,        // the limit of consecutive days needs more rests than the staffing leaves
  Descanso,      // the minimum rest between shifts
  LimitesTurno,  // a shift's own limits
  Reglas,        // the cycle rules (blocks, successions, weekends) with the staffing
  Conjunto,      // only the rules together
};

struct TResultadoCiclo {
  TEstadoCiclo estado = TEstadoCiclo::Tiempo;
  // Day t of the cycle (week t / 7, weekday t % 7 Monday first): -1 rest, otherwise the shift.
  std::vector<int> dias;
  std::vector<std::string> relajado;  // kRelajado..., in the order they were given up
  int finesSemanaConservados = 0;
  int finesSemanaPedidos = 0;
  // Of the cycle found: weeks with Saturday and Sunday off, and changes of shift inside work
  // blocks (around the cycle).
  int finesSemanaCompletos = 0;
  int cambiosTurno = 0;
  // The cycle is proven best in the order the solver improves it (rest weekends asked, full
  // weekends, changes of shift, homogeneous weeks).
  bool optimo = false;
  // With a relaxation: the count of rest weekends is the most possible (the search for more ended
  // with a proof, not with the time limit).
  bool finesSemanaOptimos = true;
  // With a relaxation: the searches before it ended with a proof that what was given up could not
  // hold. False when they ran out of their share of the time undecided.
  bool relajacionProbada = true;
  // The first cycle, before the quality time: when it was found (milliseconds from the start) and
  // its figures.
  std::int64_t msPrimero = 0;
  int finesSemanaCompletosPrimero = 0;
  int cambiosTurnoPrimero = 0;
  // The improvement was ended by the clock's safety net before it spent its budget (a slow or
  // loaded machine): another run may hand out another cycle.
  bool calidadPorReloj = false;
  TMotivoImposible motivo = TMotivoImposible::Ninguno;
  int diaMotivo = -1;  // the weekday of a Plantilla reason (0 Monday)
  // Imposible after a search: which choices together leave no cycle, and one that, given up,
  // leaves room for one.
  TConflictoCiclo conflicto;
  std::int64_t ms = 0;
  std::int64_t nodos = 0;
};

// The improvement of a found cycle as it goes: when it started (milliseconds from the start of
// the search), its time, and the full weekends and changes of shift of the first cycle and of the
// best so far.
struct TAvanceCalidad {
  std::int64_t inicioMs = 0;
  std::int64_t calidadMs = 0;
  int semanas = 0;
  int completosPrimero = 0;
  int cambiosPrimero = 0;
  int completos = 0;
  int cambios = 0;
};

struct TControlBusqueda {
  // Milliseconds of a monotonic clock; without it there is no time limit.
  std::function<std::int64_t()> relojMs;
  // The time limit of the search for a first cycle.
  std::int64_t limiteMs = 10000;
  // After the first cycle, how long the search goes on improving it (0 = keep the first cycle),
  // whenever the first cycle was found. It is spent as a budget of conflicts worth that time on
  // an idle machine, so that the same input and seed give the same cycle on any machine; it ends
  // earlier when the best is proven. The clock stops it only at a few times this time.
  std::int64_t calidadMs = 2000;
  // Called when the improvement starts and at each better cycle it finds.
  std::function<void(const TAvanceCalidad&)> calidad;
  // Polled during the search: true stops it (outcome Cancelado).
  std::function<bool()> cancelar;
  // Called now and then during the search with the elapsed milliseconds, so that a window can
  // move its progress bar and repaint.
  std::function<void(std::int64_t)> progreso;
  unsigned semilla = 1;  // the search is repeatable for one seed
};

TResultadoCiclo resolverCiclo(const TProblemaCiclo& problema, const TControlBusqueda& control = {});

// ---- what the rules of the cycle say about a given cycle (also for the wizard's own cycles) ----

// Minutes of rest between shift a worked on one day and shift b on the next; a large number when
// either has no times.
int minutosEntreTurnos(const TTurnoCiclo& a, const TTurnoCiclo& b);

// A change of shift with less than the minimum rest: shift `antes` on cycle day `dia`, shift
// `despues` on the following day (the day after the last is the first, the cycle repeats).
struct TDescansoCorto {
  int dia = 0;
  int antes = 0;
  int despues = 0;
  int minutos = 0;
};
std::vector<TDescansoCorto> descansosCortos(const TProblemaCiclo& problema,
                                            const std::vector<int>& dias);

// Rest weekends of a cycle as `problema` counts them.
int contarFinesSemanaDescanso(const TProblemaCiclo& problema, const std::vector<int>& dias);

// The most full weekends (Saturday and Sunday off in one week) a cycle can hold, from the staff of
// the two days and the shifts that may follow each other from Saturday to Sunday (the minimum
// rest, the forbidden successions): a bound that other rules may lower further. It is below the
// days off of either day when, for example, a Saturday needs more night shifts than the Sunday
// and a night may only be followed by a night or a day off. -1 when the two days' staff cannot
// follow each other at all (there is no cycle).
int finesSemanaCompletosPosibles(const TProblemaCiclo& problema);

// The text of an outcome for the log and the batch report: "encontrado", "imposible", "tiempo",
// "cancelado".
const char* nombreEstado(TEstadoCiclo estado);

}  // namespace turnex::solver
