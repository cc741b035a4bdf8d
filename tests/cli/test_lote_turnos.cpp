// The shifts stage of turnex-batch: every bundled sample reaches it and the report carries the
// cycle sequences, the combinations and the coverage of every shift on every weekday.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/Lote.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

TEST(LoteTurnos, LasMuestrasLleganATurnosConSecuenciaYCobertura) {
  const fs::path home =
      fs::temp_directory_path() / ("turnex_lote_turnos_" + std::to_string(::getpid()));
  for (const char* muestra : {"comercio", "hospital_planta", "planta_24h"}) {
    SCOPED_TRACE(muestra);
    const fs::path config =
        fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / (std::string(muestra) + ".xml");
    auto o = leerOpciones({"--config", config.string(), "--year", "2025", "--until", "shifts",
                           "--json", "--home", home.string()});
    std::ostringstream salida, errores;
    ASSERT_EQ(ejecutarLote(*o, TURNEX_BINARY_DIR, salida, errores), 0) << errores.str();
    const nlohmann::json r = nlohmann::json::parse(salida.str());
    EXPECT_EQ(r["fase"], 5);
    EXPECT_FALSE(r["alerta"]["error"].get<bool>());
    const std::string secuencia = r["secuenciaCiclo"];
    EXPECT_FALSE(secuencia.empty());
    EXPECT_EQ(secuencia.find("+*"), std::string::npos);
    EXPECT_NE(r["secuenciaDias"].get<std::string>().find('+'), std::string::npos);
    EXPECT_GT(r["combinaciones"].get<std::uint64_t>(), 0u);
    ASSERT_EQ(r["cobertura"].size(), r["turnos"].get<std::size_t>());
    for (const auto& c : r["cobertura"]) {
      EXPECT_FALSE(c["turno"].get<std::string>().empty());
      ASSERT_EQ(c["requeridos"].size(), 7u);
      EXPECT_EQ(c["asignados"], c["requeridos"]) << c["turno"];
    }
    fs::remove_all(home);
  }
}

// --stats adds the four yearly averages; a whole year is worked or rested, and every shift of
// the sample lasts 8 hours. Without the flag the report has no statistics.
TEST(LoteTurnos, EstadisticaAnualEnElInforme) {
  const fs::path home =
      fs::temp_directory_path() / ("turnex_lote_stats_" + std::to_string(::getpid()));
  const fs::path config = fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml";
  for (const bool conStats : {true, false}) {
    std::vector<std::string> args{"--config", config.string(), "--year", "2024", "--until",
                                  "shifts", "--json", "--home", home.string()};
    if (conStats) args.push_back("--stats");
    auto o = leerOpciones(args);
    std::ostringstream salida, errores;
    ASSERT_EQ(ejecutarLote(*o, TURNEX_BINARY_DIR, salida, errores), 0) << errores.str();
    const nlohmann::json r = nlohmann::json::parse(salida.str());
    ASSERT_EQ(r.contains("estadistica"), conStats);
    if (!conStats) continue;
    const auto& e = r["estadistica"];
    const double dias = e["diasTrabajados"].get<double>();
    EXPECT_DOUBLE_EQ(dias + e["diasDescanso"].get<double>(), 366.0);  // a leap year
    EXPECT_DOUBLE_EQ(e["horasTrabajadas"].get<double>(), 8.0 * dias);
    // Two of the six posts of every day are the night shift, 8 night hours each, over 10 people.
    EXPECT_DOUBLE_EQ(e["horasNocturnas"].get<double>(), 2 * 8.0 * 366 / 10);
    EXPECT_DOUBLE_EQ(dias, 6.0 * 366 / 10);
  }
  fs::remove_all(home);
}

}  // namespace
}  // namespace turnex
