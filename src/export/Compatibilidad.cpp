/*
 * Fills the first sheet of a workbook the caller owns and saves, and answers the automation query
 * with a constant.
 */
#include "export/Compatibilidad.h"

#include "i18n/Mensajes.h"

namespace turnex {

void construirLibroPrueba(TLibro& libro, const std::string& imagen) {
  // Sheets count from 1; none is added here, so the book must already have one.
  THoja& hoja = libro.hoja(1);
  hoja.setTamanoFuente(rango("B2"), 16);
  hoja.setNegrita(rango("B2"), true);
  hoja.setValor(rango("B2"), msg("s0077"));
  hoja.setValor(rango("B4"), msg("s0106"));
  hoja.setValor(rango("B5"), msg("s0107"));
  // Row before column: 10, 2 is B10, below the text ending in row 5.
  hoja.insertarImagen(10, 2, imagen, 321.75, 251.25);
}

bool aplicacionEnEjecucion(const std::string&) {
  return false;
}

}  // namespace turnex
