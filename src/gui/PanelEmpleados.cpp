/*
 * Shows one employee's year and the figures of each employee in widgets that copy the form model
 * and hold no data of their own. Choosing a name stores its index in the model and then runs the
 * wizard's handler through the window; registered refreshes carry the model's state back to the
 * widgets. Both grids come from one helper, so they share the read-only setup and the way columns
 * follow the model. The statistics table goes into a panel its caller has already built, while the
 * year panel is created here.
 */
#include "gui/PanelEmpleados.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <algorithm>

#include "gui/AccionesCiclo.h"
#include "gui/Conversion.h"
#include "gui/PanelEdicion.h"
#include "gui/PanelPaso1.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

namespace {

// A read-only table over a grid of the model: the model's widths, its hidden columns, its
// headings' tooltips; it follows the grid at every refresh.
QTableView* tablaLectura(VentanaPrincipal& v, QWidget* padre, const std::string& rejilla,
                         const QRect& geo) {
  // The grid model and the view both take `padre` as their Qt parent, so they are destroyed with
  // the panel.
  auto* modelo = new ModeloRejilla(
      v.frm(), rejilla, [&v](const std::function<void()>& f) { v.ejecutar(f); }, padre);
  auto* vista = tabla(new QTableView(padre), modelo, geo);
  vista->setObjectName(qs(rejilla));
  // These settings must follow tabla(), which turns on editing by click and key and single
  // selection.
  vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vista->setSelectionMode(QAbstractItemView::NoSelection);
  vista->setFocusPolicy(Qt::NoFocus);
  // Qt never sizes a section below the header's minimum. A narrower model width would be raised to
  // it, and the comparison in the refresh would then differ every time.
  vista->horizontalHeader()->setMinimumSectionSize(10);
  v.enlazar(vista, rejilla);
  v.agregarRefresco([vista, modelo] {
    // A hidden table skips the work; the first refresh that finds it visible catches up. The grid
    // model is refreshed before the columns are touched, because their number may have changed.
    if (!vista->isVisible()) return;
    modelo->refrescar();
    const TRejilla& g = modelo->rejilla();
    for (int c = 0; c < g.numColumnas(); ++c) {
      const TColumna& col = g.columna(c);
      vista->setColumnHidden(c, !col.visible);
      if (col.visible && vista->columnWidth(c) != col.ancho) vista->setColumnWidth(c, col.ancho);
    }
  });
  return vista;
}

}  // namespace

void crearPanelAnioEmpleado(VentanaPrincipal& v) {
  TfrmPrincipal& f = v.frm();

  // The list in the cycle panel's header row, between the links and the candidates.
  auto* lista = new QComboBox(v.panel("pnlMain"));
  lista->setObjectName("cmbVerEmpleado");
  lista->setGeometry(382, 99, 104, 22);
  lista->setMaxVisibleItems(16);
  v.enlazar(lista, "cmbVerEmpleado");
  // activated fires only for a choice made by the user, so a refresh that moves the list's index
  // by program cannot start the handler again.
  QObject::connect(lista, QOverload<int>::of(&QComboBox::activated), &v, [&v, &f](int i) {
    v.ejecutar([&f, i] {
      // The handler takes no argument, so the index has to be in the model before the call.
      f.form["cmbVerEmpleado"].itemIndex = i;
      f.cmbVerEmpleadoChange();
    });
  });
  v.agregarRefresco([&v, lista, &f] { seguirListaCabecera(v, lista, f.form["cmbVerEmpleado"]); });

  // The year panel over the description and the calendars.
  QWidget* panel = crearPanelConTitulo(
      v, v.panel("pnlMain"), "pnlAnioEmpleado", "btnCerrarAnioEmpleado",
      [&f] { f.pnlAnioEmpleadoButtonClick(TfrmPrincipal::TBotonPanel::Cerrar); });
  const TControl& g = f.form["grdAnioEmpleado"];
  QTableView* anio =
      tablaLectura(v, panel, "grdAnioEmpleado", QRect(g.left, g.top, g.width, g.height));
  // Without scroll bars the grid must fit the model's size: 12 rows, for example, would take 24 +
  // 12 × 22 = 288 pixels plus the frame.
  anio->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  anio->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  anio->verticalHeader()->setDefaultSectionSize(22);
  anio->horizontalHeader()->setFixedHeight(24);
  for (const TControl* c : f.form.hijos("pnlAnioEmpleado")) {
    // The close button and the grid already have their widgets, so only labels are made here.
    if (c->tipo != TTipoControl::Etiqueta) continue;
    auto* l = v.etiqueta(c->nombre, panel, QRect(c->left, c->top, c->width, c->height));
    if (c->negrita) {
      l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      l->setStyleSheet("font-weight: bold; font-size: 10pt;");
    } else {
      l->setStyleSheet("color: #1B2A41;");
    }
  }
}

void crearTablaEmpleados(VentanaPrincipal& v, QWidget* panel) {
  TfrmPrincipal& f = v.frm();
  const TControl& modelo = f.form["pnlEstadisticas"];
  const TControl& t = f.form["grdEstadisticaEmpleados"];
  auto* titulo = v.etiqueta("lblEstadisticaCadaEmpleado", panel,
                            QRect(t.left, 30, modelo.width - t.left - 12, 26));
  titulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  titulo->setStyleSheet("color: #6B7789; font-style: italic;");
  // The table fills what the panel leaves to its right and below: with a panel 700 wide and the
  // grid at 320, it gets 700 - 320 - 8 = 372.
  QTableView* tabla =
      tablaLectura(v, panel, "grdEstadisticaEmpleados",
                   QRect(t.left, t.top, modelo.width - t.left - 8, modelo.height - t.top - 10));
  // Its headings take two lines.
  tabla->horizontalHeader()->setFixedHeight(2 * tabla->fontMetrics().lineSpacing() + 8);
  tabla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace turnex
