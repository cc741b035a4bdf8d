// The independent checker of the planner's cycle rules: blocks counted around the cycle,
// successions directly and across days off, free weekends in every k weeks, two days off in a row
// inside each week; and the counts of changes of shift and full weekends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ReglasCiclo.h"

namespace turnex {
namespace {

// A cycle written week after week from Monday: '.' a day off, 'A' shift 0, 'B' shift 1, ...
// Spaces are only for reading.
std::vector<int> ciclo(const std::string& texto) {
  std::vector<int> dias;
  for (char c : texto) {
    if (c == ' ') continue;
    dias.push_back(c == '.' ? -1 : c - 'A');
  }
  return dias;
}

TEST(ReglasCiclo, PorDefectoNoPidenNada) {
  const TReglasCiclo reglas;
  EXPECT_TRUE(reglas.sinReglasDeBloques());
  EXPECT_EQ(reglas.descansoMinimoHoras, 12);
  // Whatever the cycle, the defaults (and shifts without own limits) find nothing broken.
  for (const char* c : {"A...... .......", "AAAAAAA AAAAAAA", "ABABA.. .B.A.BA", "......."}) {
    EXPECT_EQ(infraccionesReglas(reglas, {{}, {}}, ciclo(c)).total(), 0) << c;
  }
  TReglasCiclo fewest1;
  fewest1.minDiasTrabajo = 1;
  fewest1.minDiasLibres = 1;
  EXPECT_TRUE(fewest1.sinReglasDeBloques());  // a block of one day is always at least one day
  for (auto cambiar : std::vector<void (*)(TReglasCiclo&)>{
           [](TReglasCiclo& r) { r.minDiasTrabajo = 2; },
           [](TReglasCiclo& r) { r.minDiasLibres = 2; },
           [](TReglasCiclo& r) { r.maxDiasLibres = 3; },
           [](TReglasCiclo& r) { r.finSemanaCadaSemanas = 3; },
           [](TReglasCiclo& r) { r.dosLibresSeguidosPorSemana = true; },
           [](TReglasCiclo& r) {
             r.sucesionesProhibidas.push_back({1, 0, false});
           }}) {
    TReglasCiclo r;
    cambiar(r);
    EXPECT_FALSE(r.sinReglasDeBloques());
  }
}

// The block rules of a case.
struct TBloques {
  int minDiasTrabajo = 0, minDiasLibres = 0, maxDiasLibres = 0;
};

TEST(ReglasCiclo, BloquesAlrededorDelCiclo) {
  const struct {
    const char* dias;
    TBloques reglas;
    std::vector<TLimitesBloqueTurno> turnos;
    TInfraccionesReglas esperado;
  } casos[] = {
      // Shift A on Sunday and again on Monday is one block of 2 across the end of the cycle.
      {"AA...AA ......A", {}, {{2, 0}}, {}},
      {"A....AA ......A", {}, {{2, 0}}, {}},
      {"A.A..AA ......B", {}, {{2, 0}, {}}, {.bloquesTurnoCortos = 2}},
      // Most days of a shift: a block of 4 A across the end (Sat, Sun, Mon, Tue).
      {"AA..... .....AA", {}, {{0, 3}}, {.bloquesTurnoLargos = 1}},
      {"AA..... .....AA", {}, {{0, 4}}, {}},
      // A work block mixing shifts counts as one work block, each shift its own blocks.
      {"AB..... .......", {.minDiasTrabajo = 2}, {{2, 0}, {}}, {.bloquesTurnoCortos = 1}},
      {"A..B... .......", {.minDiasTrabajo = 2}, {}, {.bloquesTrabajoCortos = 2}},
      {"A.....B .......", {.minDiasTrabajo = 2}, {}, {.bloquesTrabajoCortos = 2}},
      {"A...... ......B", {.minDiasTrabajo = 2}, {}, {}},  // B then A across the end
      // Days off: a block of 1 and one of 2, then of 1 and of 7.
      {"AA..AA. AAAAAAA", {.minDiasLibres = 2}, {}, {.bloquesLibresCortos = 1}},
      {"A.AAAAA .......",
       {.minDiasLibres = 2, .maxDiasLibres = 6},
       {},
       {.bloquesLibresCortos = 1, .bloquesLibresLargos = 1}},
      {"A.AAAAA .......", {.maxDiasLibres = 7}, {}, {}},
      // A shift that fills the whole cycle is one block of the whole length.
      {"AAAAAAA", {}, {{0, 6}}, {.bloquesTurnoLargos = 1}},
      {"AAAAAAA", {.minDiasTrabajo = 7}, {{7, 7}}, {}},
      // All days off: one block of days off; no work block and no shift block.
      {".......",
       {.minDiasTrabajo = 3, .minDiasLibres = 2, .maxDiasLibres = 6},
       {{2, 0}},
       {.bloquesLibresLargos = 1}},
      // A shift the limits do not list has none.
      {"C.....C", {}, {{2, 0}}, {}},
  };
  for (const auto& c : casos) {
    TReglasCiclo reglas;
    reglas.minDiasTrabajo = c.reglas.minDiasTrabajo;
    reglas.minDiasLibres = c.reglas.minDiasLibres;
    reglas.maxDiasLibres = c.reglas.maxDiasLibres;
    const TInfraccionesReglas r = infraccionesReglas(reglas, c.turnos, ciclo(c.dias));
    EXPECT_EQ(r.bloquesTurnoCortos, c.esperado.bloquesTurnoCortos) << c.dias;
    EXPECT_EQ(r.bloquesTurnoLargos, c.esperado.bloquesTurnoLargos) << c.dias;
    EXPECT_EQ(r.bloquesTrabajoCortos, c.esperado.bloquesTrabajoCortos) << c.dias;
    EXPECT_EQ(r.bloquesLibresCortos, c.esperado.bloquesLibresCortos) << c.dias;
    EXPECT_EQ(r.bloquesLibresLargos, c.esperado.bloquesLibresLargos) << c.dias;
    EXPECT_EQ(r.total(), c.esperado.total()) << c.dias;
  }
}

TEST(ReglasCiclo, Sucesiones) {
  const TSucesionProhibida BA{1, 0, false};       // B, then A the next day
  const TSucesionProhibida BAlibres{1, 0, true};  // ... also with days off between
  const TSucesionProhibida AA{0, 0, true};
  const struct {
    const char* dias;
    std::vector<TSucesionProhibida> prohibidas;
    int esperado;
  } casos[] = {
      {"BA..... .......", {BA}, 1},
      {"AB..... .......", {BA}, 0},
      {"B.A.... .......", {BA}, 0},  // a day off between: only the optional form
      {"B.A.... .......", {BAlibres}, 1},
      {"B...... ......A", {BAlibres}, 1},  // Monday's B, then Sunday's A of week 2
      {"A...... ......B", {BA}, 1},        // around the end: Sunday's B, Monday's A
      {"BABA... ..B..A.", {BAlibres}, 3},
      // Both forms of one pair listed once each: one break per place, not two.
      {"BA..... .......", {BA, BAlibres}, 1},
      // A shift may not follow itself after days off; working it on consecutive days is also a
      // succession of the same pair.
      {"A..A... .......", {AA}, 2},
      {"AA..... .......", {AA}, 2},
      // The only working day of the cycle follows itself around the cycle.
      {"A...... .......", {AA}, 1},
      {"....... .......", {AA}, 0},
  };
  for (const auto& c : casos) {
    TReglasCiclo reglas;
    reglas.sucesionesProhibidas = c.prohibidas;
    const TInfraccionesReglas r = infraccionesReglas(reglas, {}, ciclo(c.dias));
    EXPECT_EQ(r.sucesiones, c.esperado) << c.dias;
    EXPECT_EQ(r.total(), c.esperado) << c.dias;
  }
}

TEST(ReglasCiclo, FinesDeSemanaYDosLibresPorSemana) {
  const struct {
    const char* dias;
    int cadaSemanas;
    bool dosLibres;
    int ventanas, semanas;
  } casos[] = {
      // Full weekend only in week 1 of 4: windows of 2 starting in weeks 2 and 3 have none.
      {"AAAAA.. AAAAA.A AAAAAA. AAA.AA.", 2, false, 2, 0},
      {"AAAAA.. AAAAA.A AAAAAA. AAA.AA.", 3, false, 1, 0},
      {"AAAAA.. AAAAA.A AAAAAA. AAA.AA.", 4, false, 0, 0},
      // Windows wrap around the cycle: weekend in the last week covers the window 4,1.
      {"AAAAAAA AAAAAAA AAAAAAA AAAAA..", 2, false, 2, 0},
      // A window longer than the cycle is the whole cycle, once per start week.
      {"AAAAAAA AAAAAAA", 3, false, 2, 0},
      {"AAAAA.. AAAAAAA", 3, false, 0, 0},
      // Two days off in a row inside the week (Monday to Sunday); Sunday and the next Monday do
      // not count.
      {"..AAAAA AA.A.AA A.AAAA. AAAAA..", 0, true, 0, 2},
      {"AAAAAA. .AAAAAA", 0, true, 0, 2},
      {"AAA..AA .AAAAA.", 1, true, 2, 1},
  };
  for (const auto& c : casos) {
    TReglasCiclo reglas;
    reglas.finSemanaCadaSemanas = c.cadaSemanas;
    reglas.dosLibresSeguidosPorSemana = c.dosLibres;
    const TInfraccionesReglas r = infraccionesReglas(reglas, {}, ciclo(c.dias));
    EXPECT_EQ(r.ventanasSinFinSemana, c.ventanas) << c.dias;
    EXPECT_EQ(r.semanasSinDosLibres, c.semanas) << c.dias;
  }
}

// Where each broken rule is, for the marks on the calendars: the days of a block, both days of a
// succession (across days off too), the weekends of a window without one off, a whole week
// without two days off in a row; around the end of the cycle as well.
TEST(ReglasCiclo, LosDiasDeCadaInfraccion) {
  TReglasCiclo bloques;
  bloques.minDiasLibres = 2;
  TReglasCiclo sucesion;
  sucesion.sucesionesProhibidas = {{0, 1, true}};
  TReglasCiclo semanas;
  semanas.finSemanaCadaSemanas = 1;
  semanas.dosLibresSeguidosPorSemana = true;
  const struct {
    const char* dias;
    const TReglasCiclo& reglas;
    std::vector<TLimitesBloqueTurno> turnos;
    std::vector<int> marcados;
  } casos[] = {
      {"A.A..AA ......B", TReglasCiclo{}, {{2, 0}, {}}, {0, 2}},
      {"AA..... .....AA", TReglasCiclo{}, {{0, 3}}, {0, 1, 12, 13}},
      {"AA.AA.. AAAAA..", bloques, {}, {2}},
      {"A..B... .......", sucesion, {{}, {}}, {0, 3}},
      {"B...... ......A", sucesion, {{}, {}}, {0, 13}},
      {"A.A.A.. AAAAAAA", semanas, {}, {7, 8, 9, 10, 11, 12, 13}},
      {"A.A.A.A ..AAA..", semanas, {}, {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& c : casos) {
    const TInfraccionesReglas r = infraccionesReglas(c.reglas, c.turnos, ciclo(c.dias));
    EXPECT_EQ(r.diasMarcados, c.marcados) << c.dias;
    EXPECT_GT(r.total(), 0) << c.dias;
  }
  EXPECT_TRUE(infraccionesReglas(semanas, {}, ciclo("AAAAA.. AAAAA..")).diasMarcados.empty());
}

TEST(ReglasCiclo, CambiosDeTurnoYFinesDeSemanaCompletos) {
  const struct {
    const char* dias;
    int cambios, finesSemana;
  } casos[] = {
      {"ABAB... .......", 3, 2}, {"AABB.BA .......", 2, 1},  // B.B is no change: a day off between
      {"A.....B .......", 0, 1},  // B on Sunday, A on Monday after a week of days off
      {"B...... ......A", 1, 1},  // around the end: Sunday's A, Monday's B
      {"AAAAAAA BBBBBBB", 2, 0},  // both ends of the B block
      {"AAAAAAA", 0, 0},         {".......", 0, 1},         {"", 0, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(contarCambiosTurno(ciclo(c.dias)), c.cambios) << c.dias;
    EXPECT_EQ(contarFinesSemanaCompletos(ciclo(c.dias)), c.finesSemana) << c.dias;
  }
}

}  // namespace
}  // namespace turnex
