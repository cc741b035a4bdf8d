// The wizard's side of the guide: milestones go to the guide window when the program has one (the
// batch tool has none and only remembers the last step).
#include "app/Principal.h"
#include "guide/Tino.h"

namespace turnex {

void TfrmPrincipal::guiaContinuar(const std::string& paso) {
  pasoGuia = paso;
  if (frmTino) frmTino->continuar(paso);
}

void TfrmPrincipal::activarTino() {
  if (frmTino) frmTino->activarTino([this] { OnExecute(); });
}

}  // namespace turnex
