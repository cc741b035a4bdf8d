#include "export/Calendarios.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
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
#include "export/ZonaHoraria.h"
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
// programs recognise "Europe/Madrid", not libical's prefixed identifier. The cut starts a whole
// year early, so the observance in force at the first local instant of the year (00:00 on
// 1 January, before midnight in UTC east of Greenwich) is defined too: a program that finds no
// rule for a time reads it as UTC.
Componente definicionZona(icaltimezone* zona, const std::string& nombre, int anio) {
  icalcomponent* original = icaltimezone_get_component(zona);
  if (!original) return nullptr;
  Componente vtz(icalcomponent_new_clone(original));
  icaltimetype desde = icaltime_null_time();
  desde.year = anio - 1;
  desde.month = 1;
  desde.day = 1;
  desde.zone = icaltimezone_get_utc_timezone();
  icaltimetype hasta = desde;
  hasta.year = anio + 1;
  hasta.month = 1;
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
// its start (the next day when its end is earlier), and a second band that would start before
// the first one ends starts the next day. A band that ends when it starts counts no hours in the
// workbook and is no event either.
std::vector<std::pair<int, int>> bandasDelDia(const TTurnoCalendario& turno) {
  std::vector<std::pair<int, int>> r;
  int finAnterior = 0;
  for (const TBandaCalendario& b : turno.bandas) {
    if (b.inicio == b.fin) continue;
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
    // The workbook's hours of the shift, so that paper and phone agree on a day without any.
    turno.sinHoras = horasFila(t, fila) <= 0;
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

std::string claveCentroDeNombre(const std::string& nombre) {
  std::string clave;
  for (char c : nombre) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool alfanumerico = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (alfanumerico && clave.size() < 40) clave += c;
  }
  if (clave.empty()) clave = "centro";
  // FNV-1a over every byte of the name: accents and signs the letters above drop still count.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : nombre) h = (h ^ c) * 16777619u;
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
  return clave + "-" + hex;
}

long secuenciaDeExportacion(const TFechaHora& marca) {
  // 2020-01-01T00:00:00Z: an export of this program is later, and the count of seconds from it
  // fits the 31 bits a SEQUENCE may hold until 2088.
  constexpr std::int64_t kOrigen = 1577836800;
  const std::int64_t s = segundosUtcDeHoraLocal(marca) - kOrigen;
  return static_cast<long>(std::clamp<std::int64_t>(s, 0, 2147483647));
}

std::string carpetaCalendariosDeLibro(const std::string& rutaLibro, const std::string& sufijo) {
  const fs::path libro(rutaLibro);
  return (libro.parent_path() / (libro.stem().string() + sufijo)).string();
}

namespace {

// Everything of one run that does not depend on the employee.
struct TContexto {
  std::string zona;
  icaltimezone* tz = nullptr;
  Componente definicion;
  icaltimetype marcaUtc{};
  long secuencia = 0;
};

TContexto prepararContexto(const TDatosCalendarios& d) {
  TContexto c;
  c.zona = d.zonaHoraria;
  c.tz = zonaUtilizable(c.zona);
  if (!c.tz) throw std::runtime_error("libical: " + c.zona);
  c.definicion = definicionZona(c.tz, c.zona, d.anio);
  // The stamp is an instant: the export time on this machine's clock, whatever the workplace's
  // zone.
  c.marcaUtc = icaltime_from_timet_with_zone(static_cast<time_t>(segundosUtcDeHoraLocal(d.marca)),
                                             0, icaltimezone_get_utc_timezone());
  c.secuencia = secuenciaDeExportacion(d.marca);
  return c;
}

std::string textoComponente(icalcomponent* c) {
  char* texto = icalcomponent_as_ical_string_r(c);
  if (!texto) throw std::runtime_error("libical: " + std::string(icalerror_strerror(icalerrno)));
  std::string r(texto);
  std::free(texto);
  return r;
}

icalproperty* propiedadX(const char* nombre, const std::string& valor) {
  icalproperty* p = icalproperty_new_x(valor.c_str());
  icalproperty_set_x_name(p, nombre);
  return p;
}

// One event component kept for a whole calendar and given each day's values in turn: a year
// holds hundreds of events, and changing values is far cheaper than building components.
struct TPlantillaEvento {
  Componente ev;
  icalproperty *uid = nullptr, *inicio = nullptr, *fin = nullptr, *resumen = nullptr,
               *descripcion = nullptr;

  // Timed events carry the zone in their times; all-day ones are dates, the same day everywhere.
  // A cancelled one takes the place of a band the day no longer has.
  TPlantillaEvento(const TContexto& c, bool todoElDia, bool cancelado = false)
      : ev(icalcomponent_new(ICAL_VEVENT_COMPONENT)) {
    icaltimetype t = horaLocal(fechaDe(2000, 1, 1), 0);
    t.is_date = todoElDia ? 1 : 0;
    uid = icalproperty_new_uid("");
    inicio = icalproperty_new_dtstart(t);
    fin = icalproperty_new_dtend(t);
    if (!todoElDia) {
      conZona(inicio, c.zona);
      conZona(fin, c.zona);
    }
    resumen = icalproperty_new_summary("");
    icalcomponent_add_property(ev.get(), uid);
    icalcomponent_add_property(ev.get(), icalproperty_new_dtstamp(c.marcaUtc));
    icalcomponent_add_property(ev.get(), icalproperty_new_sequence(static_cast<int>(c.secuencia)));
    icalcomponent_add_property(ev.get(), inicio);
    icalcomponent_add_property(ev.get(), fin);
    icalcomponent_add_property(ev.get(), resumen);
    descripcion = icalproperty_new_description("");
    icalcomponent_add_property(ev.get(), descripcion);
    // A day marked on the calendar is no appointment that makes the employee busy.
    if (todoElDia)
      icalcomponent_add_property(ev.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    if (cancelado)
      icalcomponent_add_property(ev.get(), icalproperty_new_status(ICAL_STATUS_CANCELLED));
  }

  std::string texto(const std::string& id, icaltimetype desde, icaltimetype hasta,
                    const std::string& titulo, const std::string& detalle) {
    icalproperty_set_uid(uid, id.c_str());
    icalproperty_set_description(descripcion, detalle.c_str());
    icalproperty_set_dtstart(inicio, desde);
    icalproperty_set_dtend(fin, hasta);
    icalproperty_set_summary(resumen, titulo.c_str());
    return textoComponente(ev.get());
  }
};

icaltimetype fechaSola(TFecha dia) {
  icaltimetype t = horaLocal(dia, 0);
  t.is_date = 1;
  return t;
}

// The employee's calendar; `recorrido` is where the employee stands in the cycle on each day of
// the year (as the workbook walks it), `eventos` counts the events added. Each event is written
// out on its own into the calendar's text, which keeps a 100-employee export fast.
std::string textoCalendario(const TDatosCalendarios& d, const TContexto& c,
                            const std::vector<std::size_t>& recorrido, int empleado, int& eventos) {
  const std::string nombre = textoIcs(d.nombreEmpleado + std::to_string(empleado));
  Componente cal(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(cal.get(), icalproperty_new_prodid("-//Turnex//Cuadrante anual//ES"));
  icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));
  // A published calendar, to be taken as it stands (no invitation to answer).
  icalcomponent_add_property(cal.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
  const std::string titulo =
      (d.nombreCentro.empty() ? std::string() : textoIcs(d.nombreCentro) + " - ") + nombre + " - " +
      std::to_string(d.anio);
  icalcomponent_add_property(cal.get(), propiedadX("X-WR-CALNAME", titulo));
  icalcomponent_add_property(cal.get(), propiedadX("X-WR-TIMEZONE", c.zona));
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

  TPlantillaEvento conHora(c, false), todoElDia(c, true), anulado(c, true, true);
  // The employee's name, and on a holiday the holiday's below it.
  std::size_t siguienteFestivo = 0;
  const std::string lineaFestivo = textoIcs(d.textoFestivo);
  // Days have as many band UIDs as the table's longest shift: a day with fewer bands cancels the
  // others, so a re-issue also takes away the second band of a split shift that day no longer has.
  int bandasPorDia = 1;
  for (const TTurnoCalendario& t : d.turnos)
    bandasPorDia = std::max(bandasPorDia, static_cast<int>(bandasDelDia(t).size()));
  std::string texto = std::move(cabecera);
  const TFecha primero = fechaDe(d.anio, 1, 1);
  // The UID of a day's band: the same in every export of this workplace, so a new export
  // replaces the event of the previous one on that day.
  const std::string prefijoUid = d.claveCentro + "-" + dosDigitos(empleado) + "-";
  for (std::size_t n = 0; n < recorrido.size(); ++n) {
    const TFecha dia = primero + std::chrono::days(static_cast<int>(n));
    const std::string& item = d.secuencia[recorrido[n]];
    const icaltimetype fecha = fechaSola(dia);
    const std::string dia8 =
        std::to_string(fecha.year) + dosDigitos(fecha.month) + dosDigitos(fecha.day);
    auto id = [&](int banda) {
      return prefijoUid + dia8 + "-" + std::to_string(banda) + "@turnex";
    };
    const TTurnoCalendario* turno = nullptr;
    if (item != "D") {
      const long k = std::strtol(item.c_str(), nullptr, 10);
      // A working day without a known shift is left to the workbook, which cannot say it either.
      if (k < 0 || static_cast<std::size_t>(k) >= d.turnos.size()) continue;
      turno = &d.turnos[static_cast<std::size_t>(k)];
    }
    while (siguienteFestivo < d.festivos.size() && d.festivos[siguienteFestivo].fecha < dia)
      ++siguienteFestivo;
    const std::string detalle =
        siguienteFestivo < d.festivos.size() && d.festivos[siguienteFestivo].fecha == dia
            ? nombre + "\n" +
                  formatear(lineaFestivo, {textoIcs(d.festivos[siguienteFestivo].nombre)})
            : nombre;
    const icaltimetype manana = fechaSola(dia + std::chrono::days(1));
    int banda = 0;
    std::string tituloDia;
    // A "D"-coded shift is counted as a rest day everywhere else too.
    if (!turno || turno->codigo == "D") {
      if (!d.descansos) continue;
      tituloDia = textoIcs(d.textoDescanso);
      texto += todoElDia.texto(id(++banda), fecha, manana, tituloDia, detalle);
    } else {
      tituloDia = textoIcs(turno->nombre + " (" + turno->codigo + ")");
      const std::vector<std::pair<int, int>> bandas = bandasDelDia(*turno);
      if (turno->sinHoras || bandas.empty()) {
        texto += todoElDia.texto(id(++banda), fecha, manana, tituloDia, detalle);
      } else {
        for (const auto& [desde, hasta] : bandas)
          texto += conHora.texto(id(++banda), horaLocal(dia, desde), horaLocal(dia, hasta),
                                 tituloDia, detalle);
      }
    }
    eventos += banda;
    while (banda < bandasPorDia) {
      texto += anulado.texto(id(++banda), fecha, manana, tituloDia, detalle);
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
  return textoCalendario(
      d, c,
      recorridoAnio(d.anio, d.secuencia, d.numEmpleados).at(static_cast<std::size_t>(empleado - 1)),
      empleado, eventos);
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
  const auto recorrido = recorridoAnio(d.anio, d.secuencia, d.numEmpleados);
  for (int e = 1; e <= d.numEmpleados; ++e) {
    const std::string nombre = nombreFicheroCalendario(d.nombreEmpleado, e, d.numEmpleados);
    temporal.escribirFichero(
        nombre, textoCalendario(d, c, recorrido[static_cast<std::size_t>(e - 1)], e, r.eventos));
    r.ficheros.push_back((fs::path(carpeta) / nombre).string());
  }
  temporal.publicar();
  return r;
}

}  // namespace turnex
