#include <gtest/gtest.h>

#include "calendar/TotalesAnuales.h"
#include "model/Fecha.h"

namespace turnex {
namespace {

// A cycle of N weeks whose items name their own position, so cursors can be read off the items.
std::vector<std::string> secuenciaNumerada(int numEmpleados) {
  std::vector<std::string> lista;
  for (int i = 0; i < 7 * numEmpleados; ++i) lista.push_back(std::to_string(i));
  return lista;
}

TEST(TotalesAnuales, SiguienteElementoYSemanaDanLaVueltaAlCiclo) {
  const std::vector<std::string> lista{"a", "b", "c"};
  std::size_t cursor = 2;
  EXPECT_EQ(siguienteElemento(lista, cursor), "c");
  EXPECT_EQ(cursor, 0u);
  EXPECT_EQ(avanzarSemana(lista, 1), 2u);  // 1 + 7 = 8 → 8 mod 3
}

// The start item of employee 1 by the weekday of 1 January, and the week step between employees.
TEST(TotalesAnuales, PosicionInicialPorDiaDeLaSemanaDelUnoDeEnero) {
  struct Caso {
    int anio;
    int diaSemanaISO;
    std::size_t esperado;
  };
  const int n = 5;
  const Caso casos[] = {
      {2024, 1, 7},          // Monday: the Monday of the second cycle week
      {2019, 2, 1},          // Tuesday
      {2025, 3, 2},          // Wednesday
      {2026, 4, 3},          // Thursday
      {2027, 5, 4},          // Friday
      {2028, 6, 5},          // Saturday
      {2023, 7, 7 * n - 1},  // Sunday: the last day of the cycle
  };
  const auto lista = secuenciaNumerada(n);
  for (const Caso& c : casos) {
    ASSERT_EQ(diaSemanaISO(fechaDe(c.anio, 1, 1)), c.diaSemanaISO) << c.anio;
    const auto cursores = posicionInicial(c.anio, lista, n);
    ASSERT_EQ(cursores.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(cursores[0], c.esperado) << c.anio;
    for (int e = 1; e < n; ++e) EXPECT_EQ(cursores[e], (cursores[e - 1] + 7) % (7 * n)) << c.anio;
  }
}

// Every employee's year adds up to the days of the year; a shift coded "D" counts as a rest.
TEST(TotalesAnuales, AnioCompletoPorEmpleado) {
  const int n = 3;
  // Week pattern: two rests, three days of shift 0 (8 h, 2 of them night), two of shift 1 coded
  // "D".
  std::vector<std::string> lista;
  for (int s = 0; s < n; ++s)
    for (const char* v : {"D", "D", "0", "0", "0", "1", "1"}) lista.push_back(v);
  const TValoresTurno valores{[](const std::string& v) {
                                return v == "1" ? std::string("D") : v == "D" ? "D" : "M";
                              },
                              [](const std::string& v) { return v == "0" ? 8.0 : 0.0; },
                              [](const std::string& v) { return v == "0" ? 2.0 : 0.0; }};
  for (int anio : {2023, 2024}) {
    int meses = 0;
    const auto totales = calcularTotalesAnio(anio, n, lista, valores, [&](int) { ++meses; });
    EXPECT_EQ(meses, 12);
    ASSERT_EQ(totales.size(), static_cast<std::size_t>(n));
    const int diasAnio = esBisiesto(anio) ? 366 : 365;
    for (const pTotales& t : totales) {
      EXPECT_EQ(t.diasTrabajados + t.diasDescanso, diasAnio);
      EXPECT_DOUBLE_EQ(t.horasTrabajadas, 8.0 * t.diasTrabajados);
      EXPECT_DOUBLE_EQ(t.horasNocturnas, 2.0 * t.diasTrabajados);
    }
    const TPromedioAnual p = promedioTotales(totales);
    EXPECT_DOUBLE_EQ(p.diasTrabajados + p.diasDescanso, diasAnio);
  }
  EXPECT_TRUE(calcularTotalesAnio(2024, 0, lista, valores).empty());
}

}  // namespace
}  // namespace turnex
