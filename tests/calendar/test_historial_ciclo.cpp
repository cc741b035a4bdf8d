// The history of cycle pictures: undo stops at the first picture, a change forgets what could be
// redone, a picture of the same cycle is no change, the oldest pictures go when the line is full;
// and the week table's rests and marks come back exactly, or not at all into another table.
#include <gtest/gtest.h>

#include "calendar/HistorialCiclo.h"
#include "model/TablaSemanas.h"

namespace turnex {
namespace {

TInstantaneaCiclo picture(int marca) {
  TInstantaneaCiclo s;
  s.fase = 5;
  s.turnos = {marca, -1, 0};
  return s;
}

int marcaDe(const TInstantaneaCiclo* s) {
  return s ? s->turnos.front() : -99;
}

TEST(HistorialCiclo, DeshacerRehacerYUnCambioNuevo) {
  THistorialCiclo h;
  EXPECT_EQ(h.actual(), nullptr);
  EXPECT_FALSE(h.puedeDeshacer());
  EXPECT_TRUE(h.anotar(picture(0), TCambioCiclo::Descansos));
  EXPECT_FALSE(h.puedeDeshacer());  // the starting point
  EXPECT_EQ(h.deshacer(), nullptr);
  h.anotar(picture(1), TCambioCiclo::Turnos);
  h.anotar(picture(2), TCambioCiclo::Calendario);
  h.anotar(picture(3), TCambioCiclo::Exacto);

  EXPECT_EQ(h.cambioDeshacer(), TCambioCiclo::Exacto);
  EXPECT_EQ(marcaDe(h.deshacer()), 2);
  EXPECT_EQ(marcaDe(h.deshacer()), 1);
  EXPECT_EQ(h.cambioRehacer(), TCambioCiclo::Calendario);
  EXPECT_EQ(marcaDe(h.rehacer()), 2);
  EXPECT_EQ(h.pasosDeshacer(), 2u);
  EXPECT_EQ(h.pasosRehacer(), 1u);

  // The same cycle again is no change; another one forgets the picture ahead.
  TInstantaneaCiclo igual = picture(2);
  igual.cambiosManuales = true;
  EXPECT_FALSE(h.anotar(igual, TCambioCiclo::Calendario));
  EXPECT_TRUE(h.puedeRehacer());
  EXPECT_TRUE(h.anotar(picture(4), TCambioCiclo::Calendario));
  EXPECT_FALSE(h.puedeRehacer());
  EXPECT_EQ(h.rehacer(), nullptr);
  EXPECT_EQ(marcaDe(h.actual()), 4);
  EXPECT_EQ(marcaDe(h.deshacer()), 2);

  h.vaciar();
  EXPECT_EQ(h.actual(), nullptr);
  EXPECT_FALSE(h.puedeDeshacer() || h.puedeRehacer());
}

TEST(HistorialCiclo, LlenoOlvidaLoMasAntiguo) {
  THistorialCiclo h(3);
  for (int i = 0; i < 5; ++i) h.anotar(picture(i), TCambioCiclo::Calendario);
  EXPECT_EQ(h.pasosDeshacer(), 2u);
  EXPECT_EQ(marcaDe(h.deshacer()), 3);
  EXPECT_EQ(marcaDe(h.deshacer()), 2);
  EXPECT_EQ(h.deshacer(), nullptr);
  EXPECT_EQ(marcaDe(h.actual()), 2);
}

TEST(HistorialCiclo, EstadoDeLaTablaVuelveEntero) {
  TTablaSemanas tabla;
  tabla.generarSemanas(2025, 4, 2);
  const std::vector<std::uint8_t> limpio = estadoTabla(tabla);
  ASSERT_EQ(limpio.size(), static_cast<std::size_t>(tabla.numSemanas()) * 7 * 4);

  TDia& lunes = tabla.semana(2)->dia(1);
  TDia& domingo = tabla.semana(5)->dia(7);
  lunes.setDescanso(0, true);
  domingo.marcar(3);
  domingo.setDescanso(1, true);
  const std::vector<std::uint8_t> editado = estadoTabla(tabla);
  EXPECT_NE(editado, limpio);

  ASSERT_TRUE(ponerEstadoTabla(tabla, limpio));
  EXPECT_FALSE(lunes.esDescanso(0));
  EXPECT_FALSE(domingo.estaMarcado(3));
  EXPECT_EQ(estadoTabla(tabla), limpio);
  ASSERT_TRUE(ponerEstadoTabla(tabla, editado));
  EXPECT_TRUE(lunes.esDescanso(0));
  EXPECT_TRUE(domingo.estaMarcado(3) && domingo.esDescanso(1) && !domingo.esDescanso(3));

  // A table of another size takes nothing.
  TTablaSemanas otra;
  otra.generarSemanas(2025, 5, 2);
  const std::vector<std::uint8_t> antes = estadoTabla(otra);
  EXPECT_FALSE(ponerEstadoTabla(otra, editado));
  EXPECT_EQ(estadoTabla(otra), antes);
}

}  // namespace
}  // namespace turnex
