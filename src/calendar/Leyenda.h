// The legend of the cycle calendars: what each colour of a day cell means. It is built from the
// shift table and the day-cell colours the calendars paint, so that it always says what the
// calendars show; the window only draws it.
#pragma once

#include <string>
#include <vector>

#include "base/Controles.h"

namespace turnex {

class vDayPanel;

// What a day cell shows besides its fill. A shift may wear any colour but the rest red, yellow and
// grey and near-white included, so the states that warn or hold no shift are drawn with a figure
// of their own that no shift wears: a hatch over a run too long, a cross-hatch over a day outside
// the cycle, a dashed frame round a working day without a shift yet. The warning mark of a short
// rest or a broken rule is a corner triangle; a public holiday is a ringed disc in the other top
// corner, drawn over whatever the day shows.
enum class TTrazoDia { Ninguno, Exceso, FueraCiclo, SinTurno, Aviso, Festivo };

// The figure of a day cell of the cycle calendars (never Aviso nor Festivo: those marks are drawn
// on their own, over it).
TTrazoDia trazoDia(const vDayPanel& dia);

struct TEntradaLeyenda {
  TColor color;
  std::string texto;  // short text beside the swatch: a shift's code, or what a state is
  std::string hint;   // the full text: a shift's name and hours, or the state explained
  TTrazoDia trazo = TTrazoDia::Ninguno;  // drawn over the swatch as over the day cells
};

// One entry per shift of `grdTurnosDiarios` (its colour, code and name), then the rest red, the
// yellow of a run longer than the maximum of consecutive days, the grey of a day outside the
// cycle, a working day without a shift, the mark of a short rest or a broken rule, and the mark
// of a public holiday.
std::vector<TEntradaLeyenda> leyendaCiclo(const TRejilla& turnos);

}  // namespace turnex
