// The language switch in the real window, offscreen: the flags, every stage in English, and Qt's
// own dialog texts following the language.
#include <QAbstractButton>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"
#include "requirements/TablaTurnos.h"

using namespace turnex;

namespace {

// The texts a user reads: visible labels and buttons, tooltips, and the headings of the tables.
std::vector<QString> textosVisibles(QWidget& ventana) {
  std::vector<QString> r;
  for (QWidget* w : ventana.findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) r.push_back(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) r.push_back(b->text());
    if (!w->toolTip().isEmpty()) r.push_back(w->toolTip());
    if (auto* t = qobject_cast<QTableView*>(w)) {
      for (int c = 0; c < t->model()->columnCount(); ++c) {
        if (!t->isColumnHidden(c)) {
          r.push_back(t->model()->headerData(c, Qt::Horizontal).toString());
        }
      }
    }
  }
  return r;
}

}  // namespace

class TestIdiomaVentana : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;
  std::set<QString> espanol_;  // every Spanish text the program has of its own

  void sinEspanol(QWidget& ventana, const char* etapa) {
    for (const QString& t : textosVisibles(ventana)) {
      // Letters only: single letters and figures say nothing about the language.
      if (t.trimmed().size() > 1 && espanol_.count(t.trimmed())) {
        QFAIL(qPrintable(QString("%1: Spanish text \"%2\"").arg(etapa, t)));
      }
    }
  }

 private slots:
  void initTestCase() {
    // The Spanish texts: catalogue defaults and the captions and hints of a Spanish window.
    PlataformaQt plataforma(carpeta_.path().toStdString());
    TfrmPrincipal frm(plataforma);
    for (const auto& k : TCatalogo::instancia().claves()) {
      espanol_.insert(QString::fromStdString(TCatalogo::instancia().textoPorDefecto(k)).trimmed());
    }
    for (const TControl* c : frm.form.controles()) {
      espanol_.insert(QString::fromStdString(c->caption).trimmed());
      espanol_.insert(QString::fromStdString(c->hint).trimmed());
    }
    // Language-neutral texts.
    for (const char* neutro : {"Turnex", "Plantora™ - Turnex", "Cambiar idioma a Español"}) {
      espanol_.erase(QString::fromUtf8(neutro));
    }
    espanol_.erase(QString());
  }

  void cleanup() { TCatalogo::instancia().restaurar(); }

  // Every stage of the wizard after the English flag, with a picture of each.
  void cadaEtapaEnIngles() {
    TProgramaCon<PlataformaConDatos> programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    auto* ingles = hijo<QWidget>(ventana, "imgIngles");
    auto* espanol = hijo<QWidget>(ventana, "imgEspanol");
    QVERIFY(ingles->isVisible() && !espanol->isVisible());
    QCOMPARE(ingles->toolTip(), QStringLiteral("Change language to English"));
    QCOMPARE(ingles->geometry(), espanol->geometry());

    QTest::mouseClick(ingles, Qt::LeftButton);
    QCOMPARE(frm.idioma, 1);
    QVERIFY(!ingles->isVisible() && espanol->isVisible());
    auto* continuar = hijo<QPushButton>(ventana, "btnContinuar");
    QCOMPARE(continuar->text(), QStringLiteral("Continue"));
    QCOMPARE(hijo<QLabel>(ventana, "lblURL")->text(), QStringLiteral("www.turnex.com"));
    sinEspanol(ventana, "start");
    capturar(ventana, "en_inicio");

    QTest::mouseClick(continuar, Qt::LeftButton);
    sinEspanol(ventana, "compatibility");
    capturar(ventana, "en_compatibilidad");
    QTest::mouseClick(hijo<QLabel>(ventana, "lblCheckExcel"), Qt::LeftButton);
    sinEspanol(ventana, "compatibility checked");
    QTest::mouseClick(continuar, Qt::LeftButton);
    // The default shifts (named in English now) with times of their own; the bundled samples
    // would bring Spanish shift names, which are the user's data.
    ventana.ejecutar([&frm] {
      TRejilla& grd = frm.form.rejilla("grdTurnosDiarios");
      const char* horas[][2] = {{"06:00", "14:00"}, {"14:00", "22:00"}};
      for (int fila = 1; fila <= 2; ++fila) {
        grd.texto(15, fila) = horas[fila - 1][0];
        grd.texto(16, fila) = horas[fila - 1][1];
      }
      frm.calculartotalturno();
    });
    QCOMPARE(frm.form.rejilla("grdTurnosDiarios").texto(8, 1), std::string("Shift1"));
    QCOMPARE(frm.etapa, 0);
    QCOMPARE(hijo<QLabel>(ventana, "lblPaso")->text(), QStringLiteral("Gathering Information"));
    sinEspanol(ventana, "step 1");
    capturar(ventana, "en_paso1");
    // The longer English captions of the table's heading and links show whole.
    for (const char* nombre :
         {"lblEmpleadosNecesarios", "lblReglasCiclo", "lblGuardarFicheroConfiguracion",
          "lblImportarFicheroConfiguracion"}) {
      auto* l = hijo<QLabel>(ventana, nombre);
      QVERIFY2(l->fontMetrics().horizontalAdvance(l->text()) <= l->width(), nombre);
    }

    auto* avanzar = hijo<QPushButton>(ventana, "btnAvanzar");
    QCOMPARE(avanzar->text(), QStringLiteral("Next"));
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 1);
    QVERIFY(hijo<QLabel>(ventana, "lblTotalHorasEmpleadoAnio")->text().contains("(Approx.)"));
    sinEspanol(ventana, "weekly rests");
    capturar(ventana, "en_paso2");

    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 2);
    sinEspanol(ventana, "cycle");
    capturar(ventana, "en_ciclo");
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarDescansos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kDescansosGenerados);
    sinEspanol(ventana, "rests");
    capturar(ventana, "en_descansos");
    QTest::mouseClick(hijo<QPushButton>(ventana, "btnGenerarTurnos"), Qt::LeftButton);
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    sinEspanol(ventana, "shifts");
    capturar(ventana, "en_turnos");
    // The statistics panel in English, its note whole; Escape closes it.
    QTest::mouseClick(hijo<QLabel>(ventana, "lblEstadisticaPromedioAnual"), Qt::LeftButton);
    auto* estadisticas = hijo<QWidget>(ventana, "pnlEstadisticas");
    QVERIFY(estadisticas->isVisible());
    sinEspanol(ventana, "statistics");
    QCOMPARE(hijo<QLabel>(ventana, "pnlEstadisticasCaption")->text(),
             QStringLiteral("Yearly Average Statistics"));
    auto* nota = hijo<QLabel>(ventana, "lblEstadisticaPorEmpleado");
    QVERIFY(nota->heightForWidth(nota->width()) <= nota->height());
    capturar(ventana, "en_estadisticas");
    QTest::keyClick(&ventana, Qt::Key_Escape);
    QVERIFY(!estadisticas->isVisible());
    QTest::mouseClick(avanzar, Qt::LeftButton);
    QCOMPARE(frm.etapa, 3);
    sinEspanol(ventana, "export");
    capturar(ventana, "en_exportacion");

    // And back to Spanish.
    QTest::mouseClick(espanol, Qt::LeftButton);
    QCOMPARE(frm.idioma, 0);
    QVERIFY(ingles->isVisible() && !espanol->isVisible());
    QCOMPARE(hijo<QPushButton>(ventana, "btnRetroceder")->text(), QStringLiteral("Retroceder"));
  }

  // A table typed in Spanish stays as typed when the flag is clicked: the table shown in English
  // keeps its names, times and colours (only the headings change).
  void laTablaTecleadaSobreviveAlCambio() {
    TProgramaCon<PlataformaConDatos> programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& ventana = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    programa.hastaPaso1();
    ventana.ejecutar([&frm] {
      frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/planta_24h.xml");
      TRejilla& grd = frm.form.rejilla("grdTurnosDiarios");
      grd.texto(coltur::kNombre, 1) = "Mañana temprana";
      grd.texto(coltur::kEntrada1, 1) = "06:30";
      frm.elegirColorTurno(2, rgb(0, 128, 0));
      frm.calculartotalturno();
    });
    const TRejilla& grd = frm.form.rejilla("grdTurnosDiarios");
    QTest::mouseClick(hijo<QWidget>(ventana, "imgIngles"), Qt::LeftButton);
    QCOMPARE(frm.idioma, 1);
    QCOMPARE(grd.texto(coltur::kNombre, 1), std::string("Mañana temprana"));
    QCOMPARE(grd.texto(coltur::kEntrada1, 1), std::string("06:30"));
    QCOMPARE(grd.celda(coltur::kNombre, 2).color, rgb(0, 128, 0));
    QCOMPARE(grd.texto(coltur::kNombre, 3), std::string("Noche"));
    capturar(ventana, "idioma_tabla_tecleada");
  }

  // Qt's message-box buttons and file dialog speak the program's language, switched with it.
  void losDialogosDeQtSiguenElIdioma() {
    const QString qm =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm");
    QVERIFY2(QFile::exists(qm), qPrintable(qm + " is missing: install qt6-translations-l10n"));
    TProgramaCon<PlataformaConDatos> programa(carpeta_.path());
    auto textos = [] {
      QMessageBox caja;
      caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QFileDialog dialogo;
      dialogo.setOption(QFileDialog::DontUseNativeDialog);
      // Without the mnemonic marks ("&Sí").
      return QStringList{caja.button(QMessageBox::Yes)->text().remove('&'),
                         caja.button(QMessageBox::Cancel)->text().remove('&'),
                         dialogo.labelText(QFileDialog::LookIn)};
    };
    const QStringList espanol = textos();
    QCOMPARE(espanol[0], QStringLiteral("Sí"));
    QCOMPARE(espanol[1], QStringLiteral("Cancelar"));
    QTest::mouseClick(hijo<QWidget>(programa.ventana, "imgIngles"), Qt::LeftButton);
    const QStringList ingles = textos();
    QCOMPARE(ingles[0], QStringLiteral("Yes"));
    QCOMPARE(ingles[1], QStringLiteral("Cancel"));
    QVERIFY(ingles[2] != espanol[2]);
    QTest::mouseClick(hijo<QWidget>(programa.ventana, "imgEspanol"), Qt::LeftButton);
    QCOMPARE(textos()[0], QStringLiteral("Sí"));
  }
};

QTEST_MAIN(TestIdiomaVentana)
#include "test_idioma_ventana.moc"
