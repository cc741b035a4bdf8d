// The alert line under the stage panels. A message of any length shows whole: the area grows
// upwards into the free room above it (never over another control), and what still does not fit
// scrolls, starting at the first line.
#pragma once

#include <QLabel>
#include <QScrollArea>

namespace turnex {

// A control with this property set to true counts as lying above the alert even inside the
// alert's own smallest place: the alert gives way to it.
inline constexpr const char* kSobreElAviso = "sobreElAviso";

class AreaAlerta : public QScrollArea {
  Q_OBJECT
 public:
  // `geo` is the area's smallest place in `ventana`; its bottom edge stays where it is.
  AreaAlerta(QWidget* ventana, const QRect& geo);

  // The label that carries the alert's text, colour and visibility (control `lblAlerta`).
  QLabel* etiqueta() const { return etiqueta_; }

  // Follows the label after a refresh of the window: shows or hides the area with it, takes the
  // room the text needs and lays the text out in it.
  void ajustar();

  // The highest top the area may take: the lowest bottom edge of the window's visible controls
  // that lie above its bottom edge and beside it horizontally.
  int techoLibre() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void colocarTexto();

  QLabel* etiqueta_;
  int altoMinimo_;
  QString ultimoTexto_;
};

}  // namespace turnex
