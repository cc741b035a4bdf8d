// Reading rotating-workforce instances: both challenge formats into shifts and cycle rules, and
// every malformed file refused with a message that says what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/InstanciaRws.h"

namespace turnex::solver {
namespace {

const char* k2018 = R"(% a comment
week_length = 7;
nb_workers = 9;
min_daysoff = 2; max_daysoff = 4;
min_work = 3;
max_work = 6;
nb_shifts = 2;
temp_req = [| 3, 3, 3, 3, 3, 2, 2
            | 2, 2, 2, 2, 2, 1, 1 |];
shift_name = ["D", "A"];
shift_start = [360, 840];
shift_length = [480, 480];
shift_block_min = [2, 3];
shift_block_max = [6, 5];
nb_forbidden = 2;
forbidden_before = [2, 2];
forbidden_after = [1, 1];
forbidden_daysoff = [false, true];
)";

const char* k2022 = R"(employees = 10;
requirements =
[|      Day: Evening: Night:
 | Mon:   2,       2,     1
 | Tue:   2,       2,     1
 | Wed:   2,       2,     1
 | Thu:   2,       2,     1
 | Fri:   2,       2,     1
 | Sat:   1,       1,     1
 | Sun:   1,       1,     1
 |];
)";

TEST(InstanciaRws, Formato2018) {
  const TInstanciaRws in = leerInstanciaRws(k2018);
  EXPECT_EQ(in.empleados, 9);
  EXPECT_EQ(in.maxDiasSeguidos, 6);
  ASSERT_EQ(in.turnos.size(), 2u);
  EXPECT_EQ(in.turnos[1].nombre, "A");
  EXPECT_EQ(in.turnos[1].inicio, 840);
  EXPECT_EQ(in.turnos[1].duracion, 480);
  EXPECT_EQ(in.turnos[0].requeridos, (std::array<int, 7>{3, 3, 3, 3, 3, 2, 2}));
  EXPECT_EQ(in.turnos[1].limites.minSeguidos, 3);
  EXPECT_EQ(in.turnos[1].limites.maxSeguidos, 5);
  EXPECT_EQ(in.reglas.minDiasLibres, 2);
  EXPECT_EQ(in.reglas.maxDiasLibres, 4);
  EXPECT_EQ(in.reglas.minDiasTrabajo, 3);
  EXPECT_EQ(in.reglas.descansoMinimoHoras, 0);
  // Shifts 1-based in the file; a sequence "with days off" is one day off between.
  const std::vector<TSucesionProhibida> suc{{1, 0, false, false}, {1, 0, false, true}};
  EXPECT_EQ(in.reglas.sucesionesProhibidas, suc);

  const TProblemaCiclo p = problemaDeInstancia(in);
  EXPECT_EQ(p.semanas, 9);
  EXPECT_EQ(p.turnos[1].minSeguidos, 3);
  ASSERT_EQ(p.turnos[1].franjas.size(), 1u);
  EXPECT_EQ(p.turnos[1].franjas[0].salida, 22 * 60);
}

TEST(InstanciaRws, Formato2022ConSusReglasFijas) {
  const TInstanciaRws in = leerInstanciaRws(k2022);
  EXPECT_EQ(in.empleados, 10);
  EXPECT_EQ(in.maxDiasSeguidos, 5);
  ASSERT_EQ(in.turnos.size(), 3u);
  EXPECT_EQ(in.turnos[2].nombre, "Night");
  EXPECT_EQ(in.turnos[2].requeridos, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(in.turnos[0].requeridos[5], 1);
  EXPECT_EQ(in.turnos[2].limites.maxSeguidos, 3);
  EXPECT_TRUE(in.reglas.dosLibresSeguidosPorSemana);
  EXPECT_EQ(in.reglas.finSemanaCadaSemanas, 3);
  // Nights with a day off before and after: no night right after a day or evening, nothing but
  // a night right after a night.
  EXPECT_EQ(in.reglas.sucesionesProhibidas.size(), 4u);
}

// What MiniZinc reads is read: a byte-order mark before the data, block comments anywhere a
// blank may be (across lines, between values, holding "%" and ";"), UTF-8 names.
TEST(InstanciaRws, MarcaDeOrdenYComentariosDeBloque) {
  std::string t = std::string("\xEF\xBB\xBF/* instance\n   2018 */") + k2018;
  t.replace(t.find("[360, 840]"), 10, "[360, /* late; 14 % 00 */ 840]");
  t.replace(t.find("min_work = 3;"), 13, "min_work /**/=/* three */3;/*\n*/");
  t.replace(t.find("\"A\""), 3, "\"Tarde ñ\"");
  const TInstanciaRws in = leerInstanciaRws(t);
  EXPECT_EQ(in.empleados, 9);
  EXPECT_EQ(in.reglas.minDiasTrabajo, 3);
  ASSERT_EQ(in.turnos.size(), 2u);
  EXPECT_EQ(in.turnos[1].inicio, 840);
  EXPECT_EQ(in.turnos[1].nombre, "Tarde ñ");
}

TEST(InstanciaRws, FicherosMalFormados) {
  const std::string b = k2018;
  auto cambiar = [&b](const std::string& de, const std::string& a) {
    std::string s = b;
    s.replace(s.find(de), de.size(), a);
    return s;
  };
  struct Caso {
    const char* nombre;
    std::string texto;
    const char* dice;  // part of the message
  } casos[] = {
      {"empty", "", "nb_workers"},
      {"neither format", "x = 3;", "nb_workers"},
      {"missing field", cambiar("min_work = 3;", ""), "min_work"},
      {"list too short", cambiar("[360, 840]", "[360]"), "shift_start"},
      {"table row too short", cambiar("| 2, 2, 2, 2, 2, 1, 1 |]", "| 2, 2, 2 |]"), "temp_req"},
      {"value out of range", cambiar("max_work = 6;", "max_work = 2;"), "max_work"},
      {"demand over the staff", cambiar("3, 3, 3, 3, 3, 2, 2", "9, 3, 3, 3, 3, 2, 2"), "9"},
      {"not a number", cambiar("nb_workers = 9;", "nb_workers = nine;"), ""},
      {"missing semicolon", cambiar("min_work = 3;", "min_work = 3"), ";"},
      {"twice", b + "nb_shifts = 2;\n", "nb_shifts"},
      {"shift out of range", cambiar("forbidden_after = [1, 1]", "forbidden_after = [1, 3]"),
       "forbidden_after"},
      {"truth value", cambiar("[false, true]", "[0, 1]"), "forbidden_daysoff"},
      {"unterminated", cambiar("shift_name = [\"D\", \"A\"];", "shift_name = [\"D\", \"A\""), ""},
      {"2022 wrong columns", cambiar(b, "employees = 4; requirements = [| 1, 1 | 1, 1 |];"),
       "requirements"},
      // The size limit is said as such, with the limit.
      {"over the size limit", b + std::string(kTamMaximoInstancia, ' '), "1048576"},
      // Bytes that are no UTF-8, anywhere: the first one is named by its position.
      {"not UTF-8", cambiar("% a comment", "% caf\xE9"), "6 (E9"},
      {"not UTF-8 in a name", cambiar("[\"D\", \"A\"]", "[\"D\", \"\xC3\"]"), "(C3"},
      // A name holds what every text of the program may hold.
      {"control in a name", cambiar("[\"D\", \"A\"]", "[\"D\", \"A\x07\"]"), "U+0007"},
      {"DEL in a name", cambiar("[\"D\", \"A\"]", "[\"D\x7F\", \"A\"]"), "U+007F"},
      {"unclosed comment", cambiar("min_work = 3;", "/* min_work = 3;"), "«/*»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      leerInstanciaRws(c.texto);
      ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.dice), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace turnex::solver
