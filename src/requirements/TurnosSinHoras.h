// Shifts that the roster needs on some weekday but whose times count no hours (both times of a
// band equal, as a new row's 00:00 - 00:00): the workbook would count their days as 0 hours and
// the calendars mark them as whole days, which is rarely what the planner meant.
#pragma once

#include <string>
#include <vector>

#include "base/Controles.h"

namespace turnex {

// Rows (1-based, as the table shows them) of the shifts needed on at least one weekday whose
// hours are 0.
std::vector<int> turnosNecesariosSinHoras(const TRejilla& turnos);

}  // namespace turnex
