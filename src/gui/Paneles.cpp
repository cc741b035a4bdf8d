#include "gui/Paneles.h"

#include "gui/VentanaPrincipal.h"

namespace turnex {

void crearPaneles(VentanaPrincipal& ventana) { (void)ventana; }

}  // namespace turnex
