// Editing the cycle with the mouse in the real window, offscreen: a rest moved after "Generar
// Descansos" repaints the calendars of both years and the yellow check; with shifts assigned a
// Ctrl-click swaps the colours of two equal intervals, a right click shows the highlight frame,
// and the statistics link opens its panel.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "../app/PatronCiclo.h"
#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/CalendarioWidget.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"

using namespace turnex;

class TestEdicion : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  // The widget of the calendar that shows a cell, and the cell's rectangle inside it.
  CalendarioWidget* widgetDe(VentanaPrincipal& v, const vDayPanel& c) {
    return v.findChild<CalendarioWidget*>(QString::fromStdString(c.calendario()->nombre));
  }
  void clic(VentanaPrincipal& v, const vDayPanel& c, Qt::MouseButton b = Qt::LeftButton,
            Qt::KeyboardModifiers m = {}) {
    CalendarioWidget* w = widgetDe(v, c);
    QVERIFY(w && w->isVisible());
    const QPoint p(c.left + 13, c.top + 9);
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, b, m, p);
  }
  // The colour painted inside a cell, away from its number and its frame.
  QColor pintado(VentanaPrincipal& v, const vDayPanel& c) {
    CalendarioWidget* w = widgetDe(v, c);
    return w->grab().toImage().pixelColor(c.left + 5, c.top + 9);
  }
  // A run too long is yellow under its hatch: most of the cell, not every pixel, is yellow.
  bool casiTodoAmarillo(VentanaPrincipal& v, const vDayPanel& c) {
    const QImage img = widgetDe(v, c)->grab().toImage();
    int amarillos = 0, total = 0;
    for (int x = c.left + 1; x < c.left + c.width - 2; ++x)
      for (int y = c.top + 1; y < c.top + c.height - 2; ++y, ++total)
        amarillos += img.pixelColor(x, y) == QColor(255, 255, 0);
    return amarillos * 2 > total;
  }

 private slots:
  void editaConElRaton() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaDescansosMuestra24h(2025);
    QCOMPARE(frm.fase, fases::kDescansosGenerados);

    // A rest and a work day of the same weekday whose exchange makes a run too long.
    const int N = frm.getNumEmpleados();
    const int M = frm.form["txtMaximoDiasTrabajados"].valor;
    const TFecha primero = frm.semanas.getPrimerDiaCiclo();
    const auto mov = buscarMovimiento(patronDescansos(frm), M, true);
    QVERIFY(mov.has_value());
    vDayPanel& origen = *frm.getDia(primero + mov->first);
    vDayPanel& destino = *frm.getDia(primero + mov->second);
    clic(v, origen);
    QCOMPARE(frm.origenMovimiento, &origen);
    clic(v, destino);
    QCOMPARE(frm.origenMovimiento, static_cast<vDayPanel*>(nullptr));
    QVERIFY(frm.semanas.getDiaPorFecha(primero + mov->second)->esDescanso(0));
    QCOMPARE(pintado(v, destino), QColor(255, 0, 0));
    QVERIFY(pintado(v, origen) != QColor(255, 0, 0));
    // The same day one cycle later in the second year is a rest too.
    TFecha copia = primero + mov->second;
    while (anioDe(copia) < 2026) copia = copia + 7 * N;
    QCOMPARE(frm.getDia(copia)->color, colores::clRed);
    // The yellow check is painted and "Generar Turnos" waits.
    bool amarillo = false;
    for (int i = 0; i < 7 * N && !amarillo; ++i) {
      vDayPanel& c = *frm.getDia(primero + i);
      if (c.color == colores::clYellow && widgetDe(v, c)->isVisible())
        amarillo = casiTodoAmarillo(v, c);
    }
    QVERIFY(amarillo);
    QVERIFY(!v.findChild<QPushButton*>("btnGenerarTurnos")->isEnabled());
    capturar(v, "edicion_amarillo");

    // Moved back, the shifts can be generated.
    clic(v, destino);
    clic(v, origen);
    QVERIFY(v.findChild<QPushButton*>("btnGenerarTurnos")->isEnabled());
    QTest::mouseClick(v.findChild<QPushButton*>("btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);

    // Two equal intervals with different shifts, both in a visible calendar.
    TEdicionCiclo e = frm.edicionCiclo();
    std::optional<std::pair<TFecha, TFecha>> par;
    int n = 0;
    for (int i = 0; i < 7 * N && !par; ++i) {
      const TFecha a = primero + i;
      if (e.esDescanso(a) || !e.esDescanso(e.diaAnterior(a))) continue;
      n = e.longitudIntervalo(a);
      for (int j = i + 7; j < 7 * N && !par; j += 7) {
        const TFecha b = primero + j;
        if (e.esDescanso(b) || !e.esDescanso(e.diaAnterior(b)) || e.longitudIntervalo(b) != n)
          continue;
        if (!widgetDe(v, *frm.getDia(a))->isVisible() || !widgetDe(v, *frm.getDia(b))->isVisible())
          continue;
        bool distintos = false;
        for (int k = 0; k < n; ++k) distintos |= frm.getDia(a + k)->hint != frm.getDia(b + k)->hint;
        if (distintos) par = std::make_pair(a, b);
      }
    }
    QVERIFY(par.has_value());
    std::vector<QColor> antesA, antesB;
    for (int k = 0; k < n; ++k) {
      antesA.push_back(pintado(v, *frm.getDia(par->first + k)));
      antesB.push_back(pintado(v, *frm.getDia(par->second + k)));
    }
    clic(v, *frm.getDia(par->first));
    clic(v, *frm.getDia(par->second), Qt::LeftButton, Qt::ControlModifier);
    for (int k = 0; k < n; ++k) {
      QCOMPARE(pintado(v, *frm.getDia(par->first + k)), antesB[static_cast<std::size_t>(k)]);
      QCOMPARE(pintado(v, *frm.getDia(par->second + k)), antesA[static_cast<std::size_t>(k)]);
    }

    // A right click frames the equal intervals in a dark edge.
    vDayPanel& resaltada = *frm.getDia(par->first);
    clic(v, resaltada, Qt::RightButton);
    QCOMPARE(resaltada.bevelOuter, TBevel::Subido);
    const QColor borde =
        widgetDe(v, resaltada)->grab().toImage().pixelColor(resaltada.left + 1, resaltada.top + 9);
    QVERIFY(borde.lightness() < 80);
    capturar(v, "edicion_resaltado");
    QTest::keyClick(&v, Qt::Key_Escape);
    QCOMPARE(resaltada.bevelOuter, TBevel::Ninguno);

    // The statistics link opens the panel with the four averages; its close button ends it.
    auto* enlace = v.findChild<QLabel*>("lblEstadisticaPromedioAnual");
    QVERIFY(enlace && enlace->isVisible());
    QTest::mouseClick(enlace, Qt::LeftButton);
    auto* panel = v.findChild<QWidget*>("pnlEstadisticas");
    QVERIFY(panel && panel->isVisible());
    QVERIFY(!v.findChild<QLabel*>("lblDiasTrabajados")->text().isEmpty());
    capturar(v, "estadistica");
    QTest::mouseClick(v.findChild<QPushButton*>("btnCerrarEstadisticas"), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QVERIFY(!frm.ocupado);

    // The requirement view and back.
    auto* requerimientos = v.findChild<QLabel*>("lblMostrarRequerimientos");
    QTest::mouseClick(requerimientos, Qt::LeftButton);
    QVERIFY(v.findChild<QWidget*>("pnlPaso1")->isVisible());
    QVERIFY(!v.findChild<QWidget*>("pnlPaso1")->isEnabled());
    capturar(v, "requerimientos");
    QTest::mouseClick(requerimientos, Qt::LeftButton);
    QVERIFY(v.findChild<QWidget*>("pnlPaso3")->isVisible());
  }
};

QTEST_MAIN(TestEdicion)
#include "test_edicion.moc"
