// Interval masks, shift requirements and combination scoring.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/Registros.h"

namespace turnex {
namespace {

// Monday 7 January 2013 + k is weekday k (0 Monday .. 6 Sunday).
TFecha diaDeLaSemana(int k) {
  // 7 January 2013 was a Monday, so adding k days lands on weekday k for 0 to 6.
  return fechaDe(2013, 1, 7) + k;
}

TEST(Intervalo, Mascara) {
  const struct {
    int inicio, longitud;
    // Index 0 is Monday. Days past Sunday wrap to the front: start 5 with length 3 sets 5, 6 and
    // 0. An entry is a flag, not a count, so 12 days still give ones only.
    std::array<int, 7> mascara;
  } casos[] = {
      {5, 3, {1, 0, 0, 0, 0, 1, 1}},  // Saturday, Sunday, Monday
      {0, 1, {1, 0, 0, 0, 0, 0, 0}}, {2, 5, {0, 0, 1, 1, 1, 1, 1}},  {6, 6, {1, 1, 1, 1, 1, 0, 1}},
      {3, 7, {1, 1, 1, 1, 1, 1, 1}}, {4, 12, {1, 1, 1, 1, 1, 1, 1}}, {1, 0, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : casos) {
    // The constructor takes length, days off afterwards and start date, while the case rows list
    // the start first.
    TIntervalo i(c.longitud, 2, diaDeLaSemana(c.inicio));
    EXPECT_EQ(i.getMascaraSemana(), c.mascara) << c.inicio << "+" << c.longitud;
  }
  TIntervalo i(3, 2, diaDeLaSemana(5));
  EXPECT_EQ(i.longitud(), 3);
  EXPECT_EQ(i.descansosDespues(), 2);
  EXPECT_EQ(i.fechaInicio(), diaDeLaSemana(5));
  i.setDiasCoincidentes(4);
  EXPECT_EQ(i.diasCoincidentes(), 4);
}

TTurno turnoCon(const TRequerimientos& r) {
  return TTurno(1, "Mañana", r, 0, 0, 0, 0, colores::clRed);
}

TEST(Turno, Requerimientos) {
  TTurno t = turnoCon({2, 0, 1, 0, 0, 0, 1});
  EXPECT_EQ(t.numDiasRequeridos(), 3);
  t.decrementarRequerimiento(1);  // already 0: stays 0
  EXPECT_EQ(t.requerimiento(1), 0);
  t.decrementarRequerimiento(0);
  EXPECT_EQ(t.requerimiento(0), 1);
  // Counts weekdays with a need above 0, not people: Monday went from 2 to 1 and still counts. It
  // drops out once its need reaches 0 below.
  EXPECT_EQ(t.numDiasRequeridos(), 3);
  t.decrementarRequerimiento(0);
  t.decrementarRequerimiento(0);
  t.decrementarRequerimiento(7);  // no such weekday
  t.decrementarRequerimiento(-1);
  EXPECT_EQ(t.getRequerimientos(), (TRequerimientos{0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(t.numDiasRequeridos(), 2);
  // Bit k stands for weekday k, so Wednesday (bit 2) and Sunday (bit 6) give 4 + 64 = 68.
  EXPECT_EQ(t.mascaraRequerida(), 0b1000100);
  EXPECT_EQ(t.getRequerimientosTexto(),
            (std::vector<std::string>{"0", "0", "1", "0", "0", "0", "1"}));
}

TEST(Turno, DesdeTextosDeLaRejilla) {
  // Blank, non-numeric and negative texts read as 0, and spaces around a number are ignored. Only
  // six texts are given, so the seventh weekday, Sunday, gets 0 too.
  TTurno t(3, "Noche", {"2", "", "x", " 4 ", "-1", "0"}, 1, 5, 0, 1, colores::clBlue);
  EXPECT_EQ(t.getRequerimientos(), (TRequerimientos{2, 0, 0, 4, 0, 0, 0}));
  EXPECT_EQ(t.numDiasRequeridos(), 2);
  EXPECT_EQ(t.fila(), 3);
  EXPECT_EQ(t.nombre(), "Noche");
  EXPECT_EQ(t.color(), colores::clBlue);
  EXPECT_EQ(t.minimo(), 1);
  EXPECT_EQ(t.maximo(), 5);
  EXPECT_EQ(t.indicador(), 1);
}

class Combinaciones : public ::testing::Test {
 protected:
  // 0: Mon-Wed, 1: Sat-Mon, 2: Thu-Fri, 3: Mon-Tue, 4: whole week.
  TListaIntervalos intervalos = {{"0", TIntervalo(3, 2, diaDeLaSemana(0))},
                                 {"1", TIntervalo(3, 1, diaDeLaSemana(5))},
                                 {"2", TIntervalo(2, 3, diaDeLaSemana(3))},
                                 {"3", TIntervalo(2, 2, diaDeLaSemana(0))},
                                 {"4", TIntervalo(9, 4, diaDeLaSemana(2))}};
};

// An interval scores a point when all its weekdays are needed and none was taken by an earlier one
// in the list. Order therefore matters: {3, 1, 2} scores 2, because 3 takes Monday and Tuesday
// before 1 reaches Monday, while {1, 3, 2} scores 1.
TEST_F(Combinaciones, Puntuacion) {
  const TTurno lunesAViernes = turnoCon({1, 1, 1, 1, 1, 0, 0});
  const struct {
    std::vector<int> indices;
    int puntos;
  } casos[] = {
      {{0, 2}, 2},  // both inside the needed weekdays
      {{}, 0},
      {{4}, 0},     // covers the weekend, not needed
      {{0, 3}, 1},  // 3 repeats Monday and Tuesday, already covered by 0
      // 1 covers Saturday and Sunday (not needed): not clean, but it still takes Monday, so 3
      // (Monday-Tuesday) is not clean either; 2 still is.
      {{1, 3, 2}, 1},
      {{3, 1, 2}, 2},
  };
  for (const auto& c : casos) {
    TCombinacion comb(lunesAViernes, c.indices, intervalos);
    EXPECT_EQ(comb.puntuacion(), c.puntos) << ::testing::PrintToString(c.indices);
    // The same score must come out of the bare masks, given in the order of the indices, so both
    // ways of scoring have to change together.
    std::vector<TMascaraSemana> mascaras;
    for (int i : c.indices)
      mascaras.push_back(intervalos[static_cast<std::size_t>(i)].second.mascara());
    EXPECT_EQ(puntuarMascaras(lunesAViernes.mascaraRequerida(), mascaras), c.puntos);
  }
}

TEST_F(Combinaciones, LaPuntuacionSigueAlTurno) {
  TTurno t = turnoCon({1, 1, 1, 0, 0, 0, 0});
  TCombinacion comb(t, {0}, intervalos);
  EXPECT_EQ(comb.puntuacion(), 1);
  // The combination sees this change to the caller's shift, so the score cannot be fixed at
  // construction and the shift must outlive the combination. Interval 0 covers Monday to Wednesday
  // and loses its point once one of those days is not needed.
  t.decrementarRequerimiento(2);  // Wednesday no longer needed
  EXPECT_EQ(comb.puntuacion(), 0);
}

TEST_F(Combinaciones, LimitesYDescansos) {
  const TTurno t = turnoCon({1, 1, 1, 1, 1, 1, 1});
  TCombinacion vacia(t, {}, intervalos);
  EXPECT_EQ(vacia.numIntervalos(), 0);
  // With no intervals there is no minimum, which -1 signals. The limit checks must not take it for
  // a real number of days off: an empty combination breaks neither limit.
  EXPECT_EQ(vacia.minDescansosDespues(), -1);
  EXPECT_FALSE(vacia.superaMaxDias(0));
  EXPECT_FALSE(vacia.incumpleMinDescansos(5));

  TCombinacion c(t, 4, {0, 2}, intervalos);  // extra index appended
  EXPECT_EQ(c.getIndices(), (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(c.getIndicesTexto(), (std::vector<std::string>{"0", "2", "4"}));
  EXPECT_EQ(c.numIntervalos(), 3);
  EXPECT_EQ(c.minDescansosDespues(), 2);
  // The longest single interval is compared, not the sum: lengths 3, 2 and 9 pass a limit of 9
  // although they add up to 14.
  EXPECT_TRUE(c.superaMaxDias(8));
  EXPECT_FALSE(c.superaMaxDias(9));
  // The smallest of the days off 2, 3 and 4 decides, and equalling the required minimum is enough.
  EXPECT_FALSE(c.incumpleMinDescansos(2));
  EXPECT_TRUE(c.incumpleMinDescansos(3));
  EXPECT_EQ(&c.getTurno(), &t);
  // The argument is a place in the combination, not in the full list: place 2 holds index 4, the
  // interval of 9 days.
  EXPECT_EQ(c.intervalo(2).longitud(), 9);

  // The list has positions 0 to 4, so index 5 is rejected at construction, not when the interval
  // is first read.
  EXPECT_THROW(TCombinacion(t, {0, 5}, intervalos), std::out_of_range);
}

}  // namespace
}  // namespace turnex
