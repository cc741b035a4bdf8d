// Clicks through the real window offscreen and checks that it shows the wizard's model.
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/CalendarioWidget.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"

using namespace turnex;

namespace {

// The named widgets shown on the window itself, on its main panel and on the stage panel in view
// (the cycle panel's calendars are checked on their own): what lies outside the window or over
// another of them.
QStringList solapes(QWidget& ventana) {
  std::vector<std::pair<QString, QRect>> vistos;
  auto recoger = [&](QWidget* padre) {
    for (QWidget* w : padre->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow() || !w->isVisible() || w->objectName().isEmpty()) continue;
      if (w->objectName().startsWith("pnl")) continue;
      vistos.emplace_back(w->objectName(), QRect(w->mapTo(&ventana, QPoint(0, 0)), w->size()));
    }
  };
  recoger(&ventana);
  recoger(hijo<QWidget>(ventana, "pnlMain"));
  for (const char* panel :
       {"pnlInicio", "pnlCheckExcel", "pnlPaso1", "pnlPaso2", "pnlExportacion"}) {
    if (auto* p = hijo<QWidget>(ventana, panel); p->isVisible()) recoger(p);
  }
  QStringList fallos;
  for (std::size_t i = 0; i < vistos.size(); ++i) {
    const auto& [nombre, r] = vistos[i];
    if (!ventana.rect().contains(r)) fallos << nombre + " outside the window";
    for (std::size_t j = 0; j < i; ++j) {
      if (vistos[j].second.intersects(r)) fallos << nombre + " over " + vistos[j].first;
    }
  }
  return fallos;
}

}  // namespace

class TestVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

 private slots:
  // A configuration file that cannot be imported: the warning box gives the format message and,
  // under it, what is wrong and on which line, the file's tags shown as written.
  void unFicheroMaloDiceQueFallaYDonde() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    QFile muestra(TURNEX_SOURCE_DIR "/data/samples/planta_24h.xml");
    QVERIFY(muestra.open(QIODevice::ReadOnly));
    QByteArray texto = muestra.readAll();
    const qsizetype fin = texto.lastIndexOf("</turnex>");
    QVERIFY(fin > 0);
    texto.insert(fin, "  <holidays national=\"maybe\"/>\n");
    const int linea = 1 + static_cast<int>(texto.left(fin).count('\n'));
    const QString ruta = carpeta_.path() + "/festivos_malos.xml";
    QFile malo(ruta);
    QVERIFY(malo.open(QIODevice::WriteOnly));
    malo.write(texto);
    malo.close();

    QString dicho, mostrado;
    bool primeraEntera = false;
    QTimer::singleShot(200, [&dicho, &mostrado, &primeraEntera] {
      if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        dicho = caja->text();
        if (auto* etiqueta = caja->findChild<QLabel*>("qt_msgbox_label")) {
          mostrado = etiqueta->textFormat() == Qt::PlainText ? etiqueta->text() : QString();
          // The system's sentence on one line: its "!" not wrapped alone onto the next.
          primeraEntera = etiqueta->width() >= etiqueta->fontMetrics().horizontalAdvance(
                                                   dicho.section(QLatin1Char('\r'), 0, 0));
        }
        capturar(*caja, "config_error_box");
        caja->button(QMessageBox::Ok)->click();
      }
    });
    v.ejecutar([&frm, &ruta] { frm.importarFicheroConfiguracion(ruta.toStdString()); });
    QCOMPARE(dicho, QString("El fichero de configuracion no tiene un formato válido !\r\n"
                            "En el atributo national de <holidays>, el valor «maybe» no sirve; se "
                            "espera uno de estos: true, false, 1, 0 (línea %1)")
                        .arg(linea));
    QCOMPARE(mostrado, dicho);
    QVERIFY(primeraEntera);
  }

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
    programa.hastaDescansosMuestra24h(2025);
    auto* avanzar = hijo<QPushButton>(ventana, "btnAvanzar");
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 3);
    auto* exportar = hijo<QPushButton>(ventana, "btnExportar");
    QVERIFY(exportar->isVisible());
    QVERIFY(hijo<QWidget>(ventana, "pnlExportacion")->isVisible());
    capturar(ventana, "exportacion");
    // The sample's cycle rests less than the minimum once: the export asks first, and "Sí"
    // writes it as it is.
    bool preguntado = false;
    QTimer::singleShot(200, [&preguntado] {
      if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        preguntado = caja->text().contains(QStringLiteral("horas de descanso"));
        caja->button(QMessageBox::Yes)->click();
      }
    });
    QTest::mouseClick(exportar, Qt::LeftButton);
    QVERIFY(preguntado);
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

    auto* maximizar = hijo<QToolButton>(ventana, "btnMaximizarPanelCicloTurnos");
    auto* restaurar = hijo<QToolButton>(ventana, "btnRestaurarPanelCicloTurnos");
    QVERIFY(maximizar->isVisible() && !restaurar->isVisible());
    const QPoint sitio = maximizar->mapTo(&ventana, QPoint(0, 0));
    QTest::mouseClick(maximizar, Qt::LeftButton);
    QVERIFY(visible("cldEneroNext") && visible("cldDiciembreNext"));
    QVERIFY(!visible("cldDiciembre"));
    // The legend stays under the calendars; the same spot brings the panel back.
    QVERIFY(hijo<QWidget>(ventana, "leyendaCiclo")->isVisible());
    QVERIFY(restaurar->isVisible() && !maximizar->isVisible());
    QCOMPARE(restaurar->mapTo(&ventana, QPoint(0, 0)).x(), sitio.x());
    capturar(ventana, "ciclo_maximizado");
    QTest::mouseClick(restaurar, Qt::LeftButton);
    QVERIFY(maximizar->isVisible() && !restaurar->isVisible());
    for (int i = 0; i < 4; ++i) QTest::mouseClick(arriba, Qt::LeftButton);
    QVERIFY(visible("cldAnterior") && !visible("cldSeptiembre"));
  }

  // The window grows: a larger size shows more months at once, with the navigation kept at the
  // foot and right edge and nothing on any stage lying over anything else; it never shrinks below
  // the designed size, and the header's button maximises it and brings it back.
  void creceYMuestraMasMeses() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    programa.hastaPaso1();
    ventana.ejecutar([&frm] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/comercio.xml");
    });
    auto* avanzar = hijo<QPushButton>(ventana, "btnAvanzar");
    auto* panelCiclo = hijo<QWidget>(ventana, "pnlPaso3");
    // The calendars in view: none overlaps another or leaves the cycle panel.
    QStringList fallos;
    auto enVista = [&] {
      std::vector<QRect> vistos;
      for (auto* w : ventana.findChildren<CalendarioWidget*>()) {
        if (!w->isVisible()) continue;
        const QRect r(w->mapTo(panelCiclo, QPoint(0, 0)), w->size());
        if (!panelCiclo->rect().contains(r)) fallos << w->objectName() + " outside the panel";
        for (const QRect& otro : vistos) {
          if (otro.intersects(r)) fallos << w->objectName() + " overlaps another";
        }
        vistos.push_back(r);
      }
      return static_cast<int>(vistos.size());
    };
    // Every stage in both sizes: the named widgets shown lie inside the window, none over another.
    const QSize grande(1600, 1000);
    auto revisarEnLosDosTamanos = [&](const QString& etapa) {
      for (const QSize tam : {QSize(920, 620), grande}) {
        ventana.resize(tam);
        QTRY_COMPARE(frm.form["frmPrincipal"].width, tam.width());
        const QString donde = etapa + QString(" %1x%2: ").arg(tam.width()).arg(tam.height());
        for (const QString& f : solapes(ventana)) fallos << donde + f;
      }
    };
    revisarEnLosDosTamanos("step one");
    // Step one's table grows to show its columns whole, and its links stay above its right end.
    auto* tabla = hijo<QTableView>(ventana, "grdTurnosDiarios");
    QCOMPARE(tabla->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(hijo<QLabel>(ventana, "lblImportarFicheroConfiguracion")->geometry().right(),
             tabla->geometry().right());

    QTest::mouseClick(avanzar, Qt::LeftButton);
    revisarEnLosDosTamanos("weekly rests");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 2);
    ventana.resize(920, 620);
    QTRY_COMPARE(frm.form["frmPrincipal"].width, 920);
    QCOMPARE(enVista(), 8);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarDescansos"), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    QVERIFY(hijo<QLabel>(ventana, "lblEstadisticaPromedioAnual")->isVisible());
    revisarEnLosDosTamanos("cycle");
    ventana.resize(920, 620);
    QTRY_COMPARE(frm.form["frmPrincipal"].width, 920);
    const int margenDerecho = 920 - avanzar->geometry().right();
    const int margenInferior = 620 - avanzar->geometry().bottom();

    ventana.resize(grande);
    QTRY_COMPARE(frm.form["frmPrincipal"].height, 1000);
    QCOMPARE(frm.calendarioAnual().columnas(), 6);
    QCOMPARE(enVista(), 24);
    QVERIFY(hijo<QWidget>(ventana, "cldDiciembreNext")->isVisible());
    QCOMPARE(ventana.width() - avanzar->geometry().right(), margenDerecho);
    QCOMPARE(ventana.height() - avanzar->geometry().bottom(), margenInferior);
    // The three steps of the progress display share the wider band.
    QCOMPARE(hijo<QWidget>(ventana, "progress3")->geometry().right(), ventana.width() - 17);
    QCOMPARE(hijo<QWidget>(ventana, "lblPaso2A")->x(), qRound(24 + (ventana.width() - 20) / 3.0));
    // The paging buttons follow the grid's right edge.
    auto* maximizarCiclo = hijo<QToolButton>(ventana, "btnMaximizarPanelCicloTurnos");
    const int bordeRejilla =
        hijo<QWidget>(ventana, "cldJunio")->mapTo(&ventana, QPoint(220, 0)).x();
    QVERIFY(std::abs(maximizarCiclo->mapTo(&ventana, QPoint(24, 0)).x() - bordeRejilla) < 6);
    capturar(ventana, "ventana_grande");

    // The maximised cycle panel takes the header row up with it, the statistics link too.
    QTest::mouseClick(maximizarCiclo, Qt::LeftButton);
    QCOMPARE(hijo<QLabel>(ventana, "lblEstadisticaPromedioAnual")->y(),
             hijo<QLabel>(ventana, "lblMostrarRequerimientos")->y());
    revisarEnLosDosTamanos("maximised cycle panel");
    QTest::mouseClick(hijo<QToolButton>(ventana, "btnRestaurarPanelCicloTurnos"), Qt::LeftButton);

    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 3);
    revisarEnLosDosTamanos("export");
    QVERIFY2(fallos.isEmpty(), qPrintable(fallos.join("\n")));

    // Never below the designed size.
    ventana.resize(700, 400);
    QTRY_COMPARE(frm.form["frmPrincipal"].width, 920);
    QCOMPARE(ventana.size(), QSize(920, 620));

    // The header's button fills the screen's free area and brings the window back.
    auto* maximizar = hijo<QPushButton>(ventana, "btnMaximizarVentana");
    QTest::mouseClick(maximizar, Qt::LeftButton);
    QVERIFY(ventana.maximizada());
    const QSize pantalla = ventana.screen()->availableGeometry().size().expandedTo(QSize(920, 620));
    QTRY_COMPARE(ventana.size(), pantalla);
    QTest::mouseClick(maximizar, Qt::LeftButton);
    QVERIFY(!ventana.maximizada());
    QTRY_COMPARE(ventana.size(), QSize(920, 620));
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
