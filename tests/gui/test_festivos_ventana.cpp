// The holidays in the real window offscreen: the link of step one opens the pane, a holiday typed
// into its grid joins the year's list and the link's count, a date that cannot be used keeps the
// pane open with the reason and Escape closes it once it can; on the cycle stage the holiday's day
// wears the disc in its corner (drawn on top of whatever colour the day has) and the legend
// explains it.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/CalendarioWidget.h"
#include "gui/LeyendaCiclo.h"

using namespace turnex;

class TestFestivosVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

 private slots:
  void listaDelPaso1YMarcaEnLosCalendarios() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    v.ejecutar([&frm] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/planta_24h.xml");
      frm.form["txtAnio"].setValor(2026);
    });
    auto* enlace = hijo<QLabel>(v, "lblFestivos");
    QCOMPARE(enlace->text(), QString("Festivos (10)"));
    auto* panel = hijo<QWidget>(v, "pnlFestivos");
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(enlace, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    auto* anio = hijo<QListWidget>(v, "lstFestivosAnio");
    QCOMPARE(anio->count(), 10);

    // A holiday typed as a user types it into the new row.
    QTest::mouseClick(hijo<QPushButton>(v, "btnAnadirFestivo"), Qt::LeftButton);
    auto* grid = hijo<QTableView>(v, "grdFestivos");
    QCOMPARE(grid->model()->rowCount(), 1);
    grid->model()->setData(grid->model()->index(0, 1), "15/5/2026");
    grid->model()->setData(grid->model()->index(0, 2), "San Isidro");
    v.refrescar();
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QString("15/05/2026"));
    QCOMPARE(anio->count(), 11);
    QVERIFY(anio->item(4)->text().endsWith("San Isidro"));
    QCOMPARE(enlace->text(), QString("Festivos (11)"));
    capturar(v, "holidays_paso1");

    // A date of another year: said at once, the pane stays open on Aceptar and Escape.
    QTest::mouseClick(hijo<QPushButton>(v, "btnAnadirFestivo"), Qt::LeftButton);
    grid->model()->setData(grid->model()->index(1, 1), "24/06/2025");
    v.refrescar();
    auto* aviso = hijo<QLabel>(v, "lblAvisoFestivos");
    QVERIFY(aviso->isVisible());
    QVERIFY(aviso->text().contains("2025-06-24"));
    QTest::mouseClick(hijo<QPushButton>(v, "btnCerrarFestivos"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(panel->isVisible());
    capturar(v, "holidays_paso1_aviso");
    grid->model()->setData(grid->model()->index(1, 1), "24/06/2026");
    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QCOMPARE(enlace->text(), QString("Festivos (12)"));

    // The cycle stage: the holiday's day carries the mark, over its rest or shift colour.
    auto* avanzar = hijo<QPushButton>(v, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarDescansos"), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarTurnos"), Qt::LeftButton);
    vDayPanel* dia = frm.getDia(fechaDe(2026, 5, 15));
    QVERIFY(dia);
    QVERIFY(dia->festivo());
    QCOMPARE(dia->nombreFestivo, std::string("San Isidro"));
    QVERIFY(!frm.getDia(fechaDe(2026, 5, 14))->festivo());
    // The mark is there in the pixels: the disc's white in the top left corner of the cell, on
    // whatever the day's colour is; the next day's corner shows its own colour.
    CalendarioWidget* mayo = nullptr;
    for (auto* w : v.findChildren<CalendarioWidget*>())
      if (&w->calendario() == dia->calendario()) mayo = w;
    QVERIFY(mayo);
    const QImage img = mayo->grab().toImage();
    auto blancoEnLaEsquina = [&img](const vDayPanel& d) {
      int blancos = 0;
      for (int x = d.left + 2; x <= d.left + 6; ++x)
        for (int y = d.top + 2; y <= d.top + 6; ++y) blancos += img.pixelColor(x, y) == Qt::white;
      return blancos;
    };
    QVERIFY2(blancoEnLaEsquina(*dia) >= 8, qPrintable(QString::number(blancoEnLaEsquina(*dia))));
    const vDayPanel* siguiente = frm.getDia(fechaDe(2026, 5, 16));
    QVERIFY(siguiente->color != colores::clWhite);
    QCOMPARE(blancoEnLaEsquina(*siguiente), 0);
    auto* leyenda = hijo<LeyendaCiclo>(v, "leyendaCiclo");
    QCOMPARE(leyenda->entradas().back().trazo, TTrazoDia::Festivo);
    capturar(v, "holidays_ciclo");
  }
};

QTEST_MAIN(TestFestivosVentana)
#include "test_festivos_ventana.moc"
