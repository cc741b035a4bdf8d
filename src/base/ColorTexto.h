// The colour of a text written on a coloured cell: black or white, whichever reads better on that
// background. The calendars, the shift table and the workbook all ask here, so a shift colour is
// read the same way on screen and on paper.
#pragma once

#include "base/Controles.h"

namespace turnex {

// Relative luminance of a colour (0 black .. 1 white), as the usual contrast rules weigh it.
double luminanciaRelativa(TColor color);
// Black or white: the one with the higher contrast ratio on `fondo`.
TColor colorTextoLegible(TColor fondo);

}  // namespace turnex
