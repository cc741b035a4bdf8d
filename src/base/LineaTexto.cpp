/*
 * Counts the newlines before a byte offset, clamped to the text, and adds one.
 */
#include "base/LineaTexto.h"

#include <algorithm>

namespace turnex {

int lineaDe(std::string_view texto, std::size_t posicion) {
  const std::string_view antes = texto.substr(0, std::min(posicion, texto.size()));
  return 1 + static_cast<int>(std::count(antes.begin(), antes.end(), '\n'));
}

}  // namespace turnex
