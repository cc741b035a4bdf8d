#include <gtest/gtest.h>

#include "base/TextoAdmitido.h"

namespace turnex {
namespace {

// The rule of texts at its borders: which characters pass, the first one refused, and the text
// with the refused ones replaced (bytes that are no UTF-8 count one by one; a valid character is
// replaced whole).
TEST(TextoAdmitido, CaracteresAdmitidosYSustituidos) {
  struct Caso {
    std::string texto;
    bool admitido;
    char32_t primero;  // the first excluded character of a valid UTF-8 text (0: none)
    std::string saneado;
  } casos[] = {
      {"Mañana\t\r\n €😀 \u0085\uFFFD", true, 0, "Mañana\t\r\n €😀 \u0085\uFFFD"},
      {"", true, 0, ""},
      {std::string("a\0b", 3), false, 0x00, "a?b"},
      {"a\x07"
       "b\x1B"
       "c",
       false, 0x07, "a?b?c"},
      {"\x0B\x0C", false, 0x0B, "??"},
      {"x\x7F", false, 0x7F, "x?"},
      {"\uFFFEy\uFFFF", false, 0xFFFE, "?y?"},
      {"a\xFF"
       "b",
       false, 0, "a?b"},
      {"\xC3", false, 0, "?"},                 // cut short
      {"\xC0\x80", false, 0, "??"},            // overlong NUL
      {"\xED\xA0\x80", false, 0, "???"},       // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", false, 0, "????"},  // beyond U+10FFFF
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.saneado);
    EXPECT_EQ(textoAdmitido(c.texto), c.admitido);
    if (esUtf8Valido(c.texto)) {
      const auto primero = primerCaracterExcluido(c.texto);
      EXPECT_EQ(primero.has_value(), !c.admitido);
      if (primero) {
        EXPECT_EQ(*primero, c.primero);
      }
    }
    EXPECT_EQ(textoSaneado(c.texto, "?"), c.saneado);
    EXPECT_TRUE(textoAdmitido(textoSaneado(c.texto)));
  }
  EXPECT_EQ(textoSaneado("a\x07", ""), "a");
  EXPECT_EQ(primerosCaracteres("ñaña", 3), "ñañ");
  EXPECT_EQ(primerosCaracteres("ab", 5), "ab");
}

}  // namespace
}  // namespace turnex
