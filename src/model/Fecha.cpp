/*
 * Writes whole-day dates as text, in fixed ISO form or through formatearFechaHora with the date
 * split into year, month and day.
 */
#include "model/Fecha.h"

#include <cstdio>

#include "base/Plataforma.h"

namespace turnex {

std::string fechaISO(TFecha f) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", anioDe(f), mesDe(f), diaDe(f));
  return b;
}

std::string formatearFecha(TFecha f, const std::string& patron) {
  TFechaHora t;
  t.anio = anioDe(f);
  t.mes = mesDe(f);
  t.dia = diaDe(f);
  return formatearFechaHora(t, patron);
}

}  // namespace turnex
