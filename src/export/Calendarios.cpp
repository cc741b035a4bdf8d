#include "export/Calendarios.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "base/FicheroNuevo.h"
#include "base/TextoAdmitido.h"
#include "calendar/TotalesAnuales.h"
#include "model/Fecha.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace fs = std::filesystem;

namespace {

constexpr const char* kZonaPorDefecto = "Europe/Madrid";
constexpr int kMinutosDia = 24 * 60;

struct BorrarComponente {
  void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Componente = std::unique_ptr<icalcomponent, BorrarComponente>;

// The zone's definition from libical's own zone data, cut to the year and the first days of the
// next one (a night shift of 31 December ends there), under the plain IANA name: calendar
// programs recognise "Europe/Madrid", not libical's prefixed identifier.
Componente definicionZona(icaltimezone* zona, const std::string& nombre, int anio) {
  icalcomponent* original = icaltimezone_get_component(zona);
  if (!original) return nullptr;
  Componente vtz(icalcomponent_new_clone(original));
  icaltimetype desde = icaltime_null_time();
  desde.year = anio;
  desde.month = 1;
  desde.day = 1;
  desde.zone = icaltimezone_get_utc_timezone();
  icaltimetype hasta = desde;
  hasta.year = anio + 1;
  hasta.day = 8;
  icaltimezone_truncate_vtimezone(vtz.get(), desde, hasta, 0);
  if (icalproperty* tzid = icalcomponent_get_first_property(vtz.get(), ICAL_TZID_PROPERTY)) {
    icalproperty_set_tzid(tzid, nombre.c_str());
  }
  return vtz;
}

// The zone libical knows by that name with a definition it can write, or the default one.
icaltimezone* zonaUtilizable(std::string& nombre) {
  if (!nombre.empty()) {
    icaltimezone* zona = icaltimezone_get_builtin_timezone(nombre.c_str());
    if (zona && icaltimezone_get_component(zona)) return zona;
  }
  nombre = kZonaPorDefecto;
  return icaltimezone_get_builtin_timezone(kZonaPorDefecto);
}

// A local wall-clock time `minutos` after the start of day `dia` (may run into the next days).
icaltimetype horaLocal(TFecha dia, int minutos) {
  const std::chrono::year_month_day f{dia + std::chrono::days(minutos / kMinutosDia)};
  icaltimetype t = icaltime_null_time();
  t.year = static_cast<int>(f.year());
  t.month = static_cast<int>(static_cast<unsigned>(f.month()));
  t.day = static_cast<int>(static_cast<unsigned>(f.day()));
  t.hour = (minutos % kMinutosDia) / 60;
  t.minute = minutos % 60;
  t.is_date = 0;
  return t;
}

icalproperty* conZona(icalproperty* p, const std::string& zona) {
  icalproperty_add_parameter(p, icalparameter_new_tzid(zona.c_str()));
  return p;
}

// A text as an iCalendar TEXT value holds it: what the rule of texts excludes becomes U+FFFD
// (a raw control is no TEXT, a NUL would cut the value short) and a carriage return, which TEXT
// cannot carry, a line break (which it writes as "\n").
std::string textoIcs(const std::string& t) {
  std::string r = textoSaneado(t);
  std::string sinCr;
  sinCr.reserve(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    if (r[i] != '\r') {
      sinCr += r[i];
    } else if (i + 1 >= r.size() || r[i + 1] != '\n') {
      sinCr += '\n';
    }
  }
  return sinCr;
}

std::string dosDigitos(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// The bands of one working day on a running clock from that day's midnight: a band ends after
// its start (the next day when its end is not later), and a second band that would start before
// the first one ends starts the next day.
std::vector<std::pair<int, int>> bandasDelDia(const TTurnoCalendario& turno) {
  std::vector<std::pair<int, int>> r;
  int finAnterior = 0;
  for (const TBandaCalendario& b : turno.bandas) {
    int inicio = b.inicio;
    while (inicio < finAnterior) inicio += kMinutosDia;
    int duracion = (b.fin - b.inicio) % kMinutosDia;
    if (duracion <= 0) duracion += kMinutosDia;
    r.emplace_back(inicio, inicio + duracion);
    finAnterior = inicio + duracion;
  }
  return r;
}

}  // namespace

std::vector<TTurnoCalendario> turnosCalendario(const TRejilla& t) {
  std::vector<TTurnoCalendario> r;
  for (int fila = 1; fila < t.numFilas(); ++fila) {
    TTurnoCalendario turno;
    turno.codigo = t.texto(coltur::kCodigo, fila);
    turno.nombre = t.texto(coltur::kNombre, fila);
    const std::pair<int, int> columnas[] = {{coltur::kEntrada1, coltur::kSalida1},
                                            {coltur::kEntrada2, coltur::kSalida2}};
    for (const auto& [entrada, salida] : columnas) {
      const auto inicio = minutosDeHora(t.texto(entrada, fila));
      const auto fin = minutosDeHora(t.texto(salida, fila));
      if (inicio && fin) turno.bandas.push_back({*inicio % kMinutosDia, *fin % kMinutosDia});
    }
    r.push_back(std::move(turno));
  }
  return r;
}

std::string zonaHorariaSistema() {
  auto limpio = [](std::string z) {
    while (!z.empty() && (z.back() == '\n' || z.back() == ' ' || z.back() == '\r')) z.pop_back();
    if (!z.empty() && z.front() == ':') z.erase(0, 1);
    const std::string::size_type p = z.find("zoneinfo/");
    if (p != std::string::npos) z.erase(0, p + 9);
    // A POSIX rule ("CET-1CEST") or an absolute path is no zone name.
    if (z.empty() || z.front() == '/' || z.find('/') == std::string::npos) return std::string();
    return z;
  };
  if (const char* tz = std::getenv("TZ"); tz && *tz) {
    if (std::string z = limpio(tz); !z.empty()) return z;
  }
  {
    std::ifstream f("/etc/timezone");
    std::string z;
    if (std::getline(f, z)) {
      if (z = limpio(z); !z.empty()) return z;
    }
  }
  std::error_code ec;
  const fs::path destino = fs::read_symlink("/etc/localtime", ec);
  if (!ec) return limpio(destino.string());
  return {};
}

std::string nombreFicheroCalendario(const std::string& nombreEmpleado, int empleado,
                                    int numEmpleados) {
  std::string base;
  for (char c : nombreEmpleado) {
    const bool prohibido = c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
                           c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
    base += prohibido ? '-' : (c == ' ' ? '_' : c);
  }
  std::string numero = std::to_string(empleado);
  const std::size_t ancho = std::max<std::size_t>(2, std::to_string(numEmpleados).size());
  if (numero.size() < ancho) numero.insert(0, ancho - numero.size(), '0');
  return base + "_" + numero + ".ics";
}

std::string carpetaCalendariosDeLibro(const std::string& rutaLibro) {
  const fs::path libro(rutaLibro);
  return (libro.parent_path() / (libro.stem().string() + "_calendarios")).string();
}

namespace {

// Everything of one run that does not depend on the employee.
struct TContexto {
  std::string zona;
  icaltimezone* tz = nullptr;
  Componente definicion;
  icaltimetype marcaUtc{};
};

TContexto prepararContexto(const TDatosCalendarios& d) {
  TContexto c;
  c.zona = d.zonaHoraria;
  c.tz = zonaUtilizable(c.zona);
  if (!c.tz) throw std::runtime_error("libical: " + c.zona);
  c.definicion = definicionZona(c.tz, c.zona, d.anio);
  icaltimetype marca = icaltime_null_time();
  marca.year = d.marca.anio;
  marca.month = d.marca.mes;
  marca.day = d.marca.dia;
  marca.hour = d.marca.hora;
  marca.minute = d.marca.minuto;
  marca.second = d.marca.segundo;
  marca.is_date = 0;
  marca = icaltime_set_timezone(&marca, c.tz);
  c.marcaUtc = icaltime_convert_to_zone(marca, icaltimezone_get_utc_timezone());
  return c;
}

std::string textoComponente(icalcomponent* c) {
  char* texto = icalcomponent_as_ical_string_r(c);
  if (!texto) throw std::runtime_error("libical: " + std::string(icalerror_strerror(icalerrno)));
  std::string r(texto);
  std::free(texto);
  return r;
}

// The employee's calendar; `eventos` counts the events added. A year holds hundreds of events:
// one event component is kept and its values changed for each band, and each event is written
// out on its own into the calendar's text, which keeps a 100-employee export fast.
std::string textoCalendario(const TDatosCalendarios& d, const TContexto& c,
                            const std::vector<std::size_t>& cursores, int empleado, int& eventos) {
  const std::string nombre = textoIcs(d.nombreEmpleado + std::to_string(empleado));
  Componente cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Turnex//Cuadrante anual//ES"));
  icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));
  icalproperty* calname = icalproperty_new_x(nombre.c_str());
  icalproperty_set_x_name(calname, "X-WR-CALNAME");
  icalcomponent_add_property(cal.get(), calname);
  icalproperty* calzona = icalproperty_new_x(c.zona.c_str());
  icalproperty_set_x_name(calzona, "X-WR-TIMEZONE");
  icalcomponent_add_property(cal.get(), calzona);
  if (c.definicion) {
    icalcomponent_add_component(cal.get(), icalcomponent_new_clone(c.definicion.get()));
  }
  std::string cabecera = textoComponente(cal.get());
  static const std::string kFin = "END:VCALENDAR\r\n";
  if (cabecera.size() < kFin.size() ||
      cabecera.compare(cabecera.size() - kFin.size(), kFin.size(), kFin) != 0) {
    throw std::runtime_error("libical: VCALENDAR");
  }
  cabecera.resize(cabecera.size() - kFin.size());

  Componente ev(icalcomponent_new(ICAL_VEVENT_COMPONENT));
  icalproperty* uid = icalproperty_new_uid("");
  icalproperty* inicio =
      conZona(icalproperty_new_dtstart(horaLocal(fechaDe(d.anio, 1, 1), 0)), c.zona);
  icalproperty* fin = conZona(icalproperty_new_dtend(horaLocal(fechaDe(d.anio, 1, 1), 0)), c.zona);
  icalproperty* resumen = icalproperty_new_summary("");
  icalcomponent_add_property(ev.get(), uid);
  icalcomponent_add_property(ev.get(), icalproperty_new_dtstamp(c.marcaUtc));
  icalcomponent_add_property(ev.get(), inicio);
  icalcomponent_add_property(ev.get(), fin);
  icalcomponent_add_property(ev.get(), resumen);
  icalcomponent_add_property(ev.get(), icalproperty_new_description(nombre.c_str()));

  std::string texto = std::move(cabecera);
  std::size_t cursor = cursores[static_cast<std::size_t>(empleado - 1)];
  const TFecha primero = fechaDe(d.anio, 1, 1), ultimo = fechaDe(d.anio, 12, 31);
  const std::string prefijoUid = "turnex-" + dosDigitos(empleado) + "-";
  for (TFecha dia = primero; dia <= ultimo; dia += std::chrono::days(1)) {
    const std::string& item = siguienteElemento(d.secuencia, cursor);
    if (item == "D") continue;
    const long k = std::strtol(item.c_str(), nullptr, 10);
    if (k < 0 || static_cast<std::size_t>(k) >= d.turnos.size()) continue;
    const TTurnoCalendario& turno = d.turnos[static_cast<std::size_t>(k)];
    if (turno.codigo == "D") continue;  // counted as a rest day everywhere else too
    const std::string titulo = textoIcs(turno.nombre + " (" + turno.codigo + ")");
    icalproperty_set_summary(resumen, titulo.c_str());
    const icaltimetype fecha = horaLocal(dia, 0);
    const std::string dia8 =
        std::to_string(fecha.year) + dosDigitos(fecha.month) + dosDigitos(fecha.day);
    int banda = 0;
    for (const auto& [desde, hasta] : bandasDelDia(turno)) {
      ++banda;
      icalproperty_set_uid(uid,
                           (prefijoUid + dia8 + "-" + std::to_string(banda) + "@turnex").c_str());
      icalproperty_set_dtstart(inicio, horaLocal(dia, desde));
      icalproperty_set_dtend(fin, horaLocal(dia, hasta));
      texto += textoComponente(ev.get());
      ++eventos;
    }
  }
  return texto + kFin;
}

void comprobarDatos(const TDatosCalendarios& d) {
  if (d.numEmpleados <= 0 || d.secuencia.size() != static_cast<std::size_t>(7 * d.numEmpleados)) {
    throw std::invalid_argument("la secuencia de días tiene " + std::to_string(d.secuencia.size()) +
                                " elementos y el ciclo " + std::to_string(7 * d.numEmpleados) +
                                " días");
  }
}

}  // namespace

std::string textoCalendario(const TDatosCalendarios& d, int empleado) {
  comprobarDatos(d);
  const TContexto c = prepararContexto(d);
  int eventos = 0;
  return textoCalendario(d, c, posicionInicial(d.anio, d.secuencia, d.numEmpleados), empleado,
                         eventos);
}

TResultadoCalendarios escribirCalendarios(const TDatosCalendarios& d, const std::string& carpeta) {
  comprobarDatos(d);
  const TContexto c = prepararContexto(d);
  std::error_code ec;
  const fs::path padre = fs::path(carpeta).parent_path();
  if (!padre.empty()) fs::create_directories(padre, ec);
  if (ec) throw std::runtime_error(padre.string() + ": " + ec.message());
  // Written whole under a temporary name and published at once: the folder never shows files of
  // two exports, nor a killed export's half. An earlier export's folder there is replaced whole;
  // a folder holding anything but calendars is not touched.
  TCarpetaTemporal temporal(carpeta, [](std::string_view nombre) {
    return nombre.size() > 4 && nombre.substr(nombre.size() - 4) == ".ics";
  });
  TResultadoCalendarios r;
  r.zonaHoraria = c.zona;
  const std::vector<std::size_t> cursores = posicionInicial(d.anio, d.secuencia, d.numEmpleados);
  for (int e = 1; e <= d.numEmpleados; ++e) {
    const std::string nombre = nombreFicheroCalendario(d.nombreEmpleado, e, d.numEmpleados);
    temporal.escribirFichero(nombre, textoCalendario(d, c, cursores, e, r.eventos));
    r.ficheros.push_back((fs::path(carpeta) / nombre).string());
  }
  temporal.publicar();
  return r;
}

}  // namespace turnex
