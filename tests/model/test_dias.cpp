// Day and week operations over a small table: 2013 with 3 employees, whose cycle runs from
// Monday 7 January to Sunday 27 January.
#include <gtest/gtest.h>

#include <initializer_list>

#include "model/TablaSemanas.h"

namespace turnex {
namespace {

class DiasCiclo : public ::testing::Test {
 protected:
  void SetUp() override {
    t.cambiarAnio(2013);
    t.generarSemanas(2013, 3, 2);
  }
  TDia* dia(int mes, int d) { return t.getDiaPorFecha(fechaDe(2013, mes, d)); }
  void descansos(std::initializer_list<int> diasDeEnero, const char* empleado = "A") {
    for (int d : diasDeEnero) dia(1, d)->setDescanso(empleado, true);
  }
  TFecha enero(int d) const { return fechaDe(2013, 1, d); }

  TTablaSemanas t;
};

TEST_F(DiasCiclo, MapasPorEmpleado) {
  TDia* d = dia(1, 9);
  EXPECT_TRUE(d->estaLibre("A"));
  d->setDescanso("B", true);
  d->marcar("C", 4);
  EXPECT_TRUE(d->esDescanso("B"));
  EXPECT_FALSE(d->esDescanso("A"));
  EXPECT_TRUE(d->estaMarcado("C"));
  EXPECT_FALSE(d->estaLibre("B"));
  EXPECT_FALSE(d->estaLibre("C"));
  EXPECT_EQ(d->numDescansos(), 1);
  EXPECT_EQ(d->descansosTexto(), "A=0\nB=1\nC=0\n");
  EXPECT_EQ(d->marcasTexto(), "A=0\nB=0\nC=1\n");
  d->setDescanso("B", false);
  EXPECT_FALSE(d->esDescanso("B"));

  // A name outside the maps reads as not set and writing it changes nothing.
  d->setDescanso("D", true);
  d->marcar("Z");
  d->setDescanso(-1, true);
  EXPECT_FALSE(d->esDescanso("D"));
  EXPECT_FALSE(d->estaMarcado("Z"));
  EXPECT_TRUE(d->estaLibre("nadie"));
  EXPECT_EQ(d->numEmpleados(), 3);
  EXPECT_EQ(d->descansosTexto(), "A=0\nB=0\nC=0\n");
}

TEST_F(DiasCiclo, SemanaYFechaTexto) {
  TSemana* s = dia(1, 9)->getSemana();
  EXPECT_EQ(s->numeroSemana(), 2);
  EXPECT_EQ(s->lunes(), enero(7));
  descansos({12, 13});
  descansos({13}, "B");
  EXPECT_TRUE(s->finDeSemanaDescanso("A"));
  EXPECT_FALSE(s->finDeSemanaDescanso("B"));
  EXPECT_EQ(s->numDescansos("A"), 2);
  dia(1, 8)->marcar("A");
  s->reiniciar();
  EXPECT_EQ(s->numDescansos("A"), 0);
  EXPECT_FALSE(dia(1, 8)->estaMarcado("A"));
  EXPECT_EQ(s->getSemanaSiguiente()->getSemanaAnterior(), s);
  EXPECT_EQ(dia(1, 9)->fechaTexto(), "09/01/2013");
  EXPECT_EQ(dia(1, 9)->fechaTexto("M/d/yyyy"), "1/9/2013");
}

TEST_F(DiasCiclo, LongitudDescanso) {
  descansos({8, 9, 10, 12});
  EXPECT_EQ(dia(1, 10)->longitudDescanso("A"), 3);
  EXPECT_EQ(dia(1, 9)->longitudDescanso("A"), 2);
  EXPECT_EQ(dia(1, 11)->longitudDescanso("A"), 0);
  EXPECT_EQ(dia(1, 12)->longitudDescanso("A"), 1);
  // The run stops at the start of the table.
  t.getDiaPorFecha(fechaDe(2012, 12, 31))->setDescanso("A", true);  // first day of the table
  descansos({1});
  EXPECT_EQ(dia(1, 1)->longitudDescanso("A"), 2);
  EXPECT_EQ(dia(1, 1)->longitudDescanso("B"), 0);
}

TEST_F(DiasCiclo, DistanciaSiguienteDescansoSinVuelta) {
  descansos({10, 11});
  dia(1, 12)->marcar("A");
  TDia* ultimo = nullptr;
  // 8, 9, 10: the rest on Thursday is the third day; the run of rest and marked days ends on 12.
  EXPECT_EQ(dia(1, 7)->distanciaSiguienteDescanso("A", false, ultimo, nullptr, enero(27)), 3);
  ASSERT_NE(ultimo, nullptr);
  EXPECT_EQ(ultimo->getFecha(), enero(12));
  // Without ciclico the limit plays no part: the walk goes on past the cycle.
  EXPECT_EQ(dia(1, 12)->distanciaSiguienteDescanso("A", false, ultimo, nullptr, enero(27)), -1);
  EXPECT_EQ(ultimo, nullptr);
  descansos({30});
  EXPECT_EQ(dia(1, 12)->distanciaSiguienteDescanso("A", false, ultimo, nullptr, enero(27)), 18);
  EXPECT_EQ(ultimo->getFecha(), enero(30));
}

TEST_F(DiasCiclo, DistanciaSiguienteDescansoFueraDeLaTabla) {
  TDia* ultimo = dia(1, 7);
  TDia* final = &t.semana(t.numSemanas())->dia(7);
  EXPECT_EQ(final->distanciaSiguienteDescanso("A", false, ultimo, nullptr, enero(27)), -1);
  EXPECT_EQ(ultimo, nullptr);
  ultimo = dia(1, 7);
  EXPECT_EQ(final->distanciaSiguienteDescanso("A", true, ultimo, dia(1, 7), final->getFecha()), -1);
  EXPECT_EQ(ultimo, nullptr);
}

TEST_F(DiasCiclo, DistanciaSiguienteDescansoCiclica) {
  descansos({9, 10});
  TDia* vuelta = dia(1, 7);
  TDia* ultimo = nullptr;
  // Reached before the end of the cycle: as without wrap.
  EXPECT_EQ(dia(1, 7)->distanciaSiguienteDescanso("A", true, ultimo, vuelta, enero(27)), 2);
  EXPECT_EQ(ultimo->getFecha(), enero(10));
  // From 20 January: 21..27 (7 days), then on at 7 and 8, the rest on 9 is the 10th step. The
  // day reported is the first one after the cycle.
  EXPECT_EQ(dia(1, 20)->distanciaSiguienteDescanso("A", true, ultimo, vuelta, enero(27)), 10);
  EXPECT_EQ(ultimo->getFecha(), enero(28));
  // ... extended through its run.
  descansos({28, 29});
  EXPECT_EQ(dia(1, 20)->distanciaSiguienteDescanso("A", true, ultimo, vuelta, enero(27)), 10);
  EXPECT_EQ(ultimo->getFecha(), enero(29));
}

TEST_F(DiasCiclo, DistanciaSiguienteDescansoCiclicaSinDescansosTermina) {
  TDia* ultimo = dia(1, 7);
  EXPECT_EQ(dia(1, 15)->distanciaSiguienteDescanso("A", true, ultimo, dia(1, 7), enero(27)), -1);
  EXPECT_EQ(ultimo, nullptr);
}

TEST_F(DiasCiclo, InicioIntervaloAlrededorDelInicioDelCiclo) {
  const TFecha p = enero(7), u = enero(27);
  const struct {
    std::initializer_list<int> descansos;
    int desde;
    int inicio;
  } casos[] = {
      {{24}, 26, 25},  // inside the cycle
      {{24}, 9, 25},   // back over the start: continues at the end of the cycle
      {{24}, 7, 25},
      {{27}, 8, 7},  // the rest on the last cycle day ends the interval before the first
      {{7}, 10, 8},
      {{9, 17}, 12, 10},
  };
  for (const auto& c : casos) {
    t.generarSemanas(2013, 3, 2);  // clears the rests
    descansos(c.descansos);
    TDia* r = dia(1, c.desde)->inicioIntervalo("A", p, u);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getFecha(), enero(c.inicio)) << "desde " << c.desde;
  }
}

TEST_F(DiasCiclo, InicioIntervaloSinDescansosEsElInicioDelCiclo) {
  TDia* r = dia(1, 15)->inicioIntervalo("A", enero(7), enero(27));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->getFecha(), enero(7));
}

}  // namespace
}  // namespace turnex
