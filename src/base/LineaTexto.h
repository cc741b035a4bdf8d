// Where a position of a text lies, as a reader of files tells the user: the line number, which any
// editor shows.
#pragma once

#include <cstddef>
#include <string_view>

namespace turnex {

// The line (from 1) holding byte `posicion` of `texto`; a position past the end is on the last
// line. Lines end at "\n", so "\r\n" and "\n" files count alike.
int lineaDe(std::string_view texto, std::size_t posicion);

}  // namespace turnex
