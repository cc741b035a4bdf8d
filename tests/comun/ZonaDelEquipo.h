// Sets TZ for the life of the object (the machine's zone, which the export time is read in and
// which a calendar without a workplace zone would follow); nullptr leaves TZ unset. Header-only.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

namespace turnex::pruebas {

class TZonaDelEquipo {
 public:
  explicit TZonaDelEquipo(const char* zona) {
    habia_ = std::getenv("TZ") != nullptr;
    if (habia_) antes_ = std::getenv("TZ");
    if (zona)
      ::setenv("TZ", zona, 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  ~TZonaDelEquipo() {
    if (habia_)
      ::setenv("TZ", antes_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  TZonaDelEquipo(const TZonaDelEquipo&) = delete;
  TZonaDelEquipo& operator=(const TZonaDelEquipo&) = delete;

 private:
  std::string antes_;
  bool habia_ = false;
};

}  // namespace turnex::pruebas
