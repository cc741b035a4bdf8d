/*
 * Draws two clickable flags directly on the main window and sends each click to the wizard's
 * handler for that language. A left release inside a flag calls its stored callback, which runs
 * the handler through the window's ejecutar. Position and size come from the form model, and the
 * painting scales to whatever size that gives.
 */
#include "gui/PanelIdioma.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>

#include "gui/Conversion.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

namespace {

// A flag drawn at any size, so that it needs no picture file: the Spanish one, or the Union flag
// that offers English.
class Bandera : public QWidget {
 public:
  Bandera(bool ingles, QWidget* padre, std::function<void()> alPulsar)
      : QWidget(padre), ingles_(ingles), alPulsar_(std::move(alPulsar)) {
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which the frame colour in paintEvent
    // depends on.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (ingles_) {
      pintarUnion(p, r);
    } else {
      pintarEspana(p, r);
    }
    // The frame comes last, over the flag's edge, and without antialiasing so that its one-pixel
    // lines stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(underMouse() ? QColor(13, 82, 180) : QColor(154, 168, 188));
    p.setBrush(Qt::NoBrush);
    // drawRect's outline reaches one pixel past the given width and height, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    // Qt sends the release to the widget that was pressed, even if the pointer has left it, so
    // dragging off the flag cancels the click. Calling an empty std::function would throw.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && alPulsar_) {
      alPulsar_();
    }
  }

 private:
  static void pintarEspana(QPainter& p, const QRectF& r) {
    const QColor rojo(170, 21, 27), amarillo(241, 191, 0);
    p.fillRect(r, rojo);
    // Bands of 1:2:1: at a height of 20, yellow runs from 5 to 15.
    p.fillRect(QRectF(r.left(), r.top() + r.height() / 4, r.width(), r.height() / 2), amarillo);
  }

  static void pintarUnion(QPainter& p, const QRectF& r) {
    const QColor azul(1, 33, 105), rojo(200, 16, 46);
    p.fillRect(r, azul);
    p.save();
    // The thick diagonals stick out at the corners. The restore at the end lifts this clip so that
    // the frame can still be drawn outside it.
    p.setClipRect(r);
    const double h = r.height();
    // The white saltire with the red one over it, then the white cross and the red one.
    QPen pen(Qt::white, h / 5);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    pen.setColor(rojo);
    pen.setWidthF(h / 15);
    p.setPen(pen);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    const QPointF c = r.center();
    // Both white bars go before both red ones; otherwise the second white bar would cut the first
    // red one.
    p.fillRect(QRectF(r.left(), c.y() - h / 6, r.width(), h / 3), Qt::white);
    p.fillRect(QRectF(c.x() - h / 6, r.top(), h / 3, h), Qt::white);
    p.fillRect(QRectF(r.left(), c.y() - h / 10, r.width(), h / 5), rojo);
    p.fillRect(QRectF(c.x() - h / 10, r.top(), h / 5, h), rojo);
    p.restore();
  }

  bool ingles_;
  std::function<void()> alPulsar_;
};

}  // namespace

void crearControlesIdioma(VentanaPrincipal& v) {
  TfrmPrincipal& frm = v.frm();
  struct {
    const char* nombre;
    bool ingles;
    void (TfrmPrincipal::*handler)();
  } banderas[] = {{"imgIngles", true, &TfrmPrincipal::imgInglesClick},
                  {"imgEspanol", false, &TfrmPrincipal::imgEspanolClick}};
  for (const auto& b : banderas) {
    const TControl& c = frm.form[b.nombre];
    // Copied because the callback outlives `banderas`, which ends with this function.
    auto handler = b.handler;
    auto* w = new Bandera(
        b.ingles, &v, [&v, &frm, handler] { v.ejecutar([&frm, handler] { (frm.*handler)(); }); });
    w->setObjectName(qs(b.nombre));
    w->setGeometry(c.left, c.top, c.width, c.height);
    v.enlazar(w, b.nombre);
  }
}

}  // namespace turnex
