// The desktop behind the wizard: Qt's clipboard, message boxes, dialogs, locale and cursor.
#pragma once

#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <memory>

#include "base/Plataforma.h"

namespace turnex {

// Whether the desktop has a program that opens this file (asked of xdg-mime by the file's type);
// true when the desktop cannot be asked, so that it decides for itself.
bool hayProgramaPara(const QString& fichero);

class PlataformaQt : public Plataforma {
 public:
  explicit PlataformaQt(std::string carpetaTrabajo);
  void setVentana(QWidget* ventana) { ventana_ = ventana; }

  TFechaHora ahora() override;
  TFormatosLocales formatos() override;
  std::string textoPortapapeles() override;
  void setTextoPortapapeles(const std::string& texto) override;
  bool abrir(const std::string& direccion) override;
  TRespuesta mensaje(const std::string& titulo, const std::string& texto, TTipoMensaje tipo,
                     TBotones botones) override;
  std::string elegirFichero(const std::string& titulo, const std::string& filtro) override;
  std::string elegirFicheroGuardar(const std::string& titulo, const std::string& filtro) override;
  void procesarMensajes() override;
  void cursorEspera(bool activo) override;
  bool capturarVentana(TImagenRGB& imagen) override;
  std::string carpetaTrabajo() override { return carpeta_; }
  void cerrarVentana() override;
  void posicionRaton(int& x, int& y) override;
  std::int64_t milisegundos() override;
  std::string carpetaRecursos() override;
  // Qt's own texts (file dialog, message-box buttons) in the program's language, from the
  // translations the system ships for Qt.
  void aplicarIdioma(const std::string& codigo) override;

  // Called by the window after every handler so the view shows the model.
  std::function<void()> alProcesarMensajes;
  // When set, files and addresses go here instead of the desktop's handler (window tests).
  std::function<bool(const std::string&)> alAbrir;

 private:
  std::string carpeta_;
  QPointer<QWidget> ventana_;
  int esperas_ = 0;
  std::unique_ptr<QTranslator> traductorQt_;
};

}  // namespace turnex
