// Colours in the real window, offscreen: a shift's colour chosen in the colour dialog from the
// swatch of its name cell (the rest red refused with its message), and day numbers that read on
// any shift colour.
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/CalendarioWidget.h"
#include "gui/PanelPaso1.h"
#include "requirements/TablaTurnos.h"

using namespace turnex;

class TestColoresVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  // Clicks the swatch of a shift's name cell and answers the colour dialog with `color`
  // (an invalid colour cancels it). Returns the dialog's title, empty when none opened.
  QString elegirColor(QTableView* tabla, int fila, const QColor& color) {
    const QRect celda = tabla->visualRect(tabla->model()->index(fila, coltur::kNombre));
    const QPoint centro = DelegadoTurnos::rectMuestra(celda).center();
    QString titulo;
    QTimer::singleShot(0, [&] {
      auto* dialogo = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      titulo = dialogo->windowTitle();
      if (color.isValid()) {
        dialogo->setCurrentColor(color);
        dialogo->accept();
      } else {
        dialogo->reject();
      }
    });
    QTest::mouseClick(tabla->viewport(), Qt::LeftButton, {}, centro);
    return titulo;
  }

 private slots:
  void eligeElColorDeUnTurno() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    QVERIFY(QTest::qWaitForWindowExposed(&programa.ventana));
    programa.hastaPaso1();
    auto* tabla = hijo<QTableView>(programa.ventana, "grdTurnosDiarios");
    TRejilla& grd = frm.form.rejilla("grdTurnosDiarios");
    TRejilla& vol = frm.form.rejilla("grdTurnosDiariosVolantes");
    const QModelIndex nombre = tabla->model()->index(1, coltur::kNombre);
    QCOMPARE(nombre.data(Qt::ToolTipRole).toString().toStdString(), msg("s0291"));

    // A maroon: the row and its floating-staff twin take it, and the name turns white on it.
    QCOMPARE(elegirColor(tabla, 1, QColor(128, 0, 0)), QStringLiteral("Color del turno Turno2"));
    QCOMPARE(grd.celda(coltur::kNombre, 2).color, rgb(128, 0, 0));
    QCOMPARE(vol.celda(colvol::kNombre, 2).color, rgb(128, 0, 0));
    QCOMPARE(nombre.data(Qt::BackgroundRole).value<QColor>(), QColor(128, 0, 0));
    QCOMPARE(nombre.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    // No editor of the name opened on the way.
    for (auto* editor : tabla->findChildren<QLineEdit*>()) QVERIFY(!editor->isVisible());
    capturar(programa.ventana, "color_turno");

    // The rest red is refused with the step-one message, and the colour stays.
    elegirColor(tabla, 1, QColor(255, 0, 0));
    QCOMPARE(grd.celda(coltur::kNombre, 2).color, rgb(128, 0, 0));
    auto* alerta = hijo<QLabel>(programa.ventana, "lblAlerta");
    QVERIFY(alerta->isVisible());
    QVERIFY(alerta->text().startsWith("El turno de la fila 2 (Turno2) tiene el color rojo"));
    QCOMPARE(alerta->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // A colour that can be worn puts the alert away; a cancelled dialog changes nothing.
    elegirColor(tabla, 1, QColor(255, 255, 128));
    QCOMPARE(grd.celda(coltur::kNombre, 2).color, rgb(255, 255, 128));
    QVERIFY(!alerta->isVisible());
    QCOMPARE(nombre.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QVERIFY(!elegirColor(tabla, 0, QColor()).isEmpty());
    QCOMPARE(grd.celda(coltur::kNombre, 1).color, colorTurnoPorDefecto(1));

    // The chosen colour is the one the step-one checks and the cycle see.
    QTest::mouseClick(hijo<QPushButton>(programa.ventana, "btnAvanzar"), Qt::LeftButton);
    QCOMPARE(frm.etapa, 1);
  }

  // Day numbers in black or white, whichever reads on the cell's colour.
  void numerosLegiblesEnLosCalendarios() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    vCalendar& cal = frm.calendarioAnual().calendario(2);
    auto* w = hijo<CalendarioWidget>(programa.ventana, cal.nombre.c_str());
    w->resize(cal.width, cal.height);
    // Counts the pixels of a cell that are close to white and close to black.
    auto tintas = [&](const vDayPanel& d) {
      const QImage img = w->grab().toImage();
      int blancos = 0, negros = 0;
      for (int y = d.top + 2; y < d.top + d.height - 3; ++y) {
        for (int x = d.left + 2; x < d.left + d.width - 3; ++x) {
          const QColor c = img.pixelColor(x, y);
          if (c.lightness() > 230) ++blancos;
          if (c.lightness() < 25) ++negros;
        }
      }
      return std::pair{blancos, negros};
    };
    const struct {
      TColor fondo;
      bool blanco;
    } casos[] = {{rgb(128, 0, 0), true},
                 {rgb(0, 0, 255), true},
                 {rgb(0x40, 0, 0x80), true},
                 {rgb(255, 255, 0), false},
                 {rgb(0xB0, 0xFF, 0xB0), false}};
    for (const auto& c : casos) {
      vDayPanel& d = cal.dia(10);
      QVERIFY(!d.caption.empty());
      d.setColores(c.fondo, colores::clBlack);
      w->update();
      const auto [blancos, negros] = tintas(d);
      QVERIFY2(c.blanco ? blancos > 5 && negros == 0 : negros > 5 && blancos == 0,
               qPrintable(QString::number(c.fondo, 16)));
    }
  }
};

QTEST_MAIN(TestColoresVentana)
#include "test_colores_ventana.moc"
