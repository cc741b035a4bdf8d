// Calls into subsystems that are not built yet. Each one moves to its subsystem's
// Principal<Subsystem>.cpp file when that subsystem is wired into the wizard.
#include "app/Principal.h"

namespace turnex {

void TfrmPrincipal::CapturarFormulario() {}
void TfrmPrincipal::cancelarResaltadoIntervalosIguales() { resaltadoIntervalosIguales = false; }
void TfrmPrincipal::quitarDiaResaltado() { origenMovimiento = nullptr; }
// Until the spreadsheet compatibility test exists, the panel lets the user go on at once and
// offers no test link that would do nothing.
void TfrmPrincipal::alEntrarCompatibilidad() {
  form["lblCheckExcel"].visible = false;
  form["btnContinuar"].enabled = true;
}

}  // namespace turnex
