// The workplace's time zone: the zone in which the employees' calendars give their shifts' times.
// It belongs to the workplace, not to the computer that exports: a roster made on a server set to
// UTC must still put the 08:00 shift at 08:00 on a phone in Madrid.
#pragma once

#include <cstdint>
#include <string>

#include "base/Plataforma.h"

namespace turnex {

// An IANA zone name ("Europe/Madrid", "America/Argentina/Buenos_Aires", "UTC") whose rules the
// calendar writer can describe. Names are matched exactly, as calendar programs match them.
bool zonaHorariaValida(const std::string& nombre);

// A zone named after a place ("Area/City"): not UTC, GMT or one of the fixed "Etc/" offsets,
// which a machine set up without a place reports.
bool zonaHorariaDeLugar(const std::string& nombre);

// The zone a new workplace starts with: the machine's own when it names a place, otherwise the
// edition's home zone (Europe/Madrid for the Spanish editions, Europe/London for the English
// one). A machine set to UTC never decides it silently.
std::string zonaHorariaPorDefecto(bool edicionEspanola);

// Seconds since 1970-01-01 00:00 UTC of a wall-clock time of this machine (the time the
// platform's clock gives).
std::int64_t segundosUtcDeHoraLocal(const TFechaHora& local);

}  // namespace turnex
