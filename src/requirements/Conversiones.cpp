#include "requirements/Conversiones.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace turnex {

namespace {

std::string_view recortar(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

bool soloDigitos(std::string_view t) {
  if (t.empty()) return false;
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

int convertirAEntero(std::string_view texto) {
  std::string_view t = recortar(texto);
  bool negativo = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negativo = t.front() == '-';
    t.remove_prefix(1);
  }
  if (!soloDigitos(t)) return 0;
  long long v = 0;
  auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (error != std::errc() || fin != t.data() + t.size()) return 0;
  if (negativo) v = -v;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(v);
}

double convertirAReal(std::string_view texto, char separadorDecimal) {
  std::string_view t = recortar(texto);
  if (t.empty()) return 0.0;
  // Only the locale's separator counts as the decimal point; the text is rewritten with '.' for
  // from_chars, which never depends on the C locale.
  std::string s;
  s.reserve(t.size());
  std::size_t i = 0;
  if (t[0] == '+' || t[0] == '-') {
    if (t[0] == '-') s += '-';
    i = 1;
  }
  bool digitos = false, separador = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digitos = true;
      s += c;
    } else if (c == separadorDecimal && !separador) {
      separador = true;
      s += '.';
    } else if ((c == 'e' || c == 'E') && digitos) {
      // An exponent, as the program itself may write for very small values.
      s += 'e';
      std::string_view resto = t.substr(i + 1);
      if (!resto.empty() && (resto[0] == '+' || resto[0] == '-')) {
        s += resto[0];
        resto.remove_prefix(1);
      }
      if (!soloDigitos(resto)) return 0.0;
      s.append(resto);
      break;
    } else {
      return 0.0;
    }
  }
  if (!digitos) return 0.0;
  double v = 0.0;
  auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (error != std::errc() || fin != s.data() + s.size() || !std::isfinite(v)) return 0.0;
  return v;
}

namespace {

std::string conSeparador(std::string s, char separadorDecimal) {
  for (char& c : s) {
    if (c == '.') c = separadorDecimal;
  }
  return s;
}

}  // namespace

std::string formatearReal(double valor, char separadorDecimal) {
  if (valor == 0.0) return "0";  // also for -0
  // to_chars never depends on the C locale, which the window sets from the environment.
  char buf[64];
  auto fin = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::general, 15).ptr;
  return conSeparador(std::string(buf, fin), separadorDecimal);
}

std::string formatearDecimales(double valor, int decimales, char separadorDecimal) {
  if (!std::isfinite(valor)) return "0";
  decimales = std::clamp(decimales, 0, 20);
  // The shortest text that reads back as the value is the number the user thinks of ("7.25",
  // "2.675"); rounding that text, halves away from zero, gives what a person writing it by hand
  // would write. Rounding the binary value instead turns 7.25 into "7.2" (ties to even) and 2.675
  // into "2.67" (its binary value lies just below the half).
  char buf[512];
  auto fin = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::fixed).ptr;
  std::string texto(buf, fin);
  const std::size_t punto = texto.find('.');
  std::string entera = texto.substr(0, punto);
  std::string fraccion = punto == std::string::npos ? "" : texto.substr(punto + 1);
  const bool subir = fraccion.size() > static_cast<std::size_t>(decimales) &&
                     fraccion[static_cast<std::size_t>(decimales)] >= '5';
  fraccion.resize(static_cast<std::size_t>(decimales), '0');
  std::string digitos = entera + fraccion;
  if (subir) {
    std::size_t i = digitos.size();
    while (i > 0 && digitos[i - 1] == '9') digitos[--i] = '0';
    if (i == 0) {
      digitos.insert(digitos.begin(), '1');
    } else {
      ++digitos[i - 1];
    }
  }
  std::string r = digitos.substr(0, digitos.size() - fraccion.size());
  if (decimales > 0) r += separadorDecimal + digitos.substr(digitos.size() - fraccion.size());
  // A value that rounds to zero shows no sign ("-0,00" would only come from a tiny error).
  if (valor < 0 && r.find_first_not_of(std::string("0") + separadorDecimal) != std::string::npos)
    r.insert(r.begin(), '-');
  return r;
}

bool horaVacia(std::string_view texto) {
  std::string_view t = recortar(texto);
  return t.empty() || t == ":";
}

std::optional<int> minutosDeHora(std::string_view texto) {
  std::string_view t = recortar(texto);
  std::size_t dosPuntos = t.find(':');
  if (dosPuntos == std::string_view::npos) return std::nullopt;
  std::string_view h = t.substr(0, dosPuntos), m = t.substr(dosPuntos + 1);
  if (h.empty() || h.size() > 2 || m.size() != 2 || !soloDigitos(h) || !soloDigitos(m)) {
    return std::nullopt;
  }
  int horas = convertirAEntero(h), minutos = convertirAEntero(m);
  if (horas == 24 && minutos == 0) return 24 * 60;
  if (horas > 23 || minutos > 59) return std::nullopt;
  return horas * 60 + minutos;
}

bool horaLegible(std::string_view texto) {
  return horaVacia(texto) || minutosDeHora(texto).has_value();
}

std::string mensajeEnteroNoValido(std::string_view texto) {
  return "'" + std::string(texto) + "' no es un valor entero válido";
}

int leerEnteroEstricto(std::string_view texto) {
  std::size_t i = 0, fin = texto.size();
  while (i < fin && std::isspace(static_cast<unsigned char>(texto[i]))) ++i;
  while (fin > i && std::isspace(static_cast<unsigned char>(texto[fin - 1]))) --fin;
  bool negativo = false;
  if (i < fin && (texto[i] == '+' || texto[i] == '-')) negativo = texto[i++] == '-';
  if (i == fin) throw std::runtime_error(mensajeEnteroNoValido(texto));
  long long v = 0;
  for (; i < fin; ++i) {
    const char c = texto[i];
    if (c < '0' || c > '9') throw std::runtime_error(mensajeEnteroNoValido(texto));
    v = v * 10 + (c - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) {
      throw std::runtime_error(mensajeEnteroNoValido(texto));
    }
  }
  if (negativo) v = -v;
  if (v > INT_MAX || v < INT_MIN) throw std::runtime_error(mensajeEnteroNoValido(texto));
  return static_cast<int>(v);
}

std::optional<int> turnoDeHint(std::string_view hint) {
  if (hint.empty() || hint.size() > 3) return std::nullopt;
  if (!std::all_of(hint.begin(), hint.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return convertirAEntero(hint);
}

}  // namespace turnex
