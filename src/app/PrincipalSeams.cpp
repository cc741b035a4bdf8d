// Calls into subsystems that are not built yet. Each one moves to its subsystem's
// Principal<Subsystem>.cpp file when that subsystem is wired into the wizard.
#include "app/Principal.h"

namespace turnex {

void TfrmPrincipal::setVersionIdioma() { edicion = 0; }
void TfrmPrincipal::establecerdeidioma(int nuevoIdioma) {
  idioma = nuevoIdioma;
  rotularEnlacesWeb();
}

}  // namespace turnex
