// View of step 1 (pnlPaso1): year, employees, shifts, limits, night window, the shift table with
// its floating-staff twin, and the configuration import link. Values, limits, visibility and texts
// come from the form model; every edit is forwarded to the wizard (the control's value or the grid
// cell, then its handler) through the window, which refreshes after it.
#pragma once

#include <QAbstractTableModel>
#include <QFrame>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "app/Principal.h"

namespace turnex {

class VentanaPrincipal;

// A grid of the form model as a Qt table: shift rows only (the heading row is the header), cell
// texts, colours, alignment, hidden and read-only columns.
class ModeloRejilla : public QAbstractTableModel {
  Q_OBJECT
 public:
  using TEjecutar = std::function<void(const std::function<void()>&)>;
  ModeloRejilla(TfrmPrincipal& frm, std::string rejilla, TEjecutar ejecutar, QObject* padre);

  int rowCount(const QModelIndex& = {}) const override;
  int columnCount(const QModelIndex& = {}) const override;
  QVariant data(const QModelIndex& i, int rol) const override;
  QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int rol) override;

  // Follows the grid: a new shape resets the view, otherwise every cell is repainted.
  void refrescar();
  // Runs a wizard handler through the window, which refreshes after it.
  void correr(const std::function<void()>& f) { ejecutar_(f); }
  TRejilla& rejilla() const;

 private:
  TfrmPrincipal& frm_;
  std::string nombre_;
  TEjecutar ejecutar_;
  int filas_ = 0, columnas_ = 0;
};

// Editors of the shift table: the spin, time and limit editors the wizard chooses per column.
class DelegadoTurnos : public QStyledItemDelegate {
  Q_OBJECT
 public:
  DelegadoTurnos(TfrmPrincipal& frm, QObject* padre) : QStyledItemDelegate(padre), frm_(frm) {}
  QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& o,
                        const QModelIndex& i) const override;
  void setEditorData(QWidget* editor, const QModelIndex& i) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override;
  // The name cell carries a colour swatch at its right end; a click on it opens the colour
  // dialog for that shift.
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
  bool editorEvent(QEvent* e, QAbstractItemModel* m, const QStyleOptionViewItem& o,
                   const QModelIndex& i) override;
  // Where the swatch of a name cell lies.
  static QRect rectMuestra(const QRect& celda);

 private:
  void elegirColor(QWidget* padre, QAbstractItemModel* m, const QModelIndex& i) const;
  TfrmPrincipal& frm_;
};

// The shift table view: keeps the grid's current cell and hands Delete and the arrows to the
// wizard's key handler.
class VistaTurnos : public QTableView {
  Q_OBJECT
 public:
  VistaTurnos(TfrmPrincipal& frm, ModeloRejilla::TEjecutar ejecutar, QWidget* padre);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void currentChanged(const QModelIndex& actual, const QModelIndex& anterior) override;

 private:
  TfrmPrincipal& frm_;
  ModeloRejilla::TEjecutar ejecutar_;
};

// Builds the step-1 view inside the window's pnlPaso1.
void crearPanelPaso1(VentanaPrincipal& ventana);
// The pane "Reglas del ciclo" over step 1 (PanelReglas.cpp).
void crearPanelReglas(VentanaPrincipal& ventana);
// The pane "Festivos del centro" over step 1 (PanelFestivos.cpp).
void crearPanelFestivos(VentanaPrincipal& ventana);

// A pane over step 1 (the rules, the holidays): a framed panel bound to control `nombre`, with
// the control's caption as its title.
QFrame* panelSobrePaso1(VentanaPrincipal& v, const std::string& nombre);

// Pieces the step-1 views share: a spin edit bound to a numeric control, a grid view over a
// model, and the column widths and visibility of a grid.
QSpinBox* numero(VentanaPrincipal& v, const std::string& control, QWidget* padre, const QRect& geo);
QTableView* tabla(QTableView* vista, ModeloRejilla* modelo, const QRect& geo);
// `conMuestra`: the shift table, whose name column carries the colour swatch.
void ajustarColumnas(QTableView* vista, const TRejilla& g, bool conMuestra = false);

}  // namespace turnex
