// Step scripts of the guide: one catalogue entry per step holding the text, the two option labels
// and the two option actions, separated by "|".
#pragma once

#include <optional>
#include <string>

namespace turnex {

struct TGuion {
  std::string texto;  // line breaks already in place
  std::string etiqueta1, etiqueta2;
  std::string accion1, accion2;
};

// Catalogue key of the script of a step ("m_0" ... "m_12", "m_70", "m_71"); empty for a step that
// has no script (4, 7, anything else).
std::string claveGuion(int paso);

// Splits an entry into its five fields. Each "#13#10" of the text becomes a line break; the last
// field takes the rest of the entry, so a stray "|" there stays part of the action.
TGuion parsearGuion(const std::string& entrada);

// An option's hint holds its action followed by "|"; the action is the hint up to the first "|".
std::string accionDeHint(const std::string& hint);

// What a click on an option does with its action.
enum class TTipoAccion { Nada, Ejecutar, Detener, IrAPaso };
struct TAccion {
  TTipoAccion tipo = TTipoAccion::Nada;
  int paso = 0;  // for IrAPaso
};
// "" → nothing, "-1" → fire the execute event, "-2" → stop the tour, a whole number → that step.
// Text that is not a whole number (a damaged translation) does nothing rather than fail.
TAccion interpretarAccion(const std::string& accion);

}  // namespace turnex
