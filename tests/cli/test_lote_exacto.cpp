// The exact solver in turnex-batch: the options, the "exacto" and "descansoCorto" fields, and a
// workplace the rules cannot finish that the solver completes.
#include <fstream>

#include "EntornoLote.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class LoteExacto : public EntornoLote {
 protected:
  // One run in the test's folder that must end with `codigo`; its report.
  nlohmann::json correr(const std::vector<std::string>& args, int codigo) {
    EXPECT_EQ(ejecutar(args), codigo) << errores.str();
    return informe();
  }
};

TEST_F(LoteExacto, Opciones) {
  auto o = leerOpciones({"--exact", "--min-rest-hours", "12", "--time-limit", "3"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->exacto, TOpcionesLote::TExacto::SiIncompleto);
  EXPECT_EQ(o->descansoMinimoHoras, 12);
  EXPECT_EQ(o->limiteSegundos, 3);
  o = leerOpciones({"--exact", "always", "--json"});
  EXPECT_EQ(o->exacto, TOpcionesLote::TExacto::Siempre);
  EXPECT_TRUE(o->json);
  for (std::vector<std::string> malas : {std::vector<std::string>{"--min-rest-hours", "25"},
                                         {"--min-rest-hours", "x"},
                                         {"--time-limit", "0"}}) {
    EXPECT_THROW(leerOpciones(malas), std::invalid_argument) << malas[0] << " " << malas[1];
  }
}

TEST_F(LoteExacto, LaMuestraDe24HorasSinCambiosDeTurnoCortos) {
  // The rules leave a morning right after a night in the 24-hour sample; --exact replaces the
  // cycle with one that has none, fully staffed.
  const std::string config = muestra("planta_24h.xml");
  const nlohmann::json reglas = correr(
      {"--config", config, "--year", "2025", "--until", "shifts", "--no-exact", "--json"}, 0);
  EXPECT_FALSE(reglas.contains("exacto"));
  ASSERT_FALSE(reglas["descansoCorto"].empty());
  const auto& corto = reglas["descansoCorto"][0];
  EXPECT_EQ(corto["dia"].get<std::string>().size(), 10u);  // an ISO date
  EXPECT_LT(corto["horasDescanso"].get<double>(), 11.0);

  const nlohmann::json r =
      correr({"--config", config, "--year", "2025", "--until", "shifts", "--exact", "--json"}, 0);
  ASSERT_TRUE(r.contains("exacto"));
  EXPECT_EQ(r["exacto"]["estado"], "encontrado");
  EXPECT_GE(r["exacto"]["ms"].get<long>(), 0);
  EXPECT_EQ(r["fase"], 5);
  EXPECT_FALSE(r["alerta"]["error"].get<bool>());
  EXPECT_TRUE(r["descansoCorto"].empty());
  for (const auto& c : r["cobertura"]) EXPECT_EQ(c["asignados"], c["requeridos"]) << c["turno"];
  EXPECT_FALSE(r["intervalosLargos"].get<bool>());
  EXPECT_EQ(r["exacto"]["finesSemanaDescanso"].get<int>(), r["exacto"]["pedidos"].get<int>());

  // A minimum of 0 hours: the rules' cycle is fine, --exact leaves it; "always" still solves.
  const nlohmann::json sinMinimo = correr({"--config", config, "--year", "2025", "--until",
                                           "shifts", "--exact", "--min-rest-hours", "0", "--json"},
                                          0);
  EXPECT_FALSE(sinMinimo.contains("exacto"));
  EXPECT_TRUE(sinMinimo["descansoCorto"].empty());
  const nlohmann::json siempre = correr(
      {"--config", config, "--year", "2025", "--until", "shifts", "--exact", "always", "--json"},
      0);
  EXPECT_EQ(siempre["exacto"]["estado"], "encontrado");
}

// The whole run on the 24-hour sample: by default the wizard's cycle, with a change of shift under
// the minimum rest, gives way to the exact one, and the summary says which cycle was exported and
// that it keeps the rest; --no-exact exports the wizard's and says what it breaks.
TEST_F(LoteExacto, ElResumenDiceQueCicloSeExportaYQueIncumple) {
  const std::string config = muestra("planta_24h.xml");
  const struct {
    std::vector<std::string> opciones;
    const char* origen;
    bool incumple;
    const char* linea;
  } casos[] = {
      {{}, "exacto", false, "cycle: the exact solver's; it keeps the minimum rest"},
      {{"--no-exact"}, "asistente", true, "cycle: the wizard's; it breaks:\n  El ciclo tiene"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.origen);
    std::vector<std::string> args{"--config", config, "--year", "2025"};
    args.insert(args.end(), caso.opciones.begin(), caso.opciones.end());
    ASSERT_EQ(ejecutar(args), 0) << errores.str();
    const std::string resumen = salida.str();
    EXPECT_NE(resumen.find(caso.linea), std::string::npos) << resumen;
    // The summary speaks English, state included.
    EXPECT_EQ(resumen.find("exact cycle: found in ") != std::string::npos,
              std::string(caso.origen) == "exacto")
        << resumen;
    EXPECT_NE(resumen.find("workbook: "), std::string::npos) << resumen;
    args.push_back("--json");
    const nlohmann::json r = correr(args, 0);
    ASSERT_TRUE(r.contains("libro"));
    EXPECT_EQ(r["ciclo"]["origen"], caso.origen);
    EXPECT_EQ(r["ciclo"]["incumple"].empty(), !caso.incumple);
    EXPECT_EQ(r["descansoCorto"].empty(), !caso.incumple);
  }
}

TEST_F(LoteExacto, RachasSobreElLimiteYCasoImposible) {
  // Eight employees, one shift needing six every day, at most three days in a row: the rules
  // stop at runs over the limit, the solver finds a cycle (a rest every fourth day). With seven
  // employees and a limit of six no cycle exists: the report says so and the run stops.
  fs::create_directories(home);
  const fs::path config = home / "seis.xml";
  std::ofstream(config) << "<turnex><settings employees=\"8\"><shift><monday>6</monday><tuesday>6"
                           "</tuesday><wednesday>6</wednesday><thursday>6</thursday><friday>6"
                           "</friday><saturday>6</saturday><sunday>6</sunday><description>Día"
                           "</description><color>clAqua</color><code>M</code><in1>07:00</in1>"
                           "<out1>15:00</out1><in2></in2><out2></out2></shift></settings></turnex>";
  const nlohmann::json sin =
      correr({"--config", config.string(), "--year", "2025", "--max-consecutive", "3", "--until",
              "shifts", "--no-exact", "--json"},
             2);
  EXPECT_TRUE(sin["intervalosLargos"].get<bool>());
  const nlohmann::json con =
      correr({"--config", config.string(), "--year", "2025", "--max-consecutive", "3", "--until",
              "shifts", "--exact", "--json"},
             0);
  EXPECT_EQ(con["exacto"]["estado"], "encontrado");
  EXPECT_EQ(con["fase"], 5);
  for (const auto& c : con["cobertura"]) EXPECT_EQ(c["asignados"], c["requeridos"]);
  for (const auto& i : con["intervalos"]) EXPECT_LE(i["longitud"].get<int>(), 3);

  const nlohmann::json imposible =
      correr({"--config", config.string(), "--employees", "7", "--year", "2025",
              "--max-consecutive", "6", "--until", "shifts", "--exact", "--json"},
             2);
  EXPECT_EQ(imposible["exacto"]["estado"], "imposible");
  EXPECT_TRUE(imposible["alerta"]["error"].get<bool>());
  EXPECT_NE(imposible["alerta"]["texto"].get<std::string>().find("días trabajados seguidos"),
            std::string::npos);
}

TEST_F(LoteExacto, SinCicloDiceQueEleccionesChocanYCualCeder) {
  // Four employees, one shift needing three every day (75 % of the days worked), at most three
  // days in a row, days off at least two in a row: 7 days off can make at most 3 blocks, 21
  // working days in runs of 3 need 7. The report names the three choices, by key and in words,
  // and says that without the limit there is a cycle (with a longer run); the alert says the same.
  fs::create_directories(home);
  const fs::path config = home / "tres.xml";
  std::ofstream(config) << "<turnex><settings employees=\"4\"><shift><monday>3</monday><tuesday>3"
                           "</tuesday><wednesday>3</wednesday><thursday>3</thursday><friday>3"
                           "</friday><saturday>3</saturday><sunday>3</sunday><description>Día"
                           "</description><color>clAqua</color><code>M</code><in1>07:00</in1>"
                           "<out1>15:00</out1><in2></in2><out2></out2></shift></settings></turnex>";
  const std::vector<std::string> args = {
      "--config", config.string(),  "--year", "2025",    "--max-consecutive",
      "3",        "--min-days-off", "2",      "--until", "shifts",
      "--exact",  "always",         "--json"};
  const nlohmann::json r = correr(args, 2);
  const auto& x = r["exacto"];
  ASSERT_EQ(x["estado"], "imposible");
  std::vector<std::string> claves;
  for (const auto& e : x["conflicto"]["reglas"]) claves.push_back(e["clave"]);
  EXPECT_EQ(claves, (std::vector<std::string>{"maxDiasSeguidos", "minDiasLibres", "demanda"}));
  EXPECT_EQ(x["conflicto"]["reglas"][2]["turno"], "M");
  EXPECT_TRUE(x["conflicto"]["minimo"].get<bool>());
  const std::string texto =
      "No hay ciclo con: máximo 3 días trabajados seguidos + descanso mínimo de 2 días seguidos + "
      "la demanda todos los días (75 % de días trabajados).";
  EXPECT_EQ(x["conflicto"]["texto"], texto);
  const auto& relajacion = x["relajacion"];
  EXPECT_EQ(relajacion["clave"], "maxDiasSeguidos");
  EXPECT_GT(relajacion["valor"].get<int>(), 3);
  EXPECT_EQ(relajacion["texto"].get<std::string>().rfind(
                "Sin «máximo 3 días trabajados seguidos» sí hay ciclo: con rachas de ", 0),
            0u)
      << relajacion["texto"];
  // The cycle given up to: four weeks of seven days, three on shift every weekday.
  ASSERT_EQ(relajacion["ciclo"].size(), 4u);
  for (const auto& semana : relajacion["ciclo"]) EXPECT_EQ(semana.get<std::string>().size(), 13u);
  const std::string alerta = r["alerta"]["texto"];
  EXPECT_TRUE(r["alerta"]["error"].get<bool>());
  EXPECT_NE(alerta.find(texto), std::string::npos) << alerta;
  EXPECT_NE(alerta.find(relajacion["texto"].get<std::string>()), std::string::npos) << alerta;

  // The same workplace from the command line alone: its staff needs by --demand.
  const nlohmann::json sinFichero =
      correr({"--employees", "4", "--shifts", "1", "--demand", "T1=3", "--year", "2025",
              "--max-consecutive", "3", "--min-days-off", "2", "--until", "shifts", "--exact",
              "always", "--json"},
             2);
  EXPECT_EQ(sinFichero["exacto"]["conflicto"]["texto"], texto);
  // Per weekday: the needs reach the table as given (the coverage line counts them).
  const nlohmann::json semana =
      correr({"--employees", "4", "--shifts", "1", "--demand", "T1=1,2,3,1,2,0,0", "--year",
              "2025", "--until", "shifts", "--no-exact", "--json"},
             0);
  ASSERT_EQ(semana["cobertura"].size(), 1u);
  EXPECT_EQ(semana["cobertura"][0]["requeridos"],
            (nlohmann::json::array({1, 2, 3, 1, 2, 0, 0})));

  std::vector<std::string> ingles = args;
  ingles.insert(ingles.begin(), {"--lang", "en"});
  const nlohmann::json en = correr(ingles, 2);
  EXPECT_EQ(en["exacto"]["conflicto"]["texto"],
            "No cycle exists with: at most 3 consecutive working days + days off at least 2 in a "
            "row + the staff needs every day (75% of days worked).");
}

}  // namespace
}  // namespace turnex
