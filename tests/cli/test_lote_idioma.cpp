// turnex-batch --lang: English from the first log line on, and no Spanish run when English cannot
// be had.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EntornoLote.h"
#include "i18n/Mensajes.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// Runs the tool with --lang en and reads its text where it comes out: log lines, the JSON report's
// alert and figures, and the error stream. The language lives in one shared catalogue that
// outlasts a run, so the fixture puts it back after each test; otherwise a later test expecting
// Spanish could get English.
class LoteIdioma : public EntornoLote {
 protected:
  // The override replaces the base version, so it has to call it for the base cleanup to happen.
  void TearDown() override {
    EntornoLote::TearDown();
    TCatalogo::instancia().restaurar();
  }
};

TEST_F(LoteIdioma, EnglishFromTheFirstLogLine) {
  ASSERT_EQ(ejecutar({"--lang", "en", "--until", "requirements", "--json"}), 0) << errores.str();
  // The whole list is compared, so an extra line, a changed order or one Spanish line at the start
  // fails.
  EXPECT_EQ(textosLog(),
            (std::vector<std::string>{
                "Running Turnex ...", "Entering the \"MS Excel compatibility\" stage ...",
                // The batch tool runs the compatibility test on its way.
                "Starting the MS Excel compatibility check ...",
                "Creating the ExcelApplication object ...", "ExcelApplication object created!",
                "Creating the ExcelWorksheet object ...", "ExcelWorksheet object created!",
                "Adding a workbook to the ExcelApplication object ...",
                "Connecting to the first sheet of the new workbook ...", "Connected!",
                "MS Excel compatibility check finished!",
                "Entering the \"information gathering\" stage ..."}));
}

TEST_F(LoteIdioma, AlertsAndFiguresComeOutInEnglish) {
  // Three employees cannot fill the sample's six posts a day, so the run stops with exit code 2,
  // the planner's refusal, and not 1, which is for unusable input.
  EXPECT_EQ(ejecutar({"--lang", "en", "--config", muestra("planta_24h.xml"), "--employees", "3",
                      "--json"}),
            2);
  const std::string alerta = informe()["alerta"]["texto"];
  // rfind from position 0 tests for a prefix.
  EXPECT_EQ(alerta.rfind("On some days more shifts must be covered", 0), 0u) << alerta;

  // Drops the first report so that the second is read alone.
  salida.str("");
  ASSERT_EQ(ejecutar({"--lang", "en", "--config", muestra("planta_24h.xml"), "--until",
                      "weekly-rests", "--year", "2013", "--json"}),
            0)
      << errores.str();
  const std::string horas = informe()["textoHorasAnio"];
  EXPECT_NE(horas.find("(Approx.)"), std::string::npos) << horas;
  // No comma at all, so thousands must not be grouped with one either.
  EXPECT_EQ(horas.find(','), std::string::npos) << horas;  // English decimal point

  // A file that is no configuration is refused in English too.
  fs::create_directories(home);
  const fs::path ajeno = home / "ajeno.xml";
  // The temporary stream closes at the end of the statement, so the text is on disk before the run
  // reads it.
  std::ofstream(ajeno) << "<html><body>not a roster</body></html>\n";
  EXPECT_EQ(ejecutar({"--lang", "en", "--config", ajeno.string()}), 1);
  EXPECT_NE(errores.str().find("The configuration file does not have a valid format !"),
            std::string::npos)
      << errores.str();
  // And what is wrong, in English as well.
  EXPECT_NE(errores.str().find("The document must have one root element, <turnex>, and only "
                               "declarations and comments outside it (line 1)"),
            std::string::npos)
      << errores.str();
  // The sample with a holidays element that does not say yes or no.
  std::string texto = contenido(muestra("planta_24h.xml"));
  // The last closing tag, so that the new element lands inside the root.
  const std::size_t fin = texto.rfind("</turnex>");
  ASSERT_NE(fin, std::string::npos);
  texto.insert(fin, "<holidays national=\"maybe\"/>\n");
  const long linea = 1 + std::count(texto.begin(), texto.begin() + static_cast<long>(fin), '\n');
  std::ofstream(ajeno) << texto;
  // Clears the first refusal, so the next check sees the second run's errors.
  errores.str("");
  EXPECT_EQ(ejecutar({"--lang", "en", "--config", ajeno.string()}), 1);
  EXPECT_NE(errores.str().find("In the attribute national of <holidays>, the value «maybe» is not "
                               "valid; expected one of: true, false, 1, 0 (line " +
                               std::to_string(linea) + ")"),
            std::string::npos)
      << errores.str();
}

TEST_F(LoteIdioma, NoEnglishTranslationIsACommandLineFailureNotASpanishRun) {
  const fs::path sinDatos = home / "bin";
  fs::create_directories(sinDatos);
  // The second argument points the run at an empty directory, where there is no translation to
  // load.
  EXPECT_EQ(ejecutar({"--lang", "en"}, sinDatos.string()), 1);
  EXPECT_NE(errores.str().find("English translation"), std::string::npos) << errores.str();
  // Empty output shows that the run gave up before printing anything in Spanish.
  EXPECT_TRUE(salida.str().empty());
}

}  // namespace
}  // namespace turnex
