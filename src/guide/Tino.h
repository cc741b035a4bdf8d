// TfrmTino: the guide assistant. A small borderless window with the character, a text, up to two
// clickable options and an audio switch; it narrates each step of the tour. The wizard drives the
// tour through `continuar`. This is the window's model and logic; the Qt window shows it and
// forwards clicks and hovering.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Controles.h"
#include "base/Plataforma.h"
#include "guide/ReproductorNarracion.h"

namespace turnex {

class TfrmTino {
 public:
  // `fabrica` opens the narration files; without one the tour runs silent.
  TfrmTino(Plataforma& plataforma, TFabricaAudio* fabrica);
  ~TfrmTino();
  TfrmTino(const TfrmTino&) = delete;
  TfrmTino& operator=(const TfrmTino&) = delete;

  // Controls: imgTino, txtTexto, lblOpcion1, lblOpcion2, imgAudioON, imgAudioOFF,
  // JvXPToolButton1 (close).
  TFormulario form;
  // The window itself.
  std::string caption = "Demostración de \"Tino\"";
  int left = 0, top = 0, width = 392, height = 166;
  bool visible = false;
  bool siempreEncima = false;
  // Size of the screen the window is placed on (the window sets it).
  int anchoPantalla = 1024, altoPantalla = 768;
  // Folder of the narration files "paso<n>.mp3".
  std::string carpetaAudio;

  int paso = 0;
  bool tinoActivo = false;
  bool audioActivado = true;
  std::unique_ptr<TcbAudioPlay> reproductor;
  // What the assistant read from the last narration it opened.
  bool tiempoMedia = false;
  bool buscaAbsoluta = false;
  std::int64_t duracionNarracion = 0;
  // Fired by an option whose action is "-1" (the main window opens the support mailbox).
  std::function<void()> OnExecute;
  // Run after every change of the model so the window can show it.
  std::function<void()> alCambiar;

  // Starts the tour: on top, welcome layout, step 0, execute event bound, window shown.
  void activarTino(std::function<void()> alEjecutar);
  // Advances the tour to a step (only while it runs): the step becomes option 2's action and
  // option 2 is clicked.
  void continuar(const std::string& pasoTexto);
  bool tinoEstaActivo() const { return tinoActivo; }
  int getPaso() const { return paso; }
  void setPaso(int n);
  void setTextoOpcion1(const std::string& etiqueta, const std::string& accion);
  void setTextoOpcion2(const std::string& etiqueta, const std::string& accion);
  // Place and layout: the wide band at the bottom of the screen while the tour runs (true), the
  // compact welcome at the top right (false).
  void reajustar(bool ancho);
  // Narrates the current step; `avisar` reports a narration that cannot be opened.
  void selectAudio(bool avisar);
  void abrirNarracion(const std::string& ruta);
  void detenertino();

  // Events of the window.
  void lblOpcion1Click();
  void lblOpcion2Click();
  void lblOpcionMouseEnter(const std::string& opcion);
  void lblOpcionMouseLeave(const std::string& opcion);
  void imgAudioONClick();  // both audio pictures
  void JvXPToolButton1Click();
  void FormShow();
  void FormDestroy();

 private:
  void pulsarOpcion(const std::string& opcion);
  void setTextoOpcion(const std::string& opcion, const std::string& etiqueta,
                      const std::string& accion);
  void pararNarracion();
  void cambiado();

  Plataforma& plataforma_;
  TFabricaAudio* fabrica_;
};

}  // namespace turnex
