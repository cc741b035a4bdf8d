#include "model/Fecha.h"

#include <cstdio>

namespace turnex {

std::string fechaISO(TFecha f) {
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", anioDe(f), mesDe(f), diaDe(f));
  return b;
}

}  // namespace turnex
