// The rest pattern of the template employee over the cycle, as the tests of manual rest moves
// read it: 'D' for a rest day, '.' for a work day, from the first day of the cycle.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "app/Principal.h"

namespace turnex {

inline std::string patronDescansos(TfrmPrincipal& frm) {
  std::string s;
  const TFecha primero = frm.semanas.getPrimerDiaCiclo();
  for (int i = 0; i < 7 * frm.getNumEmpleados(); ++i)
    s += frm.semanas.getDiaPorFecha(primero + i)->esDescanso(0) ? 'D' : '.';
  return s;
}

// The longest run of work days of a cyclic pattern.
inline int rachaMasLarga(const std::string& p) {
  const int n = static_cast<int>(p.size());
  int mejor = 0, racha = 0;
  for (int i = 0; i < 2 * n; ++i) {
    racha = p[static_cast<std::size_t>(i % n)] == 'D' ? 0 : racha + 1;
    mejor = std::max(mejor, std::min(racha, n));
  }
  return mejor;
}

// A rest r and a work day t of the same weekday whose exchange leaves (`alarga`) or does not
// leave a run longer than `maximo`.
inline std::optional<std::pair<int, int>> buscarMovimiento(const std::string& p, int maximo,
                                                           bool alarga) {
  for (std::size_t r = 0; r < p.size(); ++r) {
    if (p[r] != 'D') continue;
    for (std::size_t t = r % 7; t < p.size(); t += 7) {
      if (p[t] == 'D') continue;
      std::string q = p;
      std::swap(q[r], q[t]);
      if ((rachaMasLarga(q) > maximo) == alarga) return std::make_pair(int(r), int(t));
    }
  }
  return std::nullopt;
}

}  // namespace turnex
