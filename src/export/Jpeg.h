// JPEG pictures of the window: baseline, full colour, quality 90, written with libjpeg; and the
// size of a JPEG file, which the workbook needs to scale a picture to its size in points.
#pragma once

#include <string>

#include "base/Plataforma.h"

namespace turnex {

// Encodes the picture and writes it to `ruta` (under a temporary name first, then renamed).
// Throws std::runtime_error with the file system's reason when the file cannot be written.
void guardarJpeg(const TImagenRGB& imagen, const std::string& ruta, int calidad = 90);

struct TDimensionesJpeg {
  int ancho = 0, alto = 0;      // pixels
  double pppX = 96, pppY = 96;  // dots per inch (96 when the file does not say)
};
// Reads the header of a JPEG file; false when the file cannot be read as a JPEG picture.
bool leerDimensionesJpeg(const std::string& ruta, TDimensionesJpeg& d);
// The same for a JPEG file held in memory.
bool leerDimensionesJpegDatos(const std::string& datos, TDimensionesJpeg& d);
// The bytes of a file; false when it cannot be read.
bool leerFicheroJpeg(const std::string& ruta, std::string& datos);

// A plain picture of the size of the main window: its light body under the blue header band. The
// batch tool has no window, and its compatibility test embeds this one.
TImagenRGB imagenLisaVentana(int ancho = 920, int alto = 620);

}  // namespace turnex
