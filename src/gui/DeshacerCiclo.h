// Undo and redo on the cycle stage: the two buttons in the calendars' header row, left of the
// paging buttons, and the keys Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
#pragma once

namespace turnex {
class VentanaPrincipal;
void crearDeshacerCiclo(VentanaPrincipal& ventana);
}  // namespace turnex
