/*
 * Runs the batch tool in-process and checks what a caller can observe: the exit code, the JSON
 * report, the error stream and the activity log. Each run goes through the fixture's helper, which
 * adds the test's own folder and empties both streams first, so assertions read the latest run
 * alone. Command lines that must be refused go straight to the option parser.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EntornoLote.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// The empty subclass gives the suite its own name, which becomes part of the temporary folder's
// name.
class Lote : public EntornoLote {};

TEST_F(Lote, RequirementsStageWalksTheStartPanels) {
  ASSERT_EQ(ejecutar({"--until", "requirements", "--json"}), 0) << errores.str();
  // The whole of stdout is parsed, so this needs --json and nothing else printed there.
  auto r = informe();
  EXPECT_EQ(r["etapa"], 0);
  EXPECT_EQ(r["fase"], 3);
  EXPECT_EQ(r["log"], (home / "turnex_logfile.txt").string());
  EXPECT_FALSE(r.contains("alerta"));
  // Compared whole and in order: one extra, missing or reworded log line fails here.
  EXPECT_EQ(textosLog(), (std::vector<std::string>{
                             "Ejecutando Turnex ...",
                             "Entrando en etapa de \"compatibilidad MS Excel\" ...",
                             "Iniciando chequeo compatibilidad MS Excel ...",
                             "Creando objeto ExcelAplication ...",
                             "Objeto ExcelAplication creado !",
                             "Creando objeto ExcelWorksheet ...",
                             "Objeto ExcelWorksheet creado !",
                             "Añadiendo libro al objeto ExcelAplication ...",
                             "Conectando con la primera hoja del libro añadido ...",
                             "Conexión realizada !",
                             "Finalizado chequeo compatibilidad MS Excel !",
                             "Entrando en etapa de \"recopilación de información\" ..."}));
  // The compatibility test ran, with a plain picture: there is no window to capture.
  EXPECT_TRUE(fs::is_regular_file(home / "test.xlsx"));
}

TEST_F(Lote, WeeklyRestsFromASampleConfiguration) {
  ASSERT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--until", "weekly-rests", "--json",
                      "--year", "2013"}),
            0)
      << errores.str();
  auto r = informe();
  EXPECT_EQ(r["etapa"], 1);
  EXPECT_EQ(r["anio"], 2013);
  EXPECT_GT(r["diasDescansoSemana"].get<double>(), 0.0);
  EXPECT_NE(r["textoHorasAnio"].get<std::string>().find("(Aprox.)"), std::string::npos);
}

TEST_F(Lote, AFailingCheckStopsWithExitTwoAndTheMessage) {
  // A stopped run still writes its report, with the alert in it.
  EXPECT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--employees", "3", "--json"}), 2);
  auto r = informe();
  EXPECT_EQ(r["etapa"], 0);
  EXPECT_TRUE(r["alerta"]["error"].get<bool>());
  EXPECT_EQ(errores.str(), r["alerta"]["texto"].get<std::string>() + "\n");
}

TEST_F(Lote, UnusableCommandLinesAreRefused) {
  const std::vector<std::vector<std::string>> casos = {
      {"--until", "nowhere"}, {"--year", "20x3"}, {"--night", "22:00"},
      {"--sequence", "0"},    {"--bogus"},        {"--year"}};
  // These throw while parsing, before any run starts.
  for (const auto& c : casos) EXPECT_THROW(leerOpciones(c), std::invalid_argument) << c[0];
  EXPECT_FALSE(leerOpciones({"--help"}).has_value());
  // Well-formed options whose file is absent, so the run itself returns 1 instead of throwing.
  EXPECT_EQ(ejecutar({"--config", (home / "missing.xml").string()}), 1);
}

}  // namespace
}  // namespace turnex
