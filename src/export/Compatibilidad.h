// The compatibility test's workbook: proof that the program can build a workbook with a picture
// and save it in its working folder.
#pragma once

#include <string>

#include "export/Hoja.h"

namespace turnex {

// B2 "Exportación Turnex" (16 points, bold), the two explanatory lines in B4 and B5, and the
// window picture at B10, 321.75 x 251.25 points.
void construirLibroPrueba(TLibro& libro, const std::string& imagen);

// True when a running instance of the named automation class is registered with the desktop.
// No spreadsheet automation class exists on this platform (the workbook is written directly), so
// no instance is ever running.
bool aplicacionEnEjecucion(const std::string& clase);

}  // namespace turnex
