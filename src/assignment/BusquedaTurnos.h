// Decision logic of one shift-placement pass: which work intervals of the pattern employee get the
// shift next.
//
// A pass tries, in this order:
//   A. the first interval (list order) whose weekdays cover exactly the weekdays the shift still
//      needs;
//   B. the longest interval that is longer than the number of needed weekdays;
//   C. the best combination of intervals. The candidates are the leaves of the combination tree:
//      paths of increasing interval indices in which every interval covers at least one needed
//      weekday that the intervals before it do not cover, extended until no later interval adds
//      anything. The leaves are visited depth first (children in index order), and a leaf
//      replaces the best so far when it has more clean intervals, or as many and either fewer
//      intervals or a larger smallest rest after its intervals. That rule is not a total order,
//      so the visiting order decides the winner.
//
// The tree can hold an astronomical number of leaves (hundreds of short intervals, seven needed
// weekdays), so it is never built: the leaves are counted and the winner found by dynamic
// programming over (next interval index, needed weekdays already covered, smallest rest so far),
// with exactly the result of visiting every leaf. This module is pure: it neither writes the
// calendars nor the shift's requirement; the caller applies the chosen intervals.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assignment/ContadorExacto.h"
#include "model/Registros.h"  // TMascaraSemana, mascaraSemana

namespace turnex {

// One work interval as the search sees it.
struct TIntervaloBusqueda {
  int longitud = 0;            // working days
  int diaSemanaInicio = 1;     // ISO weekday of the first working day (1 Monday .. 7 Sunday)
  int descansosDespues = 0;    // length of the rest run that follows
  TMascaraSemana mascara = 0;  // weekdays the interval touches
};

// An interval with its mask computed from its length and first weekday.
TIntervaloBusqueda crearIntervaloBusqueda(int longitud, int diaSemanaIso, int descansosDespues);

// The shift being placed.
struct TTurnoBusqueda {
  std::array<int, 7> requerimientos{};  // employees still needed, Monday first; <= 0 = not needed
  int minDescansos = 0;                 // rests after an interval the single placement asks for
  int maxDiasTrabajoSeguidos = 30;      // per-shift limit of consecutive working days
  int maxDiasTrabajoDescanso = 0;       // per-shift minimum of rest days after an interval
};

struct TOpcionesBusqueda {
  bool limitesPorTurno = false;            // reject combinations that break the per-shift limits
  bool exigirDiasDescansoDespues = false;  // pass A skips intervals with too few rests after
  std::size_t maxEntradasMemo = 50;        // leaves listed in the diagnostic memo, at most
};

enum class TPasoAsignacion {
  intervaloExacto,    // pass A
  intervaloMasLargo,  // pass B
  combinacion,        // pass C, a combination was kept (possibly the empty one)
  sinCombinacion      // pass C, every leaf broke the per-shift limits: the pass fails
};

struct TResultadoAsignacion {
  TPasoAsignacion paso = TPasoAsignacion::sinCombinacion;
  std::vector<int> indices;  // chosen interval indices, increasing
  // Pass A took an interval followed by fewer rests than the shift's minDescansos (allowed
  // because exigirDiasDescansoDespues is off): the caller reports the incident.
  bool incidencia = false;
  TContador combinacionesEvaluadas = 0;  // leaves of the combination tree (0 for passes A and B)
  // The first leaves in visiting order, as memo entries: "Combinación :" followed by every index
  // and a line break each; at most maxEntradasMemo of them.
  std::vector<std::string> memoCombinaciones;

  bool exito() const { return paso != TPasoAsignacion::sinCombinacion; }
};

// Number of weekdays of the interval that the shift still needs (the pass-A scratch value).
int diasCoincidentes(const TIntervaloBusqueda& intervalo, const TTurnoBusqueda& turno);

// Weekdays the shift still needs.
TMascaraSemana mascaraNecesaria(const TTurnoBusqueda& turno);

// One placement pass (A, then B, then C) over the intervals in list order.
TResultadoAsignacion buscarAsignacionTurno(const std::vector<TIntervaloBusqueda>& intervalos,
                                           const TTurnoBusqueda& turno,
                                           const TOpcionesBusqueda& opciones);

// Pass C alone: the combination kept by the depth-first walk, and the number of leaves.
TResultadoAsignacion buscarMejorCombinacion(const std::vector<TIntervaloBusqueda>& intervalos,
                                            const TTurnoBusqueda& turno,
                                            const TOpcionesBusqueda& opciones);

}  // namespace turnex
