// The narration player on Qt Multimedia. Opening is synchronous (the assistant expects a player
// that is ready or a failure), so the constructor waits for the media framework to load the file.
// Only the sound of a file is routed: no video output is ever attached, so picture streams are
// dropped.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "guide/ReproductorNarracion.h"

class QAudioOutput;
class QMediaPlayer;

namespace turnex {

class TcbAudioPlayQt : public QObject, public TcbAudioPlay {
  Q_OBJECT
 public:
  // `propietario` owns the player's Qt objects until the player is released. Throws
  // EcbAudioPlayError when the file cannot be opened or has no sound.
  TcbAudioPlayQt(QObject* propietario, int dispositivo, const std::string& fichero);
  ~TcbAudioPlayQt() override;

  void play() override;
  void pause() override;
  void stop() override;
  std::int64_t getPosicion() override;
  void setPosicion(std::int64_t posicion) override;
  std::int64_t getDuracion() override;
  std::uint32_t getCapacidades() override;
  std::string getFormatoTiempo() override { return kFormatoTiempoMedia; }
  int getVolumen() override;
  int getBalance() override { return 0; }

  // Longest wait for the file to load and for a state change.
  static constexpr int kEsperaCargaMs = 10000;
  static constexpr int kEsperaEstadoMs = 2000;

 private:
  void esperarEstado(int estado);
  void lanzarErrorReproductor();

  QMediaPlayer* reproductor_ = nullptr;
  QAudioOutput* salida_ = nullptr;
};

// Players on Qt Multimedia, their Qt objects owned by `propietario` (the guide window).
class TFabricaAudioQt : public TFabricaAudio {
 public:
  explicit TFabricaAudioQt(QObject* propietario) : propietario_(propietario) {}
  // Built once per run, like the device list the player chooses from.
  std::vector<std::string> dispositivosAudio() override;
  std::unique_ptr<TcbAudioPlay> crear(int dispositivo, const std::string& fichero) override;

 private:
  QObject* propietario_;
};

}  // namespace turnex
