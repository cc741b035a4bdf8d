// Week table: numbering, lookup of a day by date, cycle window and its wrap, employee names and
// the rebuild rules of generarSemanas.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "i18n/Mensajes.h"
#include "model/Empleados.h"
#include "model/TablaSemanas.h"

namespace turnex {
namespace {

// Exercises the week table and the employee names through their public calls. Most table tests set
// a year with cambiarAnio, build the days with generarSemanas and then compare dates, day links,
// cycle wrap and employee entries with fixed expected values. TCasoAnio carries those values for
// the tests that run once per listed year. TRegistroLog captures the messages of generarSemanas,
// which is how the rebuild tests tell a new table from one that was merely cleared, and
// esperarEmpleados then checks the employee lists and every day. The last tests check that index
// and name convert both ways and that names work as keys within a day.
struct TCasoAnio {
  int anio;
  // The table covers whole weeks up to the Sunday on or after 31 December of the following year.
  // For 2012 that is 26 December 2011 to 5 January 2014, 742 days or 106 weeks.
  int numSemanas;
  TFecha inicioSemana1;
  TFecha primerDiaCiclo;
  TFecha ultimoDiaTabla;
};

class TablaPorAnio : public ::testing::TestWithParam<TCasoAnio> {};

TEST_P(TablaPorAnio, SemanasYVentanaDelCiclo) {
  const TCasoAnio& c = GetParam();
  TTablaSemanas t;
  t.cambiarAnio(c.anio);
  // The week count must already be right here, since cambiarAnio sets it before any day is built.
  EXPECT_EQ(t.numSemanas(), c.numSemanas);
  t.generarSemanas(c.anio, 3, 2);
  // A wrong count stops the test, because the count is used below to index the last week and
  // dereference it.
  ASSERT_EQ(t.numSemanas(), c.numSemanas);
  EXPECT_EQ(t.semana(1)->lunes(), c.inicioSemana1);
  EXPECT_EQ(t.primerDiaCiclo(), c.primerDiaCiclo);
  EXPECT_EQ(diaSemanaISO(t.primerDiaCiclo()), 1);
  EXPECT_EQ(t.ultimoDiaCiclo(), c.primerDiaCiclo + 20);  // weeks 2..4: 21 days, ends on Sunday
  EXPECT_EQ(diaSemanaISO(t.ultimoDiaCiclo()), 7);
  EXPECT_EQ(t.semana(c.numSemanas)->dia(7).getFecha(), c.ultimoDiaTabla);
  // Weeks are numbered from 1, so both neighbours of the valid range must give null.
  EXPECT_EQ(t.semana(c.numSemanas + 1), nullptr);
  EXPECT_EQ(t.semana(0), nullptr);
  for (int w = 1; w <= c.numSemanas; ++w) EXPECT_EQ(t.semana(w)->numeroSemana(), w);
}

TEST_P(TablaPorAnio, GetDiaPorFechaCubreLaTablaYNadaMas) {
  const TCasoAnio& c = GetParam();
  TTablaSemanas t;
  t.cambiarAnio(c.anio);
  t.generarSemanas(c.anio, 4, 1);
  for (TFecha d = c.inicioSemana1; d <= c.ultimoDiaTabla; d = d + 1) {
    TDia* dia = t.getDiaPorFecha(d);
    ASSERT_NE(dia, nullptr) << fechaISO(d);
    ASSERT_EQ(dia->getFecha(), d);
    ASSERT_EQ(dia->diaSemana(), diaSemanaISO(d));
    // Compares pointers: the week a day points back to must be the same object that the arithmetic
    // week number finds.
    ASSERT_EQ(dia->getSemana(), t.semana(t.numeroSemanaDe(d)));
  }
  EXPECT_EQ(t.getDiaPorFecha(c.inicioSemana1 - 1), nullptr);
  EXPECT_EQ(t.getDiaPorFecha(c.ultimoDiaTabla + 1), nullptr);
}

TEST_P(TablaPorAnio, LosEnlacesRecorrenTodosLosDiasEnOrden) {
  const TCasoAnio& c = GetParam();
  TTablaSemanas t;
  t.cambiarAnio(c.anio);
  t.generarSemanas(c.anio, 3, 1);
  TDia* d = &t.semana(1)->dia(1);
  EXPECT_EQ(d->diaAnterior(), nullptr);
  int n = 1;
  // d trails s by one day, so when s runs off the end d is left on the last day of the table. n
  // starts at 1 to count the first day, giving 735 for a table of 105 weeks.
  for (TDia* s = d->diaSiguiente(); s; d = s, s = s->diaSiguiente(), ++n) {
    ASSERT_EQ(s->getFecha(), d->getFecha() + 1);
    ASSERT_EQ(s->diaAnterior(), d);
  }
  EXPECT_EQ(n, 7 * c.numSemanas);
  EXPECT_EQ(d->getFecha(), c.ultimoDiaTabla);
}

INSTANTIATE_TEST_SUITE_P(
    Anios, TablaPorAnio,
    ::testing::Values(
        // 1 January on a Sunday, leap year: week 1 starts in December, the cycle on 2 January.
        TCasoAnio{2012, 106, fechaDe(2011, 12, 26), fechaDe(2012, 1, 2), fechaDe(2014, 1, 5)},
        // 1 January on a Tuesday.
        TCasoAnio{2013, 105, fechaDe(2012, 12, 31), fechaDe(2013, 1, 7), fechaDe(2015, 1, 4)},
        // 1 January on a Monday: week 1 starts on 1 January, the cycle on 8 January.
        TCasoAnio{2018, 105, fechaDe(2018, 1, 1), fechaDe(2018, 1, 8), fechaDe(2020, 1, 5)}));

TEST(TablaSemanas, NumeroSemanaDe) {
  TTablaSemanas t;
  t.cambiarAnio(2012);  // numbering is arithmetic: no table needed
  // Week 1 of 2012 starts on 26 December 2011. 31 December 2012 is 371 days later, and 371 / 7 + 1
  // = 54. The last case gives 107 although the table has 106 weeks: the number is not clamped to
  // the table.
  const struct {
    TFecha fecha;
    int semana;
  } casos[] = {
      {fechaDe(2011, 12, 26), 1},   {fechaDe(2012, 1, 1), 1},   {fechaDe(2012, 1, 2), 2},
      {fechaDe(2012, 1, 8), 2},     {fechaDe(2012, 1, 9), 3},   {fechaDe(2012, 12, 31), 54},
      {fechaDe(2013, 12, 31), 106}, {fechaDe(2014, 1, 6), 107},
  };
  for (const auto& c : casos) EXPECT_EQ(t.numeroSemanaDe(c.fecha), c.semana) << fechaISO(c.fecha);
}

TEST(TablaSemanas, SinTablaNoHayDias) {
  TTablaSemanas t;
  EXPECT_EQ(t.getDiaPorFecha(fechaDe(2013, 1, 1)), nullptr);
  t.cambiarAnio(2013);
  // Setting the year alone creates no days; those come from generarSemanas.
  EXPECT_EQ(t.getDiaPorFecha(fechaDe(2013, 1, 1)), nullptr);
  EXPECT_FALSE(t.hayEmpleados());
  EXPECT_EQ(t.diasCiclo(), 0);
}

// 2013 with 3 employees: the cycle runs from Monday 7 January to Sunday 27 January.
TEST(TablaSemanas, EnvolturaEnElCiclo) {
  TTablaSemanas t;
  t.cambiarAnio(2013);
  t.generarSemanas(2013, 3, 1);
  ASSERT_EQ(t.primerDiaCiclo(), fechaDe(2013, 1, 7));
  ASSERT_EQ(t.ultimoDiaCiclo(), fechaDe(2013, 1, 27));
  EXPECT_EQ(t.diasCiclo(), 21);

  // Wrapping moves a date by one whole cycle of 21 days, so the weekday is kept: Sunday 6 January
  // becomes Sunday 27 January.
  EXPECT_EQ(t.envolverAntesDelCiclo(fechaDe(2013, 1, 6)), fechaDe(2013, 1, 27));
  EXPECT_EQ(t.envolverAntesDelCiclo(fechaDe(2012, 12, 31)), fechaDe(2013, 1, 21));
  EXPECT_EQ(t.envolverDespuesDelCiclo(fechaDe(2013, 1, 28)), fechaDe(2013, 1, 7));
  EXPECT_EQ(t.envolverDespuesDelCiclo(fechaDe(2013, 2, 3)), fechaDe(2013, 1, 13));

  // fechaEnCiclo must also bring back dates many cycles away. 31 December 2014 is 723 days after
  // the cycle start; 34 cycles take off 714, leaving day 9, which is 16 January 2013.
  const struct {
    TFecha fecha, enCiclo;
  } casos[] = {
      {fechaDe(2013, 1, 7), fechaDe(2013, 1, 7)},
      {fechaDe(2013, 1, 27), fechaDe(2013, 1, 27)},
      {fechaDe(2013, 1, 6), fechaDe(2013, 1, 27)},
      {fechaDe(2013, 1, 28), fechaDe(2013, 1, 7)},
      {fechaDe(2013, 2, 18), fechaDe(2013, 1, 7)},
      {fechaDe(2013, 2, 19), fechaDe(2013, 1, 8)},
      {fechaDe(2014, 12, 31), fechaDe(2014, 12, 31) - 21 * 34},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(t.fechaEnCiclo(c.fecha), c.enCiclo) << fechaISO(c.fecha);
    EXPECT_EQ(t.diaEnCiclo(c.fecha)->getFecha(), c.enCiclo);
  }
  EXPECT_TRUE(t.enCiclo(t.fechaEnCiclo(fechaDe(2014, 12, 31))));

  // Week 1 shows the last cycle week; later weeks repeat 2..N+1.
  const int semanas[][2] = {{1, 4}, {2, 2}, {3, 3}, {4, 4}, {5, 2}, {8, 2}, {105, 3}};
  // For week 105 with 3 employees, (105 - 2) % 3 = 1, so it repeats week 2 + 1 = 3.
  for (const auto& s : semanas) EXPECT_EQ(t.semanaDelCiclo(s[0]), s[1]) << s[0];
}

TEST(TablaSemanas, ConCienEmpleadosElCicloCabeEnLaTabla) {
  TTablaSemanas t;
  t.cambiarAnio(2013);
  t.generarSemanas(2013, kMaxEmpleados, 20);
  // The cycle takes one week per employee from week 2 on, so 100 employees end in week 101, within
  // the 105 weeks of 2013.
  EXPECT_EQ(t.numeroSemanaDe(t.ultimoDiaCiclo()), 101);
  EXPECT_NE(t.getDiaPorFecha(t.ultimoDiaCiclo()), nullptr);
}

// Collects the log lines of generarSemanas.
struct TRegistroLog {
  std::vector<std::string> lineas;
  TTablaSemanas::TFuncionLog funcion() {
    // The lambda holds a pointer to this object, which must therefore outlive every call to it.
    // Lines accumulate over several generations, so later checks look at the last one.
    return [this](const std::string& s) { lineas.push_back(s); };
  }
};

void esperarEmpleados(const TTablaSemanas& t, int n) {
  // A failed ASSERT leaves only this helper, not the calling test. The size checks come first
  // because the loop below indexes both lists up to n.
  ASSERT_EQ(t.getCiclo(), n);
  ASSERT_EQ(t.empleados().size(), static_cast<std::size_t>(n));
  ASSERT_EQ(t.lstEmpleados().size(), static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(t.lstEmpleados()[i], nombreEmpleado(i));
    EXPECT_EQ(t.empleados()[i], nombreEmpleado(i) + "=0");
  }
  // Counting entries in every day catches a rebuild that left old employees behind or reached only
  // part of the table.
  for (int w = 1; w <= t.numSemanas(); ++w)
    for (int k = 1; k <= 7; ++k) ASSERT_EQ(t.semana(w)->dia(k).numEmpleados(), n);
}

TEST(TablaSemanas, SegundaGeneracionSoloLimpia) {
  TTablaSemanas t;
  TRegistroLog log;
  t.cambiarAnio(2013);
  t.generarSemanas(2013, 3, 2, log.funcion());
  TDia* d = t.getDiaPorFecha(fechaDe(2013, 1, 9));
  d->setDescanso("A", true);
  d->marcar("B", 1);
  t.generarSemanas(2013, 3, 2, log.funcion());
  // Comparing the whole list also proves that each call logged exactly one line: s0044 for the
  // build, s0045 for the clearing.
  EXPECT_EQ(log.lineas, (std::vector<std::string>{msg("s0044"), msg("s0045")}));
  EXPECT_EQ(t.getDiaPorFecha(fechaDe(2013, 1, 9)), d);  // same table, values cleared
  EXPECT_FALSE(d->esDescanso("A"));
  EXPECT_FALSE(d->estaMarcado("B"));
  esperarEmpleados(t, 3);
}

// Back to step one, new year, forward again: the model is rebuilt for the new year with exactly one
// entry per employee.
TEST(TablaSemanas, CambioDeAnioReconstruye) {
  TTablaSemanas t;
  TRegistroLog log;
  t.cambiarAnio(2013);
  t.generarSemanas(2013, 3, 2, log.funcion());
  t.getDiaPorFecha(fechaDe(2013, 1, 9))->setDescanso("A", true);
  t.cambiarAnio(2012);
  EXPECT_FALSE(t.hayEmpleados());
  EXPECT_TRUE(t.lstEmpleados().empty());
  EXPECT_EQ(t.numSemanas(), 106);
  t.generarSemanas(2012, 3, 2, log.funcion());
  EXPECT_EQ(log.lineas.back(), msg("s0044"));
  EXPECT_EQ(t.semana(1)->lunes(), fechaDe(2011, 12, 26));
  EXPECT_EQ(t.primerDiaCiclo(), fechaDe(2012, 1, 2));
  // 9 January 2013 lies in the tables of both 2012 and 2013, so a rest day surviving the year
  // change would show up here.
  EXPECT_FALSE(t.getDiaPorFecha(fechaDe(2013, 1, 9))->esDescanso("A"));
  esperarEmpleados(t, 3);

  // A different year passed straight to generarSemanas is a year change as well.
  t.generarSemanas(2013, 3, 2, log.funcion());
  EXPECT_EQ(t.anioCalculo(), 2013);
  EXPECT_EQ(t.numSemanas(), 105);
  EXPECT_EQ(log.lineas.back(), msg("s0044"));
  EXPECT_EQ(t.getDiaPorFecha(fechaDe(2013, 1, 1))->getFecha(), fechaDe(2013, 1, 1));
}

// A different number of employees rebuilds the maps so that every day holds exactly the current
// employees, and moves the end of the cycle.
TEST(TablaSemanas, CambioDeEmpleadosReconstruye) {
  TTablaSemanas t;
  TRegistroLog log;
  t.cambiarAnio(2013);
  t.generarSemanas(2013, 3, 2, log.funcion());
  t.generarSemanas(2013, 5, 2, log.funcion());
  EXPECT_EQ(log.lineas.back(), msg("s0044"));
  esperarEmpleados(t, 5);
  // Five employees make the cycle weeks 2 to 6: 35 days from 7 January, ending on 10 February.
  // With four it ends a week earlier.
  EXPECT_EQ(t.ultimoDiaCiclo(), fechaDe(2013, 2, 10));
  t.generarSemanas(2013, 4, 2, log.funcion());
  EXPECT_EQ(log.lineas.back(), msg("s0044"));
  esperarEmpleados(t, 4);
  EXPECT_EQ(t.getUltimoDiaCiclo(), fechaDe(2013, 2, 3));
  // "E" is the fifth name, dropped when the count fell to 4; asking for a name the day does not
  // hold gives false.
  EXPECT_FALSE(t.getDiaPorFecha(fechaDe(2013, 1, 9))->esDescanso("E"));
}

TEST(Empleados, NombresPorCodigo) {
  // A name is the character with code 65 plus the index: 25 gives 90, 'Z', and 32 gives 97, 'a'.
  // Past ASCII the name takes several UTF-8 bytes, so a name is not always one char long.
  const struct {
    int indice;
    const char* nombre;
  } casos[] = {
      {0, "A"},         {1, "B"},         {25, "Z"},         {26, "["},      {32, "a"},
      {62, "\x7F"},     {63, "\u20AC"},   {64, "\xC2\x81"},  {65, "\u201A"}, {76, "\xC2\x8D"},
      {95, "\xC2\xA0"}, {99, "\xC2\xA4"}, {190, "\xC3\xBF"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(nombreEmpleado(c.indice), c.nombre) << c.indice;
    EXPECT_EQ(indiceEmpleado(c.nombre), c.indice) << c.indice;
  }
  std::set<std::string> vistos;
  for (int i = 0; i < kMaxNombresEmpleado; ++i) {
    const std::string n = nombreEmpleado(i);
    EXPECT_EQ(indiceEmpleado(n), i);
    // insert reports false for a value already present, so this proves no two indices share a
    // name.
    EXPECT_TRUE(vistos.insert(n).second) << i;
  }
  // Only one complete, valid character in range counts as a name. "@" is code 64, just below 'A';
  // "\xE2\x82" is a euro sign cut short; "\xC1\x81" is an overlong encoding of 'A' and must not be
  // taken for it.
  for (const char* n : {"", "@", "AB", "A=0", "\xC2", "\xE2\x82", "\u20ACx", "\u0100", "\xC1\x81"})
    EXPECT_EQ(indiceEmpleado(n), -1) << n;
  EXPECT_EQ(nombreEmpleado(-1), "");
  EXPECT_EQ(nombreEmpleado(kMaxNombresEmpleado), "");
}

// With 100 employees the names go past 'Z' and past ASCII; each name reaches its own slot only.
TEST(Empleados, CienEmpleadosEnLosMapasDeUnDia) {
  TTablaSemanas t;
  t.cambiarAnio(2013);
  t.generarSemanas(2013, kMaxEmpleados, 3);
  TDia* d = t.getDiaPorFecha(fechaDe(2013, 3, 14));
  for (int i = 0; i < kMaxEmpleados; i += 3) d->setDescanso(t.lstEmpleados()[i], true);
  for (int i = 0; i < kMaxEmpleados; ++i) {
    // The lookups by index and by name must agree. Rests were set at 0, 3, ... 99, which makes the
    // 34 expected below.
    EXPECT_EQ(d->esDescanso(i), i % 3 == 0) << i;
    EXPECT_EQ(d->esDescanso(t.lstEmpleados()[i]), i % 3 == 0) << i;
  }
  EXPECT_EQ(d->numDescansos(), 34);
  // Names are case-sensitive: "a" is employee 32, "b" employee 33.
  EXPECT_TRUE(d->esDescanso("A"));
  // 32 is not a multiple of 3 but 33 is, so the lower-case answers are the reverse of those for
  // "A" and "B", and folding case would fail here.
  EXPECT_FALSE(d->esDescanso("a"));
  EXPECT_FALSE(d->esDescanso("B"));
  EXPECT_TRUE(d->esDescanso("b"));
}

}  // namespace
}  // namespace turnex
