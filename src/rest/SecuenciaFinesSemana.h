// Weekend rest sequences: which weeks of the cycle give the pattern employee a free weekend.
//
// A weekend sequence is a short text of tokens joined by "+", each token a kind letter ("D" rest
// weekend, "T" working weekend), "*" and a repeat count in weeks: "T*1+D*1+T*1+D*1+T*1". Every
// employee works the same N-week cycle shifted by one week, so on any real weekend the employees
// who rest are exactly those whose shifted pattern shows a "D": a sequence of N weeks with N - T
// rest weekends keeps T employees at work on every weekend.
//
// The preview lays the chosen sequence over the 24 month calendars (weekend cells painted red),
// one token-week per calendar week from the first row of January on; the rest generator reads the
// painted weekends back, so a weekend moved by hand in the preview is what the generator uses.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calendar/CalendarioAnual.h"
#include "requirements/Conversiones.h"  // leerEnteroEstricto

namespace turnex {

// The sequence for N employees of whom T must work on the weekend: N - T rest weekends spread
// every N div (N - T) weeks. "-1" when N = T (no weekend can be free).
std::string generarSecuenciaFinesSemana(int numEmpleados, int requeridosFinSemana);

// Candidate lines ("sequence|N"): none when no weekend can be free, the single "D*1|1" when the
// weekend needs nobody, otherwise the builder's sequence.
std::vector<std::string> calcularCandidatosFinesSemana(int numEmpleados, int requeridosFinSemana);

// The sequence part of a candidate line: the text before the first "|".
std::string textoSecuencia(std::string_view linea);

// One token of a sequence: its kind ("D", "T", ...) and how many weeks it covers.
struct TTramoSecuencia {
  std::string tipo;
  int semanas = 0;
};

// Splits a sequence into its tokens. Throws std::runtime_error with the conversion message when a
// count is not a whole number (a hand-edited sequence); an empty text gives no tokens.
std::vector<TTramoSecuencia> leerSecuenciaFinesSemana(std::string_view secuencia);

// How a rest weekend is painted: with a single weekly rest day only the chosen day is shown.
struct TOpcionesFinSemana {
  bool unSoloDescanso = false;  // isUnSoloDiaDescanso
  bool sabado = false;          // chkSabado
  bool domingo = true;          // chkDomingo
};

// Paints one rest weekend: each of the two cells that holds a day of its month (a null cell is
// skipped), red with white text; with a single weekly rest only the checked day.
void pintarFinSemana(vDayPanel* sabado, vDayPanel* domingo, const TOpcionesFinSemana& opciones);

// Lays the sequence over the calendars from `primerCalendario` (index in search order) on,
// repeating it until the calendar after cldNoviembreNext would be reached; cldDiciembreNext is
// never painted. A weekend that straddles a month end is one week: a rest paints its Sunday in the
// next month too, and that month goes on from its second row. A sequence without any token of
// count 1 or more paints nothing. Throws the conversion message for a count that is not a number
// (tokens before the bad one may already be painted).
void pintarSecuencia(TCalendarioAnual& calendarios, std::string_view secuencia,
                     int primerCalendario, const TOpcionesFinSemana& opciones);

// Moves one rest weekend of the preview from `origen` to `destino` (a day cell of the same
// weekday): the source and, when it is red, its weekend partner go back to plain; the target and
// the target's partner (when a partner moved) become red. Only the cells change.
void moverDescansoFinSemana(TCalendarioAnual& calendarios, vDayPanel& origen, vDayPanel& destino);

}  // namespace turnex
