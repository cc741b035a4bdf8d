// Clicks through the real window offscreen and checks that it shows the wizard's model.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/Principal.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"

using namespace turnex;

class TestVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  void capturar(QWidget& w, const char* nombre) {
    // Pictures for a look by eye: set TURNEX_CAPTURAS to a folder.
    QByteArray destino = qgetenv("TURNEX_CAPTURAS");
    if (!destino.isEmpty()) w.grab().save(QString::fromUtf8(destino) + "/" + nombre + ".png");
  }

  template <class T>
  T* hijo(QWidget& w, const char* nombre) {
    T* h = w.findChild<T*>(nombre);
    if (!h) qFatal("missing widget %s", nombre);
    return h;
  }

 private slots:
  void recorreElAsistente() {
    PlataformaQt plataforma(carpeta_.path().toStdString());
    TfrmPrincipal frm(plataforma);
    VentanaPrincipal ventana(frm, plataforma);
    frm.FormCreate();
    ventana.refrescar();
    ventana.show();
    frm.FormShow();
    ventana.refrescar();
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
        QCOMPARE(caja->text(), QStringLiteral("Desea abandonar la aplicación ?"));
        caja->button(QMessageBox::No)->click();
      }
    });
    QTest::mouseClick(hijo<QPushButton>(ventana, "Image1"), Qt::LeftButton);
    QVERIFY(ventana.isVisible());
    QVERIFY(!frm.ventanaCerrada);
  }

  void cierraSinPreguntarDesdeElInicio() {
    PlataformaQt plataforma(carpeta_.path().toStdString());
    TfrmPrincipal frm(plataforma);
    VentanaPrincipal ventana(frm, plataforma);
    frm.FormCreate();
    ventana.show();
    frm.FormShow();
    ventana.refrescar();
    QTest::mouseClick(hijo<QPushButton>(ventana, "Image1"), Qt::LeftButton);
    QVERIFY(frm.ventanaCerrada);
    QVERIFY(!ventana.isVisible());
    const auto& lineas = frm.registro().lineas();
    QVERIFY(!lineas.empty());
    QVERIFY(lineas.back().find("Cerrando la Aplicación ...") != std::string::npos);
  }
};

QTEST_MAIN(TestVentana)
#include "test_ventana.moc"
