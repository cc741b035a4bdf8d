// View of the pane "Reglas del ciclo" (pnlReglasCiclo): a framed pane over step 1 with the block
// limits, the free weekends and the forbidden successions. Like every view it only shows the form
// model; the spin edits, the check box and the grid write into it and run the wizard's handlers,
// which check the values as they are typed.
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include "gui/Conversion.h"
#include "gui/PanelPaso1.h"
#include "gui/VentanaPrincipal.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// The shift codes of a forbidden succession are picked from the shift table's codes.
class DelegadoSucesiones : public QStyledItemDelegate {
 public:
  DelegadoSucesiones(TfrmPrincipal& frm, QObject* padre) : QStyledItemDelegate(padre), frm_(frm) {}

  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* c = new QComboBox(padre);
    const TRejilla& grd = frm_.form.rejilla("grdTurnosDiarios");
    for (int fila = 1; fila < grd.numFilas(); ++fila)
      c->addItem(qs(grd.texto(coltur::kCodigo, fila)));
    return c;
  }
  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    auto* c = static_cast<QComboBox*>(editor);
    c->setCurrentIndex(std::max(0, c->findText(i.data(Qt::EditRole).toString())));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    m->setData(i, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }

 private:
  TfrmPrincipal& frm_;
};

}  // namespace

void crearPanelReglas(VentanaPrincipal& v) {
  TfrmPrincipal& frm = v.frm();
  QWidget* paso1 = v.panel("pnlPaso1");
  auto* panel = new QFrame(paso1);
  panel->setObjectName("pnlReglasCiclo");
  panel->setGeometry(110, 20, 680, 318);
  panel->setStyleSheet(
      "QFrame#pnlReglasCiclo { background: #F7F9FC; border: 2px solid #0D52B4; border-radius: 4px; "
      "}");
  v.enlazar(panel, "pnlReglasCiclo");
  panel->raise();

  auto* titulo = new QLabel(panel);
  titulo->setGeometry(14, 8, 400, 22);
  titulo->setStyleSheet("font-weight: bold; color: #0D52B4; font-size: 11pt;");
  v.agregarRefresco([titulo, &frm] { titulo->setText(qs(frm.form["pnlReglasCiclo"].caption)); });

  const char* numeros[][2] = {{"lblMinDiasTrabajo", "txtMinDiasTrabajo"},
                              {"lblMinDiasLibres", "txtMinDiasLibres"},
                              {"lblMaxDiasLibres", "txtMaxDiasLibres"},
                              {"lblFinSemanaCadaSemanas", "txtFinSemanaCadaSemanas"}};
  int y = 44;
  for (const auto& n : numeros) {
    v.etiqueta(n[0], panel, QRect(14, y + 3, 250, 20))->setStyleSheet("color: #3C4A5E;");
    numero(v, n[1], panel, QRect(268, y, 64, 26));
    y += 34;
  }
  v.casilla("chkDosLibresSeguidosPorSemana", panel, QRect(14, y + 2, 320, 24));

  v.etiqueta("lblSucesionesProhibidas", panel, QRect(352, 40, 300, 20))
      ->setStyleSheet("color: #3C4A5E;");
  auto ejecutar = [&v](const std::function<void()>& f) { v.ejecutar(f); };
  auto* modelo = new ModeloRejilla(frm, "grdSucesionesProhibidas", ejecutar, panel);
  auto* sucesiones = tabla(new QTableView(panel), modelo, QRect(352, 62, 314, 150));
  sucesiones->setObjectName("grdSucesionesProhibidas");
  sucesiones->setItemDelegate(new DelegadoSucesiones(frm, sucesiones));
  sucesiones->horizontalHeader()->setStretchLastSection(true);
  v.enlazar(sucesiones, "grdSucesionesProhibidas");
  QObject::connect(sucesiones->selectionModel(), &QItemSelectionModel::currentChanged, sucesiones,
                   [&frm](const QModelIndex& actual) {
                     if (actual.isValid())
                       frm.form.rejilla("grdSucesionesProhibidas").filaActual = actual.row() + 1;
                   });
  v.boton("btnAnadirSucesion", panel, QRect(352, 218, 90, 26),
          [&frm] { frm.btnAnadirSucesionClick(); });
  v.boton("btnQuitarSucesion", panel, QRect(448, 218, 90, 26),
          [&frm] { frm.btnQuitarSucesionClick(); });

  QLabel* aviso = v.etiqueta("lblAvisoReglas", panel, QRect(14, 252, 540, 54), true);
  aviso->setWordWrap(true);
  v.boton("btnCerrarReglas", panel, QRect(572, 278, 94, 28),
          [&frm] { frm.btnCerrarReglasClick(); });

  v.agregarRefresco([&frm, modelo, sucesiones, panel] {
    modelo->refrescar();
    ajustarColumnas(sucesiones, frm.form.rejilla("grdSucesionesProhibidas"));
    sucesiones->horizontalHeader()->setStretchLastSection(true);
    if (panel->isVisible()) panel->raise();
  });
}

}  // namespace turnex
