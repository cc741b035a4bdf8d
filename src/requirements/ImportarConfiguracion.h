// Import of a configuration file (XML, root element "turnex") into step 1: the number of
// employees, the shifts with their weekday demand, name, colour, code and time bands. The import
// only fills the step-1 controls and the shift table; the checks run later, on "Avanzar".
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/Controles.h"
#include "model/Festivos.h"
#include "model/ReglasCiclo.h"

namespace turnex {

// The values of step one beyond the table and the rules, each optional in a file (a file written
// before they were saved has none): the year, the limit of consecutive working days, the night
// window and the weekend options of the weekly-rest stage.
struct TOpcionesPaso1 {
  std::optional<int> anio;
  std::optional<int> maxDiasSeguidos;
  std::optional<std::string> nocheInicio, nocheFin;  // "hh:mm"
  std::optional<bool> finesSemana, repartoHomogeneo, sabado;
  // The workplace's holidays; none in a file without them, whose workplace then has the national
  // ones and none of its own.
  std::optional<TConfigFestivos> festivos;
  bool operator==(const TOpcionesPaso1&) const = default;
};

// What the import writes into: the step-1 controls and the shift table.
class TDestinoConfiguracion {
 public:
  virtual ~TDestinoConfiguracion() = default;
  // `txtNumEmpleados`; the value is already inside its limits.
  virtual void setNumEmpleados(int n) = 0;
  // Value of `txtNumEmpleados`: the demand of a file without "employees" is checked against it.
  virtual int numEmpleados() = 0;
  // `txtNumTurnos`; its change handler adds or drops the table rows.
  virtual void setNumTurnos(int n) = 0;
  // Text of `txtMaximoDiasTrabajados`.
  virtual std::string maximoDiasTrabajados() = 0;
  virtual TRejilla& rejillaTurnos() = 0;
  virtual char separadorDecimal() = 0;
  // The planner's cycle rules, once the shift table is written (successions by shift index).
  virtual void setReglasCiclo(const TReglasCiclo& reglas) = 0;
  // The workplace's time zone, when the file names one (checked with esZonaHoraria first).
  virtual void setZonaHoraria(const std::string& /*zona*/) {}
  virtual bool esZonaHoraria(const std::string& /*zona*/) { return true; }
  // The step-one values the file gives, before the shift table is written (a new row takes the
  // limit of consecutive days).
  virtual void setOpcionesPaso1(const TOpcionesPaso1& opciones) {}
};

// A configuration text that cannot be imported; what() is the message shown to the user: the
// format message, and on a second line what exactly is wrong when that helps the user mend the
// file (the shift and the element, the byte).
class TErrorFormatoConfiguracion : public std::runtime_error {
 public:
  TErrorFormatoConfiguracion();
  explicit TErrorFormatoConfiguracion(const std::string& detalle);
};

// Longest shift name and code a file may give, in characters: a name is shown in a cell of the
// workbook and of the shift table, a code in every day of the roster.
inline constexpr std::size_t kMaxNombreTurno = 100;
inline constexpr std::size_t kMaxCodigoTurno = 10;

// The message of a configuration file without a valid format.
std::string mensajeFormatoConfiguracion();

// Title and filter of the open dialog.
inline constexpr const char* kTituloDialogoConfiguracion = "Turnex Configuration File";
inline constexpr const char* kFiltroDialogoConfiguracion =
    "Turnex File (*.xml)|*.xml|Rotating Workforce Instance (*.dzn)|*.dzn";

// Colour text of a configuration file: a decimal number, a hexadecimal one with the prefix "$"
// (both as 0x00BBGGRR), or a colour name ("clRed", "clBtnFace", ... without regard to case).
// False when the text is none of these.
bool leerColor(std::string_view texto, TColor& color);

// Largest configuration file the import reads: a real one holds at most 20 shifts and takes a few
// kilobytes, so anything near this size is not a configuration and is refused unread.
inline constexpr std::size_t kTamMaximoConfiguracion = 16u * 1024u * 1024u;

// The text of a configuration file as UTF-8. Files written by Windows editors come in
// Windows-1252: a text that is not valid UTF-8, or whose XML declaration names windows-1252,
// iso-8859-1 or latin1, is decoded from Windows-1252; any other text is returned as it is. A text
// that mixes the two (valid UTF-8 sequences and a byte that is no UTF-8) would come out garbled
// either way and throws TErrorFormatoConfiguracion naming the first stray byte.
std::string decodificarConfiguracion(std::string_view bytes);

// The planner's cycle rules are optional: a shift element may hold "minconsecutive" (the fewest
// consecutive days of that shift, 1 to 7), and the root may hold, beside "settings", one "rules"
// element with any of "minresthours" (0 to 24), "minworkdays" (0 to 7), "mindaysoff" and
// "maxdaysoff" (0 to 14), "weekendevery" (0 to 52), "twodaysoffweekly" (true, false, 1, 0) and
// any number of "forbidden" elements with the attributes "before" and "after" (shift codes of the
// file) and the optional "afterdaysoff" (true, false, 1, 0). What a file does not say takes its
// default, so a file without them (any file written before they existed) gives the rules of a
// new step one. An unknown element inside "rules" or a value outside these is a format error.
//
// The root may also hold one "timezone" element: the workplace's IANA time zone, which the
// employees' calendars use. A file without it leaves step one's zone as it is; a text that names
// no zone is a format error that says so.
// In the same way the root may hold one "options" element with any of "year" (1900 to 2999),
// "maxconsecutive" (0 to 7, 0 = no limit), "nightstart" and "nightend" (times of day),
// "weekendrests", "homogeneous" and "saturday" (true, false, 1, 0): the values of step one and of
// the weekly-rest stage that a saved file restores.
// The root may hold one "holidays" element: the attribute "national" (true, false, 1, 0; true when
// absent) and any number of "holiday" elements, each with a "date" attribute "YYYY-MM-DD" and the
// holiday's name as its text (at most 100 characters). A file without it gives the national
// holidays and none of its own. Whether the dates fall in the year is checked on "Avanzar".
//
// Imports the bytes of a configuration file. The whole file is read and checked first: a file
// that is larger than kTamMaximoConfiguracion, not one well-formed document with the root
// "turnex", without shifts or with more than 20, or with a value the program cannot use (a
// weekday demand that is not a whole number from 0 to the number of employees, an "employees"
// that is not a whole number, a time that is not a time of day, an unreadable colour) throws
// TErrorFormatoConfiguracion and changes nothing. Only then is step 1 written, in one step: every
// imported row starts from the defaults of a new row, so no cell of the previous table stays.
void importarConfiguracion(const std::string& bytes, TDestinoConfiguracion& destino);

// Reads a whole regular file of at most kTamMaximoConfiguracion bytes. False, with the reason in
// `motivo` when given, when the path cannot be opened, is not a regular file (a folder, a FIFO,
// a device: opened without blocking, so a FIFO never stalls the program) or is larger.
bool leerFicheroTexto(const std::string& ruta, std::string& texto, std::string* motivo = nullptr);

}  // namespace turnex
