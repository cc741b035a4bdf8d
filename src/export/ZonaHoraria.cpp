#include "export/ZonaHoraria.h"

#include <libical/ical.h>

#include <ctime>

#include "export/Calendarios.h"

namespace turnex {

namespace {

// Letters, digits and the few signs of the IANA names, in parts joined by single slashes: a
// path ("../x", "/etc/localtime") or a POSIX rule ("CET-1CEST,M3.5.0") is no zone name.
bool formaDeNombre(const std::string& n) {
  if (n.empty() || n.size() > 64 || n.front() == '/' || n.back() == '/') return false;
  if (n.find("//") != std::string::npos || n.find("..") != std::string::npos) return false;
  for (char c : n) {
    const bool valido = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '/' || c == '_' || c == '-' || c == '+';
    if (!valido) return false;
  }
  return true;
}

}  // namespace

bool zonaHorariaValida(const std::string& nombre) {
  if (!formaDeNombre(nombre)) return false;
  icaltimezone* zona = icaltimezone_get_builtin_timezone(nombre.c_str());
  if (!zona || !icaltimezone_get_component(zona)) return false;
  // libical also answers to names it only resembles; the calendars carry the name as written,
  // so it must be the zone's own.
  const char* propio = icaltimezone_get_location(zona);
  return propio && nombre == propio;
}

bool zonaHorariaDeLugar(const std::string& nombre) {
  const std::string::size_type barra = nombre.find('/');
  if (barra == std::string::npos || barra == 0) return false;
  const std::string area = nombre.substr(0, barra);
  return area != "Etc" && area != "SystemV" && area != "posix" && area != "right";
}

std::string zonaHorariaPorDefecto(bool edicionEspanola) {
  const std::string sistema = zonaHorariaSistema();
  if (zonaHorariaDeLugar(sistema) && zonaHorariaValida(sistema)) return sistema;
  return edicionEspanola ? "Europe/Madrid" : "Europe/London";
}

std::int64_t segundosUtcDeHoraLocal(const TFechaHora& t) {
  std::tm tm{};
  tm.tm_year = t.anio - 1900;
  tm.tm_mon = t.mes - 1;
  tm.tm_mday = t.dia;
  tm.tm_hour = t.hora;
  tm.tm_min = t.minuto;
  tm.tm_sec = t.segundo;
  tm.tm_isdst = -1;  // the machine's rules say whether summer time applied then
  return static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace turnex
