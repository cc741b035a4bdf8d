// Clicks through the real window offscreen and checks that it shows the wizard's model.
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"

using namespace turnex;

class TestVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

 private slots:
  void recorreElAsistente() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));

    auto* inicio = hijo<QWidget>(ventana, "pnlInicio");
    auto* paso1 = hijo<QWidget>(ventana, "pnlPaso1");
    auto* continuar = hijo<QPushButton>(ventana, "btnContinuar");
    QVERIFY(inicio->isVisible());
    QVERIFY(!paso1->isVisible());
    QCOMPARE(hijo<QLabel>(ventana, "lblTituloFormulario")->text(),
             QStringLiteral("Plantora™ - Turnex 2.56"));
    capturar(ventana, "inicio");

    QTest::mouseClick(continuar, Qt::LeftButton);
    QVERIFY(hijo<QWidget>(ventana, "pnlCheckExcel")->isVisible());
    // "Continuar" waits for the compatibility test, which writes and opens the test workbook.
    QVERIFY(!continuar->isEnabled());
    QTest::mouseClick(hijo<QLabel>(ventana, "lblCheckExcel"), Qt::LeftButton);
    QVERIFY(continuar->isEnabled());
    QVERIFY(hijo<QLabel>(ventana, "lblResultadoCheckExcel")->isVisible());
    QCOMPARE(programa.abiertos.size(), std::size_t{1});
    QVERIFY(QFileInfo(QString::fromStdString(programa.abiertos[0])).fileName() == "test.xlsx");
    QVERIFY(QFileInfo::exists(carpeta_.path() + "/captura_imagen0.jpg"));
    capturar(ventana, "compatibilidad");
    QTest::mouseClick(continuar, Qt::LeftButton);
    QVERIFY(paso1->isVisible());
    QVERIFY(!continuar->isVisible());
    QVERIFY(hijo<QPushButton>(ventana, "btnAvanzar")->isVisible());
    QVERIFY(!hijo<QPushButton>(ventana, "btnRetroceder")->isEnabled());
    QCOMPARE(hijo<QLabel>(ventana, "lblPaso")->text(), QStringLiteral("Recopilando Información"));
    QCOMPARE(frm.form["lblPaso1A"].fontColor, colores::clWhite);
    capturar(ventana, "paso1");

    QTest::mouseClick(hijo<QPushButton>(ventana, "btnAvanzar"), Qt::LeftButton);
    QVERIFY(hijo<QWidget>(ventana, "pnlPaso2")->isVisible());
    capturar(ventana, "paso2");
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnAvanzar"), Qt::LeftButton);
    QCOMPARE(frm.etapa, 2);
    QVERIFY(hijo<QWidget>(ventana, "pnlPaso3")->isVisible());
    QVERIFY(hijo<QWidget>(ventana, "cldAnterior")->isVisible());
    capturar(ventana, "ciclo");
    auto* descansos = hijo<QPushButton>(ventana, "btnGenerarDescansos");
    QVERIFY(descansos->isVisible() && descansos->isEnabled());
    QTest::mouseClick(descansos, Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kDescansosGenerados);
    QVERIFY(!descansos->isEnabled());
    capturar(ventana, "descansos");
    auto* turnos = hijo<QPushButton>(ventana, "btnGenerarTurnos");
    QVERIFY(turnos->isEnabled());
    QTest::mouseClick(turnos, Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    QVERIFY(hijo<QPushButton>(ventana, "btnAvanzar")->isEnabled());
    capturar(ventana, "turnos");
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnRetroceder"), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnRetroceder"), Qt::LeftButton);
    QVERIFY(paso1->isVisible());
    QCOMPARE(frm.etapa, 0);

    // Closing from step 1 asks first; answering No keeps the window.
    QTimer::singleShot(200, [] {
      if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        QCOMPARE(caja->text(), QStringLiteral("¿Desea abandonar la aplicación?"));
        caja->button(QMessageBox::No)->click();
      }
    });
    QTest::mouseClick(hijo<QPushButton>(ventana, "Image1"), Qt::LeftButton);
    QVERIFY(ventana.isVisible());
    QVERIFY(!frm.ventanaCerrada);
  }

  // Step 1 shows an imported sample and an edit of the table; Avanzar shows the budget, and a
  // failing check stays on step 1 with its red message.
  void pasoUnoConUnaMuestra() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    programa.hastaPaso1();
    ventana.ejecutar([&frm] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/planta_24h.xml");
    });
    auto* tabla = hijo<QTableView>(ventana, "grdTurnosDiarios");
    QCOMPARE(tabla->model()->rowCount(), 3);
    QCOMPARE(tabla->model()->index(0, 8).data().toString(), QStringLiteral("Mañana"));

    // An edit in the view reaches the shift table: a fourth employee on Monday mornings is more
    // than the plant has.
    const int empleados = frm.form["txtNumEmpleados"].valor;
    const QString lunes = tabla->model()->index(0, 1).data().toString();
    QVERIFY(tabla->model()->setData(tabla->model()->index(0, 1), QString::number(empleados)));
    QCOMPARE(frm.form.rejilla("grdTurnosDiarios").texto(1, 1), std::to_string(empleados));
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnAvanzar"), Qt::LeftButton);
    QCOMPARE(frm.etapa, 0);
    auto* alerta = hijo<QLabel>(ventana, "lblAlerta");
    QVERIFY(alerta->isVisible());
    QCOMPARE(alerta->text().toStdString(), msg("s0004"));
    QCOMPARE(alerta->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    QVERIFY(tabla->model()->setData(tabla->model()->index(0, 1), lunes));
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnAvanzar"), Qt::LeftButton);
    QCOMPARE(frm.etapa, 1);
    QCOMPARE(hijo<QLabel>(ventana, "lblDescansosSemanales")->text(), QStringLiteral("2,80"));
    QCOMPARE(hijo<QLabel>(ventana, "lblTotalHorasEmpleadoAnio")->text(),
             QStringLiteral("1752 (Aprox.)"));
  }

  // From a sample's cycle to the workbook: Avanzar, Exportar with its progress, the check mark
  // and the saved file with the three pictures of the window; then Finalizar closes the window.
  void exportaYFinaliza() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    programa.hastaPaso1();
    ventana.ejecutar([&frm] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/planta_24h.xml");
      frm.form["txtAnio"].setValor(2025);
    });
    auto* avanzar = hijo<QPushButton>(ventana, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarDescansos"), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 3);
    auto* exportar = hijo<QPushButton>(ventana, "btnExportar");
    QVERIFY(exportar->isVisible());
    QVERIFY(hijo<QWidget>(ventana, "pnlExportacion")->isVisible());
    capturar(ventana, "exportacion");
    QTest::mouseClick(exportar, Qt::LeftButton);
    QVERIFY2(!frm.libroExportado.empty(), frm.form["lblAlerta"].caption.c_str());
    QVERIFY(QFileInfo::exists(QString::fromStdString(frm.libroExportado)));
    QCOMPARE(programa.abiertos.back(), frm.libroExportado);
    QVERIFY(hijo<QLabel>(ventana, "imgStep3")->isVisible());
    QVERIFY(!hijo<QWidget>(ventana, "pgbProgresoExportacion")->isVisible());
    QCOMPARE(exportar->text(), QStringLiteral("Finalizar"));
    capturar(ventana, "exportado");
    // The three pictures are real captures of the window, as wide as it.
    const std::string orden =
        "/usr/bin/python3 " TURNEX_SOURCE_DIR "/tests/export/comprobar_libro.py '" +
        frm.libroExportado + "' --empleados 10 --turnos 3 --anio 2025 --imagenes 3";
    QCOMPARE(std::system(orden.c_str()), 0);
    QImage captura(carpeta_.path() + "/captura_imagen2.jpg");
    QCOMPARE(captura.width(), ventana.width());
    QTest::mouseClick(exportar, Qt::LeftButton);
    QVERIFY(frm.ventanaCerrada);
    QVERIFY(!ventana.isVisible());
  }

  // The cycle panel pages to May-December of the next year and back, and maximises to three rows.
  void paginaYMaximizaLosCalendarios() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    programa.hastaPaso1();
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnAvanzar"), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnAvanzar"), Qt::LeftButton);
    QCOMPARE(frm.etapa, 2);

    auto visible = [&ventana, this](const char* n) {
      return hijo<QWidget>(ventana, n)->isVisible();
    };
    auto* abajo = hijo<QToolButton>(ventana, "btnAbajo");
    auto* arriba = hijo<QToolButton>(ventana, "btnArriba");
    QVERIFY(visible("cldAnterior") && visible("cldAgosto") && !visible("cldSeptiembre"));
    QVERIFY(!arriba->isEnabled());
    QCOMPARE(abajo->toolTip().toStdString(), msg("s0130"));
    for (int i = 0; i < 4; ++i) QTest::mouseClick(abajo, Qt::LeftButton);
    QVERIFY(visible("cldMayoNext") && visible("cldDiciembreNext") && !visible("cldAbrilNext"));
    QVERIFY(!abajo->isEnabled());
    QCOMPARE(arriba->toolTip().toStdString(), msg("s0130"));
    capturar(ventana, "ciclo_pagina4");

    QTest::mouseClick(hijo<QToolButton>(ventana, "btnMaximizarPanelCicloTurnos"), Qt::LeftButton);
    QVERIFY(visible("cldEneroNext") && visible("cldDiciembreNext"));
    QVERIFY(!visible("cldDiciembre"));
    capturar(ventana, "ciclo_maximizado");
    QTest::mouseClick(hijo<QToolButton>(ventana, "btnRestaurarPanelCicloTurnos"), Qt::LeftButton);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(arriba, Qt::LeftButton);
    QVERIFY(visible("cldAnterior") && !visible("cldSeptiembre"));
  }

  // The start panel asks like every other panel, and the close is logged.
  void cierraPreguntandoDesdeElInicio() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    bool preguntado = false;
    QTimer::singleShot(200, [&preguntado] {
      if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        preguntado = true;
        caja->button(QMessageBox::Yes)->click();
      }
    });
    QTest::mouseClick(hijo<QPushButton>(ventana, "Image1"), Qt::LeftButton);
    QVERIFY(preguntado);
    QVERIFY(frm.ventanaCerrada);
    QVERIFY(!ventana.isVisible());
    const auto& lineas = frm.registro().lineas();
    QVERIFY(!lineas.empty());
    QVERIFY(lineas.back().find("Cerrando la Aplicación ...") != std::string::npos);
  }
};

QTEST_MAIN(TestVentana)
#include "test_ventana.moc"
