// The weekly-rest stage: the rest budget and annual hours, and the options of the distribution.
#pragma once

namespace turnex {
class VentanaPrincipal;
void crearPanelPaso2(VentanaPrincipal& ventana);
}  // namespace turnex
