// Import of a configuration file (XML, root element "turnex") into step 1: the number of
// employees, the shifts with their weekday demand, name, colour, code and time bands. The import
// only fills the step-1 controls and the shift table; the checks run later, on "Avanzar".
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/Controles.h"

namespace turnex {

// What the import writes into: the step-1 controls and the shift table.
class TDestinoConfiguracion {
 public:
  virtual ~TDestinoConfiguracion() = default;
  // `txtNumEmpleados`; the value is already inside its limits.
  virtual void setNumEmpleados(int n) = 0;
  // `txtNumTurnos`; its change handler adds or drops the table rows.
  virtual void setNumTurnos(int n) = 0;
  // Text of `txtMaximoDiasTrabajados`.
  virtual std::string maximoDiasTrabajados() = 0;
  virtual TRejilla& rejillaTurnos() = 0;
  virtual char separadorDecimal() = 0;
};

// A configuration text that cannot be imported; what() is the message shown to the user.
class TErrorFormatoConfiguracion : public std::runtime_error {
 public:
  TErrorFormatoConfiguracion();
};

// The message of a configuration file without a valid format.
std::string mensajeFormatoConfiguracion();

// Title and filter of the open dialog.
inline constexpr const char* kTituloDialogoConfiguracion = "Turnex Configuration File";
inline constexpr const char* kFiltroDialogoConfiguracion = "Turnex File (*.xml)|*.xml";

// Colour text of a configuration file: a decimal number, a hexadecimal one with the prefix "$"
// (both as 0x00BBGGRR), or a colour name ("clRed", "clBtnFace", ... without regard to case).
// False when the text is none of these.
bool leerColor(std::string_view texto, TColor& color);

// Imports a configuration text. Throws TErrorFormatoConfiguracion on any failure; what was
// written before the failure stays written. A text without any element does nothing. A file with
// more than 20 shifts is refused before anything is written.
void importarConfiguracion(const std::string& texto, TDestinoConfiguracion& destino);

// Reads a whole file as text; false when it cannot be read.
bool leerFicheroTexto(const std::string& ruta, std::string& texto);

}  // namespace turnex
