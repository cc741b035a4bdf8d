// The legend under the cycle calendars, in the real window offscreen: shown on the cycle stage
// only, under the calendars (never over one), each swatch painted in its entry's colour, and it
// follows a shift's colour.
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/CalendarioWidget.h"
#include "gui/Conversion.h"
#include "gui/LeyendaCiclo.h"
#include "requirements/TablaTurnos.h"

using namespace turnex;

class TestLeyendaVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

 private slots:
  void leyendaBajoLosCalendarios() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1ConMuestra24h(2025);
    auto* leyenda = hijo<LeyendaCiclo>(v, "leyendaCiclo");
    QVERIFY(!leyenda->isVisible());
    auto* avanzar = hijo<QPushButton>(v, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QVERIFY(!leyenda->isVisible());
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarDescansos"), Qt::LeftButton);
    QVERIFY(leyenda->isVisible());

    const TRejilla& grd = frm.form.rejilla("grdTurnosDiarios");
    const int turnos = grd.numFilas() - grd.filasFijas;
    QCOMPARE(static_cast<int>(leyenda->entradas().size()), turnos + 6);
    // A shift's swatch is its colour; a state's is mostly its colour, with its figure over it.
    auto comprobarMuestras = [&] {
      const QImage img = leyenda->grab().toImage();
      const auto rects = leyenda->rectangulos();
      for (std::size_t i = 0; i < rects.size(); ++i) {
        const TEntradaLeyenda& e = leyenda->entradas()[i];
        const QColor color = colorQt(e.color);
        const int arriba = rects[i].center().y() - 5;
        int iguales = 0;
        for (int x = rects[i].left() + 2; x <= rects[i].left() + 10; ++x)
          for (int y = arriba; y <= arriba + 8; ++y) iguales += img.pixelColor(x, y) == color;
        if (e.trazo == TTrazoDia::Ninguno) {
          QCOMPARE(iguales, 81);
        } else {
          QVERIFY2(iguales > 30 && iguales < 81, qPrintable(QString::number(iguales)));
        }
        QVERIFY(leyenda->rect().contains(rects[i]));
      }
    };
    comprobarMuestras();
    const QRect sitio(leyenda->mapTo(&v, QPoint(0, 0)), leyenda->size());
    for (auto* c : v.findChildren<CalendarioWidget*>()) {
      if (!c->isVisible()) continue;
      QVERIFY(!QRect(c->mapTo(&v, QPoint(0, 0)), c->size()).intersects(sitio));
    }
    capturar(v, "leyenda_ciclo");

    // A colour chosen for a shift is the legend's at once.
    v.ejecutar([&frm] { frm.elegirColorTurno(1, rgb(0, 128, 0)); });
    QCOMPARE(leyenda->entradas()[0].color, rgb(0, 128, 0));
    comprobarMuestras();
  }
  // Twenty shifts take a second line, still clear of the calendars and of the foot's controls.
  void veinteTurnosEnDosLineas() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    v.ejecutar([&frm] {
      frm.form["txtNumEmpleados"].setValor(40);
      frm.form["txtNumTurnos"].setValor(20);
    });
    auto* avanzar = hijo<QPushButton>(v, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 2);
    auto* leyenda = hijo<LeyendaCiclo>(v, "leyendaCiclo");
    QVERIFY(leyenda->isVisible());
    QCOMPARE(static_cast<int>(leyenda->entradas().size()), 26);
    QVERIFY(leyenda->rectangulos().back().bottom() < leyenda->height());
    const QRect sitio(leyenda->mapTo(&v, QPoint(0, 0)), leyenda->size());
    for (QWidget* w : v.findChildren<QWidget*>()) {
      if (!w->isVisible() || w == leyenda || w->isAncestorOf(leyenda)) continue;
      if (!qobject_cast<CalendarioWidget*>(w) && w->objectName() != "chkExigirDiasDescansoDespues")
        continue;
      QVERIFY2(!QRect(w->mapTo(&v, QPoint(0, 0)), w->size()).intersects(sitio),
               qPrintable(w->objectName()));
    }
    capturar(v, "leyenda_veinte_turnos");
  }
};

QTEST_MAIN(TestLeyendaVentana)
#include "test_leyenda_ventana.moc"
