// Rotating-workforce instances (MiniZinc Challenge .dzn files) as a source of step 1.
#pragma once

#include <string>

namespace turnex {

// True for a path whose name ends in ".dzn" (without regard to case).
bool esInstanciaRws(const std::string& ruta);

}  // namespace turnex
