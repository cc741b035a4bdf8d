#include "gui/TrazosDia.h"

#include <QPainterPath>
#include <algorithm>
#include <QPolygon>

namespace turnex {

namespace {
const QColor kTinta(40, 40, 40);
}  // namespace

void pintarTrazoDia(QPainter& p, const QRect& r, TTrazoDia trazo) {
  p.save();
  p.setClipRect(r);
  p.setBrush(Qt::NoBrush);
  switch (trazo) {
    case TTrazoDia::Ninguno:
      break;
    case TTrazoDia::Exceso:
      // Diagonal hatch, one line every five pixels.
      p.setPen(QPen(kTinta, 1));
      for (int x = r.left() - r.height(); x < r.right(); x += 5)
        p.drawLine(x, r.bottom(), x + r.height(), r.top());
      break;
    case TTrazoDia::FueraCiclo:
      // A light, open cross-hatch in white: the grey day steps back, no grey shift looks like it,
      // and its number still reads.
      p.setPen(QPen(QColor(255, 255, 255, 130), 1));
      for (int x = r.left() - r.height(); x < r.right(); x += 8) {
        p.drawLine(x, r.bottom(), x + r.height(), r.top());
        p.drawLine(x, r.top(), x + r.height(), r.bottom());
      }
      break;
    case TTrazoDia::SinTurno:
      p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
      p.drawRect(r.adjusted(1, 1, -2, -2));
      break;
    case TTrazoDia::Aviso: {
      // A white triangle with a dark edge in the top right corner: it reads on every fill.
      const int lado = std::min(9, std::min(r.width(), r.height()));
      const QPolygon triangulo({QPoint(r.right() - lado + 1, r.top()), QPoint(r.right(), r.top()),
                                QPoint(r.right(), r.top() + lado - 1)});
      p.setRenderHint(QPainter::Antialiasing, false);
      p.setPen(QPen(kTinta, 1));
      p.setBrush(Qt::white);
      p.drawPolygon(triangulo);
      break;
    }
  }
  p.restore();
}

}  // namespace turnex
