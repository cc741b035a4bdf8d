#include "gui/DeshacerCiclo.h"

#include <QComboBox>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>
#include <algorithm>

#include "gui/VentanaPrincipal.h"

namespace turnex {

namespace {

const char* const kEstilo =
    "QToolButton { background: #FFFFFF; border: 1px solid #B0BAC9; border-radius: 3px;"
    "  padding: 0px 6px; color: #1B2A41; }"
    "QToolButton:hover { background: #E3ECF8; border-color: #0D52B4; }"
    "QToolButton:pressed { background: #C9D8EE; }"
    "QToolButton:disabled { background: #EEF0F3; border-color: #D5DAE1; color: #A0A7B2; }";

// Anticlockwise and clockwise open circle arrows.
const QChar kFlechas[2] = {QChar(0x21B6), QChar(0x21B7)};

}  // namespace

void crearDeshacerCiclo(VentanaPrincipal& v) {
  TfrmPrincipal& f = v.frm();
  QWidget* main = v.panel("pnlMain");

  struct {
    const char* nombre;
    void (TfrmPrincipal::*handler)();
  } botones[] = {{"btnDeshacer", &TfrmPrincipal::btnDeshacerClick},
                 {"btnRehacer", &TfrmPrincipal::btnRehacerClick}};
  QToolButton* widgets[2] = {};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QToolButton(main);
    b->setObjectName(QString::fromLatin1(botones[i].nombre));
    b->setFocusPolicy(Qt::NoFocus);  // the keys work wherever the focus is
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setStyleSheet(kEstilo);
    auto handler = botones[i].handler;
    QObject::connect(b, &QToolButton::clicked, &v,
                     [&v, &f, handler] { v.ejecutar([&f, handler] { (f.*handler)(); }); });
    widgets[i] = b;
  }

  // The keys of every desktop program; a text box that has the focus keeps them for its text.
  const std::pair<QKeySequence, void (TfrmPrincipal::*)()> teclas[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmPrincipal::btnDeshacerClick},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), &TfrmPrincipal::btnRehacerClick},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TfrmPrincipal::btnRehacerClick}};
  for (const auto& [secuencia, handler] : teclas) {
    auto* atajo = new QShortcut(secuencia, &v);
    QObject::connect(atajo, &QShortcut::activated, &v, [&v, &f, handler = handler] {
      v.ejecutar([&f, handler] { (f.*handler)(); });
    });
  }

  auto* lista = v.findChild<QComboBox*>("lstSecuencias");
  v.agregarRefresco([&f, widgets, lista] {
    // In the header row, right to left from the paging buttons, riding with them when the
    // calendars are maximised; the distribution list gives up the room they take.
    const TControl& arriba = f.form["btnArriba"];
    int derecha = arriba.left - 8;
    for (int i = 1; i >= 0; --i) {
      QToolButton* b = widgets[i];
      const TControl& c = f.form[b->objectName().toStdString()];
      // The caption with its arrow, so the control is drawn here rather than by the window's
      // plain binding.
      const QString rotulo =
          QString(kFlechas[i]) + QStringLiteral(" ") + QString::fromStdString(c.caption);
      if (b->text() != rotulo) b->setText(rotulo);
      if (b->toolTip() != QString::fromStdString(c.hint))
        b->setToolTip(QString::fromStdString(c.hint));
      b->setEnabled(c.enabled && !f.ocupado);  // an open panel or a search holds the window
      const bool visible = c.visible && f.form["pnlPaso3"].visible;
      if (b->isVisibleTo(b->parentWidget()) != visible) b->setVisible(visible);
      const int ancho = b->sizeHint().width();
      const QRect r(derecha - ancho, std::max(0, arriba.top - 2), ancho, 22);
      if (b->geometry() != r) b->setGeometry(r);
      derecha = r.left() - 4;
    }
    if (lista) {
      const int ancho = std::max(120, std::min(300, derecha - 4 - lista->x()));
      if (lista->width() != ancho) lista->resize(ancho, lista->height());
    }
  });
}

}  // namespace turnex
