// The language and the market edition: which locale means which edition, and the names the
// locale queries give. The edition chooses the web site of the links and help pages.
#pragma once

#include <string>
#include <string_view>

namespace turnex {

namespace idiomas {
constexpr int kEspanol = 0;
constexpr int kIngles = 1;
}  // namespace idiomas

// English name of an ISO 639-1 language code ("es" -> "Spanish"); the code itself when the table
// does not know it, empty for an empty code.
std::string nombreInglesIdioma(std::string_view codigo);

// Three-letter ISO 3166 code of a two-letter one ("ES" -> "ESP", any case). A code that is not a
// two-letter country (a region such as "419") comes back upper-cased as it is; empty stays empty.
std::string paisTresLetras(std::string_view dosLetras);

// Edition of a country given by its three-letter code: 0 for the markets served by the first
// site (Portugal, Spain, the Netherlands, Italy, Ireland, Norway, the United Kingdom, Australia,
// Belgium, France, Germany), 1 for any other.
int edicionDePais(std::string_view pais3);

// Name of the translation file of a language, inside the data folder's "translation" folder.
std::string ficheroTraduccion(int idioma);

// The site address without its "http://" or "https://" (the link label adds its own prefix).
std::string sinEsquema(std::string_view direccion);

}  // namespace turnex
