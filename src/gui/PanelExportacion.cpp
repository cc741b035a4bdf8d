/*
 * Furnishes the compatibility and export panels, which the window already holds, with labels,
 * boxes and a progress bar at fixed places. Clicks are not connected here but registered under the
 * control's name in the window's tables, leading to the wizard's handlers. Two refreshes turn
 * model state into looks: the colour of the test result and the check mark of a finished export.
 */
#include "gui/PanelExportacion.h"

#include <QLabel>
#include <QProgressBar>

#include "gui/Conversion.h"
#include "gui/VentanaPrincipal.h"

namespace turnex {

void crearPanelExportacion(VentanaPrincipal& v) {
  TfrmPrincipal& frm = v.frm();

  // Compatibility panel: title, what the test does, the link, and the result once it succeeded.
  QWidget* check = v.panel("pnlCheckExcel");
  v.etiqueta("lblExplicacionCheckExcel", check, QRect(40, 86, 820, 44), true)
      ->setStyleSheet("font-size: 10pt; color: #1B2A41;");
  // The link and the result label are looked up by object name, so they must exist before this
  // runs; if one is absent, only its styling is skipped.
  if (auto* enlace = check->findChild<QLabel*>("lblCheckExcel")) {
    enlace->setGeometry(40, 146, 400, 22);
    enlace->setStyleSheet(
        "QLabel { color: #0D52B4; font-weight: bold; font-size: 10pt; }"
        " QLabel:hover { text-decoration: underline; }");
  }
  if (auto* resultado = check->findChild<QLabel*>("lblResultadoCheckExcel")) {
    resultado->setGeometry(40, 186, 820, 84);
    resultado->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Green when a program opened the test workbook; amber when it was only written.
    v.agregarRefresco([&frm, resultado] {
      // The model's font colour is the signal here: clGreen gives the green box and any other
      // colour the amber one.
      const bool abierto = frm.form["lblResultadoCheckExcel"].fontColor == colores::clGreen;
      const QString estilo =
          abierto ? "background: #E8F5EC; border: 1px solid #9CCFAE; border-radius: 6px;"
                    " padding: 8px; color: #1E5631;"
                  : "background: #FFF6E0; border: 1px solid #E0C27A; border-radius: 6px;"
                    " padding: 8px; color: #6B4E00;";
      // Setting a style sheet makes Qt restyle the widget, so it is done only on a change.
      if (resultado->styleSheet() != estilo) resultado->setStyleSheet(estilo);
    });
  }
  v.enlacesClic["lblCheckExcel"] = [&frm] { frm.lblCheckExcelClick(); };

  // Export panel.
  QWidget* panel = v.panel("pnlExportacion");
  v.etiqueta("lblTituloExportacion", panel, QRect(40, 40, 800, 36))
      ->setStyleSheet("font-size: 16pt; font-weight: bold; color: #0D52B4;");
  v.etiqueta("lblStep3", panel, QRect(40, 92, 820, 44), true)->setStyleSheet("font-size: 10pt;");
  auto* barra = new QProgressBar(panel);
  barra->setObjectName("pgbProgresoExportacion");
  barra->setGeometry(40, 150, 620, 12);
  barra->setTextVisible(false);
  v.enlazar(barra, "pgbProgresoExportacion");

  // The check mark is drawn here; the model only says when it shows.
  auto* marca = new QLabel(QStringLiteral("✓"), panel);
  marca->setObjectName("imgStep3");
  // The radius of 18 is half the side of 36, which makes the label a circle. It covers the bar's
  // left end, and the text beside it starts at 88, 12 pixels after its right edge at 76.
  marca->setGeometry(40, 146, 36, 36);
  marca->setAlignment(Qt::AlignCenter);
  marca->setStyleSheet(
      "background: #2E8B57; color: white; border-radius: 18px; font-size: 18pt;"
      " font-weight: bold;");
  // Hidden explicitly, or it would appear together with the panel before the first refresh.
  marca->hide();
  v.etiqueta("lblLibroExportado", panel, QRect(88, 146, 780, 52), true)
      ->setStyleSheet("color: #3C4A5E;");
  v.casilla("chkCalendarios", panel, QRect(40, 214, 820, 24));
  v.casilla("chkDescansosCalendario", panel, QRect(64, 240, 796, 24));
  v.etiqueta("lblZonaCalendarios", panel, QRect(64, 266, 796, 36), true)
      ->setStyleSheet("color: #3C4A5E;");
  v.agregarRefresco([&frm, marca, panel] {
    const bool visible = frm.form["imgStep3"].visible;
    // isVisibleTo ignores whether the panel itself is showing. With isVisible, a mark left on in a
    // closed panel would read as hidden, would not be switched off, and would reappear when the
    // panel opens.
    if (marca->isVisibleTo(panel) != visible) marca->setVisible(visible);
  });

  // The button's name and its handler's name differ; the key must stay the button's.
  v.botonesExtra["btnExportar"] = [&frm] { frm.btnGenerarExcelClick(); };
}

}  // namespace turnex
