// The employees' calendars of turnex-batch as a worker receives them: in the workplace's time
// zone whatever the machine's (--time-zone, the configuration file's "timezone", refused when it
// names no zone), and re-issued after a change of the workplace so that every day of the earlier
// import is replaced, none doubled.
#include <libical/ical.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "EntornoLote.h"
#include "comun/ZonaDelEquipo.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// The text without the lines that say when it was exported.
std::string sinMarcas(const std::string& texto) {
  std::istringstream in(texto);
  std::string r;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("DTSTAMP:", 0) == 0 || l.rfind("SEQUENCE:", 0) == 0) continue;
    r += l + "\n";
  }
  return r;
}

using pruebas::TZonaDelEquipo;

struct TEventoLeido {
  std::string dia, resumen;
  int secuencia = 0;
  bool cancelado = false;
};

// UID -> event of one calendar file.
std::map<std::string, TEventoLeido> eventosPorUid(const fs::path& ruta) {
  std::map<std::string, TEventoLeido> r;
  icalcomponent* cal = icalparser_parse_string(contenido(ruta).c_str());
  EXPECT_NE(cal, nullptr) << ruta;
  if (!cal) return r;
  for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
       ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
    icaltimetype inicio = icalcomponent_get_dtstart(ev);
    char dia[16];
    std::snprintf(dia, sizeof dia, "%04d%02d%02d", inicio.year, inicio.month, inicio.day);
    r[icalcomponent_get_uid(ev)] = {dia, icalcomponent_get_summary(ev),
                                    icalcomponent_get_sequence(ev),
                                    icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED};
  }
  icalcomponent_free(cal);
  return r;
}

class LoteCalendarios : public EntornoLote {};

TEST_F(LoteCalendarios, LaZonaViajaConLaConfiguracionYUnaQueNoEsZonaSeRechaza) {
  const fs::path primera = home / "tokio.xml", segunda = home / "otra.xml";
  fs::create_directories(home);
  ASSERT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--time-zone", "Asia/Tokyo",
                      "--save-config", primera.string(), "--until", "requirements"}),
            0)
      << errores.str();
  EXPECT_NE(contenido(primera).find("<timezone>Asia/Tokyo</timezone>"), std::string::npos);
  // Imported and saved again, the zone stays.
  ASSERT_EQ(ejecutar({"--config", primera.string(), "--save-config", segunda.string(), "--until",
                      "requirements"}),
            0)
      << errores.str();
  EXPECT_NE(contenido(segunda).find("<timezone>Asia/Tokyo</timezone>"), std::string::npos);

  // On the command line a zone that is none is an input error naming it.
  try {
    leerOpciones({"--time-zone", "Europe/Madird"});
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("\"Europe/Madird\" is not a time zone"), std::string::npos)
        << e.what();
  }
  // In a file it is a format error that says which zone.
  std::string texto = contenido(primera);
  texto.replace(texto.find("Asia/Tokyo"), 10, "Marte/Olympus");
  std::ofstream(home / "marte.xml") << texto;
  EXPECT_EQ(ejecutar({"--config", (home / "marte.xml").string(), "--until", "requirements"}), 1);
  EXPECT_NE(errores.str().find("Marte/Olympus"), std::string::npos) << errores.str();
}

// A workplace in Madrid gives the same calendars on a machine set to UTC, to New York or to
// nothing at all: only the export's stamp and sequence differ.
TEST_F(LoteCalendarios, LaZonaDelEquipoNoCambiaLosCalendarios) {
  fs::create_directories(home);
  const fs::path config = home / "planta.xml";
  ASSERT_EQ(ejecutar({"--config", muestra("planta_24h.xml"), "--time-zone", "Europe/Madrid",
                      "--save-config", config.string(), "--until", "requirements"}),
            0);
  std::vector<fs::path> carpetas;
  for (const char* tz : {"UTC", "America/New_York", static_cast<const char*>(nullptr)}) {
    const TZonaDelEquipo equipo(tz);
    carpetas.push_back(home / ("ics" + std::to_string(carpetas.size())));
    ASSERT_EQ(ejecutar({"--config", config.string(), "--year", "2027", "--ics",
                        carpetas.back().string(), "--json"}),
              0)
        << errores.str();
    EXPECT_EQ(informe()["zonaHoraria"], "Europe/Madrid");
  }
  int ficheros = 0;
  for (const auto& e : fs::directory_iterator(carpetas[0])) {
    const std::string primero = sinMarcas(contenido(e.path()));
    EXPECT_NE(primero.find("DTSTART;TZID=Europe/Madrid:2027"), std::string::npos);
    for (std::size_t i = 1; i < carpetas.size(); ++i)
      EXPECT_EQ(sinMarcas(contenido(carpetas[i] / e.path().filename())), primero) << e.path();
    ++ficheros;
  }
  EXPECT_EQ(ficheros, 10);
}

// Export, change the workplace (12 -> 13 employees), export again and import over the first: a
// program that honours UIDs replaces every day of employee 1, and no day keeps two shifts.
TEST_F(LoteCalendarios, ReexportarUnCentroCambiadoSustituyeCadaDia) {
  fs::create_directories(home);
  const fs::path config = home / "hospital.xml";
  fs::copy_file(muestra("hospital_planta.xml"), config);
  ASSERT_EQ(ejecutar({"--config", config.string(), "--year", "2028", "--ics",
                      (home / "antes").string(), "--json"}),
            0)
      << errores.str();
  EXPECT_NE(salida.str().find("\"descansosCalendario\": true"), std::string::npos);
  ASSERT_EQ(ejecutar({"--config", config.string(), "--year", "2028", "--employees", "13", "--ics",
                      (home / "despues").string()}),
            0)
      << errores.str();
  EXPECT_NE(salida.str().find("(time zone "), std::string::npos) << salida.str();

  const auto antes = eventosPorUid(home / "antes" / "Equipo-Empleado_01.ics");
  const auto despues = eventosPorUid(home / "despues" / "Equipo-Empleado_01.ics");
  ASSERT_FALSE(antes.empty());
  std::map<std::string, TEventoLeido> telefono = antes;
  for (const auto& [uid, ev] : despues) {
    const auto viejo = antes.find(uid);
    if (viejo != antes.end()) EXPECT_GE(ev.secuencia, viejo->second.secuencia) << uid;
    telefono[uid] = ev;
  }
  // Every event of the first export was replaced by one of the second.
  for (const auto& [uid, ev] : antes) EXPECT_EQ(despues.count(uid), 1u) << uid;
  std::map<std::string, std::set<std::string>> turnosDelDia;
  for (const auto& [uid, ev] : telefono)
    if (!ev.cancelado) turnosDelDia[ev.dia].insert(ev.resumen);
  EXPECT_EQ(turnosDelDia.size(), 366u);  // 2028 is a leap year: every day, rest days too
  for (const auto& [dia, turnos] : turnosDelDia) EXPECT_EQ(turnos.size(), 1u) << dia;
  // Another workplace never meets these UIDs.
  fs::copy_file(muestra("hospital_planta.xml"), home / "otro.xml");
  ASSERT_EQ(ejecutar({"--config", (home / "otro.xml").string(), "--year", "2028", "--ics",
                      (home / "otro").string(), "--ics-rest-days", "off"}),
            0)
      << errores.str();
  for (const auto& [uid, ev] : eventosPorUid(home / "otro" / "Equipo-Empleado_01.ics")) {
    EXPECT_EQ(antes.count(uid), 0u) << uid;
    EXPECT_NE(ev.resumen, "Descanso");
  }
}

}  // namespace
}  // namespace turnex
