// Saving step one as a configuration file: the counterpart of the import, in its own format, so
// that importing the saved file fills the shift table exactly as it stood.
#pragma once

#include <string>

#include "base/Controles.h"
#include "model/ReglasCiclo.h"
#include "requirements/ImportarConfiguracion.h"

namespace turnex {

// The configuration text (UTF-8 XML, root "turnex") of the shift table `grd`, the number of
// employees and the planner's cycle rules: every element the import reads, one shift element per
// row in table order. Colours are written as "$BBGGRR", an empty time as an empty element.
// The step-one values of `opciones` that are set go into an "options" element; the workplace's
// time zone, when given, is the root's "timezone" element.
std::string textoConfiguracion(const TRejilla& grd, int numEmpleados, const TReglasCiclo& reglas,
                               const TOpcionesPaso1& opciones = {},
                               const std::string& zonaHoraria = std::string());

// Writes `texto` to `ruta` through a temporary file beside it that replaces the old file only
// once it is complete. Throws std::runtime_error with the message for the user on failure.
void guardarFicheroConfiguracion(const std::string& ruta, const std::string& texto);

}  // namespace turnex
