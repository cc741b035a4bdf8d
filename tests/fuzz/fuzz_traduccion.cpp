// libFuzzer target: arbitrary bytes as a translation file applied to a small form and catalogue.
// A document that cannot be read must change nothing; any other is applied as far as it names
// controls and keys. A crash or undefined behaviour is a finding, and so is a refused document
// that changed something.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Controles.h"
#include "i18n/Mensajes.h"
#include "i18n/Traduccion.h"

using namespace turnex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
  TFormulario form;
  form.crear("btnAvanzar", TTipoControl::Boton, "frmPrincipal", "Avanzar").hint = "Siguiente";
  TControl& lista = form.crear("lstOpciones", TTipoControl::Lista, "frmPrincipal");
  lista.items = {"uno", "dos", "tres"};
  // Two catalogue-like entries of its own, so that inputs never leak from one run to the next.
  std::string s0018 = "Avanzar", s0000 = "Turnex";
  TVariables variables;
  variables.registrar("s0018", &s0018);
  variables.registrar("s0000", &s0000);
  std::string titulo = "Tino";
  const std::vector<TVentanaTraducible> ventanas = {{"frmPrincipal", &form, &variables, nullptr},
                                                    {"frmTino", nullptr, nullptr, &titulo}};
  TInformeTraduccion informe;
  const std::string_view xml(reinterpret_cast<const char*>(datos), tam);
  const bool aplicada = aplicarTraduccion(xml, ventanas, &informe);
  if (!aplicada && (form["btnAvanzar"].caption != "Avanzar" || titulo != "Tino" ||
                    s0018 != "Avanzar" || form["lstOpciones"].items.size() != 3)) {
    std::abort();
  }
  // Writing the template back from whatever was applied must work as well.
  (void)escribirTraduccion(form, "frmPrincipal", TCatalogo::instancia());
  return 0;
}
