// The guide window beside the real main window: it appears at start-up with the welcome and its
// narration, follows the wizard's milestones, shows the hover underline, switches the audio, and
// "No por el momento." ends the tour for good.
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include "ProgramaPrueba.h"
#include "app/Principal.h"
#include "gui/PlataformaQt.h"
#include "gui/VentanaPrincipal.h"
#include "gui/VentanaTino.h"

using namespace turnex;

// The program as main() starts it, with its guide.
struct TConGuia {
  std::unique_ptr<TGuia> guia;
};
struct TProgramaConGuia : TConGuia, TPrograma {
  explicit TProgramaConGuia(const QString& carpeta)
      : TPrograma(carpeta, [this] {
          guia = std::make_unique<TGuia>(frm, ventana, plataforma, TURNEX_SOURCE_DIR "/data/audio");
        }) {}
  // The guide goes before the window and the wizard it watches.
  ~TProgramaConGuia() { guia.reset(); }
  TfrmTino& tino() { return guia->tino(); }
  VentanaTino& vt() { return guia->ventana(); }
  QString texto() { return vt().findChild<QTextEdit*>("txtTexto")->toPlainText(); }
  QLabel* opcion(int i) { return vt().findChild<QLabel*>(QStringLiteral("lblOpcion%1").arg(i)); }
  bool narrando(const std::string& fichero) {
    auto* r = tino().reproductor.get();
    return r && r->estadoReproduccion == 2 && r->fichero().ends_with("/" + fichero);
  }
};

class TestGuia : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir carpeta_;

  // Pictures for a look by eye: set TURNEX_CAPTURAS to a folder. Under a real display the whole
  // screen is taken, to see the guide above the main window.
  void capturar(QWidget& w, const char* nombre) {
    const QByteArray destino = qgetenv("TURNEX_CAPTURAS");
    if (destino.isEmpty()) return;
    QTest::qWait(150);
    QPixmap foto = QGuiApplication::platformName() == "offscreen"
                       ? w.grab()
                       : QGuiApplication::primaryScreen()->grabWindow(0);
    foto.save(QString::fromUtf8(destino) + "/" + nombre + ".png");
  }

 private slots:
  // A script broken for a narrower face keeps its breaks while every line fits; otherwise the
  // breaks inside a paragraph go and the text wraps at the width, so that no word is left alone
  // on a line. Empty lines (paragraphs, the space above a text) stay.
  void textoRepartidoParaLaFuente() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    const QString texto = QStringLiteral(
        "\nBienvenido a Turnex !\n\nMi nombre es Tino y conozco el\nfuncionamiento de este "
        "Programa. Quiere\nque le enseñe a utilizarlo ?");
    QCOMPARE(textoParaAncho(texto, f, 2000), texto);
    const QString repartido = textoParaAncho(texto, f, 262);
    QCOMPARE(repartido, QStringLiteral("\nBienvenido a Turnex !\n\nMi nombre es Tino y conozco el "
                                       "funcionamiento de este Programa. Quiere que le enseñe a "
                                       "utilizarlo ?"));
    // Laid out at that width, no line of the paragraph holds a single word.
    QTextDocument doc;
    doc.setDefaultFont(f);
    doc.setPlainText(repartido.section(QLatin1Char('\n'), 3));
    doc.setTextWidth(262);
    doc.size();  // lays the text out
    QTextLayout* l = doc.firstBlock().layout();
    QVERIFY(l->lineCount() >= 2);
    for (int i = 0; i < l->lineCount(); ++i) {
      const QString linea = repartido.section(QLatin1Char('\n'), 3)
                                .mid(l->lineAt(i).textStart(), l->lineAt(i).textLength());
      QVERIFY2(linea.trimmed().contains(QLatin1Char(' ')), qPrintable(linea));
    }
  }

  void sigueAlAsistente() {
    TProgramaConGuia p(carpeta_.path());
    auto& vt = p.vt();
    QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
    QVERIFY(vt.isVisible());
    QVERIFY(vt.isWindow());
    QCOMPARE(vt.parentWidget(), &p.ventana);  // stays above the main window
    QVERIFY(vt.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(vt.windowTitle(), QStringLiteral("Demostración de \"Tino\""));
    QVERIFY(p.texto().startsWith("Bienvenido a Turnex !\n\nMi nombre es Tino"));
    QCOMPARE(p.opcion(1)->text(), QStringLiteral("Si, quiero que me ayudes."));
    QCOMPARE(p.opcion(2)->text(), QStringLiteral("No por el momento."));
    QVERIFY(p.opcion(1)->isVisible());
    QCOMPARE(vt.size(), QSize(400, 166));
    const QRect pantalla = vt.screen()->availableGeometry();
    QCOMPARE(vt.x(), pantalla.x() + pantalla.width() - 405);
    // The welcome is narrated from the shipped file (into a dummy output without a sound card).
    QVERIFY(p.narrando("paso0.mp3"));
    capturar(vt, "guia_bienvenida");

    // Hovering an option underlines it.
    QEnterEvent entrar(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(p.opcion(1), &entrar);
    QVERIFY(p.opcion(1)->font().underline());
    QEvent salir(QEvent::Leave);
    QCoreApplication::sendEvent(p.opcion(1), &salir);
    QVERIFY(!p.opcion(1)->font().underline());

    QTest::mouseClick(p.opcion(1), Qt::LeftButton);
    QCOMPARE(p.tino().getPaso(), 1);
    QCOMPARE(vt.size(), QSize(600, 120));
    QVERIFY(!p.opcion(1)->isVisible());
    QVERIFY(p.narrando("paso1.mp3"));

    p.continuar();  // compatibility panel
    QCOMPARE(p.tino().getPaso(), 2);
    QVERIFY(p.texto().startsWith("Ya que el resultado final del proceso"));
    QVERIFY(p.narrando("paso2.mp3"));
    p.continuar();  // step 1 of the wizard
    QCOMPARE(p.tino().getPaso(), 5);
    QVERIFY(p.narrando("paso5.mp3"));
    capturar(vt, "guia_paso5");

    // The audio switch: off stops the narration, on replays the step.
    auto* on = vt.findChild<QWidget*>("imgAudioON");
    auto* off = vt.findChild<QWidget*>("imgAudioOFF");
    QTest::mouseClick(on, Qt::LeftButton);
    QVERIFY(!p.tino().audioActivado);
    QVERIFY(!p.narrando("paso5.mp3"));
    QTest::mouseClick(off, Qt::LeftButton);
    QVERIFY(p.tino().audioActivado);
    QVERIFY(p.narrando("paso5.mp3"));

    // Every step's text fits the wide band without scrolling.
    auto* txt = vt.findChild<QTextEdit*>("txtTexto");
    for (const char* paso : {"3", "6", "70", "71", "8", "9", "10", "11", "12", "5"}) {
      p.tino().continuar(paso);
      QTest::qWait(20);
      QVERIFY2(!txt->verticalScrollBar()->isVisible(), paso);
    }

    // The close button ends the tour.
    QTest::mouseClick(vt.findChild<QWidget*>("JvXPToolButton1"), Qt::LeftButton);
    QVERIFY(!vt.isVisible());
    QVERIFY(!p.tino().tinoEstaActivo());
  }

  // With the tour accepted, the whole walk to "Finalizar" ends the event loop, as the program's
  // main() runs it: the guide window must not keep the process alive.
  void finalizarTerminaElPrograma() {
    TProgramaConGuia p(carpeta_.path());
    QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
    QTest::mouseClick(p.opcion(1), Qt::LeftButton);  // "Si, quiero que me ayudes."
    QVERIFY(p.tino().tinoEstaActivo());
    bool recorrido = false, vigilante = false;
    QTimer::singleShot(0, [&] {
      auto& frm = p.frm;
      p.hastaPaso1();
      p.ventana.ejecutar([&frm] {
        frm.importarFicheroConfiguracion(TURNEX_SOURCE_DIR "/data/samples/comercio.xml");
      });
      auto* avanzar = hijo<QPushButton>(p.ventana, "btnAvanzar");
      QTest::mouseClick(avanzar, Qt::LeftButton);
      QTest::mouseClick(avanzar, Qt::LeftButton);
      QTest::mouseClick(hijo<QPushButton>(p.ventana, "btnGenerarDescansos"), Qt::LeftButton);
      QTest::mouseClick(hijo<QPushButton>(p.ventana, "btnGenerarTurnos"), Qt::LeftButton);
      QTest::mouseClick(avanzar, Qt::LeftButton);
      auto* exportar = hijo<QPushButton>(p.ventana, "btnExportar");
      QTest::mouseClick(exportar, Qt::LeftButton);
      recorrido = exportar->text() == QStringLiteral("Finalizar") && p.vt().isVisible();
      QTest::mouseClick(exportar, Qt::LeftButton);
    });
    QTimer::singleShot(20000, [&] {
      vigilante = true;
      QCoreApplication::exit(1);
    });
    const int codigo = ejecutarHastaCerrar(p.ventana);
    QVERIFY2(recorrido, p.frm.form["lblAlerta"].caption.c_str());
    QVERIFY(!vigilante);
    QCOMPARE(codigo, 0);
    QVERIFY(p.frm.ventanaCerrada);
    QVERIFY(!p.ventana.isVisible());
    QVERIFY(!p.vt().isVisible());
  }

  void noPorElMomento() {
    TProgramaConGuia p(carpeta_.path());
    QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
    QTest::mouseClick(p.opcion(2), Qt::LeftButton);
    QVERIFY(!p.vt().isVisible());
    QVERIFY(!p.narrando("paso0.mp3"));
    p.continuar();
    p.continuar();
    QCOMPARE(p.frm.pasoGuia, std::string("5"));
    QVERIFY(!p.vt().isVisible());
    QCOMPARE(p.tino().getPaso(), 0);
    capturar(p.ventana, "guia_descartada");
  }

  // F1 asks for the help wherever the focus is: in the guide it opens the page the main window's
  // F1 opens.
  void f1EnLaGuiaAbreLaAyuda() {
    TProgramaConGuia p(carpeta_.path());
    QVERIFY(QTest::qWaitForWindowExposed(&p.ventana));
    QVERIFY(p.vt().isVisible());
    // Released as the desktop releases it: with its time, travelling up the parents.
    const auto f1 = [](QWidget* w, ulong momento) {
      QKeyEvent e(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
      e.setTimestamp(momento);
      QCoreApplication::sendEvent(w, &e);
    };
    f1(&p.ventana, 1000);
    QCOMPARE(p.abiertos.size(), std::size_t{1});
    f1(p.vt().findChild<QTextEdit*>("txtTexto"), 2000);
    QCOMPARE(p.abiertos.size(), std::size_t{2});
    QCOMPARE(p.abiertos[1], p.abiertos[0]);
  }
};

QTEST_MAIN(TestGuia)
#include "test_guia.moc"
