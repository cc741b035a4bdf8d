/*
 * Checks the catalogue of texts that the application looks up by key. Its entries live in one
 * shared instance, which msg() reads on each call, so a change made through establecer or through
 * a registered variable shows at once. Restoring the defaults undoes such changes, and the fixture
 * does so after each test. The last test covers filling placeholders in a text taken from there.
 */
#include <gtest/gtest.h>

#include "i18n/Mensajes.h"

namespace turnex {
namespace {

class Catalogo : public ::testing::Test {
 protected:
  void TearDown() override { TCatalogo::instancia().restaurar(); }
};

// Texts must match to the last blank, as in "s0155", which begins and ends with one. Scripts such
// as "m_71" keep their "#13#10" marks and bars here; parsearGuion decodes them.
TEST_F(Catalogo, DefaultTextsKeepBlanksBreaksAndQuotes) {
  struct Caso {
    const char* clave;
    const char* texto;
  } casos[] = {
      {"s0000", "Turnex - Atención"},
      {"s0015", "Se ha cargado al portapapeles la secuencia del ciclo ... "},
      {"s0128", "Calculando cuadrante ... "},
      {"s0155", " Empleados (fijos) necesarios en cada turno y día de la semana "},
      {"s0156", " Empleados (volantes) necesarios en cada turno y día de la semana "},
      {"s0002", "Entrando en etapa de \"descansos semanales\" ..."},
      {"s0057",
       "La Aplicación no ha podido encontrar un cuadrante válido que se ajuste a los "
       "requerimientos que ha establecido,\r\nlea la ayuda para saber que hacer en estos casos !"},
      {"s0165", "Dj"},
      {"m0021", "¿Desea abandonar la aplicación?"},
      {"m0159", "Enero"},
      {"m0170", "Diciembre"},
      {"m0531", "mié"},
      {"m0555", "X"},
      {"m_71",
       "#13#10Pulse el botón \"Generar Descansos\" para que la Aplicación calcule los descansos "
       "que va a disfrutar cada empleado.||||"},
      {"m_8",
       "La Aplicación distribuye los descansos hasta completar en número los que se han "
       "calculado anteriormente. En amarillo se destacan los intervalos de días que superan el "
       "\"Nº Máx. de turnos seguidos\" que se ha establecido.||Continuar||9"},
  };
  for (const auto& c : casos) EXPECT_EQ(msg(c.clave), c.texto) << c.clave;
}

TEST_F(Catalogo, EveryFamilyIsComplete) {
  auto& cat = TCatalogo::instancia();
  // Builds "m0159" to "m0170", the twelve month names.
  for (int m = 159; m <= 170; ++m) EXPECT_TRUE(cat.existe("m0" + std::to_string(m)));
  for (const char* k : {"m_0", "m_1", "m_2", "m_3", "m_5", "m_6", "m_70", "m_71", "m_8", "m_9",
                        "m_10", "m_11", "m_12", "s0041", "s0043", "s0146", "s0150", "s0164"}) {
    EXPECT_TRUE(cat.existe(k)) << k;
  }
  EXPECT_FALSE(cat.existe("m_4"));
  EXPECT_FALSE(cat.existe("s0003"));  // the numbering has gaps
}

TEST_F(Catalogo, LookupIgnoresCaseAndUnknownKeysAreEmpty) {
  EXPECT_EQ(msg("S0046"), msg("s0046"));
  EXPECT_EQ(msg("M_70"), msg("m_70"));
  EXPECT_EQ(msg("s9999"), "");
}

TEST_F(Catalogo, TextsAreReadAtTheMomentOfUse) {
  auto& cat = TCatalogo::instancia();
  EXPECT_TRUE(cat.establecer("S0018", "Next"));
  EXPECT_EQ(msg("s0018"), "Next");
  // Setting an unknown key is refused and does not add it.
  EXPECT_FALSE(cat.establecer("s9999", "x"));
  cat.restaurar();
  EXPECT_EQ(msg("s0018"), "Avanzar");
}

TEST_F(Catalogo, RegisteredVariablesReachTheEntries) {
  TVariables v;
  registrarMensajes(v);
  EXPECT_EQ(v.size(), TCatalogo::instancia().claves().size());
  // The pointer leads to the live entry, so writing through it changes what msg() returns without
  // a call to establecer.
  std::string* var = v.buscar("S0046");
  ASSERT_NE(var, nullptr);
  *var = "Selected";
  EXPECT_EQ(msg("s0046"), "Selected");
  EXPECT_EQ(v.buscar("nokey"), nullptr);
}

TEST(Formatear, ReplacesPlaceholdersInOrder) {
  EXPECT_EQ(formatear(msg("s0056"), {"01/02/2013", "Mañana", "1"}),
            "Se ha asignado al intervalo que empieza el día 01/02/2013 el turno Mañana aunque "
            "sólo hay 1 descansos después del intervalo !");
  // A placeholder without a value becomes empty, while a "%" not followed by "s" stays as it is.
  EXPECT_EQ(formatear("%s y %s", {"a"}), "a y ");
  EXPECT_EQ(formatear("100%", {}), "100%");
}

}  // namespace
}  // namespace turnex
