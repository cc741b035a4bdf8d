// Exact counter of evaluated combinations and its thousands-grouped text.
//
// The number of combinations a run evaluates is a sum of binomial-sized leaf counts; within the
// program's limits it stays below 2^64, but the completion message shows its square, which does
// not. The counter is therefore 128 bits wide, and the square is formatted from an exact 256-bit
// product, never through a floating-point value.
#pragma once

#include <string>

namespace turnex {

using TContador = unsigned __int128;

// Decimal digits of the value, without grouping ("0" for zero).
std::string aDecimal(TContador valor);

// Groups the decimal digits of a non-negative integer in threes from the right with the given
// separator, as the "###,###,##0" pattern does: 22500 with '.' gives "22.500", 0 gives "0".
std::string agruparMiles(const std::string& digitos, char separadorMiles);

// The value, grouped ("###,###,##0").
std::string formatearMiles(TContador valor, char separadorMiles);

// The exact square of the value, grouped ("###,###,##0"); 150 with '.' gives "22.500".
std::string formatearCuadradoMiles(TContador valor, char separadorMiles);

}  // namespace turnex
