/*
 * Holds the program's messages in one shared catalogue that is filled with defaults on first use.
 * Each entry keeps its default beside the current text, so a translation can be undone. Current
 * texts change through establecer or through the pointers handed to TVariables, and both reach the
 * same string.
 */
#include "i18n/Mensajes.h"

#include <algorithm>
#include <cctype>

#include "i18n/MensajesTabla.h"

namespace turnex {

bool TMenorSinMayusculas::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts are needed because std::tolower is undefined for negative values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

void TVariables::registrar(std::string_view clave, std::string* variable) {
  // Registering a key again replaces its pointer; the list does not own the strings.
  entradas_.insert_or_assign(std::string(clave), variable);
}

std::string* TVariables::buscar(std::string_view clave) const {
  auto it = entradas_.find(clave);
  return it == entradas_.end() ? nullptr : it->second;
}

TCatalogo& TCatalogo::instancia() {
  static TCatalogo catalogo;
  return catalogo;
}

TCatalogo::TCatalogo() {
  for (const auto& [clave, texto] : mensajesPorDefecto()) {
    // emplace keeps the first entry if a key repeats, also when only its case differs.
    entradas_.emplace(std::string(clave), TEntrada{std::string(texto), std::string(texto)});
  }
}

std::string TCatalogo::texto(std::string_view clave) const {
  auto it = entradas_.find(clave);
  return it == entradas_.end() ? std::string() : it->second.actual;
}

bool TCatalogo::existe(std::string_view clave) const { return entradas_.count(clave) > 0; }

std::string TCatalogo::textoPorDefecto(std::string_view clave) const {
  auto it = entradas_.find(clave);
  return it == entradas_.end() ? std::string() : it->second.porDefecto;
}

bool TCatalogo::establecer(std::string_view clave, std::string texto) {
  auto it = entradas_.find(clave);
  if (it == entradas_.end()) return false;
  it->second.actual = std::move(texto);
  return true;
}

void TCatalogo::restaurar() {
  for (auto& [clave, entrada] : entradas_) entrada.actual = entrada.porDefecto;
}

std::vector<std::string> TCatalogo::claves() const {
  std::vector<std::string> r;
  r.reserve(entradas_.size());
  for (const auto& [clave, entrada] : entradas_) r.push_back(clave);
  return r;
}

void TCatalogo::registrarMensajes(TVariables& variables) {
  // The addresses stay valid because map nodes do not move and no entry is erased.
  for (auto& [clave, entrada] : entradas_) variables.registrar(clave, &entrada.actual);
}

std::string nombreDiaSemana(int d) {
  static constexpr const char* kClaves[] = {"s0170", "s0171", "s0172", "s0173",
                                            "s0174", "s0175", "s0176"};
  return msg(kClaves[std::clamp(d, 0, 6)]);
}

std::string formatear(std::string_view patron, const std::vector<std::string>& valores) {
  std::string r;
  std::size_t siguiente = 0;
  for (std::size_t i = 0; i < patron.size(); ++i) {
    if (patron[i] == '%' && i + 1 < patron.size() && patron[i + 1] == 's') {
      // With too few values the marker vanishes; extra values are ignored. "%s-%s" with only "a"
      // gives "a-". Inserted values are not scanned for markers.
      if (siguiente < valores.size()) r += valores[siguiente];
      ++siguiente;
      ++i;
    } else {
      r += patron[i];
    }
  }
  return r;
}

}  // namespace turnex
