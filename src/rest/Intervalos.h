// Work intervals of the pattern employee: the maximal runs of consecutive working days of the
// cycle, the painting of the cycle over the two years of calendars, the check of the limit of
// consecutive working days, the repair of the runs that break it and the extra rest days that the
// requirement grid still allows.
//
// The calendar colours carry state between these steps: red is a rest (any rest outside the
// cycle), plain is a working day of the cycle, a cell marked outside the cycle (grey) a working day
// outside it, yellow a working day
// of a run longer than the limit. The limit check and the repair read the colours, not the model.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calendar/CalendarioAnual.h"
#include "model/Registros.h"
#include "model/TablaSemanas.h"

namespace turnex {

// Employee number of the pattern employee "A".
constexpr int kEmpleadoPatron = 0;

// Staff needed on each ISO weekday: index 1 Monday .. 7 Sunday (index 0 unused).
using TRequeridosSemana = std::array<int, 8>;

// What every step works on: the week table with its cycle window, the 24 calendars, the cycle
// length N in weeks and the employee whose rests make the cycle.
struct TCiclo {
  TTablaSemanas& tabla;
  TCalendarioAnual& calendarios;
  int semanasCiclo = 0;
  int empleado = kEmpleadoPatron;

  TFecha primerDia() const { return tabla.getPrimerDiaCiclo(); }
  TFecha ultimoDia() const { return tabla.getUltimoDiaCiclo(semanasCiclo); }
  // Day of ISO weekday `d` of table week `w`; nullptr outside the table.
  TDia* dia(int w, int d) const;
  // A working day for the employee: neither a rest nor marked with a shift.
  bool trabaja(const TDia& d) const { return d.estaLibre(empleado); }
  bool descansa(int w, int d) const;
  vDayPanel* celda(TFecha f) const { return calendarios.getDia(f); }
  bool celdaRoja(TFecha f) const;
  // A date before the cycle mapped to the end of the cycle (one step back by a whole cycle).
  TFecha antesDelCicloAlFinal(TFecha f) const;
};

// The work intervals, longest first (equal lengths keep their order in time). With `ciclico` (once
// shifts are assigned) the run at the end of the cycle wraps into its start and days carrying a
// shift count as taken; otherwise the last run is measured against the weeks that follow the
// cycle in the table and gives no interval when no rest follows at all.
TListaIntervalos detectarIntervalos(const TCiclo& ciclo, bool ciclico);

// The interval as one line of the grid and of the memo: row number, length, start as short date,
// rests after.
std::vector<std::string> filaIntervalo(int fila, const TIntervalo& intervalo,
                                       const std::string& patronFechaCorta);

// Resets every shown cell of the table's weeks to plain with no hint; inside the cycle either
// clears the employee's rests (`limpiar`) or paints them red; outside it paints the cells gray.
void mostrarLimitesCiclo(const TCiclo& ciclo, bool limpiar);

// Repeats the rests of the cycle over every week of the table: table week w takes the rests of
// cycle week ((w - 2) mod N) + 2. Rest cells become red; working cells outside the cycle gray.
void propagarDescansos(const TCiclo& ciclo);

// Paints yellow every run of working days (cycle wrapping around) longer than `maxDias` and tells
// whether one exists. `maxDias` 0 means no limit. Reads the colours of the cells; the scan never
// goes further than one whole turn past the end of the cycle.
bool marcarIntervalosLargos(const TCiclo& ciclo, int maxDias);

// Moves a rest of the employee from weekday `diaSemana` of the donor week (the week before `w`,
// shifted by `delta` <= 0 weeks, wrapping around the cycle) to the same weekday of week `w` when
// that day is yellow. True ("done") when that day is not yellow, or when the rest was moved.
bool moverDescansoAAmarillo(const TCiclo& ciclo, int w, int diaSemana, int delta);

// Tries, week by week, to bring a rest into a yellow run (Monday..Thursday, donor weeks 1..4 back).
// The caller paints the cycle again afterwards.
void corregirIntervalosAmarillos(const TCiclo& ciclo);

// Rest days the requirement grid still allows per weekday: N - req(d) - rests of the cycle on d.
std::array<int, 8> descansosRestantes(const TCiclo& ciclo, const TRequeridosSemana& requeridos);

// Places one leftover rest of weekday `d` in the first cycle week that does not rest on it yet;
// `soloAdyacente` accepts only a Saturday beside a resting Sunday or a Sunday beside a resting
// Saturday or following Monday. Decreases `restantes[d]` when placed.
bool colocarDescansoRestante(const TCiclo& ciclo, int d, bool cualquiera,
                             std::array<int, 8>& restantes);

// The last step of the rest generator: one extra rest inside every interval longer than
// `maxDias` where it splits the run into pieces within the limit, then the leftover rests next to
// the weekend rests, or anywhere. `intervalos` are the intervals found just before (longest
// first); `restantes` as computed by descansosRestantes before that.
void asignarDescansosExtra(const TCiclo& ciclo, const TListaIntervalos& intervalos, int maxDias,
                           std::array<int, 8> restantes);

}  // namespace turnex
