// The two values the version check derives from checksums: the reply the maker's server gives for
// this version, and the name of the file a download is saved under.
#pragma once

#include <cstddef>
#include <string>

#include "online/WebCopy.h"

namespace turnex {

// The decimal CRC-32 of "VID." followed by the version text: "VID.2.56" gives "3367682162".
std::string valorVersion(const std::string& version);

// A reply of the version page in the form the check expects: the decimal digits of a checksum
// alone, one to ten of them. Anything else — a captive portal's or a proxy's page, an empty body,
// a stray space — says nothing about versions.
bool esRespuestaVersion(const std::string& respuesta);

// Five hexadecimal digits and ".txt": the first five of the CRC-32 of the number's decimal text.
std::string nombreFicheroDescarga(int numero);

// Why item `i` of the last download failed, in the catalogue's language: the name that does not
// resolve, the refused connection, the certificate, the bounds, the time-out, the status code...
std::string textoFalloDescarga(const TWebCopy& copia, std::size_t i);

}  // namespace turnex
