// Pieces the benchmarks share: a configuration file for synthetic workplaces, and the walk of a
// new wizard to step 1.
#pragma once

#include <functional>
#include <string>

#include "app/Principal.h"

namespace turnex::bench {

// A configuration of N employees and S shifts of 07:00-15:00; `requeridos(s, d)` is the staff of
// shift s (0-based) on ISO weekday d. Shift k is named T<k> with the code <prefijo><k>.
inline std::string configuracionXml(int n, int S, const std::function<int(int, int)>& requeridos,
                                    const std::string& prefijoCodigo = "T") {
  static const char* dias[] = {"monday", "tuesday",  "wednesday", "thursday",
                               "friday", "saturday", "sunday"};
  std::string x = "<turnex><settings employees=\"" + std::to_string(n) + "\">";
  for (int k = 0; k < S; ++k) {
    x += "<shift>";
    for (int d = 1; d <= 7; ++d) {
      x += std::string("<") + dias[d - 1] + ">" + std::to_string(requeridos(k, d)) + "</" +
           dias[d - 1] + ">";
    }
    x += "<description>T" + std::to_string(k + 1) + "</description><color>clAqua</color><code>" +
         prefijoCodigo + std::to_string(k + 1) +
         "</code><in1>07:00</in1><out1>15:00</out1><in2></in2><out2></out2></shift>";
  }
  return x + "</settings></turnex>";
}

// Window creation and Continuar on the start and compatibility panels, as a user starts.
inline void hastaPaso1(TfrmPrincipal& f) {
  f.FormCreate();
  f.FormShow();
  f.btnContinuarClick();
  f.btnContinuarClick();
}

}  // namespace turnex::bench
