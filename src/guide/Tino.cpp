/*
 * Runs a guided tour as a model of a small window, with no drawing of its own. A click on an
 * option reads the action stored in that option's hint and either moves to a step, calls OnExecute
 * or ends the tour. Moving to a step loads its script into the controls, switches to the wide
 * layout and then starts the narration, in that order, because the audio file name is built from
 * `paso`. Audio failures are caught here, so the tour continues in silence.
 */
#include "guide/Tino.h"

#include <filesystem>

#include "guide/Guion.h"
#include "i18n/Mensajes.h"

namespace turnex {

namespace {

// The text area begins here and grows with the window; the audio pictures keep to the bottom
// right corner and the close button to the top right one.
constexpr int kTextoX = 106, kTextoY = 10, kMargenTextoDerecho = 12, kMargenTextoInferior = 39;
// Offsets from the right and bottom edges to the picture's top left corner. For the initial 392 x
// 166 window they give 363 and 138, the values the constructor sets directly.
constexpr int kAudioDesdeDerecha = 29, kAudioDesdeAbajo = 28, kTamAudio = 22;
constexpr int kTamCerrar = 18;

}  // namespace

// Control names created here are the keys the other methods look up in `form`. The options and the
// close button get no position until reajustar runs.
TfrmTino::TfrmTino(Plataforma& plataforma, TFabricaAudio* fabrica)
    : plataforma_(plataforma), fabrica_(fabrica) {
  auto& img = form.crear("imgTino", TTipoControl::Imagen);
  img.left = 9, img.top = 8, img.width = 90, img.height = 104;
  auto& txt = form.crear("txtTexto", TTipoControl::Memo);
  txt.left = kTextoX, txt.top = kTextoY, txt.width = 274, txt.height = 127;
  for (const char* n : {"lblOpcion1", "lblOpcion2"}) {
    auto& o = form.crear(n, TTipoControl::Enlace);
    o.fontColor = colores::clBlue;
    o.negrita = true;
    o.cursor = TCursor::Mano;
  }
  for (const char* n : {"imgAudioOFF", "imgAudioON"}) {
    auto& a = form.crear(n, TTipoControl::Imagen);
    a.left = 363, a.top = 138, a.width = kTamAudio, a.height = kTamAudio;
    a.cursor = TCursor::Mano;
  }
  // The two pictures overlap exactly, so the one in front tells the state; ON matches the initial
  // `audioActivado`.
  form.traerAlFrente("imgAudioON");
  auto& cerrar = form.crear("JvXPToolButton1", TTipoControl::Boton);
  cerrar.width = cerrar.height = kTamCerrar;
  // The designed window already shows the welcome.
  setPaso(0);
  left = anchoPantalla - 405, top = 30;
}

TfrmTino::~TfrmTino() {
  FormDestroy();
}

void TfrmTino::cambiado() {
  if (alCambiar) alCambiar();
}

// Calling this while the window is visible goes back to step 0 but does not restart the narration,
// since only FormShow does that here.
void TfrmTino::activarTino(std::function<void()> alEjecutar) {
  tinoActivo = true;
  siempreEncima = true;
  reajustar(false);
  // Must come before FormShow, which narrates whatever `paso` holds.
  setPaso(0);
  OnExecute = std::move(alEjecutar);
  if (!visible) {
    visible = true;
    FormShow();
  }
  cambiado();
}

// The text takes the same route as a click, so it may hold any action an option can carry, not
// just a step number. The trailing "|" keeps the hint in the form setTextoOpcion writes.
void TfrmTino::continuar(const std::string& pasoTexto) {
  if (!tinoEstaActivo()) return;
  form["lblOpcion2"].hint = pasoTexto + "|";
  lblOpcion2Click();
}

// Changes only the step and its texts; layout and narration are left to the caller. A negative
// step is stored, but the old texts stay and no change is notified.
void TfrmTino::setPaso(int n) {
  paso = n;
  if (n < 0) return;
  const std::string clave = claveGuion(n);
  const TGuion guion = parsearGuion(clave.empty() ? std::string() : msg(clave));
  form["txtTexto"].setTexto(guion.texto);
  setTextoOpcion1(guion.etiqueta1, guion.accion1);
  setTextoOpcion2(guion.etiqueta2, guion.accion2);
  cambiado();
}

void TfrmTino::setTextoOpcion(const std::string& opcion, const std::string& etiqueta,
                              const std::string& accion) {
  auto& o = form[opcion];
  // An empty label hides the option, yet its action is still written to the hint.
  o.visible = !etiqueta.empty();
  o.caption = etiqueta;
  o.hint = accion + "|";
}

void TfrmTino::setTextoOpcion1(const std::string& etiqueta, const std::string& accion) {
  setTextoOpcion("lblOpcion1", etiqueta, accion);
}

void TfrmTino::setTextoOpcion2(const std::string& etiqueta, const std::string& accion) {
  setTextoOpcion("lblOpcion2", etiqueta, accion);
}

// On a 1024 x 768 screen the wide band lands at 419, 613 and the compact window at 619, 30.
void TfrmTino::reajustar(bool ancho) {
  auto& o1 = form["lblOpcion1"];
  auto& o2 = form["lblOpcion2"];
  if (ancho) {
    width = 600, height = 120;
    left = anchoPantalla - 605, top = altoPantalla - 155;
    o1.left = 200, o1.top = 95;
    o2.left = 400, o2.top = 95;
  } else {
    width = 400, height = 166;
    left = anchoPantalla - 405, top = 30;
    o1.left = 70, o1.top = 140;
    o2.left = 240, o2.top = 140;
  }
  auto& txt = form["txtTexto"];
  // Derived from the new size, so it must follow the assignments above: 600 x 120 gives a text
  // area of 482 x 81.
  txt.width = width - kTextoX - kMargenTextoDerecho;
  txt.height = height - kMargenTextoInferior;
  for (const char* n : {"imgAudioON", "imgAudioOFF"}) {
    form[n].left = width - kAudioDesdeDerecha;
    form[n].top = height - kAudioDesdeAbajo;
  }
  auto& cerrar = form["JvXPToolButton1"];
  cerrar.left = width - kTamCerrar - 6, cerrar.top = 5;
  cambiado();
}

// Stops without releasing the player. Swallowing the exception also matters because the destructor
// comes through here.
void TfrmTino::pararNarracion() {
  if (!reproductor) return;
  try {
    reproductor->stop();
  } catch (...) {
    // A player that fails to stop is left as it is; the next step releases it.
  }
}

void TfrmTino::abrirNarracion(const std::string& ruta) {
  // The old player is destroyed before the new one is created, so the two never exist together.
  reproductor.reset();
  if (!fabrica_) return;
  try {
    // A throw from the creation or from any query below discards the player, so callers only need
    // to test `reproductor`.
    reproductor = fabrica_->crear(0, ruta);
    tiempoMedia = reproductor->getFormatoTiempo() == kFormatoTiempoMedia;
    buscaAbsoluta = (reproductor->getCapacidades() & capacidades::kBuscarAbsoluto) != 0;
    duracionNarracion = reproductor->getDuracion();
  } catch (...) {
    // The tour goes on without narration.
    reproductor.reset();
  }
}

void TfrmTino::selectAudio(bool avisar) {
  // Runs before the audio switch is tested, so the previous step falls silent even when nothing
  // new is played.
  pararNarracion();
  const std::string fichero = msg("s0141") + std::to_string(paso) + ".mp3";
  if (!audioActivado) return;
  std::error_code ec;
  const std::filesystem::path ruta = std::filesystem::path(carpetaAudio) / fichero;
  // A step without a file is skipped quietly, even with `avisar`. The error_code overload reports
  // a failed lookup as false instead of throwing.
  if (!std::filesystem::is_regular_file(ruta, ec)) return;
  abrirNarracion(ruta.string());
  if (reproductor) {
    try {
      reproductor->play();
      return;
    } catch (...) {
      // A player that opened but cannot play is as good as none.
      reproductor.reset();
    }
  }
  if (avisar) {
    // Said as it is here: no sound device, or GStreamer without its plug-ins.
    plataforma_.mensaje(msg("m0000"), msg("s0362"), TTipoMensaje::Aviso, TBotones::Aceptar);
  }
}

void TfrmTino::detenertino() {
  pararNarracion();
  tinoActivo = false;
  visible = false;
  cambiado();
}

void TfrmTino::pulsarOpcion(const std::string& opcion) {
  const TAccion accion = interpretarAccion(accionDeHint(form[opcion].hint));
  switch (accion.tipo) {
    case TTipoAccion::Nada:
      return;
    case TTipoAccion::Ejecutar:
      if (OnExecute) OnExecute();
      return;
    case TTipoAccion::Detener:
      detenertino();
      return;
    case TTipoAccion::IrAPaso:
      setPaso(accion.paso);
      reajustar(true);
      selectAudio(false);
      return;
  }
}

void TfrmTino::lblOpcion1Click() {
  pulsarOpcion("lblOpcion1");
}
void TfrmTino::lblOpcion2Click() {
  pulsarOpcion("lblOpcion2");
}

void TfrmTino::lblOpcionMouseEnter(const std::string& opcion) {
  form[opcion].subrayado = true;
  cambiado();
}

void TfrmTino::lblOpcionMouseLeave(const std::string& opcion) {
  form[opcion].subrayado = false;
  cambiado();
}

// The flag must change before selectAudio, which returns early while it is off. Switching on opens
// the current step's file anew and, unlike a step change, warns if it cannot be played.
void TfrmTino::imgAudioONClick() {
  audioActivado = !audioActivado;
  if (audioActivado) {
    form.traerAlFrente("imgAudioON");
    selectAudio(true);
  } else {
    form.traerAlFrente("imgAudioOFF");
    pararNarracion();
  }
  cambiado();
}

void TfrmTino::JvXPToolButton1Click() {
  detenertino();
}

void TfrmTino::FormShow() {
  selectAudio(false);
}

// Can run twice, as from the window and then the destructor: with no player left, both calls do
// nothing.
void TfrmTino::FormDestroy() {
  pararNarracion();
  reproductor.reset();
}

}  // namespace turnex
