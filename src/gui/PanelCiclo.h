// The cycle panel (pnlPaso3): the 24 month calendars of the calculation year and the next one in
// a grid of 6 rows by 4 columns, and, above it in the main panel, the paging buttons, maximise and
// restore, and the link to the requirement view. Positions, visibility, enabled states and hints
// all come from the form model; the buttons call the wizard's handlers.
#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>

#include "app/Principal.h"
#include "gui/CalendarioWidget.h"

namespace turnex {

class VentanaPrincipal;

class PanelCiclo : public QWidget {
  Q_OBJECT
 public:
  // Runs a wizard handler and refreshes the whole window afterwards.
  using TEjecutar = std::function<void(const std::function<void()>&)>;

  // Fills `pnlPaso3` (the stage panel widget, child of `pnlMain`) with the calendars and puts the
  // paging controls in `pnlMain`. `ejecutar` runs every click of these controls.
  PanelCiclo(TfrmPrincipal& frm, QWidget* pnlPaso3, QWidget* pnlMain, TEjecutar ejecutar);

  // Geometry of the cycle panel and of the controls above it, visible calendar rows and their
  // tops, button states and hints; repaints the calendars (in one pass, without flicker).
  void refrescar();
  // Repaints the 24 calendars only (after hover events).
  void repintarCalendarios();

  CalendarioWidget* calendario(int i) { return calendarios_[static_cast<std::size_t>(i)]; }
  QToolButton* boton(const std::string& nombre) const;
  QLabel* lblMostrarRequerimientos() const { return lblMostrarRequerimientos_; }

 private:
  QToolButton* crearBoton(const char* nombre, QWidget* padre, void (TfrmPrincipal::*handler)());
  void colocar(QWidget* w, const TControl& c);

  TfrmPrincipal& frm_;
  QWidget* pnlPaso3_;
  TEjecutar ejecutar_;
  std::array<CalendarioWidget*, kNumCalendarios> calendarios_{};
  std::vector<std::pair<std::string, QToolButton*>> botones_;
  QLabel* lblMostrarRequerimientos_ = nullptr;
};

// Builds the cycle panel inside the main window: the panel widgets come from the window, clicks
// run through the window (which refreshes after them), and the panel's refresh joins the window's.
PanelCiclo* crearPanelCiclo(VentanaPrincipal& ventana);

}  // namespace turnex
