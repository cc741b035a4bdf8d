// The views of one employee's year and of each employee's figures: the list "Año de un empleado"
// at the foot of the cycle stage, the caption panel with the year of the employee chosen, and
// the table of every employee in the statistics panel.
#pragma once

class QWidget;

namespace turnex {
class VentanaPrincipal;
// The list and the year panel.
void crearPanelAnioEmpleado(VentanaPrincipal& ventana);
// The table of each employee inside the statistics panel `panel`.
void crearTablaEmpleados(VentanaPrincipal& ventana, QWidget* panel);
}  // namespace turnex
