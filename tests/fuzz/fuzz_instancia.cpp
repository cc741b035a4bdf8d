// libFuzzer target: arbitrary bytes as a rotating-workforce instance file (.dzn). The reader must
// refuse a file with a message or return an instance within its stated bounds: 1 to 1000
// employees, 1 to 20 shifts, demands from 0 whose daily sum the staff covers, shift times of a
// day, block limits in order, successions between existing shifts, and names that are texts the
// program may hold. A crash, undefined behaviour, an exception of another kind or an instance
// beyond the bounds is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/TextoAdmitido.h"
#include "solver/InstanciaRws.h"

namespace {

void comprobar(bool condicion) {
  if (!condicion) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  using namespace turnex::solver;
  const std::string texto(reinterpret_cast<const char*>(datos), tam);
  TInstanciaRws in;
  try {
    in = leerInstanciaRws(texto);
  } catch (const std::runtime_error& e) {
    comprobar(*e.what() != '\0');
    return 0;
  }
  comprobar(tam <= kTamMaximoInstancia);
  comprobar(in.empleados >= 1 && in.empleados <= 1000);
  const int S = static_cast<int>(in.turnos.size());
  comprobar(S >= 1 && S <= 20);
  comprobar(in.maxDiasSeguidos >= 0 && in.maxDiasSeguidos <= 7 * in.empleados);
  for (int d = 0; d < 7; ++d) {
    int plantilla = 0;
    for (const TTurnoInstancia& t : in.turnos) {
      const int n = t.requeridos[static_cast<std::size_t>(d)];
      comprobar(n >= 0 && n <= in.empleados);
      plantilla += n;
    }
    comprobar(plantilla <= in.empleados);
  }
  for (const TTurnoInstancia& t : in.turnos) {
    comprobar(turnex::textoAdmitido(t.nombre));
    comprobar(t.inicio >= 0 && t.inicio < 24 * 60);
    comprobar(t.duracion >= 1 && t.duracion <= 24 * 60);
    comprobar(t.limites.minSeguidos <= t.limites.maxSeguidos || t.limites.maxSeguidos == 0);
  }
  for (const auto& s : in.reglas.sucesionesProhibidas) {
    comprobar(s.antes >= 0 && s.antes < S && s.despues >= 0 && s.despues < S);
  }
  const auto p = problemaDeInstancia(in);
  comprobar(p.semanas == in.empleados && p.turnos.size() == in.turnos.size());
  return 0;
}
