/*
 * Decodes UTF-8 by hand and applies the character rule to it. secuenciaUtf8 judges the sequence at
 * one position and gives its length; the functions that walk a text advance by that length. The
 * checks decode each character with puntoDeCodigo, ask caracterExcluido about it and stop at the
 * first fault, while the repairing and cutting functions step over a bad byte and go on.
 */
#include "base/TextoAdmitido.h"

namespace turnex {

namespace {

// The code point of a valid sequence of `n` bytes at s[i].
char32_t puntoDeCodigo(std::string_view s, std::size_t i, std::size_t n) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  switch (n) {
    case 1:
      return b(0);
    case 2:
      // Example: C3 B1 gives (0x03 << 6) | 0x31 = 0xF1.
      return ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3:
      return ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    default:
      return ((b(0) & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) |
             (b(3) & 0x3Fu);
  }
}

}  // namespace

std::size_t secuenciaUtf8(std::string_view s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  std::size_t n;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
  } else {
    return 0;
  }
  // A text that ends inside a sequence is refused before the loop reads past its end. The caller
  // guarantees i < s.size(), so the subtraction cannot wrap.
  if (s.size() - i < n) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  const char32_t cp = puntoDeCodigo(s, i, n);
  // Well-formed bytes can still encode a forbidden value: E0 80 80 gives 0 (overlong), ED A0 80
  // gives 0xD800 (surrogate) and F4 90 80 80 gives 0x110000.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || (cp >= 0xD800 && cp <= 0xDFFF) ||
      cp > 0x10FFFF) {
    return 0;
  }
  return n;
}

bool esUtf8Valido(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = secuenciaUtf8(s, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool caracterExcluido(char32_t c) {
  return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0x7F || c == 0xFFFE ||
         c == 0xFFFF;
}

std::optional<char32_t> primerCaracterExcluido(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = secuenciaUtf8(s, i);
    if (n == 0) return 0xFFFD;  // not called with such a text; said as unreadable
    const char32_t c = puntoDeCodigo(s, i, n);
    if (caracterExcluido(c)) return c;
    i += n;
  }
  return std::nullopt;
}

bool textoAdmitido(std::string_view s) {
  // Validity goes first, because the search for excluded characters expects valid UTF-8.
  return esUtf8Valido(s) && !primerCaracterExcluido(s);
}

std::string textoSaneado(std::string_view s, std::string_view sustituto) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = secuenciaUtf8(s, i);
    if (n == 0 || caracterExcluido(puntoDeCodigo(s, i, n))) {
      r += sustituto;
      // Only the bad byte is skipped: in C3 41 the C3 is replaced and the A survives.
      i += n == 0 ? 1 : n;
    } else {
      r += s.substr(i, n);
      i += n;
    }
  }
  return r;
}

std::string primerosCaracteres(std::string_view s, std::size_t maximo) {
  std::size_t i = 0;
  for (std::size_t caracteres = 0; i < s.size() && caracteres < maximo; ++caracteres) {
    const std::size_t n = secuenciaUtf8(s, i);
    // A byte that starts no valid sequence counts as one character, so the loop always advances.
    i += n == 0 ? 1 : n;
  }
  return std::string(s.substr(0, i));
}

}  // namespace turnex
