// libFuzzer target: arbitrary bytes as a configuration file. They go through the same road as a
// file the user opens (decoding, size limit, parsing, checks, writing into the shift table) and,
// when the import accepts them, through the step-one checks and the hour computations that read
// what was imported. Built and run by scripts/test-sanitizers.sh under AddressSanitizer and
// UndefinedBehaviorSanitizer; a refused file is fine, a crash or undefined behaviour is a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "requirements/ImportarConfiguracion.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"

namespace {

using namespace turnex;

// Step 1 as the import sees it, with the limits of its spin edits.
struct TPaso1Fuzz : TDestinoConfiguracion {
  int empleados = 3;
  TRejilla grd{"grdTurnosDiarios", "pnlPaso1"};
  TPaso1Fuzz() {
    configurarColumnasTurnos(grd);
    cambiarNumeroTurnos(grd, nullptr, 2, "6");
  }
  void setNumEmpleados(int n) override { empleados = std::clamp(n, kMinEmpleados, kMaxEmpleados); }
  int numEmpleados() override { return empleados; }
  void setNumTurnos(int n) override {
    cambiarNumeroTurnos(grd, nullptr, std::clamp(n, kMinTurnos, kMaxTurnos), "6");
  }
  std::string maximoDiasTrabajados() override { return "6"; }
  TRejilla& rejillaTurnos() override { return grd; }
  char separadorDecimal() override { return ','; }
  void setReglasCiclo(const TReglasCiclo& r) override { reglas = r; }
  TReglasCiclo reglas;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  const std::string texto(reinterpret_cast<const char*>(datos), tam);
  TPaso1Fuzz paso1;
  try {
    importarConfiguracion(texto, paso1);
  } catch (const TErrorFormatoConfiguracion&) {
    return 0;
  }
  TParametrosPaso1 p;
  p.numEmpleados = paso1.empleados;
  try {
    comprobarPaso1(paso1.grd, p);
    comprobarFinesSemana(paso1.grd, p.numEmpleados, true);
  } catch (const std::runtime_error&) {
    // A red message of the step-one checks: the wizard would show it.
  }
  return 0;
}
