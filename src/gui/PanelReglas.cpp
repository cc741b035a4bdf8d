// View of the pane "Reglas del ciclo" (pnlReglasCiclo): a framed pane over step 1 with the block
// limits, the free weekends and the forbidden successions. Like every view it only shows the form
// model; the spin edits, the check box and the grid write into it and run the wizard's handlers,
// which check the values as they are typed.
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <vector>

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

// The grid fits its pane: the last column takes the room the others leave (a scroll bar's
// included) and keeps its heading whole, the code columns giving up what they can spare.
void ajustarAlAncho(QTableView* t) {
  QHeaderView* h = t->horizontalHeader();
  std::vector<int> visibles;
  for (int c = 0; c < h->count(); ++c)
    if (!h->isSectionHidden(c)) visibles.push_back(c);
  if (visibles.empty()) return;
  const int ultima = visibles.back();
  visibles.pop_back();
  const QFontMetrics fm = h->fontMetrics();
  const auto cabecera = [t, &fm](int c) {
    return fm.horizontalAdvance(t->model()->headerData(c, Qt::Horizontal).toString()) + 16;
  };
  int otras = 0;
  for (int c : visibles) otras += h->sectionSize(c);
  int falta = cabecera(ultima) - (t->viewport()->width() - otras);
  for (auto it = visibles.rbegin(); it != visibles.rend() && falta > 0; ++it) {
    const int sobra = h->sectionSize(*it) - std::max(cabecera(*it), 12);
    if (sobra <= 0) continue;
    const int quita = std::min(sobra, falta);
    h->resizeSection(*it, h->sectionSize(*it) - quita);
    otras -= quita;
    falta -= quita;
  }
  h->resizeSection(ultima, std::max(cabecera(ultima), t->viewport()->width() - otras));
}

}  // namespace

void crearPanelReglas(VentanaPrincipal& v) {
  TfrmPrincipal& frm = v.frm();
  QFrame* panel = panelSobrePaso1(v, "pnlReglasCiclo");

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
  sucesiones->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    ajustarAlAncho(sucesiones);
    if (panel->isVisible()) panel->raise();
  });
}

}  // namespace turnex
