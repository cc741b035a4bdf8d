#include "gui/ReproductorQt.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace turnex {

namespace {

// Media time is counted in 100-ns units; Qt counts milliseconds.
constexpr std::int64_t kUnidadesPorMs = 10'000;

}  // namespace

std::vector<std::string> TFabricaAudioQt::dispositivosAudio() {
  static const std::vector<std::string> lista = [] {
    std::vector<std::string> r;
    for (const QAudioDevice& d : QMediaDevices::audioOutputs()) {
      QString nombre = d.description();
      if (nombre.isEmpty()) nombre = QString::fromUtf8(d.id());
      r.push_back(nombre.toStdString());
    }
    return r;
  }();
  return lista;
}

std::unique_ptr<TcbAudioPlay> TFabricaAudioQt::crear(int dispositivo, const std::string& fichero) {
  return std::make_unique<TcbAudioPlayQt>(propietario_, dispositivo, fichero);
}

TcbAudioPlayQt::TcbAudioPlayQt(QObject* propietario, int dispositivo, const std::string& fichero)
    : QObject(propietario), TcbAudioPlay(dispositivo, fichero) {
  const QString ruta = QString::fromStdString(fichero);
  const QFileInfo info(ruta);
  // Checked first: the media framework reports a missing file only asynchronously and vaguely.
  if (!info.exists()) comprobarResultado(resultadosMedia::kFicheroNoEncontrado);
  if (!info.isReadable()) comprobarResultado(resultadosMedia::kAccesoDenegado);

  reproductor_ = new QMediaPlayer(this);
  salida_ = new QAudioOutput(this);
  // A device of the run's list is looked up again by name; an index outside the list leaves the
  // choice to the framework's default output.
  const std::vector<std::string> nombres = TFabricaAudioQt(nullptr).dispositivosAudio();
  if (dispositivo >= 0 && dispositivo < static_cast<int>(nombres.size())) {
    bool conectado = false;
    for (const QAudioDevice& d : QMediaDevices::audioOutputs()) {
      const QString nombre =
          d.description().isEmpty() ? QString::fromUtf8(d.id()) : d.description();
      if (nombre.toStdString() == nombres[static_cast<std::size_t>(dispositivo)]) {
        salida_->setDevice(d);
        conectado = true;
        break;
      }
    }
    // The device was there when the run started and is gone now (unplugged).
    if (!conectado) {
      throw EcbAudioPlayError("Selected audio device not connected", resultadosMedia::kNoConectado);
    }
  }
  reproductor_->setAudioOutput(salida_);

  QEventLoop espera;
  QTimer limite;
  limite.setSingleShot(true);
  connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
  auto cargado = [this] {
    const auto s = reproductor_->mediaStatus();
    return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
           s == QMediaPlayer::BufferedMedia || s == QMediaPlayer::EndOfMedia ||
           reproductor_->error() != QMediaPlayer::NoError;
  };
  connect(reproductor_, &QMediaPlayer::mediaStatusChanged, &espera, [&] {
    if (cargado()) espera.quit();
  });
  connect(reproductor_, &QMediaPlayer::errorOccurred, &espera, &QEventLoop::quit);
  reproductor_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
  if (!cargado()) {
    limite.start(kEsperaCargaMs);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (reproductor_->error() != QMediaPlayer::NoError ||
      reproductor_->mediaStatus() == QMediaPlayer::InvalidMedia) {
    lanzarErrorReproductor();
  }
  if (!cargado()) comprobarResultado(resultadosMedia::kAbortado);  // never finished loading
  if (!reproductor_->hasAudio()) {
    throw EcbAudioPlayError("Specified file doesn't have any audio stream.",
                            resultadosMedia::kSinFlujoAudio);
  }

  // Completion: the end of the stream arrives as a status change on this (the GUI) thread.
  connect(reproductor_, &QMediaPlayer::mediaStatusChanged, this, [this](auto estado) {
    if (estado == QMediaPlayer::EndOfMedia) eventoMedia(eventosMedia::kFinDeFlujo);
  });
}

TcbAudioPlayQt::~TcbAudioPlayQt() {
  if (reproductor_) {
    reproductor_->disconnect(this);
    reproductor_->stop();
  }
}

void TcbAudioPlayQt::lanzarErrorReproductor() {
  std::uint32_t codigo = resultadosMedia::kFallo;
  switch (reproductor_->error()) {
    // The file was there and readable when opening began: a resource the framework cannot use
    // is a format it does not know.
    case QMediaPlayer::ResourceError:
    case QMediaPlayer::FormatError:
      codigo = resultadosMedia::kFormatoNoSoportado;
      break;
    case QMediaPlayer::AccessDeniedError:
      codigo = resultadosMedia::kAccesoDenegado;
      break;
    default:
      if (reproductor_->mediaStatus() == QMediaPlayer::InvalidMedia)
        codigo = resultadosMedia::kFormatoNoSoportado;
      break;
  }
  comprobarResultado(codigo);
}

void TcbAudioPlayQt::esperarEstado(int estado) {
  auto alcanzado = [&] {
    switch (reproductor_->playbackState()) {
      case QMediaPlayer::PlayingState:
        return estado == 2;
      case QMediaPlayer::PausedState:
        return estado == 1;
      case QMediaPlayer::StoppedState:
        return estado == 0;
    }
    return false;
  };
  // Polled every 10 ms; bounded so a framework that never answers cannot hang the window.
  QDeadlineTimer limite(kEsperaEstadoMs);
  while (!alcanzado()) {
    if (reproductor_->error() != QMediaPlayer::NoError) lanzarErrorReproductor();
    if (limite.hasExpired()) comprobarResultado(resultadosMedia::kAbortado);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    QThread::msleep(10);
  }
  estadoReproduccion = estado;
}

void TcbAudioPlayQt::play() {
  reproductor_->play();
  esperarEstado(2);
}

void TcbAudioPlayQt::pause() {
  reproductor_->pause();
  esperarEstado(1);
}

void TcbAudioPlayQt::stop() {
  reproductor_->stop();
  esperarEstado(0);
}

std::int64_t TcbAudioPlayQt::getPosicion() {
  return reproductor_->position() * kUnidadesPorMs;
}

void TcbAudioPlayQt::setPosicion(std::int64_t posicion) {
  reproductor_->setPosition(posicion / kUnidadesPorMs);
}

std::int64_t TcbAudioPlayQt::getDuracion() {
  return reproductor_->duration() * kUnidadesPorMs;
}

std::uint32_t TcbAudioPlayQt::getCapacidades() {
  std::uint32_t c = capacidades::kPosicionActual;
  if (reproductor_->isSeekable()) {
    c |= capacidades::kBuscarAbsoluto | capacidades::kBuscarAdelante | capacidades::kBuscarAtras;
  }
  if (reproductor_->duration() > 0) c |= capacidades::kDuracion | capacidades::kPosicionFinal;
  return c;
}

int TcbAudioPlayQt::getVolumen() {
  // Hundredths of a decibel below full volume.
  const double v = salida_->volume();
  if (v <= 0.0001) return -10000;
  return std::max(-10000, static_cast<int>(std::lround(2000.0 * std::log10(v))));
}

}  // namespace turnex
