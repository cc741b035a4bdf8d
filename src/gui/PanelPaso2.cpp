/*
 * Lays out the step-2 panel once, at fixed pixel positions. The window's helpers create the labels
 * and check boxes from their form control names. The group's title is the exception: a refresh
 * callback registered at the end copies it from the form model.
 */
#include "gui/PanelPaso2.h"

#include <QFrame>

#include "gui/Conversion.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

void crearPanelPaso2(VentanaPrincipal& v) {
  QWidget* panel = v.panel("pnlPaso2");

  // Two figure cards side by side.
  auto tarjeta = [&](int x, const char* titulo, const char* valor) {
    auto* marco = new QFrame(panel);
    marco->setGeometry(x, 16, 300, 100);
    // QLabel derives from QFrame, so this rule also reaches the labels inside the card; hence
    // their own "border: none".
    marco->setStyleSheet(
        "QFrame { background: white; border: 1px solid #D5DAE1; border-radius: 6px; }");
    v.etiqueta(titulo, marco, QRect(16, 12, 270, 20))
        ->setStyleSheet("border: none; color: #3C4A5E; font-weight: bold;");
    v.etiqueta(valor, marco, QRect(16, 38, 270, 50))
        ->setStyleSheet("border: none; color: #0D52B4; font-size: 24pt; font-weight: bold;");
  };
  tarjeta(40, "lblTituloHorasAnio", "lblTotalHorasEmpleadoAnio");
  // The first card ends at 40 + 300 = 340, leaving a 30-pixel gap; this one ends at 670, level
  // with the group below (40 + 630).
  tarjeta(370, "lblTituloDescansosSemanales", "lblDescansosSemanales");

  v.casilla("chkGestionarDescansosFinSemana", panel, QRect(40, 130, 700, 24));
  v.casilla("chkRepartoHomogeneo", panel, QRect(40, 158, 700, 24));

  auto* grupo = new QFrame(panel);
  // The # selector in the style sheet matches this name, which keeps the border off the labels
  // inside.
  grupo->setObjectName("grpUnSoloDescansoSemanal");
  // Below the options, inside the panel's 340 pixels with room to spare.
  grupo->setGeometry(40, 194, 630, 130);
  grupo->setStyleSheet(
      "QFrame#grpUnSoloDescansoSemanal { background: white; border: 1px solid #D5DAE1;"
      " border-radius: 6px; }");
  v.enlazar(grupo, "grpUnSoloDescansoSemanal");
  // The group's caption is drawn by a label of its own.
  auto* titulo = new QLabel(grupo);
  titulo->setGeometry(12, 8, 400, 20);
  titulo->setStyleSheet("font-weight: bold; color: #3C4A5E;");
  v.etiqueta("lblUnSoloDescansoSemanal", grupo, QRect(12, 32, 600, 36), true);
  v.casilla("chkSabado", grupo, QRect(24, 74, 300, 22), true);
  v.casilla("chkDomingo", grupo, QRect(24, 100, 300, 22), true);
  // The pointer is captured by value because the callback outlives this function's locals.
  v.agregarRefresco([&v, titulo] {
    const QString texto = qs(v.frm().form["grpUnSoloDescansoSemanal"].caption).trimmed();
    if (titulo->text() != texto) titulo->setText(texto);
  });
}

}  // namespace turnex
