/*
 * Builds the calendars, paging buttons and requirement link once, then copies the form model onto
 * them in each refrescar(). A click runs a TfrmPrincipal handler through ejecutar_, or directly
 * followed by refrescar() when none was given. Hovering takes the lighter repintarCalendarios(),
 * which leaves positions and buttons alone. Buttons are matched to the model by name, so the names
 * in the constructor's table must be those of the form's controls.
 */
#include "gui/PanelCiclo.h"

#include <QStyle>

#include "gui/Conversion.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

namespace {

const char* const kEstiloBoton =
    "QToolButton { background: #FFFFFF; border: 1px solid #B0BAC9; border-radius: 3px; }"
    "QToolButton:hover { background: #E3ECF8; border-color: #0D52B4; }"
    "QToolButton:pressed { background: #C9D8EE; }"
    "QToolButton:disabled { background: #EEF0F3; border-color: #D5DAE1; }";

}  // namespace

// The widgets are owned by their Qt parents, but frm is kept by reference and must outlive the
// panel.
PanelCiclo::PanelCiclo(TfrmPrincipal& frm, QWidget* pnlPaso3, QWidget* pnlMain, TEjecutar ejecutar)
    : QWidget(pnlPaso3), frm_(frm), pnlPaso3_(pnlPaso3), ejecutar_(std::move(ejecutar)) {
  setObjectName(QStringLiteral("pnlPaso3Calendarios"));
  TCalendarioAnual& anual = frm_.calendarioAnual();
  for (int i = 0; i < kNumCalendarios; ++i) {
    auto* w = new CalendarioWidget(anual.calendario(i), this);
    w->ejecutar = [this](const std::function<void()>& f) {
      if (ejecutar_) {
        ejecutar_(f);
      } else {
        f();
        refrescar();
      }
    };
    w->alCambiarCeldas = [this] { repintarCalendarios(); };
    calendarios_[static_cast<std::size_t>(i)] = w;
  }

  QStyle* estilo = style();
  struct {
    const char* nombre;
    QStyle::StandardPixmap icono;
    void (TfrmPrincipal::*handler)();
  } botones[] = {
      {"btnArriba", QStyle::SP_ArrowUp, &TfrmPrincipal::btnArribaClick},
      {"btnAbajo", QStyle::SP_ArrowDown, &TfrmPrincipal::btnAbajoClick},
      {"btnRestaurarPanelCicloTurnos", QStyle::SP_TitleBarNormalButton,
       &TfrmPrincipal::btnRestaurarPanelCicloTurnosClick},
      {"btnMaximizarPanelCicloTurnos", QStyle::SP_TitleBarMaxButton,
       &TfrmPrincipal::btnMaximizarPanelCicloTurnosClick},
  };
  for (auto& b : botones) {
    QToolButton* w = crearBoton(b.nombre, pnlMain, b.handler);
    w->setIcon(estilo->standardIcon(b.icono));
    w->setIconSize(QSize(12, 12));
  }

  // The link to the requirement view; its click is wired by the view that owns that feature.
  lblMostrarRequerimientos_ = new QLabel(pnlMain);
  lblMostrarRequerimientos_->setObjectName(QStringLiteral("lblMostrarRequerimientos"));
  lblMostrarRequerimientos_->setCursor(Qt::PointingHandCursor);
  lblMostrarRequerimientos_->setStyleSheet(
      "QLabel { color: #0D52B4; font-weight: bold; } QLabel:hover { text-decoration: underline; }");

  // Has to come last: it walks botones_ and uses the link label without a null check.
  refrescar();
}

QToolButton* PanelCiclo::crearBoton(const char* nombre, QWidget* padre,
                                    void (TfrmPrincipal::*handler)()) {
  auto* w = new QToolButton(padre);
  w->setObjectName(nombre);
  w->setAutoRaise(false);
  w->setFocusPolicy(Qt::NoFocus);
  w->setStyleSheet(kEstiloBoton);
  // The buttons live in another parent, so passing this as context makes Qt drop the connection if
  // the panel is destroyed first.
  connect(w, &QToolButton::clicked, this, [this, handler] {
    auto f = [this, handler] { (frm_.*handler)(); };
    if (ejecutar_) {
      ejecutar_(f);
    } else {
      f();
      refrescar();
    }
  });
  botones_.emplace_back(nombre, w);
  return w;
}

// Returns null for a name that crearBoton never registered.
QToolButton* PanelCiclo::boton(const std::string& nombre) const {
  for (auto& [n, w] : botones_) {
    if (n == nombre) return w;
  }
  return nullptr;
}

void PanelCiclo::colocar(QWidget* w, const TControl& c) {
  const QRect r(c.left, c.top, c.width, c.height);
  // A control with no width or height in the model leaves the widget where it is, rather than
  // collapsing it.
  if (c.width > 0 && c.height > 0 && w->geometry() != r) w->setGeometry(r);
}

void PanelCiclo::refrescar() {
  QWidget* raiz = pnlPaso3_ ? pnlPaso3_ : this;
  // Painting is held back while widgets move, so the new layout appears at once. An early return
  // before the matching call at the end would leave the panel frozen.
  raiz->setUpdatesEnabled(false);

  // The stage panel is sized first because this widget then takes its size from it, filling it
  // from 0,0.
  if (pnlPaso3_) colocar(pnlPaso3_, frm_.form["pnlPaso3"]);
  const QSize tam = pnlPaso3_ ? pnlPaso3_->size() : size();
  if (geometry() != QRect(QPoint(0, 0), tam)) setGeometry(QRect(QPoint(0, 0), tam));

  for (CalendarioWidget* w : calendarios_) {
    const vCalendar& c = w->calendario();
    w->refrescar();
    if (w->pos() != QPoint(c.left, c.top)) w->move(c.left, c.top);
    // isVisibleTo gives the calendar's own state even while the stage is hidden; isVisible would
    // then be false for every calendar and differ from the model for no reason.
    if (w->isVisibleTo(this) != c.visible) w->setVisible(c.visible);
    // The calendar's refrescar() sets size and cursor but does not repaint, so a changed colour or
    // mark needs this.
    w->update();
  }

  for (auto& [nombre, w] : botones_) {
    const TControl& c = frm_.form[nombre];
    colocar(w, c);
    if (w->toolTip() != qs(c.hint)) w->setToolTip(qs(c.hint));
    w->setEnabled(c.enabled);
    if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
  }

  const TControl& enlace = frm_.form["lblMostrarRequerimientos"];
  colocar(lblMostrarRequerimientos_, enlace);
  if (lblMostrarRequerimientos_->text() != qs(enlace.caption)) {
    lblMostrarRequerimientos_->setText(qs(enlace.caption));
  }
  lblMostrarRequerimientos_->setToolTip(qs(enlace.hint));
  lblMostrarRequerimientos_->setEnabled(enlace.enabled);
  if (lblMostrarRequerimientos_->isVisibleTo(lblMostrarRequerimientos_->parentWidget()) !=
      enlace.visible) {
    lblMostrarRequerimientos_->setVisible(enlace.visible);
  }

  raiz->setUpdatesEnabled(true);
}

void PanelCiclo::repintarCalendarios() {
  for (CalendarioWidget* w : calendarios_) {
    // Hidden calendars can be skipped, as refrescar() updates them all anyway.
    if (w->isVisible()) {
      w->refrescar();
      w->update();
    }
  }
}

PanelCiclo* crearPanelCiclo(VentanaPrincipal& ventana) {
  auto* panel = new PanelCiclo(ventana.frm(), ventana.panel("pnlPaso3"), ventana.panel("pnlMain"),
                               [&ventana](const std::function<void()>& f) { ventana.ejecutar(f); });
  // The callback holds a plain pointer, so the panel must live as long as the window runs its
  // refreshes.
  ventana.agregarRefresco([panel] { panel->refrescar(); });
  return panel;
}

}  // namespace turnex
