// The main window: a view of the wizard's form model. Every widget carries the name of the control
// it shows; input goes to the wizard's handlers and the whole view is refreshed after each one.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Principal.h"
#include "gui/PlataformaQt.h"

namespace turnex {

class VentanaPrincipal : public QWidget {
  Q_OBJECT
 public:
  VentanaPrincipal(TfrmPrincipal& frm, PlataformaQt& plataforma);

  // Shows the model: generic properties of every bound widget, then the panels' own refresh.
  void refrescar();
  // Whether the window fills the screen (the header's maximise button or a double click on it).
  bool maximizada() const { return maximizada_; }
  // Runs a wizard handler, then refreshes the view.
  void ejecutar(const std::function<void()>& handler);

  // The widget of a panel of the form (pnlInicio, pnlPaso1, ...), where panel views place
  // their content.
  QWidget* panel(const std::string& nombre) const;
  // Binds a widget to a control: visibility, enabled state, caption/text, hint, font colour.
  void enlazar(QWidget* widget, const std::string& control);
  // A panel view's own refresh, run by refrescar().
  void agregarRefresco(std::function<void()> refresco);

  TfrmPrincipal& frm() { return frm_; }

 signals:
  // The wizard closed the window for good (its other windows are hidden with it).
  void cerrada();

 public:
  // Widgets bound to a control of the same name, for the panel views. Edits by the user go to
  // the model (and its change handler), then the view refreshes.
  QLabel* etiqueta(const std::string& control, QWidget* padre, const QRect& geo,
                   bool ajuste = false);
  QLabel* enlace(const std::string& control, QWidget* padre, const QRect& geo,
                 std::function<void()> alPulsar);
  QAbstractButton* casilla(const std::string& control, QWidget* padre, const QRect& geo,
                           bool opcion = false);
  QPushButton* boton(const std::string& control, QWidget* padre, const QRect& geo,
                     std::function<void()> alPulsar);

  // Handlers of buttons and link labels that panel views wire by control name.
  std::map<std::string, std::function<void()>> botonesExtra;
  std::map<std::string, std::function<void()>> enlacesClic;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void construir();
  void refrescarControl(QWidget* w, const TControl& c);
  bool cicloMaximizado() const;
  // The window fills the screen's free area, or goes back to where and how big it was.
  void alternarMaximizada();
  // Widgets at the window's foot and right edge follow them when the window is resized.
  void colocarAnclados();

  TfrmPrincipal& frm_;
  PlataformaQt& plataforma_;
  std::vector<std::pair<QWidget*, std::string>> enlaces_;
  std::map<std::string, QWidget*> paneles_;
  std::vector<std::function<void()>> refrescos_;
  QTimer timer1_;
  QWidget* cabecera_ = nullptr;
  std::set<QWidget*> banda_;  // the progress band under the header
  std::string foco_;
  // Widgets placed for the designed size, with that place: the foot and the right end of the
  // header move with the window's edges, the widths of `estirados_` grow with it.
  std::vector<std::pair<QWidget*, QRect>> anclados_;
  std::set<QWidget*> estirados_;
  // The disc, name and bar of each step of the progress display, spread over a wider window.
  struct PasoProgreso {
    QWidget* widget;
    int indice;
    bool esBarra;
  };
  std::vector<PasoProgreso> pasos_;
  QAbstractButton* maximizar_ = nullptr;
  QWidget* agarre_ = nullptr;
  bool maximizada_ = false;
  QRect geometriaNormal_;
  ulong ultimaTecla_ = 0;
};

// Runs the event loop until the main window closes for good; the process ends with it, whatever
// other windows of the program (the guide) still show.
int ejecutarHastaCerrar(VentanaPrincipal& ventana);

}  // namespace turnex
