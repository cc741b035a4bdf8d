// The legend under the cycle calendars: a swatch and a short text for each shift and for the
// rest, too-long and outside-the-cycle colours, with the full text as each entry's tooltip. What
// it lists comes from the wizard (leyendaCiclo); this widget only draws it.
#pragma once

#include <QWidget>
#include <vector>

#include "calendar/Leyenda.h"

namespace turnex {

class VentanaPrincipal;

class LeyendaCiclo : public QWidget {
  Q_OBJECT
 public:
  explicit LeyendaCiclo(QWidget* padre);
  void setEntradas(std::vector<TEntradaLeyenda> entradas);
  const std::vector<TEntradaLeyenda>& entradas() const { return entradas_; }
  // Where each entry is drawn, in the order of the entries.
  std::vector<QRect> rectangulos() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;

 private:
  std::vector<TEntradaLeyenda> entradas_;
};

// Puts the legend in the cycle panel, under the lowest calendar shown, while the cycle stage is on.
void crearLeyendaCiclo(VentanaPrincipal& ventana);

}  // namespace turnex
