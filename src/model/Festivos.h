// The workplace's public holidays in the roster's year: Spain's national ones, computed for the
// year (fixed dates and Good Friday), and the regional and local ones the planner adds. They only
// mark days; the roster itself never changes for them. The window, the batch tool, the workbook
// and the employees' calendars all ask here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Fecha.h"

namespace turnex {

struct TFestivo {
  TFecha fecha;
  // As the planner typed it; empty for a holiday without a name (it then reads "Festivo local").
  std::string nombre;
  bool operator==(const TFestivo&) const = default;
};

// What the planner sets: whether the national holidays apply, and their own.
struct TConfigFestivos {
  bool nacionales = true;
  std::vector<TFestivo> propios;
  bool operator==(const TConfigFestivos&) const = default;
};

// Longest name of a holiday, in characters: it is printed in the workbook's legend and in every
// event of the day.
inline constexpr std::size_t kMaxNombreFestivo = 100;

// The name cut to kMaxNombreFestivo characters (a saved file always imports again).
std::string nombreFestivoRecortado(const std::string& nombre);

// Easter Sunday of a Gregorian year (the anonymous Gregorian computus).
TFecha domingoDePascua(int anio);

// Spain's national holidays of the year in date order, named in the language of the moment.
std::vector<TFestivo> festivosNacionales(int anio);

// A strict "YYYY-MM-DD" that names a real day; false (and `fecha` untouched) otherwise.
bool leerFechaISO(std::string_view texto, TFecha& fecha);

// A date as a planner types it: "YYYY-MM-DD", or day, month and year in the order of the locale's
// date pattern (`patron`, such as "dd/MM/yyyy" or "M/d/yy") separated by "/", "-" or "."; a year of
// two digits is of this century. False (and `fecha` untouched) when it names no real day.
bool leerFechaTecleada(std::string_view texto, const std::string& patron, TFecha& fecha);

// The message of the first holiday of `config` that cannot be used for `anio` (a date of another
// year, a date listed twice, a name longer than kMaxNombreFestivo); empty when all can.
std::string comprobarFestivos(const TConfigFestivos& config, int anio);

// The holidays of one year, ready to be asked about. The planner's name wins over the national
// one on the same date: a region may give the day its own name.
class TFestivos {
 public:
  TFestivos() = default;
  TFestivos(int anio, const TConfigFestivos& config);

  int anio() const { return anio_; }
  // Every holiday of the year in date order, each date once, each with its name to show.
  const std::vector<TFestivo>& lista() const { return lista_; }
  bool esFestivo(TFecha fecha) const;
  // The name to show of the holiday on that date; empty when it is none.
  std::string nombre(TFecha fecha) const;

 private:
  int anio_ = 0;
  std::vector<TFestivo> lista_;
};

}  // namespace turnex
