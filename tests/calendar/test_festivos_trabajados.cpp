// Holidays worked: the cycle walked over 2026 (1 January a Thursday) as the workbook walks it,
// against the national holidays of that year counted by hand.
#include <gtest/gtest.h>

#include "calendar/FestivosTrabajados.h"

namespace turnex {
namespace {

// Shift "1" is coded "D": the workbook counts its days as rests.
std::string codigo(const std::string& item) {
  return item == "1" ? "D" : item == "D" ? "D" : "M";
}

TEST(FestivosTrabajados, CadaEmpleadoCuentaLosQueTrabaja) {
  const TFestivos nacionales(2026, TConfigFestivos{});
  const struct {
    const char* descripcion;
    int empleados;
    std::vector<std::string> secuencia;
    std::vector<int> esperado;
  } casos[] = {
      // Monday to Friday worked: 1 Jan, 6 Jan, 3 Apr, 1 May, 12 Oct, 8 Dec and 25 Dec.
      {"una semana", 1, {"0", "0", "0", "0", "0", "D", "1"}, {7}},
      // Employee 2 stands a week further: on each holiday exactly one of the two works.
      // Employee 1 works 1 Jan (week 1, Thursday) and 1 Nov (week 2, Sunday).
      {"dos semanas",
       2,
       {"0", "0", "0", "0", "0", "D", "D", "D", "D", "D", "D", "D", "0", "0"},
       {2, 8}},
      {"todo descanso", 2, std::vector<std::string>(14, "D"), {0, 0}},
      {"todo trabajo", 3, std::vector<std::string>(21, "2"), {10, 10, 10}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    EXPECT_EQ(festivosTrabajados(nacionales, c.secuencia, c.empleados, codigo), c.esperado);
  }
  // Without holidays, or without a cycle, nobody works one.
  EXPECT_EQ(festivosTrabajados(TFestivos(2026, TConfigFestivos{false, {}}),
                               std::vector<std::string>(7, "0"), 1, codigo),
            std::vector<int>{0});
  EXPECT_EQ(festivosTrabajados(nacionales, {}, 2, codigo), (std::vector<int>{0, 0}));
}

TEST(FestivosTrabajados, LosPropiosCuentanComoLosNacionales) {
  // 15 May 2026 is a Friday, 16 May a Saturday.
  const TFestivos propios(
      2026, TConfigFestivos{false, {{fechaDe(2026, 5, 15), "A"}, {fechaDe(2026, 5, 16), "B"}}});
  EXPECT_EQ(festivosTrabajados(propios, {"0", "0", "0", "0", "0", "D", "D"}, 1, codigo),
            std::vector<int>{1});
}

}  // namespace
}  // namespace turnex
