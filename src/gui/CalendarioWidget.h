// A month calendar on screen: paints one vCalendar of the form model (title, weekday header, day
// cells with their colours, bevels and marks, weekly totals) and forwards the mouse events on its
// day cells to the calendar's event entry points. It decides nothing about what a day means.
#pragma once

#include <QWidget>
#include <functional>

#include "calendar/Calendario.h"

namespace turnex {

class CalendarioWidget : public QWidget {
  Q_OBJECT
 public:
  explicit CalendarioWidget(vCalendar& calendario, QWidget* padre = nullptr);

  vCalendar& calendario() { return cal_; }

  // Runs an event of the core. Clicks and releases go through it (the window refreshes after
  // them); without it the event runs directly and this widget repaints.
  std::function<void(const std::function<void()>&)> ejecutar;
  // Called after mouse move and leave events, which may repaint cells of any calendar (the
  // highlight of equal intervals); without it only this widget repaints.
  std::function<void()> alCambiarCeldas;
  // Tooltip of a day cell; without it (or when it gives nothing) the cell's hint is shown.
  std::function<std::string(const vDayPanel&)> textoAyuda;

  // Day cell (0..41) under a point of the widget; -1 when there is none.
  int celdaEn(const QPoint& p) const;

  // Applies the model's size and the cursor of the cell under the mouse.
  void refrescar();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void correr(const std::function<void()>& f);
  void aplicarCursor();

  vCalendar& cal_;
  int celdaRaton_ = -1;    // day cell under the mouse
  int celdaPulsada_ = -1;  // day cell that took the mouse on the press
};

}  // namespace turnex
