// The window's traps, found by using it as a new user would: controls covered by labels or cut off
// by their panel, time cells that cannot stay empty, an open dialog that lists no file, and log
// stamps with stray locale fields. Clicks here go where the mouse would: to the widget under the
// point, found as Qt finds it for a real click.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/Conversion.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/TablaTurnos.h"

using namespace turnex;

namespace {

// The point a user aims at: the centre of a push button; for a check box or radio button the
// centre of its box and caption (the rest of its row does not take clicks).
QPoint centro(QWidget* w) {
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (b && (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))) {
    QStyleOptionButton o;
    o.initFrom(b);
    o.text = b->text();
    const bool caja = qobject_cast<QCheckBox*>(b) != nullptr;
    return b->style()
        ->subElementRect(caja ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &o,
                         b)
        .center();
  }
  return w->rect().center();
}

// The widget a real click at the centre of `w` would reach.
QWidget* bajoElCentro(QWidget& ventana, QWidget* w) {
  return ventana.childAt(w->mapTo(&ventana, centro(w)));
}

bool dentroDe(const QWidget* hijo, const QWidget* w) {
  for (; hijo; hijo = hijo->parentWidget()) {
    if (hijo == w) return true;
  }
  return false;
}

// The controls a user works with, by the names the wizard gives them.
bool esControl(QWidget* w, const TfrmPrincipal& frm, const VentanaPrincipal& v) {
  const std::string nombre = w->objectName().toStdString();
  if (nombre.empty() || !frm.form.buscar(nombre)) return false;
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
         v.enlacesClic.count(nombre);
}

}  // namespace

class TestVentanaTrampas : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  // A click as the mouse makes it: pressed and released on the widget under the button's centre.
  void pulsar(VentanaPrincipal& v, const char* nombre) {
    auto* b = hijo<QAbstractButton>(v, nombre);
    QWidget* destino = bajoElCentro(v, b);
    QVERIFY2(destino, nombre);
    QTest::mouseClick(destino, Qt::LeftButton, {}, destino->mapFrom(&v, b->mapTo(&v, centro(b))));
  }

  // What a user sees on one screen of the wizard:
  // - every visible control lies inside its panel, and every panel inside the window;
  // - no other widget lies over the centre of a visible control;
  // - every visible, enabled button is pushed down by a press at its centre. The press ends
  //   outside the button, which cancels it, so the check itself changes nothing.
  void comprobarPantalla(VentanaPrincipal& v, const QString& pantalla) {
    capturar(v, pantalla);
    TfrmPrincipal& frm = v.frm();
    int botones = 0;
    for (QWidget* w : v.findChildren<QWidget*>()) {
      if (!w->isVisible() || w->objectName().isEmpty() ||
          !frm.form.buscar(w->objectName().toStdString()))
        continue;
      const QString quien = pantalla + ": " + w->objectName();
      QWidget* padre = w->parentWidget();
      // The content of a scroll area is larger than its viewport by design.
      auto* area = qobject_cast<QAbstractScrollArea*>(padre->parentWidget());
      QVERIFY2((area && area->viewport() == padre) || padre->rect().contains(w->geometry()),
               qPrintable(quien + " sale de " + padre->objectName()));
      if (!esControl(w, frm, v)) continue;
      QWidget* encima = bajoElCentro(v, w);
      QVERIFY2(dentroDe(encima, w),
               qPrintable(quien + " tapado por " + (encima ? encima->objectName() : "nada")));
      auto* b = qobject_cast<QAbstractButton*>(w);
      if (!b || !b->isEnabled()) continue;
      ++botones;
      QSignalSpy clics(b, &QAbstractButton::clicked);
      const QPoint p = encima->mapFrom(&v, b->mapTo(&v, centro(b)));
      QTest::mousePress(encima, Qt::LeftButton, {}, p);
      QVERIFY2(b->isDown(), qPrintable(quien + " no responde a un clic en su centro"));
      QTest::mouseRelease(encima, Qt::LeftButton, {}, encima->mapFrom(&v, QPoint(-50, -50)));
      QVERIFY2(!b->isDown() && clics.isEmpty(), qPrintable(quien));
    }
    QVERIFY2(botones > 0, qPrintable(pantalla));
  }

 private slots:
  // Every screen of the wizard, walked by clicks at the buttons' centres.
  void cadaPantallaMuestraYRespondeATodosSusControles() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    comprobarPantalla(v, "inicio");
    pulsar(v, "btnContinuar");
    comprobarPantalla(v, "compatibilidad");
    QTest::mouseClick(hijo<QLabel>(v, "lblCheckExcel"), Qt::LeftButton);
    pulsar(v, "btnContinuar");
    QCOMPARE(frm.etapa, 0);
    comprobarPantalla(v, "paso1");

    // A budget of one rest a week shows the single-rest options with their checked default.
    v.ejecutar([&frm] {
      frm.form["txtNumEmpleados"].setValor(7);
      frm.form["txtNumTurnos"].setValor(1);
      TRejilla& g = frm.form.rejilla("grdTurnosDiarios");
      for (int d = 1; d <= 7; ++d) g.texto(d, 1) = "6";
      g.texto(coltur::kEntrada1, 1) = "06:00";
      g.texto(coltur::kSalida1, 1) = "14:00";
    });
    pulsar(v, "btnAvanzar");
    QCOMPARE(frm.etapa, 1);
    QVERIFY(hijo<QWidget>(v, "grpUnSoloDescansoSemanal")->isVisible());
    auto* domingo = hijo<QRadioButton>(v, "chkDomingo");
    QVERIFY(domingo->isVisible() && domingo->isChecked());
    comprobarPantalla(v, "paso2_un_descanso");
    pulsar(v, "btnRetroceder");

    // The default table, through the cycle stage.
    v.ejecutar([&frm] {
      frm.form["txtNumEmpleados"].setValor(3);
      frm.form["txtNumTurnos"].setValor(2);
      TRejilla& g = frm.form.rejilla("grdTurnosDiarios");
      for (int d = 1; d <= 7; ++d) g.texto(d, 1) = "1";
    });
    pulsar(v, "btnAvanzar");
    QCOMPARE(frm.etapa, 1);
    comprobarPantalla(v, "paso2");
    pulsar(v, "btnAvanzar");
    QCOMPARE(frm.etapa, 2);
    comprobarPantalla(v, "ciclo");
    pulsar(v, "btnGenerarDescansos");
    QCOMPARE(frm.fase, fases::kDescansosGenerados);
    comprobarPantalla(v, "descansos");
    pulsar(v, "btnGenerarTurnos");
    QCOMPARE(frm.fase, fases::kTurnosAsignados);
    comprobarPantalla(v, "turnos");
    pulsar(v, "btnMaximizarPanelCicloTurnos");
    comprobarPantalla(v, "ciclo_maximizado");
    pulsar(v, "btnRestaurarPanelCicloTurnos");
    pulsar(v, "btnAvanzar");
    QCOMPARE(frm.etapa, 3);
    comprobarPantalla(v, "exportacion");
  }

  // An optional time left empty stays empty when its editor is left, whatever the editor showed;
  // Delete inside the editor clears a time.
  void horaOpcionalVaciaSigueVacia() {
    TPrograma programa(carpeta_.path());
    auto& frm = programa.frm;
    auto& v = programa.ventana;
    pulsar(v, "btnContinuar");
    QTest::mouseClick(hijo<QLabel>(v, "lblCheckExcel"), Qt::LeftButton);
    pulsar(v, "btnContinuar");
    auto* tabla = hijo<QTableView>(v, "grdTurnosDiarios");
    TRejilla& g = frm.form.rejilla("grdTurnosDiarios");
    v.ejecutar([&g] {
      g.texto(coltur::kEntrada1, 1) = "08:00";
      g.texto(coltur::kSalida1, 1) = "15:00";
    });
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    tabla->setFocus();
    // The editor open on the current cell, if any.
    auto editor = [tabla] { return tabla->indexWidget(tabla->currentIndex()); };

    // Open the editor of a cell, type into it, and leave it with Tab as a user going along the
    // row does. Tab opens the editor of the next cell; Escape leaves that one unchanged.
    auto editar = [&](int col, const QList<int>& teclas) {
      const QModelIndex i = tabla->model()->index(0, col);
      tabla->setCurrentIndex(i);
      tabla->edit(i);
      QWidget* e = editor();
      QVERIFY(e);
      for (int k : teclas) QTest::keyClick(e, static_cast<Qt::Key>(k));
      QTest::keyClick(e, Qt::Key_Tab);
      if (QWidget* siguiente = editor()) QTest::keyClick(siguiente, Qt::Key_Escape);
    };
    // Tab from H.Ent2 goes on into the editor of H.Sal2: both stay empty.
    const QModelIndex entrada2 = tabla->model()->index(0, coltur::kEntrada2);
    tabla->setCurrentIndex(entrada2);
    tabla->edit(entrada2);
    QVERIFY(editor());
    QTest::keyClick(editor(), Qt::Key_Tab);
    QCOMPARE(tabla->currentIndex().column(), coltur::kSalida2);
    QVERIFY(editor());
    QTest::keyClick(editor(), Qt::Key_Tab);
    if (QWidget* siguiente = editor()) QTest::keyClick(siguiente, Qt::Key_Escape);
    QCOMPARE(g.texto(coltur::kEntrada2, 1), std::string());
    QCOMPARE(g.texto(coltur::kSalida2, 1), std::string());
    QCOMPARE(g.texto(coltur::kJornada, 1), std::string("7,0"));

    // A typed time is kept as a time; Delete in the editor takes it away again.
    editar(coltur::kEntrada2, {Qt::Key_1, Qt::Key_6, Qt::Key_3, Qt::Key_0});
    QCOMPARE(g.texto(coltur::kEntrada2, 1), std::string("16:30"));
    editar(coltur::kEntrada2, {Qt::Key_Delete});
    QCOMPARE(g.texto(coltur::kEntrada2, 1), std::string());
    // The first band's times are edited the same way.
    editar(coltur::kSalida1, {Qt::Key_1, Qt::Key_4, Qt::Key_0, Qt::Key_0});
    QCOMPARE(g.texto(coltur::kSalida1, 1), std::string("14:00"));
    QCOMPARE(g.texto(coltur::kJornada, 1), std::string("6,0"));
  }

  // The configuration dialog lists the configuration files of a folder.
  void dialogoDeConfiguracionMuestraLosFicheros() {
    const std::pair<const char*, const char*> casos[] = {
        {"Turnex File (*.xml)|*.xml", "Turnex File (*.xml)"},
        {"Texto|*.txt;*.csv|Todos|*.*", "Texto (*.txt *.csv);;Todos (*.*)"},
        {"Ficheros XML (*.xml)", "Ficheros XML (*.xml)"},
    };
    for (const auto& [windows, qt] : casos) QCOMPARE(filtroQt(windows), QString(qt));

    QTemporaryDir dir;
    for (const char* n : {"planta.xml", "notas.txt"}) {
      QFile f(dir.filePath(n));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString antes = QDir::currentPath();
    QDir::setCurrent(dir.path());
    PlataformaQt plataforma(carpeta_.path().toStdString());
    QStringList vistos;
    QTimer::singleShot(100, [&vistos] {
      auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialogo) return;
      auto* lista = dialogo->findChild<QListView*>("listView");
      // The folder is read in the background: wait for its files.
      for (int i = 0; i < 100 && vistos.isEmpty(); ++i) {
        QTest::qWait(20);
        for (int r = 0; lista && r < lista->model()->rowCount(lista->rootIndex()); ++r) {
          vistos << lista->model()->index(r, 0, lista->rootIndex()).data().toString();
        }
      }
      dialogo->reject();
    });
    plataforma.elegirFichero(kTituloDialogoConfiguracion, kFiltroDialogoConfiguracion);
    QDir::setCurrent(antes);
    QCOMPARE(vistos, QStringList{"planta.xml"});
  }

  // The window writes its log stamps with the batch tool's pattern, also in a Spanish locale
  // whose long time format ends in a time-zone field.
  void sellosDelRegistroComoLosDelLote() {
    const QLocale antes;
    const std::pair<QLocale, const char*> casos[] = {
        {QLocale(QLocale::Spanish, QLocale::Spain), "es_ES.UTF-8"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "en_US.UTF-8"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "en_GB.UTF-8"},
    };
    for (const auto& [locale, entorno] : casos) {
      QLocale::setDefault(locale);
      PlataformaQt plataforma(carpeta_.path().toStdString());
      const TFormatosLocales ventana = plataforma.formatos();
      const TFormatosLocales lote = formatosDeLocale(entorno);
      QCOMPARE(ventana.fechaCorta, lote.fechaCorta);
      QCOMPARE(ventana.horaLarga, lote.horaLarga);
    }
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    {
      QTemporaryDir dir;
      PlataformaQt plataforma(dir.path().toStdString());
      TfrmPrincipal frm(plataforma);
      frm.addlog("prueba");
      const QString linea = QString::fromStdString(frm.registro().lineas().back());
      QVERIFY2(QRegularExpression(R"(^\[\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\] prueba$)")
                   .match(linea)
                   .hasMatch(),
               qPrintable(linea));
    }
    QLocale::setDefault(antes);
  }
};

QTEST_MAIN(TestVentanaTrampas)
#include "test_ventana_trampas.moc"
