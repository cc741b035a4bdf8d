// The batch tool against hostile input: command lines, paths and configuration files that cannot
// be used end with exit 1 and a clear reason, never with a signal, a hang or a default roster.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EntornoLote.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class LoteEntradas : public EntornoLote {
 protected:
  // The inputs lie in `base`; the runs work in its "home" unless a test names another folder.
  void SetUp() override {
    EntornoLote::SetUp();
    base = home;
    fs::create_directories(base);
    home = base / "home";
  }
  void TearDown() override {
    ::alarm(0);
    ::chmod((base / "cerrada").c_str(), 0755);
    fs::remove_all(base);
  }

  int ejecutar(std::vector<std::string> args, const fs::path& carpeta) {
    // A blocking open of a FIFO would hang the run: the alarm turns a hang into a failure.
    ::alarm(60);
    const int codigo = ejecutarEn(std::move(args), carpeta);
    ::alarm(0);
    return codigo;
  }
  int ejecutar(std::vector<std::string> args) { return ejecutar(std::move(args), home); }

  fs::path escribir(const std::string& nombre, const std::string& contenido) {
    const fs::path p = base / nombre;
    std::ofstream(p, std::ios::binary) << contenido;
    return p;
  }
  static std::string muestra() { return contenido(EntornoLote::muestra("planta_24h.xml")); }

  fs::path base;
};

TEST_F(LoteEntradas, OutOfRangeNumbersAndMissingValuesAreCommandLineErrors) {
  const std::vector<std::vector<std::string>> casos = {
      {"--employees", "1000000"}, {"--employees", "2"}, {"--employees", "99999999999"},
      {"--shifts", "0"},          {"--shifts", "21"},   {"--max-consecutive", "-1"},
      {"--max-consecutive", "8"}, {"--sequence", "-3"}, {"--home", "--json"},
      {"--config", "--json"},     {"--config", ""},     {"--home", ""},
      {"--employees", " 5"},
  };
  for (const auto& c : casos) {
    EXPECT_THROW(leerOpciones(c), std::invalid_argument) << c[0] << " " << c[1];
  }
  try {
    leerOpciones({"--employees", "1000000"});
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "--employees must be from 3 to 100, not 1000000");
  }
  // The last year follows the clock, so the year is checked once the wizard runs; a year below
  // the range and one above it are told the same range.
  const std::string ultimo = [&] {
    EXPECT_EQ(ejecutar({"--year", "9999", "--until", "requirements"}), 1);
    const std::string e = errores.str();
    const std::size_t p = e.find("--year must be from 2009 to ");
    EXPECT_NE(p, std::string::npos) << e;
    return p == std::string::npos ? std::string() : e.substr(p + 28, 4);
  }();
  ASSERT_EQ(ultimo.size(), 4u);
  for (const char* anio : {"2000", "2008", "9999", "-5", "99999999999"}) {
    EXPECT_EQ(ejecutar({"--year", anio, "--until", "requirements"}), 1) << anio;
    EXPECT_EQ(errores.str(),
              "turnex-batch: --year must be from 2009 to " + ultimo + ", not " + anio + "\n");
  }
  // A second configuration file is a command-line error, not a silent replacement.
  try {
    leerOpciones({"--config", "a.xml", "--year", "2025", "--config", "b.xml"});
    ADD_FAILURE() << "a second --config was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(std::string(e.what()), "--config given twice (\"a.xml\" and \"b.xml\")");
  }
  // The limits themselves are accepted.
  for (const auto& c : std::vector<std::vector<std::string>>{{"--employees", "3"},
                                                             {"--employees", "100"},
                                                             {"--max-consecutive", "0"},
                                                             {"--shifts", "20"}}) {
    EXPECT_NO_THROW(leerOpciones(c)) << c[0] << " " << c[1];
  }
}

TEST_F(LoteEntradas, ConfigurationPathsThatCannotBeReadAreExitOne) {
  fs::create_symlink(base / "bucle", base / "bucle");
  ASSERT_EQ(::mkfifo((base / "fifo.xml").c_str(), 0644), 0);
  fs::create_directories(base / "carpeta.xml");
  fs::create_directories(base / "cerrada");
  std::ofstream(base / "cerrada" / "c.xml") << muestra();
  ::chmod((base / "cerrada").c_str(), 0);
  { std::ofstream(base / "enorme.xml"); }
  fs::resize_file(base / "enorme.xml", 200u * 1024 * 1024);  // sparse: no disk used
  struct Caso {
    const char* descripcion;
    fs::path ruta;
  } casos[] = {
      {"symlink loop", base / "bucle"},
      {"name too long", base / std::string(300, 'a')},
      {"missing", base / "missing.xml"},
      {"folder", base / "carpeta.xml"},
      {"FIFO", base / "fifo.xml"},
      {"folder the user may not enter", base / "cerrada" / "c.xml"},
      {"200 MB", base / "enorme.xml"},
  };
  for (const auto& c : casos) {
    if (std::string(c.descripcion) == "folder the user may not enter" && ::geteuid() == 0) {
      continue;  // root enters anywhere
    }
    SCOPED_TRACE(c.descripcion);
    EXPECT_EQ(ejecutar({"--config", c.ruta.string(), "--json"}), 1);
    EXPECT_EQ(errores.str().rfind("turnex-batch: cannot read the configuration file", 0), 0u)
        << errores.str();
  }
}

TEST_F(LoteEntradas, FilesThatAreNoConfigurationAreExitOneWithTheFormatMessage) {
  std::string sinTurnos = muestra();
  sinTurnos.replace(sinTurnos.find("<settings"),
                    sinTurnos.find("</settings>") - sinTurnos.find("<settings"),
                    "<settings employees=\"10\">");
  struct Caso {
    const char* descripcion;
    std::string contenido;
  } casos[] = {
      {"empty", ""},
      {"JSON", "{\"turnex\": {}}"},
      {"zip", std::string("PK\x03\x04\x14\x00\x00\x00", 8)},
      {"plain text", "tres turnos de ocho horas\n"},
      {"binary junk", std::string("\x7f"
                                  "ELF\x02\x01\x01\x00\x00",
                                  9)},
      {"settings without shifts", sinTurnos},
      {"trailing junk", muestra() + "junk"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descripcion);
    const fs::path p = escribir("c.xml", c.contenido);
    EXPECT_EQ(ejecutar({"--config", p.string(), "--json"}), 1);
    EXPECT_NE(errores.str().find("El fichero de configuracion no tiene un formato válido !"),
              std::string::npos)
        << errores.str();
    // The report is still one JSON object, and no stage was reached.
    const auto r = informe();
    EXPECT_EQ(r["etapa"], 0);
    EXPECT_FALSE(r.contains("textoDescansosSemanales"));
  }
}

TEST_F(LoteEntradas, InputFilesOfTheWrongFormatPrintNoRunSummary) {
  // Readable files that are not what the option asks for: the reason on stderr, exit 1, and
  // no "stage reached" summary of a run that never started.
  const std::string instancia2022 =
      "employees = 10;\nrequirements =\n[| Day: Night:\n"
      " | Mon: 2, 1\n | Tue: 2, 1\n |];\n";
  struct Caso {
    const char* opcion;
    const char* descripcion;
    std::string contenido;
    const char* motivo;  // what stderr says
  } casos[] = {
      {"--config", "plain text", "tres turnos de ocho horas\n",
       "El fichero de configuracion no tiene un formato válido !"},
      {"--rws", "plain text", "garbage\n", "cannot import the instance"},
      {"--rws", "a configuration file", muestra(), "cannot import the instance"},
      {"--rws", "2018 instance cut short",
       "week_length = 7;\nnb_workers = 4;\nmin_daysoff = ", "cannot import the instance"},
      {"--rws", "2022 table with two weekdays", instancia2022, "cannot import the instance"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.opcion) + " " + c.descripcion);
    const fs::path p = escribir("entrada", c.contenido);
    EXPECT_EQ(ejecutar({c.opcion, p.string()}), 1);
    EXPECT_EQ(salida.str(), "");
    EXPECT_EQ(errores.str().rfind("turnex-batch: cannot import the", 0), 0u) << errores.str();
    EXPECT_NE(errores.str().find(c.motivo), std::string::npos) << errores.str();
    // With --json the report is still one object, at no stage.
    EXPECT_EQ(ejecutar({c.opcion, p.string(), "--json"}), 1);
    EXPECT_EQ(informe()["etapa"], 0);
  }
}

TEST_F(LoteEntradas, TextsThatAreNoUtf8NeverAbortTheJsonReport) {
  // A Windows-1252 file: "Mañana" arrives as "Mañana".
  std::string w1252 = muestra();
  w1252.replace(w1252.find("Mañana"), std::string("Mañana").size(),
                "Ma\xF1"
                "ana");
  const fs::path p = escribir("w1252.xml", w1252);
  ASSERT_EQ(ejecutar({"--config", p.string(), "--until", "shifts", "--json", "--year", "2025"}), 0)
      << errores.str();
  auto r = informe();
  ASSERT_TRUE(r.contains("cobertura"));
  EXPECT_EQ(r["cobertura"][0]["turno"], "Mañana");

  // A working folder whose name is no UTF-8: the path in the report has the bad byte replaced.
  const fs::path raro = base / "d\xff";
  ASSERT_EQ(ejecutar({"--until", "requirements", "--json"}, raro), 0) << errores.str();
  r = informe();
  EXPECT_NE(r["log"].get<std::string>().find("d\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(LoteEntradas, UnusableLogIsSaidOnceOnStderrAndInTheReport) {
  for (const char* tipo : {"folder", "FIFO"}) {
    SCOPED_TRACE(tipo);
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path log = home / "turnex_logfile.txt";
    if (std::string(tipo) == "folder") {
      fs::create_directories(log);
    } else {
      ASSERT_EQ(::mkfifo(log.c_str(), 0644), 0);
    }
    ASSERT_EQ(ejecutar({"--until", "requirements", "--json"}), 0) << errores.str();
    const std::string aviso = "No se puede escribir el registro de actividad \"" + log.string() +
                              "\"; la Aplicación continúa sin guardar el registro.";
    EXPECT_EQ(errores.str(), "turnex-batch: " + aviso + "\n");
    const auto r = informe();
    ASSERT_TRUE(r.contains("avisos"));
    EXPECT_EQ(r["avisos"], nlohmann::json::array({aviso}));
  }
}

TEST_F(LoteEntradas, ReportCarriesTheBudgetAlsoWhenItIsZero) {
  // Three employees and three shifts of one person a day: no rest day is left.
  std::string sinDescanso = muestra();
  for (std::size_t p = sinDescanso.find(">2<"); p != std::string::npos;
       p = sinDescanso.find(">2<", p)) {
    sinDescanso.replace(p, 3, ">1<");
  }
  sinDescanso.replace(sinDescanso.find("employees=\"10\""), 14, "employees=\"3\"");
  const fs::path p = escribir("cero.xml", sinDescanso);
  // With a limit of consecutive days no cycle can exist: the run stops on step one, saying why.
  EXPECT_EQ(ejecutar({"--config", p.string(), "--json"}), 2);
  EXPECT_NE(informe()["alerta"]["texto"].get<std::string>().find(
                "la demanda deja 0 días de descanso en el ciclo de 3 semanas"),
            std::string::npos);
  // Without one, the budget of zero is only warned of, and the report carries it.
  EXPECT_EQ(ejecutar({"--config", p.string(), "--max-consecutive", "0", "--json"}), 2);
  const auto r = informe();
  EXPECT_EQ(r["alerta"]["texto"],
            "No es posible asignar siquiera un descanso a la semana, debe reajustar los "
            "parámetros !");
  EXPECT_EQ(r["textoDescansosSemanales"], "0,00");
  EXPECT_EQ(r["diasDescansoSemana"], 0.0);
  EXPECT_TRUE(r.contains("textoHorasAnio"));
}

}  // namespace
}  // namespace turnex
