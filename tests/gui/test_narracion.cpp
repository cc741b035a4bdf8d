// The narration player on the real media framework, with short files: open, play, pause, stop,
// end of stream, repeat, a video's sound, and the failures the assistant relies on. The tone is
// an MP3 with the Xing header the program's narration files carry, so its length is known as
// soon as it is opened.
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "gui/ReproductorQt.h"

using namespace turnex;

namespace {

// No sound server or card is asked for: GStreamer's automatic output finds none of its device
// outputs and plays into its null sink, which keeps to the clock as a sound card does. Set before
// the framework starts, so every run (with or without a sound card) takes the same path.
const bool kSalidaNula = [] {
  qputenv("GST_PLUGIN_FEATURE_RANK",
          "pulsesink:NONE,pipewiresink:NONE,alsasink:NONE,jackaudiosink:NONE,osssink:NONE,"
          "oss4sink:NONE,openalsink:NONE");
  return true;
}();

QString fixture(const char* nombre) {
  return QStringLiteral(TURNEX_SOURCE_DIR "/tests/gui/data/") + QLatin1String(nombre);
}

}  // namespace

class TestNarracion : public QObject {
  Q_OBJECT

 private:
  QObject propietario_;
  TFabricaAudioQt fabrica_{&propietario_};

  std::unique_ptr<TcbAudioPlay> abrir(const QString& f, int dispositivo = 0) {
    return fabrica_.crear(dispositivo, f.toStdString());
  }
  // The failure opening a file raises, as (code, message).
  std::pair<std::int64_t, QString> fallo(const QString& f) {
    try {
      abrir(f);
    } catch (const EcbAudioPlayError& e) {
      return {e.codigo, QString::fromUtf8(e.what())};
    }
    return {0, QString()};
  }

 private slots:
  void reproduceHastaElFinal() {
    auto r = abrir(fixture("tono.mp3"));
    QCOMPARE(r->estadoReproduccion, 0);
    QCOMPARE(r->getFormatoTiempo(), std::string(kFormatoTiempoMedia));
    int completados = 0;
    r->alCompletar = [&](TcbAudioPlay&) { ++completados; };

    r->play();
    QCOMPARE(r->estadoReproduccion, 2);
    // The length, in 100-ns units, before the end of the tone (0.77 s, played in real time).
    QVERIFY(QTest::qWaitFor([&] { return r->getDuracion() > 0 || completados > 0; }, 15000));
    QCOMPARE(completados, 0);
    QVERIFY2(r->getDuracion() > 6'000'000 && r->getDuracion() < 9'000'000,
             qPrintable(QString::number(r->getDuracion())));
    QVERIFY(r->getCapacidades() & capacidades::kDuracion);
    QTRY_COMPARE_WITH_TIMEOUT(completados, 1, 15000);
    QCOMPARE(r->estadoReproduccion, 0);

    // Played again from the start after the end.
    r->play();
    QCOMPARE(r->estadoReproduccion, 2);
    QTRY_COMPARE_WITH_TIMEOUT(completados, 2, 15000);
    QCOMPARE(r->estadoReproduccion, 0);
  }

  void pausaYParada() {
    auto r = abrir(fixture("tono.mp3"));
    int completados = 0;
    r->alCompletar = [&](TcbAudioPlay&) { ++completados; };
    r->play();
    r->pause();
    QCOMPARE(r->estadoReproduccion, 1);
    r->play();
    QCOMPARE(r->estadoReproduccion, 2);
    r->stop();
    QCOMPARE(r->estadoReproduccion, 0);
    QCOMPARE(r->getPosicion(), std::int64_t{0});
    // Stopped by hand: no completion arrives later.
    QTest::qWait(1200);
    QCOMPARE(completados, 0);
    r->stop();  // stopping a stopped player is harmless
    QCOMPARE(r->estadoReproduccion, 0);
  }

  void repetirVuelveAEmpezar() {
    auto r = abrir(fixture("tono.mp3"));
    r->repetir = true;
    int completados = 0;
    r->alCompletar = [&](TcbAudioPlay&) { ++completados; };
    r->play();
    QTRY_COMPARE_WITH_TIMEOUT(completados, 1, 15000);
    QCOMPARE(r->estadoReproduccion, 2);
    QTRY_COMPARE_WITH_TIMEOUT(completados, 2, 15000);
    r->stop();
    QCOMPARE(r->estadoReproduccion, 0);
  }

  void videoConSonidoSuenaSolo() {
    auto r = abrir(fixture("video_con_sonido.ogv"));
    bool completado = false;
    r->alCompletar = [&](TcbAudioPlay&) { completado = true; };
    r->play();
    QCOMPARE(r->estadoReproduccion, 2);
    QTRY_VERIFY_WITH_TIMEOUT(completado, 5000);
    QCOMPARE(r->estadoReproduccion, 0);
  }

  void dispositivoFueraDeLaListaUsaElPorDefecto() {
    auto r = abrir(fixture("tono.mp3"), 99);
    r->play();
    QCOMPARE(r->estadoReproduccion, 2);
    r->stop();
    QCOMPARE(r->dispositivo(), 99);
  }

  void fallosAlAbrir() {
    QTemporaryDir tmp;
    const QString texto = tmp.filePath("paso5.mp3");
    std::ofstream(texto.toStdString()) << "esto no es sonido\n";

    QCOMPARE(fallo(fixture("video_mudo.ogv")),
             std::make_pair(std::int64_t{1000},
                            QStringLiteral("Specified file doesn't have any audio stream.")));
    QCOMPARE(fallo(tmp.filePath("no_existe.mp3")),
             std::make_pair(std::int64_t{0x80070002},
                            QStringLiteral("DirectShow call failed: 80070002\r"
                                           "The system cannot find the file specified.")));
    const auto [codigo, mensaje] = fallo(texto);
    QCOMPARE(codigo, std::int64_t{0x80040265});
    QVERIFY2(mensaje.startsWith("DirectShow call failed: 80040265\r"), qPrintable(mensaje));
  }
};

QTEST_MAIN(TestNarracion)
#include "test_narracion.moc"
