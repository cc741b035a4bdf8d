// The language switch of the main window: the two flag pictures at the foot of the window.
#pragma once

namespace turnex {
class VentanaPrincipal;
void crearControlesIdioma(VentanaPrincipal& ventana);
}  // namespace turnex
