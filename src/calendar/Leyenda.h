// The legend of the cycle calendars: what each colour of a day cell means. It is built from the
// shift table and the day-cell colours the calendars paint, so that it always says what the
// calendars show; the window only draws it.
#pragma once

#include <string>
#include <vector>

#include "base/Controles.h"

namespace turnex {

struct TEntradaLeyenda {
  TColor color;
  std::string texto;  // short text beside the swatch: a shift's code, or what a state is
  std::string hint;   // the full text: a shift's name and hours, or the state explained
};

// One entry per shift of `grdTurnosDiarios` (its colour, code and name), then the rest red, the
// yellow of a run longer than the maximum of consecutive days, and the grey of a day outside the
// cycle.
std::vector<TEntradaLeyenda> leyendaCiclo(const TRejilla& turnos);

}  // namespace turnex
