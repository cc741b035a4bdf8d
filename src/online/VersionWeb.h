// The two values the version check derives from checksums: the reply the maker's server gives for
// this version, and the name of the file a download is saved under.
#pragma once

#include <string>

namespace turnex {

// The decimal CRC-32 of "VID." followed by the version text: "VID.2.56" gives "3367682162".
std::string valorVersion(const std::string& version);

// A reply of the version page in the form the check expects: the decimal digits of a checksum
// alone, one to ten of them. Anything else — a captive portal's or a proxy's page, an empty body,
// a stray space — says nothing about versions.
bool esRespuestaVersion(const std::string& respuesta);

// Five hexadecimal digits and ".txt": the first five of the CRC-32 of the number's decimal text.
std::string nombreFicheroDescarga(int numero);

}  // namespace turnex
