#include "gui/PanelEdicion.h"

#include <QLabel>
#include <QPushButton>

#include "calendar/EdicionCiclo.h"
#include "gui/Conversion.h"
#include "gui/PanelCiclo.h"
#include "gui/PanelEmpleados.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

QWidget* crearPanelConTitulo(VentanaPrincipal& v, QWidget* padre, const std::string& nombre,
                             const std::string& cerrar, std::function<void()> alCerrar) {
  TfrmPrincipal& f = v.frm();
  const TControl& modelo = f.form[nombre];
  auto* panel = new QWidget(padre);
  panel->setObjectName(qs(nombre));
  panel->setGeometry(modelo.left, modelo.top, modelo.width, modelo.height);
  panel->setAttribute(Qt::WA_StyledBackground);
  panel->setStyleSheet(qs("QWidget#" + nombre +
                          " { background: #FFFFFF; border: 1px solid #0D52B4;"
                          "  border-radius: 4px; }"));
  v.enlazar(panel, nombre);

  auto* titulo = new QLabel(panel);
  titulo->setObjectName(qs(nombre + "Caption"));
  titulo->setGeometry(1, 1, modelo.width - 2, 26);
  // The caption follows the model, so that it changes with the language.
  v.agregarRefresco([titulo, &modelo] {
    if (titulo->text() != qs(modelo.caption)) titulo->setText(qs(modelo.caption));
  });
  titulo->setIndent(10);
  titulo->setStyleSheet(
      "background: #0D52B4; color: white; font-weight: bold; border-top-left-radius: 3px;"
      "border-top-right-radius: 3px;");

  const TControl& cerrarModelo = f.form[cerrar];
  auto* boton = new QPushButton(QStringLiteral("×"), panel);
  boton->setObjectName(qs(cerrar));
  boton->setGeometry(cerrarModelo.left, cerrarModelo.top, cerrarModelo.width, cerrarModelo.height);
  boton->setFocusPolicy(Qt::NoFocus);
  boton->setCursor(Qt::PointingHandCursor);
  boton->setStyleSheet(
      "QPushButton { background: transparent; color: white; border: none; font-size: 14pt;"
      "  padding: 0px; }"
      "QPushButton:hover { background: #C0392B; border-radius: 3px; }");
  QObject::connect(boton, &QPushButton::clicked, &v,
                   [&v, alCerrar = std::move(alCerrar)] { v.ejecutar(alCerrar); });
  // It opens over whatever its parent shows.
  v.agregarRefresco([panel] {
    if (panel->isVisible()) panel->raise();
  });
  return panel;
}

namespace {

// The caption panel of the statistics: a blue caption line with its close button, a note and
// four rows of a name and a value (the yearly averages), and each employee's figures in a table
// beside them. It floats over the calendars while it is open.
void crearPanelEstadisticas(VentanaPrincipal& v) {
  TfrmPrincipal& f = v.frm();
  const TControl& modelo = f.form["pnlEstadisticas"];
  QWidget* panel = crearPanelConTitulo(
      v, v.panel("pnlPaso3"), "pnlEstadisticas", "btnCerrarEstadisticas",
      [&f] { f.pnlEstadisticasButtonClick(TfrmPrincipal::TBotonPanel::Cerrar); });

  // The note takes a second line when the language needs it (the rows start at 62).
  auto* nota = v.etiqueta("lblEstadisticaPorEmpleado", panel, QRect(20, 30, 280, 30), true);
  nota->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  nota->setStyleSheet("color: #6B7789; font-style: italic;");
  for (const TControl* c : f.form.hijos("pnlEstadisticas")) {
    if (c->tipo != TTipoControl::Etiqueta || c->width == 0) continue;
    auto* l = v.etiqueta(c->nombre, panel, QRect(c->left, c->top, c->width, c->height));
    if (c->negrita) {
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setStyleSheet("font-weight: bold; font-size: 11pt;");
    } else {
      l->setStyleSheet("color: #1B2A41; font-size: 10pt;");
    }
  }
  crearTablaEmpleados(v, panel);
}

}  // namespace

void crearPanelEdicion(VentanaPrincipal& v, PanelCiclo& ciclo) {
  TfrmPrincipal& f = v.frm();

  // The links of the cycle stage's header row and of step 1. The statistics link rides in the
  // header row, which moves up with a maximised cycle panel.
  const TControl& modelo = f.form["lblEstadisticaPromedioAnual"];
  QLabel* estadistica = v.enlace("lblEstadisticaPromedioAnual", v.panel("pnlMain"),
                                 QRect(modelo.left, 102, modelo.width, modelo.height),
                                 [&f] { f.lblEstadisticaPromedioAnualClick(); });
  v.agregarRefresco([estadistica, &modelo] {
    if (modelo.top > 0 && estadistica->y() != modelo.top) {
      estadistica->move(modelo.left, modelo.top);
    }
  });
  v.enlacesClic["lblMostrarRequerimientos"] = [&f] { f.lblMostrarRequerimientosClick(); };
  v.enlace("lblMostrarVolantes", v.panel("pnlPaso1"), QRect(460, 66, 160, 20), [&f] {
     f.lblMostrarVolantesClick();
   })->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  crearPanelEstadisticas(v);
  crearPanelAnioEmpleado(v);

  // Day cells tell which shift their colour stands for.
  for (int i = 0; i < kNumCalendarios; ++i) {
    ciclo.calendario(i)->textoAyuda = [&f](const vDayPanel& celda) {
      return textoAyudaDia(celda, f.form.rejilla("grdTurnosDiarios"));
    };
  }
}

}  // namespace turnex
