/*
 * Paints one vCalendar straight from the model's pixel coordinates and turns Qt mouse events into
 * calls on the model's panel methods. Each paint reads the model afresh, so a change in it shows
 * only after an update(). Two indices link one event to the next: celdaRaton_ remembers the
 * hovered cell so that it can be told when the mouse leaves, and celdaPulsada_ ties a release to
 * its press. Clicks and releases run through correr, while moves and leaves report through
 * alCambiarCeldas.
 */
#include "gui/CalendarioWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "base/ColorTexto.h"
#include "gui/Conversion.h"
#include "gui/TrazosDia.h"

namespace turnex {

namespace {

// One sans-serif family throughout; "Trebuchet MS" and "Arial" of the reference layout map to it.
QFont fuente(int pixeles, bool negrita) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(pixeles);
  f.setBold(negrita);
  return f;
}

const QColor kFondoCalendario(255, 255, 255);
const QColor kBorde(176, 186, 201);
const QColor kLineaClara(255, 255, 255);
const QColor kLineaOscura(96, 104, 116);
const QColor kLineaResaltado(16, 24, 48);

Qt::CursorShape formaCursor(TCursor c) {
  switch (c) {
    case TCursor::Espera:
      return Qt::WaitCursor;
    case TCursor::Mano:
      return Qt::PointingHandCursor;
    case TCursor::MoverTodo:
      return Qt::SizeAllCursor;
    case TCursor::Arrastrar:
      return Qt::DragMoveCursor;
    case TCursor::Prohibido:
      return Qt::ForbiddenCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// A relief edge of one pixel: raised is light on top and left, dark on bottom and right.
void bisel(QPainter& p, const QRect& r, TBevel b) {
  // The bottom and right lines are drawn last, so the bottom-left and top-right corner pixels take
  // their colour.
  if (b == TBevel::Ninguno) return;
  const QColor& arribaIzq = b == TBevel::Subido ? kLineaClara : kLineaOscura;
  const QColor& abajoDer = b == TBevel::Subido ? kLineaOscura : kLineaClara;
  p.setPen(arribaIzq);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(abajoDer);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

QRect rectDe(const TControl& c) {
  return QRect(c.left, c.top, c.width, c.height);
}

// Colour half way to white: cells that hold no day stay in the grid but step back.
QColor atenuado(const QColor& c) {
  // Each channel becomes one part colour and two parts white: 96 gives (96 + 510) / 3 = 202, and 0
  // gives 170, so no channel comes out darker than 170.
  return QColor((c.red() + 255 * 2) / 3, (c.green() + 255 * 2) / 3, (c.blue() + 255 * 2) / 3);
}

}  // namespace

CalendarioWidget::CalendarioWidget(vCalendar& calendario, QWidget* padre)
    : QWidget(padre), cal_(calendario) {
  setObjectName(qs(cal_.nombre));
  // Without tracking, Qt sends moves only while a button is held, and hovering would do nothing.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to cover the whole widget; its first
  // fill does that.
  setAttribute(Qt::WA_OpaquePaintEvent);
  refrescar();
}

void CalendarioWidget::refrescar() {
  if (size() != QSize(cal_.width, cal_.height)) resize(cal_.width, cal_.height);
  aplicarCursor();
}

// Tests the full cell rectangles, including the gap pixel that painting leaves white, and ignores
// visibility and enabled state. A blank cell is therefore found too.
int CalendarioWidget::celdaEn(const QPoint& p) const {
  for (int i = 0; i < vCalendar::kNumDias; ++i) {
    if (rectDe(cal_.dia(i)).contains(p)) return i;
  }
  return -1;
}

void CalendarioWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kFondoCalendario);

  // Title.
  const TControl& et = cal_.etiqueta;
  p.setFont(fuente(12, et.negrita));
  p.setPen(QColor(27, 42, 65));
  p.drawText(QRect(et.left, et.top, et.width, et.height), Qt::AlignCenter, qs(et.caption));

  // Cells: a one-pixel white gap between them draws the grid.
  auto pintarCelda = [&](const vDayPanel& d, bool atenuar) {
    // A 20 by 18 cell is filled as 19 by 17. What follows is layered: bevels, origin frame, day
    // stroke, marks, notice and holiday strokes, each over the one before. Callers draw the text
    // afterwards, on top.
    const QRect r = rectDe(d).adjusted(0, 0, -1, -1);
    QColor fondo = colorQt(d.color);
    if (atenuar) fondo = atenuado(fondo);
    p.fillRect(r, fondo);
    if (d.bevelOuter == TBevel::Subido && d.bevelInner == TBevel::Bajado) {
      // The highlight of equal intervals must read at a glance on any shift colour: a raised
      // dark frame two pixels wide with a light rim inside it.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(kLineaResaltado, 2));
      p.drawRect(r.adjusted(1, 1, -1, -1));
      p.setPen(kLineaClara);
      p.drawRect(r.adjusted(2, 2, -3, -3));
    } else {
      bisel(p, r.adjusted(0, 0, -1, -1), d.bevelOuter);
      bisel(p, r.adjusted(1, 1, -2, -2), d.bevelInner);
    }
    if (d.marcaOrigen) {
      // The picked day of a pending move, framed in the calendar's selection colour.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(colorQt(cal_.selectColor), 3));
      // A pen of width 3 reaches one pixel to each side of its line, so the line runs one pixel
      // inside r and the frame stays off the grid gap.
      p.drawRect(r.adjusted(1, 1, -2, -2));
    }
    if (!atenuar) pintarTrazoDia(p, r, trazoDia(d));
    for (const TMarca* m : {&d.marcaEmpleadoModificado, &d.marcaHorasExtra, &d.marcaDiaEspecial}) {
      if (m->visible) {
        // Marks are placed relative to their cell: a mark at left 2 in a cell at left 40 is drawn
        // at x = 42.
        p.fillRect(QRect(d.left + m->left, d.top + m->top, m->width, m->height), colorQt(m->color));
      }
    }
    if (d.marcaAviso.visible) pintarTrazoDia(p, r, TTrazoDia::Aviso);
    if (d.festivo() && !atenuar) pintarTrazoDia(p, r, TTrazoDia::Festivo);
  };

  for (int c = 0; c < 7; ++c) {
    const vDayPanel& h = cal_.cabecera(c);
    pintarCelda(h, false);
    p.setFont(fuente(11, true));
    p.setPen(colorQt(h.fontColor));
    p.drawText(rectDe(h).adjusted(0, 0, -1, -1), Qt::AlignCenter, qs(h.caption));
  }
  for (int i = 0; i < vCalendar::kNumDias; ++i) {
    const vDayPanel& d = cal_.dia(i);
    // Both texts must be empty for a cell to be dimmed. A cell with a day number but no caption
    // keeps its full colour and just gets no text.
    const bool sinDia = d.numeroDia.empty() && d.caption.empty();
    pintarCelda(d, sinDia);
    if (d.caption.empty()) continue;
    // A day written in the default black takes whichever of black and white reads on its
    // colour: a shift may wear any colour, maroon and navy included.
    QColor tinta =
        colorQt(d.fontColor == colores::clBlack ? colorTextoLegible(d.color) : d.fontColor);
    if (!d.enabled) tinta = atenuado(tinta);
    p.setFont(fuente(11, d.negrita));
    p.setPen(tinta);
    p.drawText(rectDe(d).adjusted(0, 0, -1, -1), Qt::AlignCenter, qs(d.caption));
  }
  for (int k = 1; k <= 6; ++k) {
    const vDayPanel& t = cal_.total(k);
    if (!t.visible || t.caption.empty()) continue;
    p.setFont(fuente(10, false));
    p.setPen(colorQt(t.fontColor));
    p.drawText(rectDe(t).adjusted(0, 0, -2, -1), Qt::AlignRight | Qt::AlignVCenter, qs(t.caption));
  }

  // Optional check box.
  if (cal_.showCheck()) {
    const QRect caja(cal_.checkSelect.left, cal_.checkSelect.top, 12, 12);
    p.setPen(kLineaOscura);
    p.setBrush(Qt::white);
    p.drawRect(caja);
    if (cal_.selected) {
      p.setPen(QPen(QColor(13, 82, 180), 2));
      // With the box at 0,0 its centre is 5,5 and its last pixel 11, so the tick runs from 3,5 to
      // 5,8 and up to 9,3.
      p.drawLine(caja.left() + 3, caja.center().y(), caja.center().x(), caja.bottom() - 3);
      p.drawLine(caja.center().x(), caja.bottom() - 3, caja.right() - 2, caja.top() + 3);
    }
  }

  // Lowered outer edge of the control.
  p.setBrush(Qt::NoBrush);
  p.setPen(kBorde);
  // The brush must be clear here: with the white one of the check box still set, this rectangle
  // would paint over the whole calendar.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// With ejecutar set, repainting is left to it. The cursor is worked out again in both cases, since
// f may have changed the model's cursors.
void CalendarioWidget::correr(const std::function<void()>& f) {
  if (ejecutar) {
    ejecutar(f);
  } else {
    f();
    update();
  }
  aplicarCursor();
}

void CalendarioWidget::aplicarCursor() {
  TCursor c = TCursor::Normal;
  // A hovered day cell decides first. The title has no index, so it is tested against the global
  // mouse position, and underMouse() rules out a pointer that is over some other widget.
  if (celdaRaton_ >= 0) {
    c = cal_.dia(celdaRaton_).cursor;
  } else if (underMouse() && rectDe(cal_.etiqueta).contains(mapFromGlobal(QCursor::pos()))) {
    c = cal_.etiqueta.cursor;
  }
  const Qt::CursorShape forma = formaCursor(c);
  if (cursor().shape() != forma) setCursor(forma);
}

namespace {
TEstadoTeclas teclasDe(Qt::KeyboardModifiers m) {
  return TEstadoTeclas{(m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0,
                       (m & Qt::AltModifier) != 0};
}
TBotonRaton botonDe(Qt::MouseButton b) {
  switch (b) {
    case Qt::RightButton:
      return TBotonRaton::Derecho;
    case Qt::MiddleButton:
      return TBotonRaton::Central;
    default:
      return TBotonRaton::Izquierdo;
  }
}
}  // namespace

void CalendarioWidget::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const int celda = celdaEn(pos);
  const int anterior = celdaRaton_;
  celdaRaton_ = celda;
  // The old cell is left before the new one is entered: going from 8 to 9 calls
  // panelMouseLeave(8), then panelMouseMove(9).
  if (anterior >= 0 && anterior != celda) cal_.panelMouseLeave(anterior);
  if (celda >= 0) {
    const vDayPanel& d = cal_.dia(celda);
    cal_.panelMouseMove(celda, teclasDe(e->modifiers()), pos.x() - d.left, pos.y() - d.top);
  }
  // Moves inside one cell repaint as well; moves that start and end off the day cells do not.
  if (anterior >= 0 || celda >= 0) {
    if (alCambiarCeldas) {
      alCambiarCeldas();
    } else {
      update();
    }
  }
  aplicarCursor();
}

void CalendarioWidget::mousePressEvent(QMouseEvent* e) {
  // Holds for whichever button is pressed, and is -1 off the cells. QWidget also sends the second
  // press of a double click here, so that one can click too.
  celdaPulsada_ = celdaEn(e->position().toPoint());
}

void CalendarioWidget::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // As with a captured mouse, the release belongs to the cell that took the press.
  const int celda = celdaPulsada_;
  // Cleared before the handlers run, so a later release cannot reuse this press.
  celdaPulsada_ = -1;
  if (celda < 0) {
    if (e->button() == Qt::LeftButton && rectDe(cal_.etiqueta).contains(pos) && cal_.onLabelClick) {
      correr([this] { cal_.labelClick(); });
    }
    return;
  }
  const vDayPanel& d = cal_.dia(celda);
  const bool clic = e->button() == Qt::LeftButton && celdaEn(pos) == celda;
  const TBotonRaton boton = botonDe(e->button());
  const TEstadoTeclas teclas = teclasDe(e->modifiers());
  const int x = pos.x() - d.left, y = pos.y() - d.top;
  // A press on cell 10 released over cell 11 gives no panelClick, but cell 10 still gets
  // panelMouseUp, with x and y measured from its own corner and possibly outside it. In a real
  // click, panelClick comes first.
  correr([this, celda, clic, boton, teclas, x, y] {
    if (clic) cal_.panelClick(celda);
    cal_.panelMouseUp(celda, boton, teclas, x, y);
  });
}

void CalendarioWidget::leaveEvent(QEvent*) {
  const int anterior = celdaRaton_;
  // Only the hover is reset; a pending press stays for its release.
  celdaRaton_ = -1;
  if (anterior < 0) return;
  cal_.panelMouseLeave(anterior);
  if (alCambiarCeldas) {
    alCambiarCeldas();
  } else {
    update();
  }
}

bool CalendarioWidget::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* ayuda = static_cast<QHelpEvent*>(e);
    const QPoint pos = ayuda->pos();
    const TControl* celda = nullptr;
    std::string texto;
    for (int i = 0; i < vCalendar::kNumDias && !celda; ++i) {
      if (rectDe(cal_.dia(i)).contains(pos)) {
        celda = &cal_.dia(i);
        if (textoAyuda) texto = textoAyuda(cal_.dia(i));
      }
    }
    for (int c = 0; c < 7 && !celda; ++c) {
      if (rectDe(cal_.cabecera(c)).contains(pos)) celda = &cal_.cabecera(c);
    }
    if (celda && texto.empty()) texto = celda->hint;
    if (celda && !texto.empty()) {
      // Given the cell's rectangle, Qt hides the tip once the mouse moves out of it.
      QToolTip::showText(ayuda->globalPos(), qs(texto), this, rectDe(*celda));
    } else {
      QToolTip::hideText();
      e->ignore();
    }
    return true;
  }
  return QWidget::event(e);
}

}  // namespace turnex
