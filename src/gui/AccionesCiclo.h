// The commands of the cycle stage: the weekend-rest candidates, "Generar Descansos",
// "Generar Turnos" and the progress bar of the shift search.
#pragma once

class QComboBox;

namespace turnex {
class VentanaPrincipal;
class TControl;
void crearAccionesCiclo(VentanaPrincipal& ventana);
// A list of the cycle panel's header row shows its control's items and choice, and rides with
// the row, also when the cycle panel is maximised (the row then sits at the top of the main
// panel).
void seguirListaCabecera(VentanaPrincipal& ventana, QComboBox* lista, const TControl& c);
}  // namespace turnex
