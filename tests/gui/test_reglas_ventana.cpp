// The pane "Reglas del ciclo" in the real window, offscreen: the link opens it, its fields write
// the wizard's rules, a contradiction is shown as typed and keeps it open, the successions grid
// and the shift table's fewest-days column (shown beside "T") follow the model.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "requirements/TablaTurnos.h"

using namespace turnex;

class TestReglasVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

 private slots:
  void elPanelEstaEnlazadoAlModelo() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    programa.hastaPaso1();

    // The minimum rest on step one, 12 hours by default, with the law in its tooltip.
    auto* descanso = hijo<QSpinBox>(ventana, "txtDescansoMinimoHoras");
    QVERIFY(descanso->isVisible());
    QCOMPARE(descanso->value(), 12);
    QVERIFY(descanso->toolTip().contains("34.3"));
    descanso->setValue(11);
    QCOMPARE(frm.descansoMinimoHoras(), 11);

    // The fewest-days column sits right before "T" and has its tooltip.
    auto* turnos = hijo<QTableView>(ventana, "grdTurnosDiarios");
    QHeaderView* cabecera = turnos->horizontalHeader();
    QCOMPARE(cabecera->visualIndex(coltur::kMinSeguidos) + 1,
             cabecera->visualIndex(coltur::kMaxSeguidos));
    QVERIFY(!turnos->model()
                 ->headerData(coltur::kMinSeguidos, Qt::Horizontal, Qt::ToolTipRole)
                 .toString()
                 .isEmpty());
    QVERIFY(turnos->model()->setData(turnos->model()->index(0, coltur::kMinSeguidos), "2"));
    QCOMPARE(frm.limitesBloqueTurnos().at(0).minSeguidos, 2);

    auto* panel = hijo<QWidget>(ventana, "pnlReglasCiclo");
    QVERIFY(!panel->isVisible());
    QTest::mouseClick(hijo<QLabel>(ventana, "lblReglasCiclo"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    capturar(ventana, "reglas_ciclo");

    auto* minLibres = hijo<QSpinBox>(ventana, "txtMinDiasLibres");
    auto* maxLibres = hijo<QSpinBox>(ventana, "txtMaxDiasLibres");
    QVERIFY(!minLibres->toolTip().isEmpty());
    maxLibres->setValue(2);
    minLibres->setValue(3);
    QCOMPARE(frm.reglasCiclo().minDiasLibres, 3);
    QCOMPARE(frm.reglasCiclo().maxDiasLibres, 2);
    // Checked as typed: said in red, and the pane stays open.
    auto* aviso = hijo<QLabel>(ventana, "lblAvisoReglas");
    QVERIFY(aviso->isVisible());
    QVERIFY(aviso->text().contains("(3)"));
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnCerrarReglas"), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    maxLibres->setValue(3);
    QVERIFY(!aviso->isVisible());

    hijo<QCheckBox>(ventana, "chkDosLibresSeguidosPorSemana")->click();
    QVERIFY(frm.reglasCiclo().dosLibresSeguidosPorSemana);

    // A forbidden succession: the last shift followed by the first, then "also after days off"
    // ticked in the grid.
    auto* sucesiones = hijo<QTableView>(ventana, "grdSucesionesProhibidas");
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnAnadirSucesion"), Qt::LeftButton);
    QCOMPARE(sucesiones->model()->rowCount(), 1);
    QCOMPARE(sucesiones->model()->index(0, 1).data().toString(), QStringLiteral("T2"));
    QVERIFY(sucesiones->model()->setData(sucesiones->model()->index(0, 3), Qt::Checked,
                                         Qt::CheckStateRole));
    const TReglasCiclo r = frm.reglasCiclo();
    QCOMPARE(r.sucesionesProhibidas.size(), std::size_t{1});
    QCOMPARE(r.sucesionesProhibidas[0].antes, 1);
    QCOMPARE(r.sucesionesProhibidas[0].despues, 0);
    QVERIFY(r.sucesionesProhibidas[0].tambienTrasLibres);

    QTest::mouseClick(hijo<QPushButton>(ventana, "btnCerrarReglas"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
  }

  // Enough successions for a scroll bar: every visible column, the last one's heading whole, sits
  // inside the grid. Escape closes the pane as its button does, and not while a value
  // contradicts another.
  void laRejillaCabeYEscapeCierra() {
    TPrograma programa(carpeta_.path());
    auto& ventana = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    programa.hastaPaso1();
    auto* panel = hijo<QWidget>(ventana, "pnlReglasCiclo");
    QTest::mouseClick(hijo<QLabel>(ventana, "lblReglasCiclo"), Qt::LeftButton);
    QVERIFY(panel->isVisible());

    auto* sucesiones = hijo<QTableView>(ventana, "grdSucesionesProhibidas");
    for (int i = 0; i < 8; ++i)
      QTest::mouseClick(hijo<QPushButton>(ventana, "btnAnadirSucesion"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ventana.refrescar();
    QVERIFY(sucesiones->verticalScrollBar()->isVisible());
    QHeaderView* h = sucesiones->horizontalHeader();
    int ultima = -1;
    for (int c = 0; c < h->count(); ++c)
      if (!h->isSectionHidden(c)) ultima = c;
    QVERIFY(ultima > 0);
    QVERIFY(h->sectionPosition(ultima) + h->sectionSize(ultima) <=
            sucesiones->viewport()->width());
    const QString titulo = sucesiones->model()->headerData(ultima, Qt::Horizontal).toString();
    QVERIFY(h->sectionSize(ultima) >= h->fontMetrics().horizontalAdvance(titulo));
    capturar(ventana, "reglas_ciclo_lleno");

    auto escape = [&] { QTest::keyClick(sucesiones, Qt::Key_Escape); };
    hijo<QSpinBox>(ventana, "txtMaxDiasLibres")->setValue(2);
    hijo<QSpinBox>(ventana, "txtMinDiasLibres")->setValue(3);
    escape();
    QVERIFY(panel->isVisible());
    hijo<QSpinBox>(ventana, "txtMaxDiasLibres")->setValue(3);
    escape();
    QVERIFY(!panel->isVisible());
  }
};

QTEST_MAIN(TestReglasVentana)
#include "test_reglas_ventana.moc"
