// The planner's cycle rules in turnex-batch: the options (a table of good and bad command lines),
// the rules reaching the wizard after --config, codes the table does not have, and the report's
// "cambiosTurno" and "infraccionesReglas".
#include <gtest/gtest.h>

#include "EntornoLote.h"

namespace turnex {
namespace {

TEST(LoteReglas, Opciones) {
  auto o =
      leerOpciones({"--shift-min-days", "N=2", "--shift-min-days", "M=3", "--min-work-days", "2",
                    "--min-days-off", "2", "--max-days-off", "4", "--forbid", "N,M",
                    "--forbid-after-off", "T,M", "--weekend-every", "3", "--two-days-off-weekly"});
  ASSERT_TRUE(o);
  ASSERT_EQ(o->minimosTurno.size(), 2u);
  EXPECT_EQ(o->minimosTurno[0].codigo, "N");
  EXPECT_EQ(o->minimosTurno[0].dias, 2);
  EXPECT_EQ(o->minimosTurno[1].codigo, "M");
  EXPECT_EQ(o->minDiasTrabajo, 2);
  EXPECT_EQ(o->minDiasLibres, 2);
  EXPECT_EQ(o->maxDiasLibres, 4);
  EXPECT_EQ(o->finSemanaCadaSemanas, 3);
  EXPECT_TRUE(o->dosLibresPorSemana);
  ASSERT_EQ(o->sucesiones.size(), 2u);
  EXPECT_EQ(o->sucesiones[0].antes, "N");
  EXPECT_EQ(o->sucesiones[0].despues, "M");
  EXPECT_FALSE(o->sucesiones[0].trasLibres);
  EXPECT_TRUE(o->sucesiones[1].trasLibres);
  // A code may hold "=": the last one splits.
  o = leerOpciones({"--shift-min-days", "A=B=7"});
  EXPECT_EQ(o->minimosTurno[0].codigo, "A=B");
  // Staff needs: one number for the week or seven from Monday.
  o = leerOpciones({"--demand", "M=3", "--demand", "N=1,2,3,0,0,0,5"});
  ASSERT_EQ(o->demandas.size(), 2u);
  EXPECT_EQ(o->demandas[0].codigo, "M");
  EXPECT_EQ(o->demandas[0].porDia, (std::array<int, 7>{3, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(o->demandas[1].porDia, (std::array<int, 7>{1, 2, 3, 0, 0, 0, 5}));
  // Nothing said: the defaults, which change nothing.
  o = leerOpciones({});
  EXPECT_FALSE(o->descansoMinimoHoras);
  EXPECT_FALSE(o->minDiasLibres);
  EXPECT_TRUE(o->sucesiones.empty());

  const std::vector<std::vector<std::string>> malas = {
      {"--shift-min-days", "N"},
      {"--shift-min-days", "=2"},
      {"--shift-min-days", "N=0"},
      {"--shift-min-days", "N=8"},
      {"--shift-min-days", "N=dos"},
      {"--min-work-days", "8"},
      {"--min-days-off", "-1"},
      {"--max-days-off", "15"},
      {"--weekend-every", "53"},
      {"--weekend-every", "x"},
      {"--forbid", "N"},
      {"--forbid", "N,"},
      {"--forbid", ",M"},
      {"--forbid", "N,M,T"},
      {"--forbid-after-off", "NM"},
      {"--min-days-off"},
      {"--forbid", "--json"},
      {"--demand", "M"},
      {"--demand", "=3"},
      {"--demand", "M="},
      {"--demand", "M=1,2"},
      {"--demand", "M=1,2,3,4,5,6,7,8"},
      {"--demand", "M=1,,3,4,5,6,7"},
      {"--demand", "M=-1"},
      {"--demand", "M=101"},
  };
  for (const auto& m : malas) {
    std::string texto;
    for (const auto& a : m) texto += a + " ";
    EXPECT_THROW(leerOpciones(m), std::invalid_argument) << texto;
  }
}

class LoteReglasEjecucion : public EntornoLote {};

TEST_F(LoteReglasEjecucion, ReglasEnElInformeYCodigosDesconocidos) {
  const std::string config = muestra("planta_24h.xml");
  // The defaults: the report has the changes of shift and no rule broken but the table's own.
  ASSERT_EQ(ejecutar({"--config", config, "--year", "2025", "--until", "shifts", "--json"}), 0)
      << errores.str();
  nlohmann::json r = informe();
  ASSERT_TRUE(r.contains("cambiosTurno"));
  EXPECT_GE(r["cambiosTurno"].get<int>(), 0);
  EXPECT_EQ(r["infraccionesReglas"]["bloquesLibresCortos"], 0);
  EXPECT_EQ(r["infraccionesReglas"]["sucesiones"], 0);
  EXPECT_EQ(r["alerta"]["texto"].get<std::string>().find("Reglas del ciclo"), std::string::npos);

  // Rules beyond their defaults: the rules' cycle breaks some, the alert says it.
  ASSERT_EQ(ejecutar({"--config", config, "--year", "2025", "--until", "shifts", "--json",
                      "--shift-min-days", "M=3", "--min-days-off", "2", "--max-days-off", "3",
                      "--forbid", "N,M", "--no-exact"}),
            0)
      << errores.str();
  r = informe();
  const auto& x = r["infraccionesReglas"];
  EXPECT_GT(x["total"].get<int>(), 0);
  EXPECT_EQ(x["total"].get<int>(),
            x["bloquesTurnoCortos"].get<int>() + x["bloquesTurnoLargos"].get<int>() +
                x["bloquesTrabajoCortos"].get<int>() + x["bloquesLibresCortos"].get<int>() +
                x["bloquesLibresLargos"].get<int>() + x["sucesiones"].get<int>() +
                x["ventanasSinFinSemana"].get<int>() + x["semanasSinDosLibres"].get<int>());
  EXPECT_NE(
      r["alerta"]["texto"].get<std::string>().find("Reglas del ciclo que este ciclo no cumple"),
      std::string::npos)
      << r["alerta"]["texto"];

  // A code the table does not have is an input error.
  for (const std::vector<std::string>& opcion :
       {std::vector<std::string>{"--shift-min-days", "X=2"},
        {"--demand", "X=1"},
        {"--forbid", "N,X"},
        {"--forbid-after-off", "X,M"}}) {
    std::vector<std::string> args = {"--config", config, "--until", "requirements"};
    args.insert(args.end(), opcion.begin(), opcion.end());
    EXPECT_EQ(ejecutar(args), 1) << opcion[0];
    EXPECT_NE(errores.str().find("no shift has the code \"X\""), std::string::npos)
        << errores.str();
  }
  // Contradicting values stop step one with the wizard's message (exit 2).
  EXPECT_EQ(ejecutar({"--config", config, "--until", "weekly-rests", "--min-days-off", "4",
                      "--max-days-off", "3"}),
            2);
  EXPECT_NE(errores.str().find("El mínimo de días libres seguidos (4) no puede superar el "
                               "máximo (3) !"),
            std::string::npos)
      << errores.str();
}

// A small instance of the rotating-workforce benchmark: its rules are its successions, with no
// minimum rest between shifts.
const char* kInstanciaPequena = R"(week_length = 7;
nb_workers = 4;
min_daysoff = 1; max_daysoff = 3;
min_work = 2; max_work = 6;
nb_shifts = 2;
temp_req = [| 1, 1, 1, 1, 1, 1, 1
            | 1, 1, 1, 1, 1, 1, 1 |];
shift_name = ["D", "N"];
shift_start = [360, 1320];
shift_length = [480, 480];
shift_block_min = [1, 1];
shift_block_max = [7, 7];
nb_forbidden = 1;
forbidden_before = [2];
forbidden_after = [1];
forbidden_daysoff = [false];
)";

TEST_F(LoteReglasEjecucion, ElCicloExactoSoloHablaDelDescansoEntreTurnosSiHayUnMinimo) {
  std::filesystem::create_directories(home);
  const std::string instancia = (home / "pequena.dzn").string();
  std::ofstream(instancia) << kInstanciaPequena;
  const std::string config = muestra("planta_24h.xml");
  struct Caso {
    std::vector<std::string> args;
    const char* encontrado;  // the start of the found-cycle text
    const char* clausula;    // the clause about the rest between shifts, or null when left out
  } casos[] = {
      {{"--rws", instancia}, "Ciclo exacto encontrado en ", nullptr},
      {{"--rws", instancia, "--lang", "en"}, "Exact cycle found in ", nullptr},
      {{"--config", config, "--exact", "always"},
       "Ciclo exacto encontrado en ",
       "hay al menos 12 horas de descanso entre turnos"},
      {{"--config", config, "--exact", "always", "--min-rest-hours", "0"},
       "Ciclo exacto encontrado en ",
       nullptr},
      {{"--config", config, "--exact", "always", "--min-rest-hours", "11", "--lang", "en"},
       "Exact cycle found in ",
       "there are at least 11 hours of rest between shifts"},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> args = c.args;
    for (const char* a : {"--year", "2025", "--until", "shifts", "--json"}) args.push_back(a);
    SCOPED_TRACE(args[0] + " " + args[1] + (args.size() > 8 ? " " + args[2] + " " + args[3] : ""));
    ASSERT_EQ(ejecutar(args), 0) << errores.str();
    const nlohmann::json r = informe();
    ASSERT_EQ(r["exacto"]["estado"], "encontrado");
    const std::string texto = r["alerta"]["texto"].get<std::string>();
    EXPECT_EQ(texto.rfind(c.encontrado, 0), 0u) << texto;
    if (c.clausula) {
      EXPECT_NE(texto.find(c.clausula), std::string::npos) << texto;
    } else {
      // Neither "at least 0 hours" nor any other clause about the rest between shifts.
      EXPECT_EQ(texto.find("descanso entre turnos"), std::string::npos) << texto;
      EXPECT_EQ(texto.find("rest between shifts"), std::string::npos) << texto;
    }
  }
}

}  // namespace
}  // namespace turnex
