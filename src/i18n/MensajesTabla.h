// The catalogue's keys with their Spanish defaults.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace turnex {
const std::vector<std::pair<std::string_view, std::string_view>>& mensajesPorDefecto();
}
