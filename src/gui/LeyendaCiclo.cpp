#include "gui/LeyendaCiclo.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "gui/AreaAlerta.h"
#include "gui/CalendarioWidget.h"
#include "gui/Conversion.h"
#include "gui/TrazosDia.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

namespace {
constexpr int kLado = 13;        // swatch
constexpr int kSeparacion = 12;  // between entries
constexpr int kAlto = 20;
}  // namespace

LeyendaCiclo::LeyendaCiclo(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("leyendaCiclo"));
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void LeyendaCiclo::setEntradas(std::vector<TEntradaLeyenda> entradas) {
  const bool igual =
      entradas.size() == entradas_.size() &&
      std::equal(entradas.begin(), entradas.end(), entradas_.begin(),
                 [](const TEntradaLeyenda& a, const TEntradaLeyenda& b) {
                   return a.color == b.color && a.texto == b.texto && a.hint == b.hint &&
                          a.trazo == b.trazo;
                 });
  if (igual) return;
  entradas_ = std::move(entradas);
  update();
}

std::vector<QRect> LeyendaCiclo::rectangulos() const {
  std::vector<QRect> r;
  const QFontMetrics fm = fontMetrics();
  int x = 0, y = 0;
  for (const TEntradaLeyenda& e : entradas_) {
    const int ancho = kLado + 4 + fm.horizontalAdvance(qs(e.texto));
    // Entries that do not fit on the line start another one.
    if (x > 0 && x + ancho > width()) {
      x = 0;
      y += kAlto;
    }
    r.emplace_back(x, y, ancho, kAlto);
    x += ancho + kSeparacion;
  }
  return r;
}

void LeyendaCiclo::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const std::vector<QRect> rects = rectangulos();
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    const QRect& r = rects[i];
    const QRect muestra(r.left(), r.top() + (kAlto - kLado) / 2, kLado, kLado);
    p.fillRect(muestra, colorQt(entradas_[i].color));
    pintarTrazoDia(p, muestra.adjusted(0, 0, -1, -1), entradas_[i].trazo);
    p.setPen(QColor(90, 100, 115));
    p.drawRect(muestra.adjusted(0, 0, -1, -1));
    p.setPen(QColor(27, 42, 65));
    p.drawText(QRect(muestra.right() + 5, r.top(), r.width() - kLado - 4, kAlto),
               Qt::AlignLeft | Qt::AlignVCenter, qs(entradas_[i].texto));
  }
}

bool LeyendaCiclo::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* h = static_cast<QHelpEvent*>(e);
    const std::vector<QRect> rects = rectangulos();
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (rects[i].contains(h->pos())) {
        QToolTip::showText(h->globalPos(), qs(entradas_[i].hint), this, rects[i]);
        return true;
      }
    }
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

void crearLeyendaCiclo(VentanaPrincipal& v) {
  // In the main panel rather than the cycle panel: with many shifts it takes a second line, below
  // the cycle panel's own room, down to the row of controls at the window's foot.
  QWidget* main = v.panel("pnlMain");
  QWidget* panel = v.panel("pnlPaso3");
  auto* leyenda = new LeyendaCiclo(main);
  // Under a maximised panel it lies where the alert would take its place: the alert gives way.
  leyenda->setProperty(kSobreElAviso, true);
  TfrmPrincipal& frm = v.frm();
  v.agregarRefresco([&v, &frm, main, panel, leyenda] {
    leyenda->setEntradas(leyendaCiclo(frm.form.rejilla("grdTurnosDiarios")));
    // Under the lowest calendar shown, across the panel.
    int abajo = 0;
    for (auto* w : panel->findChildren<CalendarioWidget*>()) {
      if (w->isVisibleTo(panel))
        abajo = std::max(abajo, w->mapTo(main, QPoint(0, w->height())).y());
    }
    const QRect panelEnMain(panel->mapTo(main, QPoint(0, 0)), panel->size());
    // Never over the controls of the window's foot (the first of them is the "Exigir" box).
    int pie = main->height();
    if (auto* casilla = v.findChild<QWidget*>("chkExigirDiasDescansoDespues")) {
      pie = std::min(pie, main->mapFrom(&v, casilla->mapTo(&v, QPoint(0, 0))).y());
    }
    // A few pixels apart from both; where that leaves no room (the maximised panel) it lies
    // closer rather than disappear.
    QRect todo;
    bool cabe = false;
    for (int margen : {3, 1}) {
      const QRect geo(panelEnMain.left() + 6, abajo + margen, panelEnMain.width() - 12, kAlto);
      if (leyenda->geometry() != geo) leyenda->setGeometry(geo);
      // Only as wide as its entries: the foot's other controls (the flag) may sit beside it.
      int lineas = 1, ancho = 1;
      for (const QRect& r : leyenda->rectangulos()) {
        lineas = std::max(lineas, r.bottom() / kAlto + 1);
        ancho = std::max(ancho, r.right() + 1);
      }
      todo = QRect(geo.topLeft(), QSize(ancho, lineas * kAlto));
      cabe = !panel->isHidden() && abajo > 0 && todo.bottom() < pie - margen;
      if (cabe) break;
    }
    if (leyenda->geometry() != todo) leyenda->setGeometry(todo);
    if (leyenda->isVisibleTo(main) != cabe) leyenda->setVisible(cabe);
  });
}

}  // namespace turnex
