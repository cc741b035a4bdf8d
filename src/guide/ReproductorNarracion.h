// The narration player: opens one audio file, routes it to an audio output device and offers play,
// pause, stop, position, duration and a completion notification. The assistant depends only on
// this interface; the window provides the implementation on the desktop's media framework.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace turnex {

// A failure of the player: the message and an integer code (a media result, or 1000/1001 for a
// file without sound and an output that could not be connected).
class EcbAudioPlayError : public std::runtime_error {
 public:
  EcbAudioPlayError(const std::string& mensaje, std::int64_t codigo)
      : std::runtime_error(mensaje), codigo(codigo) {}
  const std::int64_t codigo;
};

namespace resultadosMedia {
// Codes of the player's own failures.
constexpr std::int64_t kSinFlujoAudio = 1000;
constexpr std::int64_t kNoConectado = 1001;
// Media results the back end maps its failures to.
constexpr std::uint32_t kFicheroNoEncontrado = 0x80070002;
constexpr std::uint32_t kFormatoNoSoportado = 0x80040265;
constexpr std::uint32_t kAccesoDenegado = 0x80070005;
constexpr std::uint32_t kFallo = 0x80004005;
constexpr std::uint32_t kAbortado = 0x80004004;
}  // namespace resultadosMedia

// Seeking capability flags.
namespace capacidades {
constexpr std::uint32_t kBuscarAbsoluto = 0x01;
constexpr std::uint32_t kBuscarAdelante = 0x02;
constexpr std::uint32_t kBuscarAtras = 0x04;
constexpr std::uint32_t kPosicionActual = 0x08;
constexpr std::uint32_t kPosicionFinal = 0x10;
constexpr std::uint32_t kDuracion = 0x20;
}  // namespace capacidades

// Identifier of the media-time format (positions and durations in 100-ns units).
inline constexpr const char* kFormatoTiempoMedia = "{7B785574-8C82-11CF-BC0C-00AA00AC74F6}";

// Event codes of the completion rule.
namespace eventosMedia {
constexpr int kFinDeFlujo = 1;
constexpr int kAbortoUsuario = 2;
}  // namespace eventosMedia

// Explanation of a media result ("Unrecognized error value." for an unknown one).
std::string explicacionResultado(std::uint32_t resultado);
// 0 and 1 pass; any other value throws EcbAudioPlayError with that code and the message
// "DirectShow call failed: <hex>" + CR + the explanation.
void comprobarResultado(std::int64_t resultado);

class TcbAudioPlay {
 public:
  virtual ~TcbAudioPlay() = default;
  TcbAudioPlay(const TcbAudioPlay&) = delete;
  TcbAudioPlay& operator=(const TcbAudioPlay&) = delete;

  // Transport; each returns when the player has reached the state.
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;

  // Positions and durations in media time (100-ns units).
  virtual std::int64_t getPosicion() = 0;
  // Start position only; where playback ends stays unchanged.
  virtual void setPosicion(std::int64_t posicion) = 0;
  virtual std::int64_t getDuracion() = 0;
  virtual std::uint32_t getCapacidades() = 0;
  virtual std::string getFormatoTiempo() = 0;
  // Volume in hundredths of a decibel (0 full, -10000 silence); balance -10000 (left) to 10000.
  virtual int getVolumen() = 0;
  virtual int getBalance() = 0;

  const std::string& fichero() const { return fichero_; }
  int dispositivo() const { return dispositivo_; }
  // 0 stopped, 1 paused, 2 running.
  int estadoReproduccion = 0;
  // Play again from the start at the end of the stream.
  bool repetir = false;
  // Raised after the end of the stream (or a user abort) was handled.
  std::function<void(TcbAudioPlay&)> alCompletar;
  // Raised for each audio buffer the back end can tap (sample time, bytes, length).
  std::function<void(TcbAudioPlay&, double, const std::uint8_t*, long)> alBuffer;

 protected:
  TcbAudioPlay(int dispositivo, std::string fichero)
      : fichero_(std::move(fichero)), dispositivo_(dispositivo) {}
  // The completion rule, for the back end to call on each event it receives: at the end of the
  // stream or on a user abort, rewind and play again when `repetir`, stop otherwise; then the
  // completion event. Other events are ignored.
  void eventoMedia(int codigo);

 private:
  std::string fichero_;
  int dispositivo_ = 0;
};

// Creates players and lists the audio output devices; the window's media framework provides it.
class TFabricaAudio {
 public:
  virtual ~TFabricaAudio() = default;
  // Names of the audio output devices, in a stable order.
  virtual std::vector<std::string> dispositivosAudio() = 0;
  // Opens the file on the device at that index (outside the list: the framework's default output).
  // Throws EcbAudioPlayError when the file cannot be played.
  virtual std::unique_ptr<TcbAudioPlay> crear(int dispositivo, const std::string& fichero) = 0;
};

}  // namespace turnex
