// The one rule for the texts a planner gives the program (shift names, codes, descriptions): what
// may enter, checked where a text comes in (a configuration file, a rotating-workforce instance,
// a cell typed in the window), and what every writer relies on. A text is UTF-8 and holds no
// control character other than tab, line feed and carriage return (no NUL, BEL, ESC, DEL, ...)
// and neither U+FFFE nor U+FFFF: exactly what an XML document, a workbook and a calendar can all
// carry and give back unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace turnex {

// Length of the valid UTF-8 sequence starting at s[i] (1 for ASCII); 0 when none starts there
// (overlong forms, surrogates and values beyond U+10FFFF are no UTF-8).
std::size_t secuenciaUtf8(std::string_view s, std::size_t i);

bool esUtf8Valido(std::string_view s);

// A character no text of the program holds.
bool caracterExcluido(char32_t c);

// The first character of a valid UTF-8 text that the rule excludes; none when it has none.
std::optional<char32_t> primerCaracterExcluido(std::string_view utf8);

// True when the text follows the rule.
bool textoAdmitido(std::string_view s);

// The text with every excluded character and every byte that is no UTF-8 replaced by
// `sustituto` (U+FFFD, the replacement character, unless told otherwise; empty drops them).
std::string textoSaneado(std::string_view s, std::string_view sustituto = "\xEF\xBF\xBD");

// The text cut after its first `maximo` characters (never inside one).
std::string primerosCaracteres(std::string_view utf8, std::size_t maximo);

}  // namespace turnex
