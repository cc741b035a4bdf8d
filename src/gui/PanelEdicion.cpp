#include "gui/PanelEdicion.h"

#include <QLabel>
#include <QPushButton>

#include "calendar/EdicionCiclo.h"
#include "gui/Conversion.h"
#include "gui/PanelCiclo.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

namespace {

// The caption panel of the yearly averages: a blue caption line with its close button, a note
// and four rows of a name and a value. It floats over the calendars while it is open.
void crearPanelEstadisticas(VentanaPrincipal& v) {
  TfrmPrincipal& f = v.frm();
  const TControl& modelo = f.form["pnlEstadisticas"];
  auto* panel = new QWidget(v.panel("pnlPaso3"));
  panel->setObjectName("pnlEstadisticas");
  panel->setGeometry(modelo.left, modelo.top, modelo.width, modelo.height);
  panel->setAttribute(Qt::WA_StyledBackground);
  panel->setStyleSheet(
      "QWidget#pnlEstadisticas { background: #FFFFFF; border: 1px solid #0D52B4;"
      "  border-radius: 4px; }");
  v.enlazar(panel, "pnlEstadisticas");

  auto* titulo = new QLabel(panel);
  titulo->setObjectName("pnlEstadisticasCaption");
  titulo->setGeometry(1, 1, modelo.width - 2, 26);
  // The caption follows the model, so that it changes with the language.
  v.agregarRefresco([titulo, &modelo] {
    if (titulo->text() != qs(modelo.caption)) titulo->setText(qs(modelo.caption));
  });
  titulo->setIndent(10);
  titulo->setStyleSheet(
      "background: #0D52B4; color: white; font-weight: bold; border-top-left-radius: 3px;"
      "border-top-right-radius: 3px;");

  const TControl& cerrarModelo = f.form["btnCerrarEstadisticas"];
  auto* cerrar = new QPushButton(QStringLiteral("×"), panel);
  cerrar->setObjectName("btnCerrarEstadisticas");
  cerrar->setGeometry(cerrarModelo.left, cerrarModelo.top, cerrarModelo.width, cerrarModelo.height);
  cerrar->setFocusPolicy(Qt::NoFocus);
  cerrar->setCursor(Qt::PointingHandCursor);
  cerrar->setStyleSheet(
      "QPushButton { background: transparent; color: white; border: none; font-size: 14pt;"
      "  padding: 0px; }"
      "QPushButton:hover { background: #C0392B; border-radius: 3px; }");
  QObject::connect(cerrar, &QPushButton::clicked, &v, [&v, &f] {
    v.ejecutar([&f] { f.pnlEstadisticasButtonClick(TfrmPrincipal::TBotonPanel::Cerrar); });
  });

  // The note takes a second line when the language needs it (the rows start at 62).
  auto* nota =
      v.etiqueta("lblEstadisticaPorEmpleado", panel, QRect(20, 30, modelo.width - 40, 30), true);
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
  // The panel is a child of the cycle panel and opens over the calendars.
  v.agregarRefresco([panel] {
    if (panel->isVisible()) panel->raise();
  });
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

  // Day cells tell which shift their colour stands for.
  for (int i = 0; i < kNumCalendarios; ++i) {
    ciclo.calendario(i)->textoAyuda = [&f](const vDayPanel& celda) {
      return textoAyudaDia(celda, f.form.rejilla("grdTurnosDiarios"));
    };
  }
}

}  // namespace turnex
