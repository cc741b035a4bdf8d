// The shifts stage of turnex-batch: every bundled sample reaches it and the report carries the
// cycle sequences, the combinations and the coverage of every shift on every weekday.
#include "EntornoLote.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class LoteTurnos : public EntornoLote {};

TEST_F(LoteTurnos, LasMuestrasLleganATurnosConSecuenciaYCobertura) {
  for (const char* muestra : {"comercio", "hospital_planta", "planta_24h"}) {
    SCOPED_TRACE(muestra);
    ASSERT_EQ(ejecutar({"--config", EntornoLote::muestra((std::string(muestra) + ".xml").c_str()),
                        "--year", "2025", "--until", "shifts", "--no-exact", "--json"}),
              0)
        << errores.str();
    const nlohmann::json r = informe();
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
TEST_F(LoteTurnos, EstadisticaAnualEnElInforme) {
  for (const bool conStats : {true, false}) {
    std::vector<std::string> args{
        "--config", muestra("planta_24h.xml"), "--year", "2024", "--until", "shifts", "--json"};
    if (conStats) args.push_back("--stats");
    ASSERT_EQ(ejecutar(args), 0) << errores.str();
    const nlohmann::json r = informe();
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
}

// --stats also gives each employee's figures with the least and the most: the sample staffs two
// night posts (22:00-06:00) every day, so the employees' nights add up to two a day.
TEST_F(LoteTurnos, CifrasDeCadaEmpleadoEnElInforme) {
  ASSERT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--year", "2024", "--until", "shifts",
                      "--json", "--stats"}),
            0)
      << errores.str();
  const nlohmann::json e = informe()["estadistica"];
  ASSERT_EQ(e["empleados"].size(), 10u);
  int noches = 0, dias = 0;
  const nlohmann::json porEmpleado = informe()["festivos"]["trabajadosPorEmpleado"];
  ASSERT_EQ(porEmpleado.size(), 10u);
  std::size_t k = 0;
  for (const auto& c : e["empleados"]) {
    noches += c["noches"].get<int>();
    dias += c["diasTrabajados"].get<int>();
    EXPECT_EQ(c["diasTrabajados"].get<int>() + c["diasDescanso"].get<int>(), 366);
    EXPECT_DOUBLE_EQ(c["horasNocturnas"].get<double>(), 8.0 * c["noches"].get<int>());
    for (const char* campo : {"horasTrabajadas", "noches", "finesSemanaTrabajados",
                              "descansosCortos", "diasTrabajados"}) {
      EXPECT_LE(e["minimo"][campo].get<double>(), c[campo].get<double>()) << campo;
      EXPECT_GE(e["maximo"][campo].get<double>(), c[campo].get<double>()) << campo;
    }
    // The holidays worked are the holidays report's, employee by employee.
    EXPECT_EQ(c["festivosTrabajados"], porEmpleado[k++]);
  }
  EXPECT_EQ(noches, 2 * 366);
  EXPECT_DOUBLE_EQ(dias / 10.0, e["diasTrabajados"].get<double>());
  EXPECT_EQ(e["descansoMinimoHoras"], 12);

  // The summary says the spread.
  ASSERT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--year", "2024", "--until", "shifts",
                      "--stats"}),
            0);
  EXPECT_NE(salida.str().find("each employee, least-most: "), std::string::npos) << salida.str();
}

}  // namespace
}  // namespace turnex
