// The shift assignment as the wizard runs it over the roster: the shifts read from the shift table,
// one placement pass for a shift (the decision comes from buscarAsignacionTurno, the writing is
// done here) and the writing of a shift onto work intervals of the pattern employee, into the day
// model (the mark of the employee) and into the calendar cells (shift colour and shift number).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/Controles.h"
#include "assignment/BusquedaTurnos.h"
#include "model/Registros.h"
#include "rest/Intervalos.h"

namespace turnex {

// The shifts of the table, one per shift row in row order (shift k is row k + 1): requirements
// from columns 1..7, name and colour from column 8, the stored limits from columns 10..12 and the
// flag of the check-box cell of column 13. Unreadable or empty counts read as 0.
std::vector<TTurno> buscaTurnos(const TRejilla& grdTurnosDiarios);

// Writes shift `k` on one day of the cycle: the day's cell takes the shift colour on a black font
// and the hint "k", the day gets the mark of the cycle's employee, and the shift needs one employee
// fewer on that weekday.
void asignarDiaTurno(const TCiclo& ciclo, TFecha fecha, TTurno& turno, int k);

// Writes shift `k` onto the intervals at `indices` (positions in `intervalos`, in order). Every
// interval gives the shift at most one day per weekday, and only on weekdays the shift still
// needs: the day's cell takes the shift colour on a black font and the hint "k", the day gets the
// mark of the cycle's employee, and the shift needs one employee fewer on that weekday. A run that
// crosses from a Sunday into a Monday takes its weekdays before the start weekday from the
// following week; a date past the end of the cycle is the corresponding date at its start.
// Intervals that gave every one of their weekdays are removed from `intervalos` (highest position
// first), also when writing fails half-way.
void asignarIntervalos(const TCiclo& ciclo, TListaIntervalos& intervalos,
                       const std::vector<int>& indices, TTurno& turno, int k);

// The per-shift limits of a pass.
struct TLimitesTurno {
  int maxDiasTrabajoSeguidos = 30;  // getTurnoMaxDiasTrabajoSeguidos
  int maxDiasTrabajoDescanso = 0;   // getTurnoMaxDiasTrabajoDescanso
};

// What one pass did.
struct TPasadaTurno {
  TResultadoAsignacion resultado;
  // The incident to list when a single interval was taken with fewer rests after it than the
  // shift asks for (only while the rests after are not required).
  std::optional<std::string> incidencia;
  bool exito() const { return resultado.exito(); }
};

// One placement pass for shift `k` (asignarTurno): decides with buscarAsignacionTurno over the
// current intervals and, unless the pass fails, writes the chosen intervals. Leaves each
// interval's diasCoincidentes set for the shift. `patronFechaCorta` formats the start date of the
// incident.
TPasadaTurno asignarTurno(const TCiclo& ciclo, TListaIntervalos& intervalos, TTurno& turno, int k,
                          const TLimitesTurno& limites, const TOpcionesBusqueda& opciones,
                          const std::string& patronFechaCorta);

// The first line of the completion message: the optimal combination chosen among the square of
// the evaluated count, grouped in thousands with the locale's separator ("###,###,##0"), exact
// however large the count (150 with '.' gives "... de entre 22.500 encontradas.").
std::string textoCombinacionesEvaluadas(TContador combinaciones, char separadorMiles);

// The intervals and the shift as the search sees them.
std::vector<TIntervaloBusqueda> intervalosBusqueda(const TListaIntervalos& intervalos);
TTurnoBusqueda turnoBusqueda(const TTurno& turno, const TLimitesTurno& limites);

}  // namespace turnex
