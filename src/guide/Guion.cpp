/*
 * Maps a guide step to its catalogue key, splits a script entry into text, labels and actions, and
 * turns an action string into what a click does. Malformed input yields empty fields or a Nada
 * action.
 */
#include "guide/Guion.h"

#include <charconv>

namespace turnex {

std::string claveGuion(int paso) {
  switch (paso) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 70:
    case 71:
      return "m_" + std::to_string(paso);
    default:
      return {};
  }
}

namespace {

std::string conSaltosDeLinea(std::string texto) {
  static const std::string marca = "#13#10";
  for (std::size_t p = texto.find(marca); p != std::string::npos; p = texto.find(marca, p + 1)) {
    texto.replace(p, marca.size(), "\n");
  }
  return texto;
}

}  // namespace

TGuion parsearGuion(const std::string& entrada) {
  std::string campos[5];
  std::size_t inicio = 0;
  for (int i = 0; i < 4; ++i) {
    std::size_t fin = entrada.find('|', inicio);
    if (fin == std::string::npos) {
      // With fewer than four separators the remainder belongs to this field. Moving inicio to the
      // end stops the same text from also landing in campos[4]: "a|b" gives "a", "b" and three
      // empty fields.
      campos[i] = entrada.substr(inicio);
      inicio = entrada.size();
      break;
    }
    campos[i] = entrada.substr(inicio, fin - inicio);
    inicio = fin + 1;
  }
  if (inicio < entrada.size()) campos[4] = entrada.substr(inicio);
  return TGuion{conSaltosDeLinea(campos[0]), campos[1], campos[2], campos[3], campos[4]};
}

std::string accionDeHint(const std::string& hint) {
  return hint.substr(0, hint.find('|'));
}

TAccion interpretarAccion(const std::string& accion) {
  if (accion.empty()) return {};
  if (accion == "-1") return {TTipoAccion::Ejecutar, 0};
  if (accion == "-2") return {TTipoAccion::Detener, 0};
  int paso = 0;
  const char* fin = accion.data() + accion.size();
  auto [p, ec] = std::from_chars(accion.data(), fin, paso);
  // Parsing may stop early, so "12x" reads 12 but leaves p short of fin and is rejected, as is an
  // overflowing number.
  if (ec != std::errc() || p != fin) return {};
  return {TTipoAccion::IrAPaso, paso};
}

}  // namespace turnex
