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
    programa.hastaPaso1ConMuestra24h(2026);
    auto* enlace = hijo<QLabel>(v, "lblFestivos");
    QCOMPARE(enlace->text(), QString("Festivos (10)"));
    auto* panel = hijo<QWidget>(v, "pnlFestivos");
    QVERIFY(!panel->isVisible());
    // The link sits with the others above the table, its text over none of theirs.
    auto textoPintado = [](QLabel* l) {
      const QRect g = l->geometry();
      const int ancho = std::min(g.width(), l->sizeHint().width());
      return l->alignment() & Qt::AlignRight
                 ? QRect(g.right() - ancho + 1, g.top(), ancho, g.height())
                 : QRect(g.topLeft(), QSize(ancho, g.height()));
    };
    for (const char* otro : {"lblReglasCiclo", "lblImportarFicheroConfiguracion",
                             "lblGuardarFicheroConfiguracion", "lblEmpleadosNecesarios"}) {
      QVERIFY2(!textoPintado(enlace).intersects(textoPintado(hijo<QLabel>(v, otro))), otro);
    }
    capturar(v, "holidays_paso1_enlace");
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
    // The mark is there in the pixels: the same cell drawn without it differs in its top left
    // corner, and only there.
    CalendarioWidget* mayo = nullptr;
    for (auto* w : v.findChildren<CalendarioWidget*>())
      if (&w->calendario() == dia->calendario()) mayo = w;
    QVERIFY(mayo);
    const QImage con = mayo->grab().toImage();
    dia->setFestivo(false);
    const QImage sin = mayo->grab().toImage();
    dia->setFestivo(true);
    int esquina = 0, resto = 0;
    for (int x = dia->left; x < dia->left + dia->width; ++x)
      for (int y = dia->top; y < dia->top + dia->height; ++y) {
        if (con.pixel(x, y) == sin.pixel(x, y)) continue;
        // The day number changes too: bold, and red or white.
        const bool numero = std::abs(x - (dia->left + dia->width / 2)) < 9;
        if (x < dia->left + 9 && y < dia->top + 9) {
          ++esquina;
        } else if (!numero) {
          ++resto;
        }
      }
    QVERIFY2(esquina >= 20, qPrintable(QString::number(esquina)));
    QCOMPARE(resto, 0);
    auto* leyenda = hijo<LeyendaCiclo>(v, "leyendaCiclo");
    QCOMPARE(leyenda->entradas().back().trazo, TTrazoDia::Festivo);
    capturar(v, "holidays_ciclo");
  }
};

QTEST_MAIN(TestFestivosVentana)
#include "test_festivos_ventana.moc"
