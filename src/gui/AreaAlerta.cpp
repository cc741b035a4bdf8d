#include "gui/AreaAlerta.h"

#include <QScrollBar>
#include <algorithm>

namespace turnex {

namespace {

// Space kept between the alert and a control above it.
constexpr int kHolgura = 4;

// A widget that shows something of its own: a leaf, or a frame (a card, a table, a label), whose
// border is drawn around its children. Plain containers such as the stage panels are not.
bool ocupaSitio(const QWidget* w) {
  if (qobject_cast<const QFrame*>(w)) return true;
  for (const QObject* o : w->children()) {
    if (o->isWidgetType() && !static_cast<const QWidget*>(o)->isHidden()) return false;
  }
  return true;
}

}  // namespace

AreaAlerta::AreaAlerta(QWidget* ventana, const QRect& geo)
    : QScrollArea(ventana), etiqueta_(new QLabel), altoMinimo_(geo.height()) {
  setObjectName(QStringLiteral("areaAlerta"));
  setGeometry(geo);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(false);
  // Transparent: the window's background shows through around the text.
  setStyleSheet(
      QStringLiteral("QScrollArea#areaAlerta, QScrollArea#areaAlerta > QWidget > QWidget"
                     " { background: transparent; }"));
  viewport()->setAutoFillBackground(false);
  etiqueta_->setObjectName(QStringLiteral("lblAlerta"));
  etiqueta_->setWordWrap(true);
  // A short message sits on the line just above the navigation buttons.
  etiqueta_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  etiqueta_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setWidget(etiqueta_);
  etiqueta_->setAutoFillBackground(false);
  hide();
}

int AreaAlerta::techoLibre() const {
  QWidget* ventana = parentWidget();
  const QRect propio = geometry();
  int techo = ventana->rect().top();
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    if (w->isWindow() || w == this || isAncestorOf(w) || !w->isVisibleTo(ventana)) continue;
    if (!ocupaSitio(w)) continue;
    const QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
    if (r.right() < propio.left() || r.left() > propio.right()) continue;
    // Beside or below the line, unless it belongs above it wherever it lies (the calendars'
    // legend under a maximised panel).
    if (r.top() >= propio.bottom() - altoMinimo_ + 1 && !w->property(kSobreElAviso).toBool())
      continue;
    techo = std::max(techo, r.bottom() + 1 + kHolgura);
  }
  return techo;
}

void AreaAlerta::ajustar() {
  const bool visible = !etiqueta_->isHidden();
  if (isHidden() == visible) setVisible(visible);
  if (!visible) return;

  const int ancho = width();
  const int necesario = etiqueta_->heightForWidth(ancho);
  const int abajo = geometry().bottom();
  // Never over a control above: when one reaches into the line's own room (the maximised
  // calendars do), the area gives way down to a single line and scrolls the rest.
  const int sitio = abajo + 1 - techoLibre();
  const int minimo = std::max(std::min(altoMinimo_, sitio), etiqueta_->fontMetrics().lineSpacing());
  const int alto = std::clamp(necesario, minimo, std::max(minimo, sitio));
  const QRect r(geometry().left(), abajo + 1 - alto, ancho, alto);
  if (geometry() != r) setGeometry(r);
  colocarTexto();
  if (etiqueta_->text() != ultimoTexto_) {
    // Every new message is read from its first line.
    ultimoTexto_ = etiqueta_->text();
    verticalScrollBar()->setValue(0);
  }
  raise();
}

void AreaAlerta::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  colocarTexto();
}

void AreaAlerta::colocarTexto() {
  // The label is as wide as the room beside the scroll bar and as high as its text needs, at
  // least as high as the area so that a short message keeps to the bottom.
  int ancho = viewport()->width();
  int alto = etiqueta_->heightForWidth(ancho);
  if (alto > height() && verticalScrollBar()->isHidden()) {
    ancho = width() - verticalScrollBar()->sizeHint().width();
    alto = etiqueta_->heightForWidth(ancho);
  }
  const QSize s(ancho, std::max(alto, viewport()->height()));
  if (etiqueta_->size() != s) etiqueta_->resize(s);
}

}  // namespace turnex
