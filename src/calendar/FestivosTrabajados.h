// How many of the year's holidays each employee works: the cycle walked over the year exactly as
// the workbook and the yearly totals walk it, so the figure matches the printed roster.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/Festivos.h"

namespace turnex {

// Holidays of `festivos` (its year) on which each employee (index 0 = employee 1) has a day that is
// not a rest: not "D" and not a shift whose code is "D". `secuencia` is the cycle's day sequence,
// 7·N items from its first Monday; `codigo` gives a sequence item's code. All zero for an empty
// sequence.
std::vector<int> festivosTrabajados(const TFestivos& festivos,
                                    const std::vector<std::string>& secuencia, int numEmpleados,
                                    const std::function<std::string(const std::string&)>& codigo);

}  // namespace turnex
