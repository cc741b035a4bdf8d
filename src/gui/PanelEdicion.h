// The views of the editing and statistics features: the statistics caption panel over the
// calendars, the links "Estadística Promedio Anual", "Mostrar Requerimientos" and
// "Mostrar Volantes", and the day-cell tooltips that name the shift of each cell.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace turnex {
class VentanaPrincipal;
class PanelCiclo;
void crearPanelEdicion(VentanaPrincipal& ventana, PanelCiclo& ciclo);
// A panel of the form model (`nombre`) drawn as a caption panel over `padre`: white, a blue
// caption line with the model's caption and the close button `cerrar`, which runs `alCerrar`.
QWidget* crearPanelConTitulo(VentanaPrincipal& v, QWidget* padre, const std::string& nombre,
                             const std::string& cerrar, std::function<void()> alCerrar);
}  // namespace turnex
