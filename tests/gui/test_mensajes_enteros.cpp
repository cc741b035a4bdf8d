// Messages of any length in the real window, offscreen: the alert shows whole on every stage. It
// takes the free room above its line (never over a calendar, a table or a button) and scrolls
// what still does not fit, from the first line.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"

using namespace turnex;

class TestMensajesEnteros : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  static QRect enVentana(QWidget& ventana, QWidget* w) {
    return QRect(w->mapTo(&ventana, QPoint(0, 0)), w->size());
  }

  // The alert is on screen with every line of its text either in view or one scroll away, the
  // first line in view, and no other visible control under it.
  static void comprobarEntera(QWidget& ventana, const char* donde) {
    auto* etiqueta = hijo<QLabel>(ventana, "lblAlerta");
    QVERIFY2(etiqueta->isVisible(), donde);
    auto* area = qobject_cast<QScrollArea*>(etiqueta->parentWidget()->parentWidget());
    QVERIFY2(area, donde);
    QVERIFY2(etiqueta->height() >= etiqueta->heightForWidth(etiqueta->width()), donde);
    QVERIFY2(etiqueta->width() <= area->viewport()->width(), donde);
    if (etiqueta->height() > area->viewport()->height()) {
      QVERIFY2(area->verticalScrollBar()->isVisible(), donde);
      QCOMPARE(area->verticalScrollBar()->value(), 0);
    }
    const QRect sitio = enVentana(ventana, area);
    QVERIFY2(ventana.rect().contains(sitio), donde);
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
      if (w->isWindow() || w == area || area->isAncestorOf(w) || !w->isVisible()) continue;
      bool hoja = true;
      for (QWidget* h : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        hoja &= !h->isVisible();
      if (!hoja) continue;
      QVERIFY2(!enVentana(ventana, w).intersects(sitio),
               qPrintable(QString("%1: the alert lies over %2").arg(donde, w->objectName())));
    }
  }

 private slots:
  // 40 employees on six shifts: after "Generar Turnos" the message of several lines (the chosen
  // combination, the way on, the short rests) shows from its first line, the rest in reach.
  void elMensajeDeGenerarTurnosSeLeeEntero() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    v.ejecutar([&frm] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/tests/gui/data/cuarenta_empleados.xml");
      frm.form["txtAnio"].setValor(2027);
      frm.form["txtMaximoDiasTrabajados"].setValor(0);
    });
    auto* avanzar = hijo<QPushButton>(v, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarDescansos"), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    const std::string texto = frm.form["lblAlerta"].caption;
    QVERIFY(std::count(texto.begin(), texto.end(), '\n') >= 2);
    comprobarEntera(v, "Generar Turnos");
    capturar(v, "alerta_generar_turnos");
  }

  // A message far longer than any room: on every stage it scrolls from its first line, and a new
  // message after a scrolled one starts at the top again.
  void unMensajeLargoEnCadaEtapa() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    std::string largo;
    for (int i = 1; i <= 14; ++i) largo += "Línea " + std::to_string(i) + " de un aviso largo.\n";
    largo += "Última línea.";
    auto mostrar = [&] { v.ejecutar([&] { frm.mostrarAlerta(largo, true); }); };

    programa.continuar();
    mostrar();
    comprobarEntera(v, "compatibility panel");
    programa.continuar();
    mostrar();
    comprobarEntera(v, "step 1");
    auto* area =
        qobject_cast<QScrollArea*>(hijo<QLabel>(v, "lblAlerta")->parentWidget()->parentWidget());
    QVERIFY(area->verticalScrollBar()->isVisible());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    v.ejecutar([&] { frm.mostrarAlerta(largo + "\nOtra.", false); });
    comprobarEntera(v, "step 1, a second message");

    v.ejecutar([&frm] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/planta_24h.xml");
      frm.form["txtAnio"].setValor(2025);
    });
    auto* avanzar = hijo<QPushButton>(v, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    mostrar();
    comprobarEntera(v, "weekly rests");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    mostrar();
    comprobarEntera(v, "cycle");
    capturar(v, "alerta_larga_ciclo");
    // A short message keeps to its line above the buttons once the long one is gone.
    v.ejecutar([&] { frm.mostrarAlerta("Corto.", false); });
    comprobarEntera(v, "a short message");
    QCOMPARE(area->height(), 64);

    // The maximised calendars reach into the alert's line: the alert gives way.
    QTest::mouseClick(hijo<QWidget>(v, "btnMaximizarPanelCicloTurnos"), Qt::LeftButton);
    mostrar();
    capturar(v, "alerta_larga_maximizado");
    comprobarEntera(v, "cycle, calendars maximised");
    QVERIFY(area->verticalScrollBar()->isVisible());
  }
};

QTEST_MAIN(TestMensajesEnteros)
#include "test_mensajes_enteros.moc"
