// The employees' iCalendar files over plain data, read back with libical's own parser: the events
// of a worked day per kind of shift (day, night, split, split across midnight, no hours), the rest
// days as all-day events or none, UIDs that stay the same from one export to the next and name
// the workplace, the growing SEQUENCE, the time zone with its definition from before the year's
// first instant and its fallback, the file and folder names, and the files on disk.
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/TextoAdmitido.h"
#include "export/Calendarios.h"
#include "export/ZonaHoraria.h"
#include "comun/ZonaDelEquipo.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

struct TEvento {
  std::string uid, resumen, zonaInicio, zonaFin;
  std::string inicio, fin;  // local "YYYYMMDDTHHMMSS", or "YYYYMMDD" for an all-day event
  int secuencia = 0;
  bool transparente = false;
};

using pruebas::TZonaDelEquipo;

std::string zonaDe(icalproperty* p) {
  icalparameter* z = p ? icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) : nullptr;
  return z ? icalparameter_get_tzid(z) : "";
}

std::string horaTexto(icaltimetype t) {
  t.zone = nullptr;  // the wall-clock digits, as written
  return icaltime_as_ical_string(t);
}

// The events of an iCalendar text in file order, and the TZID of its one VTIMEZONE; the cancelled
// ones (bands a day does not have) only when asked for.
std::vector<TEvento> leer(const std::string& texto, std::string* zona = nullptr,
                          bool conAnulados = false) {
  icalcomponent* cal = icalparser_parse_string(texto.c_str());
  EXPECT_NE(cal, nullptr);
  std::vector<TEvento> r;
  if (!cal) return r;
  if (zona) {
    icalcomponent* vtz = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT);
    *zona =
        vtz ? icalproperty_get_tzid(icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY)) : "";
  }
  for (icalcomponent* ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
       ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
    if (!conAnulados && icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED) continue;
    icalproperty* inicio = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
    icalproperty* fin = icalcomponent_get_first_property(ev, ICAL_DTEND_PROPERTY);
    icalproperty* transp = icalcomponent_get_first_property(ev, ICAL_TRANSP_PROPERTY);
    r.push_back({icalcomponent_get_uid(ev), icalcomponent_get_summary(ev), zonaDe(inicio),
                 zonaDe(fin), horaTexto(icalproperty_get_dtstart(inicio)),
                 horaTexto(icalproperty_get_dtend(fin)), icalcomponent_get_sequence(ev),
                 transp && icalproperty_get_transp(transp) == ICAL_TRANSP_TRANSPARENT});
  }
  icalcomponent_free(cal);
  return r;
}

// Three employees, a 3-week cycle: week 1 of the cycle has every kind of shift once, then rests.
// 2029 starts on a Monday, so employee 1 stands on item 7 on 1 January (the Monday of week 2) and
// employee 3 on item 21 mod 21 = 0.
TDatosCalendarios datosEjemplo() {
  TDatosCalendarios d;
  d.anio = 2029;
  d.numEmpleados = 3;
  d.secuencia.assign(21, "D");
  // Monday..Sunday of cycle week 1: day, night, split, split across midnight, 24 h, "D" code.
  const char* semana1[] = {"0", "1", "2", "3", "4", "5", "D"};
  for (int i = 0; i < 7; ++i) d.secuencia[static_cast<std::size_t>(i)] = semana1[i];
  d.turnos = {{"M", "Mañana", {{7 * 60, 15 * 60}}},
              {"N", "Noche", {{22 * 60, 6 * 60}}},
              {"P", "Partido", {{8 * 60, 13 * 60}, {16 * 60, 20 * 60}}},
              {"X", "Guardia", {{20 * 60, 23 * 60}, {1 * 60, 4 * 60}}},
              {"G", "24 horas", {{8 * 60, 8 * 60}}},
              {"D", "Libre", {{9 * 60, 10 * 60}}}};
  d.nombreEmpleado = "Equipo/Empleado";
  d.zonaHoraria = "Europe/Madrid";
  d.marca = {2028, 12, 14, 9, 30, 15};
  return d;
}

TEST(Calendarios, CadaBandaTrabajadaEsUnEventoALaHoraLocalYNadaMas) {
  TDatosCalendarios d = datosEjemplo();
  d.descansos = false;
  // Employee 3 works cycle week 1 in the first week of 2029 (1..7 January), and again 21 days
  // later each time round the cycle.
  std::string zona;
  const std::vector<TEvento> ev = leer(textoCalendario(d, 3), &zona);
  EXPECT_EQ(zona, "Europe/Madrid");
  struct Caso {
    const char *inicio, *fin, *resumen;
  };
  const Caso primeraSemana[] = {
      {"20290101T070000", "20290101T150000", "Mañana (M)"},
      {"20290102T220000", "20290103T060000", "Noche (N)"},  // ends the next morning
      {"20290103T080000", "20290103T130000", "Partido (P)"},
      {"20290103T160000", "20290103T200000", "Partido (P)"},
      {"20290104T200000", "20290104T230000", "Guardia (X)"},
      {"20290105T010000", "20290105T040000", "Guardia (X)"},  // second band after midnight
      // 08:00 - 08:00 counts no hours in the workbook: a whole day, not 24 hours.
      {"20290105", "20290106", "24 horas (G)"},
  };
  ASSERT_GE(ev.size(), std::size(primeraSemana));
  for (std::size_t i = 0; i < std::size(primeraSemana); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ev[i].inicio, primeraSemana[i].inicio);
    EXPECT_EQ(ev[i].fin, primeraSemana[i].fin);
    EXPECT_EQ(ev[i].resumen, primeraSemana[i].resumen);
    const bool todoElDia = ev[i].inicio.size() == 8;
    EXPECT_EQ(ev[i].zonaInicio, todoElDia ? "" : "Europe/Madrid");
    EXPECT_EQ(ev[i].zonaFin, todoElDia ? "" : "Europe/Madrid");
  }
  // 365 days: the cycle week 1 comes round every 21 days, 18 times, the last from Monday
  // 24 December (its 24-hour shift on the Friday ends on the Saturday).
  EXPECT_EQ(ev.size(), 18 * std::size(primeraSemana));
  EXPECT_EQ(ev.back().inicio, "20291228");
  EXPECT_EQ(ev.back().fin, "20291229");
  // Summer time changes nothing in the wall-clock times.
  const bool enVerano = std::any_of(ev.begin(), ev.end(), [](const TEvento& e) {
    return e.inicio == "20290619T220000" && e.fin == "20290620T060000";
  });
  EXPECT_TRUE(enVerano);
  std::set<std::string> uids;
  for (const TEvento& e : ev) uids.insert(e.uid);
  EXPECT_EQ(uids.size(), ev.size());
}

TEST(Calendarios, UnaExportacionPosteriorDaLosMismosUidsParaLosMismosDias) {
  TDatosCalendarios d = datosEjemplo();
  const std::vector<TEvento> antes = leer(textoCalendario(d, 2));
  d.marca = {2029, 3, 1, 18, 0, 0};
  const std::vector<TEvento> despues = leer(textoCalendario(d, 2));
  ASSERT_EQ(antes.size(), despues.size());
  for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(antes[i].uid, despues[i].uid);
  // Another employee on the same day and band is another event.
  const std::vector<TEvento> otro = leer(textoCalendario(d, 3));
  std::set<std::string> uids;
  for (const TEvento& e : antes) uids.insert(e.uid);
  for (const TEvento& e : otro) EXPECT_EQ(uids.count(e.uid), 0u) << e.uid;
  // The export time is the stamp, in UTC, read on the machine's clock whatever the
  // workplace's zone: 09:30:15 in Madrid in winter is 08:30:15Z, in New York 14:30:15Z.
  d.marca = {2028, 12, 14, 9, 30, 15};
  d.zonaHoraria = "Asia/Tokyo";
  {
    const TZonaDelEquipo madrid("Europe/Madrid");
    EXPECT_NE(textoCalendario(d, 1).find("DTSTAMP:20281214T083015Z"), std::string::npos);
  }
  {
    const TZonaDelEquipo nuevaYork("America/New_York");
    EXPECT_NE(textoCalendario(d, 1).find("DTSTAMP:20281214T143015Z"), std::string::npos);
  }
}

TEST(Calendarios, LaZonaDelSistemaYLaDeRepuesto) {
  struct Caso {
    const char* pedida;
    const char* escrita;
  };
  for (const Caso& c :
       {Caso{"America/New_York", "America/New_York"}, Caso{"Atlantic/Canary", "Atlantic/Canary"},
        Caso{"", "Europe/Madrid"}, Caso{"Marte/Olympus", "Europe/Madrid"}}) {
    SCOPED_TRACE(c.pedida);
    TDatosCalendarios d = datosEjemplo();
    d.descansos = false;  // the first event is a timed one
    d.zonaHoraria = c.pedida;
    std::string zona;
    const std::vector<TEvento> ev = leer(textoCalendario(d, 1), &zona);
    EXPECT_EQ(zona, c.escrita);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.front().zonaInicio, c.escrita);
  }

  const char* antes = std::getenv("TZ");
  const std::string guardada = antes ? antes : "";
  ::setenv("TZ", ":America/Lima", 1);
  EXPECT_EQ(zonaHorariaSistema(), "America/Lima");
  ::setenv("TZ", "/usr/share/zoneinfo/Asia/Tokyo", 1);
  EXPECT_EQ(zonaHorariaSistema(), "Asia/Tokyo");
  if (antes)
    ::setenv("TZ", guardada.c_str(), 1);
  else
    ::unsetenv("TZ");
}

TEST(Calendarios, NombresDeFicherosYCarpeta) {
  struct Caso {
    const char* nombre;
    int empleado, empleados;
    const char* fichero;
  };
  for (const Caso& c :
       {Caso{"Equipo/Empleado", 1, 12, "Equipo-Empleado_01.ics"},
        Caso{"Equipo/Empleado", 12, 12, "Equipo-Empleado_12.ics"},
        Caso{"Equipo/Empleado", 7, 100, "Equipo-Empleado_007.ics"},
        Caso{"Team/Employee", 3, 3, "Team-Employee_03.ics"}, Caso{"A:b c", 2, 5, "A-b_c_02.ics"}}) {
    EXPECT_EQ(nombreFicheroCalendario(c.nombre, c.empleado, c.empleados), c.fichero);
  }
  EXPECT_EQ(carpetaCalendariosDeLibro("/w/turnex_141226093015.xlsx", "_calendarios"),
            "/w/turnex_141226093015_calendarios");
  // A workbook saved under another name (one of that name existed) takes its folder with it.
  EXPECT_EQ(carpetaCalendariosDeLibro("/w/turnex_141226093015-2.xlsx", "_calendars"),
            "/w/turnex_141226093015-2_calendars");
}

// A name carries into SUMMARY only what iCalendar TEXT holds: valid UTF-8, no control character
// but the line break (a NUL would cut it short); a carriage return becomes a line break.
TEST(Calendarios, ElResumenSoloLlevaTextoValido) {
  struct Caso {
    std::string nombre, resumen;
  } casos[] = {
      {"Ma\x07\x1B\x0B\x7F", "Ma\uFFFD\uFFFD\uFFFD\uFFFD (M)"},
      {"Ma\xFFna\xC3", "Ma\uFFFDna\uFFFD (M)"},
      {std::string("Ma\0ana", 6), "Ma\uFFFDana (M)"},
      {"Ma\r\nna\rna", "Ma\nna\nna (M)"},
      {"Mañana\t<&>;,", "Mañana\t<&>;, (M)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resumen);
    TDatosCalendarios d = datosEjemplo();
    d.turnos[0].nombre = c.nombre;
    const std::string texto = textoCalendario(d, 1);
    EXPECT_TRUE(esUtf8Valido(texto));
    // Every line of the file ends in CRLF and holds no other control than a tab.
    for (std::size_t i = 0; i < texto.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(texto[i]);
      if (b == '\r') {
        ASSERT_EQ(texto[i + 1], '\n') << i;
        ++i;
      } else {
        ASSERT_TRUE(b >= 0x20 || b == '\t') << "byte " << i << ": " << int(b);
        ASSERT_NE(b, 0x7F) << i;
        ASSERT_NE(b, 0xFF) << i;
      }
    }
    bool visto = false;
    for (const TEvento& e : leer(texto)) visto = visto || e.resumen == c.resumen;
    EXPECT_TRUE(visto);
  }
}

// A re-issue replaces: every day of the year is one event per band under a UID of the workplace,
// the employee, the date and the band, rest days included, with a SEQUENCE that grows with the
// export time; another workplace shares none of them.
TEST(Calendarios, CadaDiaUnEventoPorBandaConUidDelCentroYSecuenciaCreciente) {
  const TZonaDelEquipo equipo("Europe/Madrid");
  TDatosCalendarios d = datosEjemplo();
  d.claveCentro = claveCentroDeNombre("hospital_planta");
  d.nombreCentro = "hospital_planta";
  const std::string texto = textoCalendario(d, 1);
  EXPECT_NE(texto.find("METHOD:PUBLISH\r\n"), std::string::npos);
  EXPECT_NE(texto.find("X-WR-CALNAME:hospital_planta - Equipo/Empleado1 - 2029\r\n"),
            std::string::npos);
  const std::vector<TEvento> ev = leer(texto);
  std::map<std::string, std::vector<const TEvento*>> porDia;
  std::set<std::string> uids;
  for (const TEvento& e : ev) {
    porDia[e.uid.substr(0, e.uid.rfind('-'))].push_back(&e);
    EXPECT_TRUE(uids.insert(e.uid).second) << e.uid;
    EXPECT_EQ(e.uid.rfind(d.claveCentro + "-01-", 0), 0u) << e.uid;
  }
  EXPECT_EQ(porDia.size(), 365u);  // every day, worked or not
  const auto descansos = std::count_if(ev.begin(), ev.end(), [](const TEvento& e) {
    return e.resumen == "Descanso" && e.inicio.size() == 8 && e.transparente;
  });
  // 21-day cycle: 14 rest items and the "D"-coded shift, 15 of 21 days (first 7 = week 1).
  EXPECT_GT(descansos, 250);
  // Employee 1 starts on item 7 (1 January 2029 is a Monday): 1 January is a rest day.
  EXPECT_EQ(porDia.at(d.claveCentro + "-01-20290101").front()->resumen, "Descanso");

  // The same workplace later: the same UIDs, a higher SEQUENCE.
  TDatosCalendarios despues = d;
  despues.marca = {2029, 1, 20, 8, 0, 0};
  const std::vector<TEvento> ev2 = leer(textoCalendario(despues, 1));
  ASSERT_EQ(ev2.size(), ev.size());
  for (std::size_t i = 0; i < ev.size(); ++i) {
    EXPECT_EQ(ev2[i].uid, ev[i].uid);
    EXPECT_GT(ev2[i].secuencia, ev[i].secuencia);
  }
  // Another workplace: no UID in common.
  TDatosCalendarios otro = d;
  otro.claveCentro = claveCentroDeNombre("comercio");
  for (const TEvento& e : leer(textoCalendario(otro, 1))) EXPECT_EQ(uids.count(e.uid), 0u);
  // The table has split shifts: a day with one band cancels the UID of the second, so a re-issue
  // takes away a second band the day no longer has.
  const std::vector<TEvento> todos = leer(texto, nullptr, true);
  EXPECT_EQ(todos.size(), 2 * porDia.size());
  const auto anulado = std::find_if(todos.begin(), todos.end(), [&](const TEvento& e) {
    return e.uid == d.claveCentro + "-01-20290101-2@turnex";
  });
  ASSERT_NE(anulado, todos.end());
  EXPECT_EQ(anulado->inicio, "20290101");
  // Without rest days only the worked days are left.
  d.descansos = false;
  EXPECT_EQ(leer(textoCalendario(d, 1)).size(), ev.size() - static_cast<std::size_t>(descansos));
}

TEST(Calendarios, UnTurnoSinHorasEsUnDiaEnteroConSuNombre) {
  TDatosCalendarios d = datosEjemplo();
  d.descansos = false;
  // A new row's 00:00 - 00:00, and a second band left at 00:00 - 00:00 beside a real one.
  d.turnos[0] = {"M", "Mañana", {{0, 0}}, true};
  d.turnos[2] = {"P", "Partido", {{8 * 60, 13 * 60}, {0, 0}}};
  const std::vector<TEvento> ev = leer(textoCalendario(d, 3));
  ASSERT_GE(ev.size(), 3u);
  EXPECT_EQ(ev[0].inicio, "20290101");
  EXPECT_EQ(ev[0].fin, "20290102");
  EXPECT_EQ(ev[0].resumen, "Mañana (M)");
  EXPECT_EQ(ev[2].inicio, "20290103T080000");
  EXPECT_EQ(ev[2].fin, "20290103T130000");
  EXPECT_EQ(ev[3].inicio, "20290104T200000");  // no 24-hour second band in between
}

// The zone definition covers the year's first local instant: its first observance starts before
// 1 January, east and west of Greenwich, with and without summer time.
TEST(Calendarios, LaDefinicionDeLaZonaEmpiezaAntesDelAnio) {
  for (const char* zona : {"Europe/Madrid", "Asia/Tokyo", "America/New_York", "Australia/Sydney"}) {
    SCOPED_TRACE(zona);
    TDatosCalendarios d = datosEjemplo();
    d.zonaHoraria = zona;
    icalcomponent* cal = icalparser_parse_string(textoCalendario(d, 1).c_str());
    ASSERT_NE(cal, nullptr);
    icalcomponent* vtz = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT);
    ASSERT_NE(vtz, nullptr);
    std::string primero = "99999999";
    for (icalcomponent* o = icalcomponent_get_first_component(vtz, ICAL_ANY_COMPONENT); o;
         o = icalcomponent_get_next_component(vtz, ICAL_ANY_COMPONENT)) {
      icalproperty* p = icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY);
      if (p) primero = std::min(primero, horaTexto(icalproperty_get_dtstart(p)).substr(0, 8));
    }
    EXPECT_LT(primero, "20290101");
    icalcomponent_free(cal);
  }
}

TEST(ZonaHoraria, NombresQueSonZonasYLosQueNo) {
  struct Caso {
    const char* nombre;
    bool valida, deLugar;
  };
  for (const Caso& c :
       {Caso{"Europe/Madrid", true, true}, Caso{"America/Argentina/Buenos_Aires", true, true},
        Caso{"Asia/Tokyo", true, true}, Caso{"Etc/GMT+3", true, false},
        Caso{"Marte/Olympus", false, true}, Caso{"europe/madrid", false, true},
        Caso{"", false, false}, Caso{"../../etc/passwd", false, true},
        Caso{"/usr/share/zoneinfo/Europe/Madrid", false, false}, Caso{"CET-1CEST", false, false},
        Caso{"Europe/Madrid ", false, true}}) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(zonaHorariaValida(c.nombre), c.valida);
    EXPECT_EQ(zonaHorariaDeLugar(c.nombre), c.deLugar);
  }
}

TEST(ZonaHoraria, PorDefectoLaDelEquipoSiNombraUnLugar) {
  struct Caso {
    const char* tz;
    bool espanola;
    const char* zona;
  };
  for (const Caso& c :
       {Caso{"America/Lima", true, "America/Lima"}, Caso{":Asia/Tokyo", false, "Asia/Tokyo"},
        Caso{"UTC", true, "Europe/Madrid"}, Caso{"Etc/UTC", true, "Europe/Madrid"},
        Caso{"Etc/UTC", false, "Europe/London"}, Caso{"Etc/GMT-2", true, "Europe/Madrid"}}) {
    SCOPED_TRACE(c.tz);
    const TZonaDelEquipo equipo(c.tz);
    EXPECT_EQ(zonaHorariaPorDefecto(c.espanola), c.zona);
  }
}

TEST(Calendarios, LaClaveDelCentroEsEstableYDistingueNombres) {
  EXPECT_EQ(claveCentroDeNombre("hospital_planta"), claveCentroDeNombre("hospital_planta"));
  const std::string clave = claveCentroDeNombre("Hospital Planta 3");
  EXPECT_EQ(clave.rfind("hospitalplanta3-", 0), 0u) << clave;
  EXPECT_NE(claveCentroDeNombre("Centro Á"), claveCentroDeNombre("Centro A"));
  EXPECT_NE(claveCentroDeNombre("comercio"), claveCentroDeNombre("comercio2"));
  // A UID may hold only what a UID line carries unescaped.
  EXPECT_EQ(claveCentroDeNombre("a;b,c:d").find_first_of(";,: "), std::string::npos);
}

class CalendariosEnDisco : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_calendarios_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }
  fs::path carpeta;
};

TEST_F(CalendariosEnDisco, UnFicheroPorEmpleadoQueSustituyeAlAnteriorSinRestos) {
  const TDatosCalendarios d = datosEjemplo();
  const fs::path destino = carpeta / "ics";
  fs::create_directories(destino);
  // A file of an earlier export is replaced; a link in its place is replaced, not followed.
  std::ofstream(destino / "Equipo-Empleado_01.ics") << "viejo";
  const fs::path ajeno = carpeta / "ajeno.txt";
  std::ofstream(ajeno) << "no tocar";
  fs::create_symlink(ajeno, destino / "Equipo-Empleado_02.ics");

  const TResultadoCalendarios r = escribirCalendarios(d, destino.string());
  EXPECT_EQ(r.zonaHoraria, "Europe/Madrid");
  ASSERT_EQ(r.ficheros.size(), 3u);
  std::set<std::string> nombres;
  for (const auto& e : fs::directory_iterator(destino)) nombres.insert(e.path().filename());
  EXPECT_EQ(nombres, (std::set<std::string>{"Equipo-Empleado_01.ics", "Equipo-Empleado_02.ics",
                                            "Equipo-Empleado_03.ics"}));
  int eventos = 0;
  for (int e = 1; e <= 3; ++e) {
    std::ifstream f(r.ficheros[static_cast<std::size_t>(e - 1)]);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), textoCalendario(d, e));
    eventos += static_cast<int>(leer(s.str(), nullptr, true).size());
  }
  EXPECT_EQ(r.eventos, eventos);
  EXPECT_FALSE(fs::is_symlink(destino / "Equipo-Empleado_02.ics"));
  std::ifstream f(ajeno);
  std::string intacto;
  std::getline(f, intacto);
  EXPECT_EQ(intacto, "no tocar");
}

TEST_F(CalendariosEnDisco, UnaCarpetaImposibleOUnaSecuenciaQueNoEsElCicloFallan) {
  fs::create_directories(carpeta);
  std::ofstream(carpeta / "fichero") << "x";
  EXPECT_THROW(escribirCalendarios(datosEjemplo(), (carpeta / "fichero").string()),
               std::runtime_error);
  TDatosCalendarios d = datosEjemplo();
  d.secuencia.pop_back();
  EXPECT_THROW(escribirCalendarios(d, (carpeta / "ics").string()), std::invalid_argument);
  EXPECT_FALSE(fs::exists(carpeta / "ics"));
}

}  // namespace
}  // namespace turnex
