// The views of the editing and statistics features: the statistics caption panel over the
// calendars, the links "Estadística Promedio Anual", "Mostrar Requerimientos" and
// "Mostrar Volantes", and the day-cell tooltips that name the shift of each cell.
#pragma once

namespace turnex {
class VentanaPrincipal;
class PanelCiclo;
void crearPanelEdicion(VentanaPrincipal& ventana, PanelCiclo& ciclo);
}  // namespace turnex
