// Message catalogue: every text the program shows, logs or writes that changes with the language.
// Each entry has a key and a current text that starts as its Spanish default. Texts are read at
// the moment of use (never copied and kept), so a language switch affects every later message.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace turnex {

// Case-insensitive ordering of ASCII keys ("S0046" addresses "s0046").
struct TMenorSinMayusculas {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// The name list through which the translation reader reaches the catalogue: key -> the entry's
// current-text variable.
class TVariables {
 public:
  void registrar(std::string_view clave, std::string* variable);
  std::string* buscar(std::string_view clave) const;  // nullptr when the key is not registered
  std::size_t size() const { return entradas_.size(); }
  void clear() { entradas_.clear(); }

 private:
  std::map<std::string, std::string*, TMenorSinMayusculas> entradas_;
};

class TCatalogo {
 public:
  static TCatalogo& instancia();

  // Current text of the entry; an unknown key gives an empty text.
  std::string texto(std::string_view clave) const;
  bool existe(std::string_view clave) const;
  // Default (Spanish) text of the entry; empty when unknown.
  std::string textoPorDefecto(std::string_view clave) const;
  // Stores a new current text; false when the key is unknown.
  bool establecer(std::string_view clave, std::string texto);
  // Back to the Spanish defaults.
  void restaurar();
  std::vector<std::string> claves() const;
  // Adds every key with the address of its current text to the name list.
  void registrarMensajes(TVariables& variables);

 private:
  TCatalogo();
  struct TEntrada {
    std::string porDefecto;
    std::string actual;
  };
  std::map<std::string, TEntrada, TMenorSinMayusculas> entradas_;
};

// Shorthand: the current text of a catalogue entry.
inline std::string msg(std::string_view clave) { return TCatalogo::instancia().texto(clave); }

// Replaces each "%s" of the pattern, in order, by the next value.
std::string formatear(std::string_view patron, const std::vector<std::string>& valores);

// The catalogue's name of weekday d, 0 for Monday to 6 for Sunday (clamped).
std::string nombreDiaSemana(int d);

// Registers all catalogue keys in the given name list (used right before a translation is applied).
inline void registrarMensajes(TVariables& variables) {
  TCatalogo::instancia().registrarMensajes(variables);
}

}  // namespace turnex
