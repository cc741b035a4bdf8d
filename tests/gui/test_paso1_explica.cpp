// Step one explains itself, in the real window offscreen: every control and every column heading
// says what it is for (in Spanish, and in English after the flag), a time that is not one turns
// red as it is typed and stays red in its cell (the check at "Avanzar" still refuses it), the
// computed "Dj" column wears the table's own colour, and the table fits the smallest window.
#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "i18n/Mensajes.h"
#include "requirements/TablaTurnos.h"

using namespace turnex;

class TestPaso1Explica : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  // The tooltip of every visible heading of the shift table, and of every visible control of
  // step one (fields, links, the table) and of the cycle stage's "Exigir" box.
  static QStringList ayudas(VentanaPrincipal& v, const char* donde) {
    QStringList r;
    auto* tabla = hijo<QTableView>(v, "grdTurnosDiarios");
    for (int c = 0; c < tabla->model()->columnCount(); ++c) {
      if (tabla->isColumnHidden(c) || c == 0) continue;
      const QString cabecera = tabla->model()->headerData(c, Qt::Horizontal).toString();
      const QString ayuda =
          tabla->model()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
      if (ayuda.isEmpty())
        QTest::qFail(qPrintable(QString("%1: no tooltip on %2").arg(donde, cabecera)), __FILE__,
                     __LINE__);
      r << ayuda;
    }
    for (const char* nombre :
         {"txtAnio", "txtNumEmpleados", "txtNumTurnos", "txtMaximoDiasTrabajados",
          "txtHoraIniNocturno", "txtHoraFinNocturno", "txtDescansoMinimoHoras", "txtZonaHoraria",
          "lblEmpleadosNecesarios", "lblReglasCiclo", "lblGuardarFicheroConfiguracion",
          "lblImportarFicheroConfiguracion", "chkExigirDiasDescansoDespues"}) {
      const QString ayuda = hijo<QWidget>(v, nombre)->toolTip();
      if (ayuda.isEmpty())
        QTest::qFail(qPrintable(QString("%1: no tooltip on %2").arg(donde, nombre)), __FILE__,
                     __LINE__);
      r << ayuda;
    }
    return r;
  }

 private slots:
  void cleanup() { TCatalogo::instancia().restaurar(); }

  void cadaColumnaYControlDiceQueEs() {
    TProgramaCon<PlataformaConDatos> programa(carpeta_.path());
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    const QStringList espanol = ayudas(v, "Spanish");
    QVERIFY(espanol.join('\n').contains(QStringLiteral("T: máximo de días seguidos")));
    QVERIFY(espanol.join('\n').contains(QStringLiteral("D: mínimo de días de descanso")));
    QTest::mouseClick(hijo<QWidget>(v, "imgIngles"), Qt::LeftButton);
    QCOMPARE(programa.frm.idioma, 1);
    const QStringList ingles = ayudas(v, "English");
    QCOMPARE(ingles.size(), espanol.size());
    for (int i = 0; i < ingles.size(); ++i) {
      QVERIFY2(ingles[i] != espanol[i], qPrintable("not translated: " + ingles[i]));
    }
    QVERIFY(ingles.join('\n').contains(QStringLiteral("on Monday")));
  }

  void unaHoraQueNoLoEsSeVeEnRojo() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    auto* tabla = hijo<QTableView>(v, "grdTurnosDiarios");
    const QModelIndex entrada = tabla->model()->index(0, coltur::kEntrada1);
    const QColor blanco = entrada.data(Qt::BackgroundRole).value<QColor>();

    // As typed: red while the text is no time, plain again once it is one.
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    tabla->setFocus();
    tabla->setCurrentIndex(entrada);
    tabla->edit(entrada);
    auto* editor = qobject_cast<QLineEdit*>(tabla->indexWidget(entrada));
    QVERIFY(editor && editor->isVisible());
    auto fondo = [editor] { return editor->grab().toImage().pixelColor(2, editor->height() / 2); };
    const struct {
      const char* tecleado;
      bool rojo;
    } casos[] = {{"25:00", true},  {"9.00", true}, {"1630", false}, {"8:00", false},
                 {"24:00", false}, {"12:6", true}, {"", false}};
    for (const auto& c : casos) {
      editor->selectAll();
      if (*c.tecleado) {
        QTest::keyClicks(editor, c.tecleado);
      } else {
        QTest::keyClick(editor, Qt::Key_Delete);
      }
      QVERIFY2((fondo().red() > 200 && fondo().green() < 220) == c.rojo,
               qPrintable(QString(c.tecleado) + " " + fondo().name()));
      QCOMPARE(editor->toolTip().isEmpty(), !c.rojo);
    }

    // Left in the cell, the wrong time stays red and says why; "Avanzar" still refuses it.
    editor->selectAll();
    QTest::keyClicks(editor, "9.00");
    QTest::keyClick(editor, Qt::Key_Tab);
    if (QWidget* siguiente = tabla->indexWidget(tabla->currentIndex()))
      QTest::keyClick(siguiente, Qt::Key_Escape);
    QCOMPARE(
        QString::fromStdString(frm.form.rejilla("grdTurnosDiarios").texto(coltur::kEntrada1, 1)),
        QStringLiteral("9.00"));
    const QColor marcado = entrada.data(Qt::BackgroundRole).value<QColor>();
    QVERIFY(marcado != blanco && marcado.red() > 200 && marcado.green() < 220);
    QVERIFY(!entrada.data(Qt::ToolTipRole).toString().isEmpty());
    capturar(v, "hora_no_valida");
    QTest::mouseClick(hijo<QPushButton>(v, "btnAvanzar"), Qt::LeftButton);
    QCOMPARE(frm.etapa, 0);
    QVERIFY(hijo<QLabel>(v, "lblAlerta")->isVisible());

    // "Dj" is computed, not a category: it reads in the same colour as the code beside it.
    const QModelIndex jornada = tabla->model()->index(0, coltur::kJornada);
    const QModelIndex codigo = tabla->model()->index(0, coltur::kCodigo);
    QCOMPARE(jornada.data(Qt::ForegroundRole).value<QColor>(),
             codigo.data(Qt::ForegroundRole).value<QColor>());
  }

  // At the smallest window the whole table is in view, with two shifts and with twenty.
  // The workplace's time zone as typed: red while it names no zone, and "Avanzar" says why.
  void unaZonaQueNoLoEsSeVeEnRojo() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    auto* zona = hijo<QLineEdit>(v, "txtZonaHoraria");
    QCOMPARE(zona->text().toStdString(), frm.zonaHoraria());
    QVERIFY(zona->styleSheet().isEmpty());
    zona->selectAll();
    QTest::keyClicks(zona, "Europe/Madird");
    QCOMPARE(frm.form["txtZonaHoraria"].texto, std::string("Europe/Madird"));
    QVERIFY(zona->styleSheet().contains("background"));
    capturar(v, "paso1_zona_no_valida");
    QTest::mouseClick(hijo<QPushButton>(v, "btnAvanzar"), Qt::LeftButton);
    QCOMPARE(frm.etapa, 0);
    QVERIFY(hijo<QLabel>(v, "lblAlerta")->text().contains("Europe/Madird"));
    zona->selectAll();
    QTest::keyClicks(zona, "Atlantic/Canary");
    QVERIFY(zona->styleSheet().isEmpty());
    QCOMPARE(frm.zonaHoraria(), std::string("Atlantic/Canary"));
    capturar(v, "paso1_zona");
  }

  void laTablaCabeEnLaVentanaMinima() {
    TPrograma programa(carpeta_.path());
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    programa.hastaPaso1();
    QCOMPARE(v.size(), QSize(920, 620));
    auto* tabla = hijo<QTableView>(v, "grdTurnosDiarios");
    for (int turnos : {2, 20}) {
      v.ejecutar([&] { programa.frm.form["txtNumTurnos"].setValor(turnos); });
      QVERIFY2(!tabla->horizontalScrollBar()->isVisible(), qPrintable(QString::number(turnos)));
      QVERIFY(tabla->horizontalHeader()->length() <= tabla->viewport()->width());
    }
    capturar(v, "paso1_veinte_turnos");
  }
};

QTEST_MAIN(TestPaso1Explica)
#include "test_paso1_explica.moc"
