// View of the pane "Festivos del centro" (pnlFestivos) over step 1: the national holidays' tick,
// the planner's own holidays (date and name, added and removed with the buttons) and the whole
// year's list as it will be marked. Like every view it only shows the form model; what is typed
// goes to the wizard, which checks it at once.
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>

#include "gui/Conversion.h"
#include "gui/PanelPaso1.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

void crearPanelFestivos(VentanaPrincipal& v) {
  TfrmPrincipal& frm = v.frm();
  QFrame* panel = panelSobrePaso1(v, "pnlFestivos");

  v.casilla("chkFestivosNacionales", panel, QRect(14, 38, 300, 24));
  v.etiqueta("lblFestivosPropios", panel, QRect(14, 68, 300, 20))->setStyleSheet("color: #3C4A5E;");
  auto ejecutar = [&v](const std::function<void()>& f) { v.ejecutar(f); };
  auto* modelo = new ModeloRejilla(frm, "grdFestivos", ejecutar, panel);
  auto* propios = tabla(new QTableView(panel), modelo, QRect(14, 90, 320, 150));
  propios->setObjectName("grdFestivos");
  propios->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v.enlazar(propios, "grdFestivos");
  QObject::connect(propios->selectionModel(), &QItemSelectionModel::currentChanged, propios,
                   [&frm](const QModelIndex& actual) {
                     if (actual.isValid())
                       frm.form.rejilla("grdFestivos").filaActual = actual.row() + 1;
                   });
  v.boton("btnAnadirFestivo", panel, QRect(14, 246, 90, 26), [&v, &frm, propios, modelo] {
    frm.btnAnadirFestivoClick();
    // The new row's date is typed straight away.
    const TRejilla& g = frm.form.rejilla("grdFestivos");
    const QModelIndex i = modelo->index(g.filaActual - 1, 1);
    if (i.isValid()) {
      propios->setCurrentIndex(i);
      propios->edit(i);
    }
  });
  v.boton("btnQuitarFestivo", panel, QRect(110, 246, 90, 26),
          [&frm] { frm.btnQuitarFestivoClick(); });

  v.etiqueta("lblFestivosAnio", panel, QRect(352, 68, 314, 20))->setStyleSheet("color: #3C4A5E;");
  auto* anio = new QListWidget(panel);
  anio->setObjectName("lstFestivosAnio");
  anio->setGeometry(352, 90, 314, 182);
  anio->setSelectionMode(QAbstractItemView::NoSelection);
  anio->setFocusPolicy(Qt::NoFocus);
  v.enlazar(anio, "lstFestivosAnio");

  QLabel* aviso = v.etiqueta("lblAvisoFestivos", panel, QRect(14, 276, 550, 36), true);
  aviso->setWordWrap(true);
  v.boton("btnCerrarFestivos", panel, QRect(572, 282, 94, 28),
          [&frm] { frm.btnCerrarFestivosClick(); });

  v.agregarRefresco([&frm, modelo, propios, anio, panel] {
    modelo->refrescar();
    const TRejilla& g = frm.form.rejilla("grdFestivos");
    ajustarColumnas(propios, g);
    // The name takes what the date leaves.
    QHeaderView* h = propios->horizontalHeader();
    if (h->count() > 2) {
      const int otras = h->sectionSize(0) + h->sectionSize(1);
      h->resizeSection(2, std::max(60, propios->viewport()->width() - otras));
    }
    ponerItems(anio, frm.form["lstFestivosAnio"].items);
    if (panel->isVisible()) panel->raise();
  });
}

}  // namespace turnex
