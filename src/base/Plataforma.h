// Everything the core needs from the desktop, behind one interface. The window implements it with
// Qt; tests and the batch tool use TPlataformaSinVentana, which records calls and answers from a
// script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace turnex {

// Local calendar date and wall-clock time.
struct TFechaHora {
  int anio = 2000, mes = 1, dia = 1;
  int hora = 0, minuto = 0, segundo = 0;
};

// The user's locale formats. Patterns use the letters d, M, y, H, h, m, s (as "dd/MM/yyyy").
struct TFormatosLocales {
  std::string fechaCorta = "dd/MM/yyyy";
  std::string horaLarga = "HH:mm:ss";
  char separadorDecimal = ',';
  char separadorMiles = '.';
  std::string idioma = "es";  // ISO 639 language code
  std::string pais = "ES";    // ISO 3166 country code
};

enum class TTipoMensaje { Informacion, Aviso, Error, Confirmacion };
// NoSi: the buttons of SiNo with "No" as the default, for a question whose "Sí" loses work.
enum class TBotones { Aceptar, SiNo, AceptarCancelar, SiNoCancelar, NoSi };
enum class TRespuesta { Aceptar, Cancelar, Si, No };

// Captured picture of the main window: 8-bit RGB, rows top to bottom.
struct TImagenRGB {
  int ancho = 0, alto = 0;
  int bytesPorLinea = 0;
  std::vector<std::uint8_t> pixeles;
};

class Plataforma {
 public:
  virtual ~Plataforma() = default;

  virtual TFechaHora ahora() = 0;
  virtual TFormatosLocales formatos() = 0;

  virtual std::string textoPortapapeles() = 0;
  virtual void setTextoPortapapeles(const std::string& texto) = 0;

  // Opens a file, web page or "mailto:" address with the desktop's default handler.
  virtual bool abrir(const std::string& direccion) = 0;

  // Modal message box; returns the button the user chose.
  virtual TRespuesta mensaje(const std::string& titulo, const std::string& texto, TTipoMensaje tipo,
                             TBotones botones) = 0;

  // Open-file dialog; empty text when the user cancels.
  virtual std::string elegirFichero(const std::string& titulo, const std::string& filtro) = 0;
  // Save-file dialog (it asks before replacing a file); empty text when the user cancels.
  virtual std::string elegirFicheroGuardar(const std::string& titulo, const std::string& filtro) {
    return elegirFichero(titulo, filtro);
  }

  // Lets pending window events run (repaints an alert during a long computation).
  virtual void procesarMensajes() = 0;
  virtual void cursorEspera(bool activo) = 0;

  // Picture of the main window; false when none can be taken.
  virtual bool capturarVentana(TImagenRGB& imagen) = 0;
  // False for a run without a window (the batch tool): there are no pictures of it to take.
  virtual bool hayVentana() { return true; }

  // Folder of the working files: activity log, pictures, workbooks.
  virtual std::string carpetaTrabajo() = 0;

  // Closes the main window (the process ends after it).
  virtual void cerrarVentana() = 0;

  // Screen position of the mouse pointer.
  virtual void posicionRaton(int& x, int& y) = 0;

  // Milliseconds of a monotonic clock, for the time limit of a long search; a platform without
  // one answers 0 (the search then runs until it ends or is cancelled).
  virtual std::int64_t milisegundos() { return 0; }
  // Folder of the read-only data (translations, pictures, sounds); empty when there is none.
  virtual std::string carpetaRecursos() { return {}; }
  // The program now speaks this language ("es", "en"): the desktop's own texts (file dialogs,
  // message-box buttons) follow it.
  virtual void aplicarIdioma(const std::string& codigo) {}
};

// Formats of a locale name ("es_ES.UTF-8", "en_US", "C"): Spanish unless it is English. The
// window and the batch tool both take their date and time patterns from here, so that the stamps
// of the activity log read the same whichever program wrote them.
TFormatosLocales formatosDeLocale(const std::string& locale);

// Headless platform for tests and the batch tool: a fixed or scripted "now", Spanish locale formats
// unless the environment says otherwise, its own clipboard, and message-box answers from a queue.
class TPlataformaSinVentana : public Plataforma {
 public:
  explicit TPlataformaSinVentana(std::string carpeta = ".");

  TFechaHora ahora() override;
  TFormatosLocales formatos() override { return formatos_; }
  std::string textoPortapapeles() override { return portapapeles_; }
  void setTextoPortapapeles(const std::string& texto) override { portapapeles_ = texto; }
  bool abrir(const std::string& direccion) override;
  TRespuesta mensaje(const std::string& titulo, const std::string& texto, TTipoMensaje tipo,
                     TBotones botones) override;
  std::string elegirFichero(const std::string& titulo, const std::string& filtro) override;
  void procesarMensajes() override;
  void cursorEspera(bool activo) override;
  bool capturarVentana(TImagenRGB& imagen) override;
  bool hayVentana() override { return conVentana; }
  std::string carpetaTrabajo() override { return carpeta_; }
  void cerrarVentana() override { ventanaCerrada = true; }
  void posicionRaton(int& x, int& y) override {
    x = ratonX;
    y = ratonY;
  }
  std::int64_t milisegundos() override { return relojMs ? relojMs() : 0; }
  std::string carpetaRecursos() override { return recursos_; }
  void aplicarIdioma(const std::string& codigo) override { idiomasAplicados.push_back(codigo); }
  void fijarCarpetaRecursos(std::string carpeta) { recursos_ = std::move(carpeta); }

  // Test and batch controls.
  void fijarAhora(const TFechaHora& f) {
    ahoraFijo_ = f;
    hayAhoraFijo_ = true;
  }
  void fijarFormatos(const TFormatosLocales& f) { formatos_ = f; }
  // Formats from LC_ALL / LC_NUMERIC / LANG: an English locale gives English formats.
  static TFormatosLocales formatosDelEntorno();

  struct TMensajeMostrado {
    std::string titulo, texto;
    TTipoMensaje tipo;
    TBotones botones;
  };
  std::vector<TMensajeMostrado> mensajesMostrados;
  std::deque<TRespuesta> respuestas;         // answers for the next boxes; Si/Aceptar when empty
  std::deque<std::string> ficherosElegidos;  // answers for the open-file dialog; cancel when empty
  std::vector<std::string> direccionesAbiertas;
  bool hayNavegador = true;  // false: every address fails to open, as on a desktop without one
  std::vector<std::string> idiomasAplicados;
  bool ventanaCerrada = false;
  // Tests stand in for a window with a small neutral picture; the batch tool has none.
  bool conVentana = true;
  bool esperaActiva = false;
  int cambiosCursor = 0;
  int mensajesProcesados = 0;
  int ratonX = 0, ratonY = 0;
  std::function<void()> alProcesarMensajes;
  // Source of "now" when no fixed moment was set (the batch tool passes the system clock).
  std::function<TFechaHora()> reloj;
  // Source of milisegundos() (the batch tool passes a monotonic clock; tests may script one).
  std::function<std::int64_t()> relojMs;

 private:
  std::string carpeta_;
  std::string recursos_;
  std::string portapapeles_;
  TFormatosLocales formatos_;
  TFechaHora ahoraFijo_;
  bool hayAhoraFijo_ = false;
};

// Formats a date or time with a locale pattern ("dd/MM/yyyy", "HH:mm:ss", "d/M/yy", "h:mm:ss AP").
std::string formatearFechaHora(const TFechaHora& f, const std::string& patron);

// The working folder: $TURNEX_HOME when set; otherwise the executable's folder when it is a
// portable folder (see below) and writable; otherwise $XDG_DATA_HOME/turnex (default
// ~/.local/share/turnex). Created when missing.
std::string carpetaTrabajoPorDefecto(const std::string& carpetaEjecutable);

// A build or unpacked folder: the executable has its read-only data folder "data" beside it. An
// installed program (data under share/turnex) is not one.
bool esCarpetaPortable(const std::string& carpetaEjecutable);

// Folder of the read-only data (translations, samples, pictures): beside the executable first,
// then the data folder of an installation relative to the executable (../share/turnex), then the
// data folder the build was configured to install to.
std::string carpetaDatos(const std::string& carpetaEjecutable);

}  // namespace turnex

namespace turnex {
// Build settings of the three market editions: web host and support mailbox. Empty for any other
// edition value. $TURNEX_WEB, when set, replaces the web host of every edition.
std::string webEdicion(int edicion);
std::string correoEdicion(int edicion);
}  // namespace turnex
