// The workplace's holidays in turnex-batch: --holiday (repeatable) and --no-national-holidays,
// refused when a date is malformed, repeated or of another year; kept by --save-config; marked in
// the workbook (read back with openpyxl) and in the calendars' descriptions; and the holidays
// each employee works in the report, the same as the calendars show.
#include <libical/ical.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "EntornoLote.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// The parser test calls leerOpciones directly, while the fixture tests run the tool through
// ejecutar and then look at its exit code, its error text, its JSON report and the files it leaves
// under home. Form and repetition are refused while the options are read; the year is checked in
// the run, because the holidays may come from a saved file. The last test takes the report's
// holiday list as its reference and holds both the workbook and the calendars against it.
class LoteFestivos : public EntornoLote {};

// The date ends at the first "=": "2026-09-09=A=B" gives the name "A=B". 2026-02-30 has the right
// shape but is refused because the calendar has no such day.
TEST(OpcionesFestivos, LasFechasSeLeenOSeRechazanConElMotivo) {
  const struct {
    std::vector<std::string> args;
    const char* error;  // nullptr: accepted
    // Compared in the order given. A holiday without a name keeps an empty one here; the report is
    // where it gets its default name.
    std::vector<TFestivo> festivos;
  } casos[] = {
      {{"--holiday", "2026-05-15=San Isidro"}, nullptr, {{fechaDe(2026, 5, 15), "San Isidro"}}},
      {{"--holiday", "2026-05-15", "--holiday", "2026-09-09=A=B"},
       nullptr,
       {{fechaDe(2026, 5, 15), ""}, {fechaDe(2026, 9, 9), "A=B"}}},
      {{"--holiday", "2026-02-30=X"}, "--holiday: \"2026-02-30\" is not a date YYYY-MM-DD", {}},
      {{"--holiday", "15/05/2026"}, "--holiday: \"15/05/2026\" is not a date YYYY-MM-DD", {}},
      {{"--holiday", "2026-05-15=A", "--holiday", "2026-05-15=B"},
       "--holiday: 2026-05-15 is given twice",
       {}},
      {{"--holiday"}, "--holiday needs a value", {}},
  };
  for (const auto& c : casos) {
    // The last argument labels the case, so the repeated date shows up as "2026-05-15=B".
    SCOPED_TRACE(c.args.back());
    if (c.error) {
      try {
        leerOpciones(c.args);
        // Reached when nothing was thrown. It does not end the test, so the remaining rows still
        // run.
        ADD_FAILURE() << "accepted";
      } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
      }
    } else {
      const std::optional<TOpcionesLote> o = leerOpciones(c.args);
      ASSERT_TRUE(o.has_value());
      EXPECT_EQ(o->festivos, c.festivos);
      EXPECT_FALSE(o->sinFestivosNacionales);
    }
  }
  EXPECT_TRUE(leerOpciones({"--no-national-holidays"})->sinFestivosNacionales);
}

// A mismatched year ends the run with exit code 1, whichever way the holiday came in.
TEST_F(LoteFestivos, UnaFechaDeOtroAnioNoDejaPasarDelPaso1) {
  // From the options, and from a file saved for another year.
  ASSERT_EQ(ejecutar({"--config", muestra("hospital_planta.xml"), "--year", "2026", "--holiday",
                      "2025-12-31=Nochevieja", "--until", "requirements"}),
            1);
  EXPECT_NE(errores.str().find("El festivo del 2025-12-31 (Nochevieja) no es del año de cálculo "
                               "2026"),
            std::string::npos)
      << errores.str();
  const fs::path config = home / "centro.xml";
  fs::create_directories(home);
  // This run has to succeed: 2026 suits the holiday, and the file it writes is the input of the
  // next run, where the year is what changes.
  ASSERT_EQ(ejecutar({"--config", muestra("hospital_planta.xml"), "--year", "2026", "--holiday",
                      "2026-05-15=San Isidro", "--save-config", config.string(), "--until",
                      "requirements"}),
            0)
      << errores.str();
  ASSERT_EQ(ejecutar({"--config", config.string(), "--year", "2027", "--until", "requirements"}),
            1);
  // Date and year both differ from the first message, so text left over from that run could not
  // satisfy this check.
  EXPECT_NE(errores.str().find("El festivo del 2026-05-15 (San Isidro) no es del año de cálculo "
                               "2027"),
            std::string::npos)
      << errores.str();
}

TEST_F(LoteFestivos, SeGuardanYSeImportanConElFichero) {
  const fs::path config = home / "centro.xml";
  fs::create_directories(home);
  ASSERT_EQ(ejecutar({"--config", muestra("hospital_planta.xml"), "--year", "2026", "--holiday",
                      "2026-05-15=San Isidro", "--holiday", "2026-09-09", "--no-national-holidays",
                      "--save-config", config.string(), "--until", "requirements"}),
            0)
      << errores.str();
  const std::string texto = contenido(config);
  // Looks at the raw text, so a value lost on saving is told apart from one lost on import.
  EXPECT_NE(texto.find("<holidays national=\"false\">"), std::string::npos) << texto;
  EXPECT_NE(texto.find("<holiday date=\"2026-05-15\">San Isidro</holiday>"), std::string::npos);
  // Imported: the file's two, no national ones; one more from the options is added to them.
  ASSERT_EQ(ejecutar({"--config", config.string(), "--holiday", "2026-12-26=San Esteban", "--until",
                      "requirements", "--json"}),
            0)
      << errores.str();
  const nlohmann::json h = informe()["festivos"];
  // --no-national-holidays is not repeated in the second run, so this false comes from the file.
  EXPECT_FALSE(h["nacionales"].get<bool>());
  // Two from the file plus one from the options; a single national holiday let in would raise the
  // count. The positions below are in date order.
  ASSERT_EQ(h["lista"].size(), 3u) << h.dump();
  EXPECT_EQ(h["lista"][0]["fecha"], "2026-05-15");
  EXPECT_EQ(h["lista"][1]["nombre"], "Festivo local");
  EXPECT_EQ(h["lista"][2]["nombre"], "San Esteban");
  // A file without them (the sample) has the national ones only.
  ASSERT_EQ(ejecutar({"--config", muestra("hospital_planta.xml"), "--year", "2026", "--until",
                      "requirements", "--json"}),
            0);
  // The base figure for 2026: the export test adds two dates of its own and expects 12.
  EXPECT_EQ(informe()["festivos"]["lista"].size(), 10u);
}

// The whole export: the workbook's marks, the calendars' descriptions, and the holidays worked
// per employee as the calendars show them.
TEST_F(LoteFestivos, ElLibroYLosCalendariosLosMarcanYElInformeCuentaLosTrabajados) {
  const fs::path ics = home / "telefonos";
  ASSERT_EQ(ejecutar({"--config", muestra("hospital_planta.xml"), "--year", "2026", "--holiday",
                      "2026-05-15=San Isidro", "--holiday", "2026-11-09=Almudena", "--ics",
                      ics.string(), "--json"}),
            0)
      << errores.str();
  const nlohmann::json r = informe();
  const nlohmann::json& h = r["festivos"];
  // The 10 national holidays plus the two given, neither of which falls on a national one.
  ASSERT_EQ(h["lista"].size(), 12u) << h.dump();
  std::string fechas;
  std::set<std::string> dias;
  // Each date is kept in two forms: joined with commas for the Python script, and without dashes
  // ("2026-05-15" becomes "20260515") to match the start days of the calendar events.
  for (const auto& f : h["lista"]) {
    const std::string iso = f["fecha"].get<std::string>();
    fechas += (fechas.empty() ? "" : ",") + iso;
    dias.insert(iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2));
  }
  const int N = r["empleados"].get<int>();
  // The single quotes keep a workbook path with spaces as one argument of the shell command.
  const std::string orden = "/usr/bin/python3 " + std::string(TURNEX_SOURCE_DIR) +
                            "/tests/export/comprobar_libro.py '" + r["libro"].get<std::string>() +
                            "' --empleados " + std::to_string(N) + " --turnos " +
                            std::to_string(r["turnos"].get<int>()) + " --anio 2026 --imagenes 0 " +
                            "--festivos " + fechas;
  EXPECT_EQ(std::system(orden.c_str()), 0);

  // Fatal on a mismatch, since the loop below indexes this array by employee.
  ASSERT_EQ(h["trabajadosPorEmpleado"].size(), static_cast<std::size_t>(N));
  int total = 0;
  for (int e = 1; e <= N; ++e) {
    SCOPED_TRACE(e);
    char nombre[64];
    // Employees count from 1 and are padded in the file name (Empleado_01), but not in the
    // description (Empleado1); the report's array starts at 0, hence e - 1 below.
    std::snprintf(nombre, sizeof nombre, "Equipo-Empleado_%02d.ics", e);
    icalcomponent* cal = icalparser_parse_string(contenido(ics / nombre).c_str());
    ASSERT_NE(cal, nullptr);
    // A set, so a holiday with two worked events still counts once.
    std::set<std::string> trabajados;
    for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
      // The start day decides: a night shift that begins on a holiday counts for it, one that
      // began the evening before does not.
      const icaltimetype t = icalcomponent_get_dtstart(ev);
      char dia[16];
      std::snprintf(dia, sizeof dia, "%04d%02d%02d", t.year, t.month, t.day);
      const std::string descripcion = icalcomponent_get_description(ev);
      // Only a holiday's events say so.
      EXPECT_EQ(descripcion.find("\nFestivo: ") != std::string::npos, dias.count(dia) == 1) << dia;
      if (std::string(dia) == "20260515") {
        EXPECT_EQ(descripcion, "Equipo/Empleado" + std::to_string(e) + "\nFestivo: San Isidro");
      }
      // Rest days have events too, and on a holiday they carry its line in the description, so
      // cancelled events and those titled "Descanso" must be left out of the count.
      if (dias.count(dia) && icalcomponent_get_status(ev) != ICAL_STATUS_CANCELLED &&
          std::string(icalcomponent_get_summary(ev)) != "Descanso")
        trabajados.insert(dia);
    }
    // Frees the events along with the calendar; they belong to it and are not freed one by one.
    icalcomponent_free(cal);
    EXPECT_EQ(h["trabajadosPorEmpleado"][static_cast<std::size_t>(e - 1)].get<int>(),
              static_cast<int>(trabajados.size()));
    total += static_cast<int>(trabajados.size());
  }
  EXPECT_EQ(h["trabajados"].get<int>(), total);
  // Without this, zeros on both sides would agree and the test would prove nothing.
  EXPECT_GT(total, 0);
}

}  // namespace
}  // namespace turnex
