/*
 * Runs the view builders one after another on the same window, passing the cycle panel that one
 * returns on to the editing panel's builder.
 */
#include "gui/Paneles.h"

#include "gui/AccionesCiclo.h"
#include "gui/DeshacerCiclo.h"
#include "gui/LeyendaCiclo.h"
#include "gui/PanelCiclo.h"
#include "gui/PanelEdicion.h"
#include "gui/PanelExportacion.h"
#include "gui/PanelIdioma.h"
#include "gui/PanelPaso1.h"
#include "gui/PanelPaso2.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

void crearPaneles(VentanaPrincipal& ventana) {
  crearPanelPaso1(ventana);
  crearPanelPaso2(ventana);
  // Has to come before crearPanelEdicion, which takes the panel by reference.
  PanelCiclo* ciclo = crearPanelCiclo(ventana);
  crearAccionesCiclo(ventana);
  crearDeshacerCiclo(ventana);
  crearLeyendaCiclo(ventana);
  crearPanelExportacion(ventana);
  crearPanelEdicion(ventana, *ciclo);
  crearControlesIdioma(ventana);
}

}  // namespace turnex
