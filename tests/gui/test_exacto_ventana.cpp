// "Ciclo Exacto" in the real window on a workplace with no cycle: the alert names the choices that
// together leave none and the one to give up, whole, in red, and the calendars stay as they were.
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "ProgramaPrueba.h"

using namespace turnex;

class TestExactoVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

 private slots:
  void sinCicloDiceQueEleccionesChocan() {
    // Four employees, one shift needing three every day, at most three days in a row, days off
    // at least two in a row.
    const std::string config = (carpeta_.path() + "/tres_de_cuatro.xml").toStdString();
    std::ofstream(config) << "<turnex><settings employees=\"4\"><shift><monday>3</monday>"
                             "<tuesday>3</tuesday><wednesday>3</wednesday><thursday>3</thursday>"
                             "<friday>3</friday><saturday>3</saturday><sunday>3</sunday>"
                             "<description>Día</description><color>clAqua</color><code>M</code>"
                             "<in1>07:00</in1><out1>15:00</out1><in2></in2><out2></out2></shift>"
                             "</settings></turnex>";
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    programa.hastaPaso1();
    ventana.ejecutar([&] {
      frm.importarFicheroConfiguracion(config);
      frm.form["txtAnio"].setValor(2025);
      frm.form["txtMaximoDiasTrabajados"].setValor(3);
    });
    QTest::mouseClick(hijo<QLabel>(ventana, "lblReglasCiclo"), Qt::LeftButton);
    hijo<QSpinBox>(ventana, "txtMinDiasLibres")->setValue(2);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnCerrarReglas"), Qt::LeftButton);
    QCOMPARE(frm.reglasCiclo().minDiasLibres, 2);

    auto* avanzar = hijo<QPushButton>(ventana, "btnAvanzar");
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, etapas::kCiclo);
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarDescansos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kDescansosGenerados);
    const std::vector<int> antes = frm.cicloDeCalendarios();

    auto* exacto = hijo<QPushButton>(ventana, "btnCicloExacto");
    QVERIFY(exacto->isVisible() && exacto->isEnabled());
    QTest::mouseClick(exacto, Qt::LeftButton);
    QCOMPARE(frm.resultadoExacto.estado, solver::TEstadoCiclo::Imposible);
    auto* alerta = hijo<QLabel>(ventana, "lblAlerta");
    QVERIFY(alerta->isVisible());
    const QString texto = alerta->text();
    QVERIFY2(texto.startsWith("No hay ciclo con: máximo 3 días trabajados seguidos + descanso "
                              "mínimo de 2 días seguidos + la demanda todos los días (75 % de "
                              "días trabajados)."),
             qPrintable(texto));
    QVERIFY2(texto.contains("Sin «máximo 3 días trabajados seguidos» sí hay ciclo: con rachas de "),
             qPrintable(texto));
    QVERIFY(!texto.contains(QString::fromStdString(msg("s0205"))));
    QCOMPARE(frm.cicloDeCalendarios(), antes);
    QCOMPARE(frm.fase, fases::kDescansosGenerados);
    capturar(ventana, "exacto_sin_ciclo");
  }
};

QTEST_MAIN(TestExactoVentana)
#include "test_exacto_ventana.moc"
