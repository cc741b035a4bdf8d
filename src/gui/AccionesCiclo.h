// The commands of the cycle stage: the weekend-rest candidates, "Generar Descansos",
// "Generar Turnos" and the progress bar of the shift search.
#pragma once

namespace turnex {
class VentanaPrincipal;
void crearAccionesCiclo(VentanaPrincipal& ventana);
}  // namespace turnex
