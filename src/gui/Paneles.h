// Creates the views of the stage panels (step 1, weekly rests, cycle, export) inside the main
// window. Each view builds its widgets in its panel, binds them to the form model and registers
// its refresh with the window.
#pragma once

namespace turnex {
class VentanaPrincipal;
void crearPaneles(VentanaPrincipal& ventana);
}  // namespace turnex
