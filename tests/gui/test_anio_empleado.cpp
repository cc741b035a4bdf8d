// One employee's year in the real window, offscreen: the list in the cycle stage's header row
// opens the year panel with that employee's months, days and figures, the close button and the
// list work as a planner uses them, and the statistics panel shows each employee's figures.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/VentanaPrincipal.h"

using namespace turnex;

class TestAnioEmpleado : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  // Chooses item i of the list as a click on it does.
  static void elegir(QComboBox* lista, int i) {
    lista->setCurrentIndex(i);
    emit lista->activated(i);
  }

 private slots:
  void laListaAbreElAnio() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaDescansosMuestra24h(2025);
    auto* lista = hijo<QComboBox>(v, "cmbVerEmpleado");
    QVERIFY(!lista->isVisible());
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    QVERIFY(lista->isVisible());
    QCOMPARE(lista->count(), frm.getNumEmpleados() + 1);
    capturar(v, "year_lista");

    elegir(lista, 3);
    auto* panel = hijo<QWidget>(v, "pnlAnioEmpleado");
    QVERIFY(panel->isVisible());
    QCOMPARE(frm.empleadoMostrado, 3);
    QVERIFY(hijo<QLabel>(v, "pnlAnioEmpleadoCaption")->text().contains("Equipo/Empleado3"));
    // Twelve months, each day's code and colour as the model holds them, every column in view.
    auto* tabla = hijo<QTableView>(v, "grdAnioEmpleado");
    QCOMPARE(tabla->model()->rowCount(), 12);
    const TRejilla& g = frm.form.rejilla("grdAnioEmpleado");
    const QModelIndex primero = tabla->model()->index(0, 1);
    QCOMPARE(primero.data().toString(), QString::fromStdString(g.texto(1, 1)));
    const TColor c = g.celda(1, 1).color;
    QCOMPARE(primero.data(Qt::BackgroundRole).value<QColor>(),
             QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    const int ultima = g.numColumnas() - 1;
    QVERIFY(tabla->columnViewportPosition(ultima) + tabla->columnWidth(ultima) <=
            tabla->viewport()->width());
    QVERIFY(tabla->rowViewportPosition(11) + tabla->rowHeight(11) <= tabla->viewport()->height());
    QCOMPARE(hijo<QLabel>(v, "lblAnioEmpleadoValor5")->text(),
             QString::fromStdString(frm.form["lblAnioEmpleadoValor5"].caption));
    // The holidays worked, with the year's national holidays known.
    QVERIFY(hijo<QLabel>(v, "lblAnioEmpleadoValor7")->isVisible());
    capturar(v, "year_empleado");

    // Another employee from the list while the panel is open; then the close button.
    elegir(lista, 1);
    QVERIFY(hijo<QLabel>(v, "pnlAnioEmpleadoCaption")->text().contains("Equipo/Empleado1"));
    QTest::mouseClick(hijo<QPushButton>(v, "btnCerrarAnioEmpleado"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(lista->currentIndex(), 0);
    QVERIFY(!frm.ocupado);

    // The statistics panel with every employee beside the averages.
    auto* enlace = hijo<QLabel>(v, "lblEstadisticaPromedioAnual");
    v.ejecutar([&frm] { frm.lblEstadisticaPromedioAnualClick(); });
    QVERIFY(!enlace->isVisible());
    auto* empleados = hijo<QTableView>(v, "grdEstadisticaEmpleados");
    QVERIFY(empleados->isVisible());
    QCOMPARE(empleados->model()->rowCount(), frm.getNumEmpleados() + 2);
    QVERIFY(!lista->isVisible());
    capturar(v, "year_estadistica");
    QTest::mouseClick(hijo<QPushButton>(v, "btnCerrarEstadisticas"), Qt::LeftButton);
    QVERIFY(lista->isVisible());
  }

  // In English, with the cycle panel maximised: the list stays in the header row, the year and
  // the table speak English.
  void enInglesYMaximizado() {
    TProgramaCon<PlataformaConDatos> programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QTest::mouseClick(hijo<QWidget>(v, "imgIngles"), Qt::LeftButton);
    programa.hastaDescansosMuestra24h(2025);
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    auto* lista = hijo<QComboBox>(v, "cmbVerEmpleado");
    QCOMPARE(lista->itemText(0), QStringLiteral("Employee…"));
    QTest::mouseClick(hijo<QWidget>(v, "btnMaximizarPanelCicloTurnos"), Qt::LeftButton);
    QVERIFY(lista->isVisible());
    QCOMPARE(lista->y(), hijo<QWidget>(v, "lstSecuencias")->y());
    capturar(v, "year_lista_maximizado_en");
    elegir(lista, 2);
    QVERIFY(hijo<QLabel>(v, "pnlAnioEmpleadoCaption")->text().startsWith("Year 2025"));
    auto* tabla = hijo<QTableView>(v, "grdAnioEmpleado");
    QCOMPARE(tabla->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Month"));
    QCOMPARE(tabla->model()->index(0, 0).data().toString(), QStringLiteral("January"));
    capturar(v, "year_empleado_en");
    QTest::keyClick(&v, Qt::Key_Escape);
    QVERIFY(!hijo<QWidget>(v, "pnlAnioEmpleado")->isVisible());
    v.ejecutar([&frm] { frm.lblEstadisticaPromedioAnualClick(); });
    capturar(v, "year_estadistica_en");
  }
};

QTEST_MAIN(TestAnioEmpleado)
#include "test_anio_empleado.moc"
