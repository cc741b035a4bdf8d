// Undo and redo in the real window, offscreen: the two buttons sit in the calendars' header row
// between the distribution list and the paging buttons, say what they would undo or redo, follow
// the history, and Ctrl+Z / Ctrl+Y / Ctrl+Shift+Z do what the buttons do.
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "../app/PatronCiclo.h"
#include "ProgramaPrueba.h"
#include "gui/CalendarioWidget.h"

using namespace turnex;

class TestDeshacerVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  void clic(VentanaPrincipal& v, const vDayPanel& c) {
    auto* w = v.findChild<CalendarioWidget*>(QString::fromStdString(c.calendario()->nombre));
    QVERIFY(w && w->isVisible());
    const QPoint p(c.left + 13, c.top + 9);
    QTest::mouseMove(w, p);
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
  }

 private slots:
  void botonesYTeclas() {
    TProgramaCon<PlataformaConDatos> programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    programa.hastaPaso1ConMuestra24h(2025);
    auto* deshacer = hijo<QToolButton>(v, "btnDeshacer");
    auto* rehacer = hijo<QToolButton>(v, "btnRehacer");
    QVERIFY(!deshacer->isVisible());  // step one has no cycle
    // On step one Ctrl+Z belongs to the text being typed, never to a cycle.
    QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(frm.etapa, etapas::kRequerimientos);

    auto* avanzar = hijo<QPushButton>(v, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, etapas::kCiclo);
    QVERIFY(deshacer->isVisible() && rehacer->isVisible());
    QVERIFY(!deshacer->isEnabled() && !rehacer->isEnabled());
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarDescansos"), Qt::LeftButton);
    QTest::mouseClick(hijo<QPushButton>(v, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    const std::vector<int> generado = frm.cicloDeCalendarios();
    QVERIFY(deshacer->isEnabled());
    QCOMPARE(deshacer->toolTip(), QStringLiteral("Deshacer la generación de turnos (Ctrl+Z)"));
    QVERIFY(deshacer->text().endsWith(QStringLiteral("Deshacer")));

    // Between the distribution list and the paging buttons, whole and apart.
    auto* lista = hijo<QComboBox>(v, "lstSecuencias");
    auto* arriba = hijo<QToolButton>(v, "btnArriba");
    QVERIFY(lista->geometry().right() < deshacer->geometry().left());
    QVERIFY(deshacer->geometry().right() < rehacer->geometry().left());
    QVERIFY(rehacer->geometry().right() < arriba->geometry().left());
    QCOMPARE(deshacer->geometry().center().y(), arriba->geometry().center().y());
    QVERIFY(deshacer->width() >= deshacer->sizeHint().width());

    // A rest traded with a shift by the mouse.
    const auto mov =
        buscarMovimiento(patronDescansos(frm), frm.form["txtMaximoDiasTrabajados"].valor, false);
    QVERIFY(mov.has_value());
    const TFecha primero = frm.semanas.getPrimerDiaCiclo();
    clic(v, *frm.getDia(primero + mov->first));
    clic(v, *frm.getDia(primero + mov->second));
    const std::vector<int> movido = frm.cicloDeCalendarios();
    QVERIFY(movido != generado);
    QCOMPARE(deshacer->toolTip(), QStringLiteral("Deshacer el cambio en los calendarios (Ctrl+Z)"));

    QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(frm.cicloDeCalendarios() == generado);
    QVERIFY(rehacer->isEnabled());
    capturar(v, "undo_deshecho");
    QTest::keyClick(&v, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(frm.cicloDeCalendarios() == movido);
    QVERIFY(!rehacer->isEnabled());
    QTest::mouseClick(deshacer, Qt::LeftButton);
    QVERIFY(frm.cicloDeCalendarios() == generado);
    QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(frm.cicloDeCalendarios() == movido);
    QTest::mouseClick(deshacer, Qt::LeftButton);
    QTest::mouseClick(deshacer, Qt::LeftButton);
    // Back to the rests: the shifts can be generated again, the export waits.
    QCOMPARE(frm.fase, fases::kDescansosGenerados);
    QVERIFY(!deshacer->isEnabled());
    QVERIFY(hijo<QPushButton>(v, "btnGenerarTurnos")->isEnabled());
    QVERIFY(!avanzar->isEnabled());
    QTest::mouseClick(rehacer, Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    QVERIFY(avanzar->isEnabled());
    QVERIFY(frm.form["lblAlerta"].caption.rfind("Rehecho: la generación de turnos.", 0) == 0);
    capturar(v, "undo_ciclo");

    // Maximised, the buttons ride in the header row with the paging buttons.
    QTest::mouseClick(hijo<QToolButton>(v, "btnMaximizarPanelCicloTurnos"), Qt::LeftButton);
    QVERIFY(deshacer->isVisible());
    QCOMPARE(deshacer->geometry().center().y(), arriba->geometry().center().y());
    QVERIFY(rehacer->geometry().right() < arriba->geometry().left());
    capturar(v, "undo_maximizado");
    QTest::mouseClick(hijo<QToolButton>(v, "btnRestaurarPanelCicloTurnos"), Qt::LeftButton);

    // In English the same history, the captions and tooltips in English, the row still whole.
    QTest::mouseClick(hijo<QWidget>(v, "imgIngles"), Qt::LeftButton);
    QVERIFY(deshacer->text().endsWith(QStringLiteral("Undo")));
    QVERIFY(rehacer->text().endsWith(QStringLiteral("Redo")));
    QCOMPARE(deshacer->toolTip(), QStringLiteral("Undo the shift generation (Ctrl+Z)"));
    QVERIFY(lista->geometry().right() < deshacer->geometry().left());
    QVERIFY(rehacer->geometry().right() < arriba->geometry().left());
    QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(frm.fase, fases::kDescansosGenerados);
    capturar(v, "undo_ingles");
  }
};

QTEST_MAIN(TestDeshacerVentana)
#include "test_deshacer_ventana.moc"
