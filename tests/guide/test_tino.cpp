// The guide's scripts, the tour through every step and option, the narration it starts and stops,
// and the player's completion rule and result texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "guide/Guion.h"
#include "guide/ReproductorNarracion.h"
#include "guide/Tino.h"
#include "i18n/Mensajes.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// ---- scripts ------------------------------------------------------------------------------------

TEST(Guion, PartesDeUnaEntrada) {
  // The five expected fields stand in the order text, first label, second label, first action,
  // second action. In "T||Continuar||9" the empty parts keep their places, so "Continuar" is the
  // second label and "9" the second action.
  struct Caso {
    std::string entrada;
    TGuion esperado;
  };
  const Caso casos[] = {
      {"Hola#13#10#13#10mundo|Si|No|1|-2", {"Hola\n\nmundo", "Si", "No", "1", "-2"}},
      {"Solo texto||||", {"Solo texto", "", "", "", ""}},
      {"Solo texto", {"Solo texto", "", "", "", ""}},
      {"T||Continuar||9", {"T", "", "Continuar", "", "9"}},
      // The last field takes the rest of the entry.
      {"T|a|b|1|2|3", {"T", "a", "b", "1", "2|3"}},
      // A lone "#13" is not a line break.
      {"a#13b#13#10", {"a#13b\n", "", "", "", ""}},
      {"", {}},
  };
  for (const auto& c : casos) {
    // The pair "#13#10" turns into a single "\n", so the two pairs in the first case give "\n\n".
    // Bars that are absent simply leave the later fields empty, which is why "Solo texto" and
    // "Solo texto||||" parse alike.
    const TGuion g = parsearGuion(c.entrada);
    EXPECT_EQ(g.texto, c.esperado.texto) << c.entrada;
    EXPECT_EQ(g.etiqueta1, c.esperado.etiqueta1) << c.entrada;
    EXPECT_EQ(g.etiqueta2, c.esperado.etiqueta2) << c.entrada;
    EXPECT_EQ(g.accion1, c.esperado.accion1) << c.entrada;
    EXPECT_EQ(g.accion2, c.esperado.accion2) << c.entrada;
  }
}

TEST(Guion, ClavesYAcciones) {
  EXPECT_EQ(claveGuion(0), "m_0");
  EXPECT_EQ(claveGuion(12), "m_12");
  EXPECT_EQ(claveGuion(70), "m_70");
  EXPECT_EQ(claveGuion(71), "m_71");
  // Script steps run from 0 to 12 without 4 and 7, plus 70 and 71. These values fall in the gaps
  // or just outside, and each must give an empty key.
  for (int sin : {-1, 4, 7, 13, 69, 72, 100}) EXPECT_EQ(claveGuion(sin), "") << sin;
  // Ties the step numbers to the catalogue: a key built here but absent there would show an empty
  // script.
  for (int p : {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 70, 71})
    EXPECT_TRUE(TCatalogo::instancia().existe(claveGuion(p))) << p;

  struct Caso {
    std::string hint;
    TTipoAccion tipo;
    int paso;
  };
  // A hint is an action followed by a bar, and the part before the first bar counts: "2|3|" goes
  // to step 2, while "70" works without a bar. The whole part must be a number, so "5x|" does
  // nothing instead of going to step 5.
  const Caso casos[] = {{"|", TTipoAccion::Nada, 0},       {"", TTipoAccion::Nada, 0},
                        {"-1|", TTipoAccion::Ejecutar, 0}, {"-2|", TTipoAccion::Detener, 0},
                        {"9|", TTipoAccion::IrAPaso, 9},   {"70", TTipoAccion::IrAPaso, 70},
                        {"2|3|", TTipoAccion::IrAPaso, 2}, {"abc|", TTipoAccion::Nada, 0},
                        {"5x|", TTipoAccion::Nada, 0}};
  for (const auto& c : casos) {
    const TAccion a = interpretarAccion(accionDeHint(c.hint));
    EXPECT_EQ(a.tipo, c.tipo) << c.hint;
    // The step has a meaning just for a jump; the 0 in the other rows is filler and is not
    // compared.
    if (c.tipo == TTipoAccion::IrAPaso) {
      EXPECT_EQ(a.paso, c.paso) << c.hint;
    }
  }
}

// ---- a player that records what is done with it ----------------------------------------------

struct TDiario {
  // One log shared by the factory and its players, in call order, so tests can check that an old
  // narration stops before a new one opens.
  std::vector<std::string> llamadas;
  // Raised by the player's constructor and lowered by its destructor, so a leaked player is still
  // countable after the tour is gone.
  int vivos = 0;
};

// Replaces the playback calls with log entries and state changes, while the event handling and
// completion callback under test stay those of TcbAudioPlay.
class TReproductorFalso : public TcbAudioPlay {
 public:
  TReproductorFalso(TDiario& d, int dispositivo, const std::string& f)
      : TcbAudioPlay(dispositivo, f), d_(d) {
    ++d_.vivos;
  }
  ~TReproductorFalso() override { --d_.vivos; }
  // State 2 stands for playing, 1 for paused and 0 for stopped; Tour::narrando() relies on the 2.
  void play() override { anotar("play"), estadoReproduccion = 2; }
  void pause() override { anotar("pause"), estadoReproduccion = 1; }
  void stop() override {
    anotar("stop");
    // Thrown after logging but before the state changes, so a failed stop appears in the log while
    // the player still counts as playing.
    if (fallaAlParar) throw EcbAudioPlayError("stop", 1);
    estadoReproduccion = 0;
  }
  std::int64_t getPosicion() override { return posicion; }
  void setPosicion(std::int64_t p) override { anotar("pos " + std::to_string(p)), posicion = p; }
  std::int64_t getDuracion() override { return 30'000'000; }
  std::uint32_t getCapacidades() override { return 0x3F; }
  std::string getFormatoTiempo() override { return kFormatoTiempoMedia; }
  int getVolumen() override { return 0; }
  int getBalance() override { return 0; }
  // The back end reports a media event.
  void evento(int codigo) { eventoMedia(codigo); }

  // Starts at 5 and not 0, so a player that was never repositioned can be told from one that was
  // rewound.
  std::int64_t posicion = 5;
  bool fallaAlParar = false;

 private:
  // Logs the file name without its folder, because the tour's temporary folder differs between
  // runs.
  void anotar(const std::string& s) {
    d_.llamadas.push_back(s + " " + fs::path(fichero()).filename().string());
  }
  // Not owned: the log must outlive the player, whose destructor still writes to it.
  TDiario& d_;
};

// Hands out fake players that share one log, with switches to make opening or stopping fail.
class TFabricaFalsa : public TFabricaAudio {
 public:
  explicit TFabricaFalsa(TDiario& d) : d_(d) {}
  std::vector<std::string> dispositivosAudio() override { return {"Salida"}; }
  std::unique_ptr<TcbAudioPlay> crear(int dispositivo, const std::string& fichero) override {
    // Logged before the possible failure, so attempts that throw are recorded too. No player
    // exists yet at the throw, and the live count stays right.
    d_.llamadas.push_back("abrir " + fs::path(fichero).filename().string());
    if (falla) throw EcbAudioPlayError("Specified file doesn't have any audio stream.", 1000);
    auto r = std::make_unique<TReproductorFalso>(d_, dispositivo, fichero);
    // The switch is copied at creation: changing pararFalla later affects the players made
    // afterwards, not the one already playing.
    r->fallaAlParar = pararFalla;
    return r;
  }
  bool falla = false;
  bool pararFalla = false;

 private:
  TDiario& d_;
};

// Drives media events straight into a player to check how it ends: without repetition it goes to
// state 0, with repetition it starts again, and in both cases the completion callback runs.
TEST(Reproductor, FinDelFlujo) {
  TDiario d;
  TReproductorFalso r(d, 0, "/a/paso1.mp3");
  int completados = 0;
  r.alCompletar = [&](TcbAudioPlay& quien) {
    EXPECT_EQ(&quien, &r);
    ++completados;
  };
  r.play();
  r.evento(3);  // not an end: nothing happens
  EXPECT_EQ(r.estadoReproduccion, 2);
  EXPECT_EQ(completados, 0);
  r.evento(eventosMedia::kFinDeFlujo);
  EXPECT_EQ(r.estadoReproduccion, 0);
  EXPECT_EQ(completados, 1);

  // Drops the entries of the first half so that the exact sequence below holds just the restart.
  d.llamadas.clear();
  r.repetir = true;
  r.play();
  // A user abort counts as an end just like the end of the stream. With repetir set the player
  // pauses, goes to position 0 and plays again, and the callback still runs, taking the count from
  // 1 to 2.
  r.evento(eventosMedia::kAbortoUsuario);
  EXPECT_EQ(d.llamadas, (std::vector<std::string>{"play paso1.mp3", "pause paso1.mp3",
                                                  "pos 0 paso1.mp3", "play paso1.mp3"}));
  EXPECT_EQ(r.estadoReproduccion, 2);
  EXPECT_EQ(completados, 2);
}

// Only 0 and 1 are shown to pass. The check is not one of sign: 2 and 0x00040003 have the high bit
// clear and still throw. The code appears in the message as lowercase hexadecimal without padding,
// so 0x00040003 reads "40003".
TEST(Reproductor, ComprobarResultado) {
  EXPECT_NO_THROW(comprobarResultado(0));
  EXPECT_NO_THROW(comprobarResultado(1));
  struct Caso {
    std::int64_t codigo;
    std::string mensaje;
  };
  const Caso casos[] = {
      {0x80070057, "DirectShow call failed: 80070057\rOne of the parameters is invalid."},
      {0x00040003,
       "DirectShow call failed: 40003\rReached the end of the stream; the sample wasn't updated."},
      {0x8004040A,
       "DirectShow call failed: 8004040a\rThe IMultiMediaStream object is not in "
       "running state."},
      {0x80001234, "DirectShow call failed: 80001234\rUnrecognized error value."},
      {2, "DirectShow call failed: 2\rUnrecognized error value."},
  };
  for (const auto& c : casos) {
    try {
      comprobarResultado(c.codigo);
      // Without this line a code that wrongly passes would skip the catch block and the case would
      // succeed unnoticed.
      ADD_FAILURE() << c.codigo << " passed";
    } catch (const EcbAudioPlayError& e) {
      EXPECT_EQ(e.what(), c.mensaje);
      EXPECT_EQ(e.codigo, c.codigo);
    }
  }
}

// ---- the tour -----------------------------------------------------------------------------------

class Tour : public ::testing::Test {
 protected:
  // Gives each test its own audio folder, named after the process and the test so that parallel
  // runs do not share files, and a fixed 1280 by 800 screen from which the expected positions are
  // worked out.
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_tino_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "audio");
    // Creates a file for each step that has a script, so there is none for step 4. The content is
    // a mere stub because the fake player never decodes it.
    for (int p : {0, 1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 70, 71})
      std::ofstream(carpeta / "audio" / ("paso" + std::to_string(p) + ".mp3")) << "ID3";
    tino = std::make_unique<TfrmTino>(plataforma, &fabrica);
    tino->carpetaAudio = (carpeta / "audio").string();
    tino->anchoPantalla = 1280;
    tino->altoPantalla = 800;
    tino->alCambiar = [this] { ++cambios; };
  }
  // The tour goes first, since it owns the current player and the live count can reach 0 only
  // after that. The catalogue is a singleton, so changed scripts must be put back before the next
  // test.
  void TearDown() override {
    tino.reset();
    EXPECT_EQ(diario.vivos, 0) << "a player was not released";
    TCatalogo::instancia().restaurar();
    fs::remove_all(carpeta);
  }
  // The callback passed here is what action -1 runs; ejecutados counts its calls.
  void activar() {
    tino->activarTino([this] { ++ejecutados; });
  }
  std::string texto() { return tino->form["txtTexto"].texto; }
  const TControl& opcion(int i) { return tino->form[i == 1 ? "lblOpcion1" : "lblOpcion2"]; }
  // The narration last opened and whether it is running.
  std::string narrando() {
    // The player is null when opening failed, and remains in place but not in state 2 once
    // stopped; both cases read as an empty string.
    auto* r = tino->reproductor.get();
    if (!r || r->estadoReproduccion != 2) return "";
    return fs::path(r->fichero()).filename().string();
  }

  fs::path carpeta;
  TPlataformaSinVentana plataforma;
  // Declared before the factory and the tour, which use it: members are built in this order and
  // destroyed in reverse, so the log outlives both.
  TDiario diario;
  TFabricaFalsa fabrica{diario};
  std::unique_ptr<TfrmTino> tino;
  int ejecutados = 0;
  int cambios = 0;
};

// The welcome's left edge is 1280 - 405 = 875, so with a width of 400 it ends five pixels short of
// the right border.
TEST_F(Tour, BienvenidaAlArrancar) {
  // Before the tour starts the window is hidden and milestones do nothing.
  EXPECT_FALSE(tino->visible);
  tino->continuar("5");
  EXPECT_EQ(tino->getPaso(), 0);
  EXPECT_TRUE(diario.llamadas.empty());

  activar();
  EXPECT_TRUE(tino->tinoEstaActivo());
  EXPECT_TRUE(tino->visible);
  EXPECT_TRUE(tino->siempreEncima);
  EXPECT_GT(cambios, 0);
  EXPECT_EQ(tino->getPaso(), 0);
  EXPECT_EQ(texto(),
            "Bienvenido a Turnex !\n\nMi nombre es Tino y conozco el\nfuncionamiento de este "
            "Programa. Quiere\nque le enseñe a utilizarlo ?");
  EXPECT_TRUE(opcion(1).visible);
  EXPECT_EQ(opcion(1).caption, "Si, quiero que me ayudes.");
  // The hint carries the script's action plus a bar, and a click reads the action back from it.
  EXPECT_EQ(opcion(1).hint, "1|");
  EXPECT_EQ(opcion(2).caption, "No por el momento.");
  EXPECT_EQ(opcion(2).hint, "-2|");
  // Compact welcome at the top right of the screen.
  EXPECT_EQ(std::vector<int>({tino->left, tino->top, tino->width, tino->height}),
            std::vector<int>({1280 - 405, 30, 400, 166}));
  EXPECT_EQ(opcion(1).left, 70);
  EXPECT_EQ(opcion(2).left, 240);
  EXPECT_EQ(opcion(2).top, 140);
  // Showing the window narrates the welcome.
  EXPECT_EQ(narrando(), "paso0.mp3");
  EXPECT_TRUE(tino->tiempoMedia);
  EXPECT_TRUE(tino->buscaAbsoluta);
  // The value the fake player returns from getDuracion, copied when the narration is opened.
  EXPECT_EQ(tino->duracionNarracion, 30'000'000);
}

// The second option carries action -2, which hides the window, stops the sound and ends the tour,
// so that later milestones are ignored.
TEST_F(Tour, NoPorElMomentoTerminaParaSiempre) {
  activar();
  tino->lblOpcion2Click();
  EXPECT_FALSE(tino->visible);
  EXPECT_FALSE(tino->tinoEstaActivo());
  // Stopping does not discard the player: it is still there to be asked for its state.
  EXPECT_EQ(tino->reproductor->estadoReproduccion, 0);  // the welcome was silenced
  for (const char* p : {"2", "5", "6", "70", "8", "10", "11", "12"}) tino->continuar(p);
  EXPECT_FALSE(tino->visible);
  EXPECT_EQ(tino->getPaso(), 0);
  EXPECT_EQ(narrando(), "");
}

TEST_F(Tour, CierreDetieneElTour) {
  activar();
  tino->lblOpcion1Click();
  // Set after step 1 has opened its player, so that one still stops normally. The player of step 2
  // is the first that throws on stop, which happens when the window is closed below.
  fabrica.pararFalla = true;  // a player that fails to stop does not keep the window open
  tino->continuar("2");
  tino->JvXPToolButton1Click();
  EXPECT_FALSE(tino->visible);
  EXPECT_FALSE(tino->tinoEstaActivo());
  tino->continuar("5");
  EXPECT_EQ(tino->getPaso(), 2);
}

// Walks through the milestones in one tour, so anything a step fails to clear shows up in the
// next. The band's left edge is 675 and its right one 1275; its top is 645 and its bottom 765, 35
// pixels above the screen's end.
TEST_F(Tour, CadaHitoMuestraSuGuionYSuNarracion) {
  activar();
  tino->lblOpcion1Click();
  EXPECT_EQ(tino->getPaso(), 1);
  // From here on the wide band at the bottom of the screen.
  EXPECT_EQ(std::vector<int>({tino->left, tino->top, tino->width, tino->height}),
            std::vector<int>({1280 - 605, 800 - 155, 600, 120}));
  EXPECT_EQ(opcion(1).left, 200);
  EXPECT_EQ(opcion(2).left, 400);
  EXPECT_EQ(opcion(2).top, 95);
  // Text and sound icon are placed from the window's size: 482 wide for the text, and the icon at
  // 571, 92.
  EXPECT_EQ(tino->form["txtTexto"].width, 600 - 106 - 12);
  EXPECT_EQ(tino->form["imgAudioON"].left, 600 - 29);
  EXPECT_EQ(tino->form["imgAudioON"].top, 120 - 28);
  EXPECT_EQ(narrando(), "paso1.mp3");

  struct Hito {
    std::string paso;
    std::string inicioTexto;
    std::string opcion1, opcion2;
  };
  const Hito hitos[] = {
      {"2", "Ya que el resultado final", "", ""},
      {"3", "Se ha escrito el libro de prueba", "", ""},
      {"5", "No olvide que puede modificar", "", ""},
      {"6", "Según los empleados disponibles", "", ""},
      {"70", "El asistente distribuye homogéneamente", "", ""},
      {"71", "\nPulse el botón \"Generar Descansos\"", "", ""},
      {"8", "La Aplicación distribuye los descansos", "", "Continuar"},
      {"10", "La Aplicación encuentra la secuencia óptima", "", ""},
      {"11", "\nLa última etapa del asistente", "", ""},
      {"12", "Aquí finaliza el proceso", "Correo de soporte", ""},
      {"6", "Según los empleados disponibles", "", ""},  // back again
  };
  for (const auto& h : hitos) {
    SCOPED_TRACE(h.paso);
    // Marks where this step's log entries begin. At least three must follow: the old player's
    // stop, then the opening and the start of the new one.
    const auto anterior = diario.llamadas.size();
    tino->continuar(h.paso);
    EXPECT_EQ(std::to_string(tino->getPaso()), h.paso);
    EXPECT_EQ(texto().rfind(h.inicioTexto, 0), 0u) << texto();
    EXPECT_EQ(texto().find("#13#10"), std::string::npos);
    EXPECT_EQ(opcion(1).visible, !h.opcion1.empty());
    // Captions must be emptied as well as hidden: step 10 follows step 8 and may not keep its
    // "Continuar".
    EXPECT_EQ(opcion(1).caption, h.opcion1);
    EXPECT_EQ(opcion(2).visible, !h.opcion2.empty());
    EXPECT_EQ(opcion(2).caption, h.opcion2);
    EXPECT_EQ(tino->width, 600);
    // Only the latest step's narration plays: the previous one is stopped first.
    ASSERT_GE(diario.llamadas.size(), anterior + 3);
    EXPECT_EQ(diario.llamadas[anterior].rfind("stop ", 0), 0u) << diario.llamadas[anterior];
    EXPECT_EQ(narrando(), "paso" + h.paso + ".mp3");
  }
  // Each step replaces the player of the one before, so a single one is alive after the whole
  // walk.
  EXPECT_EQ(diario.vivos, 1);
}

// Follows the options' actions: the second one of step 8 jumps to step 9, which no milestone in
// the list above reaches, and the first one of step 12 runs the callback without moving the tour.
TEST_F(Tour, OpcionesDeLosPasos8Y12) {
  activar();
  tino->continuar("8");  // still the welcome: the tour runs, any milestone moves it
  ASSERT_EQ(tino->getPaso(), 8);
  EXPECT_EQ(opcion(2).hint, "9|");
  tino->lblOpcion2Click();
  EXPECT_EQ(tino->getPaso(), 9);
  EXPECT_EQ(texto().rfind("Puede mover un día de descanso", 0), 0u);
  EXPECT_FALSE(opcion(1).visible);
  EXPECT_FALSE(opcion(2).visible);
  EXPECT_EQ(narrando(), "paso9.mp3");
  // Clicking a hidden, empty option does nothing.
  tino->lblOpcion1Click();
  EXPECT_EQ(tino->getPaso(), 9);

  tino->continuar("12");
  EXPECT_EQ(opcion(1).hint, "-1|");
  tino->lblOpcion1Click();
  EXPECT_EQ(ejecutados, 1);
  EXPECT_EQ(tino->getPaso(), 12);
  EXPECT_TRUE(tino->visible);
}

// Step 4 has neither script nor sound file. The tour still moves there and stays visible, with the
// welcome's text and options cleared.
TEST_F(Tour, PasoSinGuion) {
  activar();
  tino->continuar("4");
  EXPECT_EQ(tino->getPaso(), 4);
  EXPECT_EQ(texto(), "");
  EXPECT_FALSE(opcion(1).visible);
  EXPECT_FALSE(opcion(2).visible);
  EXPECT_TRUE(tino->visible);
  EXPECT_EQ(narrando(), "");  // there is no paso4.mp3: skipped silently
  EXPECT_TRUE(plataforma.mensajesMostrados.empty());
}

TEST_F(Tour, ElGuionSeLeeDelCatalogoAlMostrarse) {
  activar();
  // Changed after the tour has started, so the new text appears only if the script is looked up
  // when its step is shown. The last field, 6, is where the second option leads.
  TCatalogo::instancia().establecer("m_5", "Step one#13#10here|Mail|Next|-1|6");
  tino->continuar("5");
  EXPECT_EQ(texto(), "Step one\nhere");
  EXPECT_EQ(opcion(1).caption, "Mail");
  EXPECT_EQ(opcion(2).caption, "Next");
  tino->lblOpcion2Click();
  EXPECT_EQ(tino->getPaso(), 6);
}

TEST_F(Tour, InterruptorDeAudio) {
  activar();
  tino->lblOpcion1Click();
  ASSERT_EQ(narrando(), "paso1.mp3");
  // Both icons share one spot and the one with the higher order is seen, so the order tells the
  // user whether the sound is on.
  EXPECT_GT(tino->form["imgAudioON"].ordenZ, tino->form["imgAudioOFF"].ordenZ);

  tino->imgAudioONClick();  // off: the narration stops
  EXPECT_FALSE(tino->audioActivado);
  EXPECT_EQ(narrando(), "");
  EXPECT_GT(tino->form["imgAudioOFF"].ordenZ, tino->form["imgAudioON"].ordenZ);
  // Silent steps while the audio is off.
  const auto abiertos =
      std::count_if(diario.llamadas.begin(), diario.llamadas.end(),
                    [](const std::string& s) { return s.rfind("abrir", 0) == 0; });
  // The step advances without opening a file at all, which is why the count of "abrir" entries
  // must not change.
  tino->continuar("2");
  EXPECT_EQ(narrando(), "");
  EXPECT_EQ(std::count_if(diario.llamadas.begin(), diario.llamadas.end(),
                          [](const std::string& s) { return s.rfind("abrir", 0) == 0; }),
            abiertos);

  // The same handler switches both ways. It narrates step 2, reached in silence, and not step 1,
  // which was playing when the sound went off.
  tino->imgAudioONClick();  // on: the current step from the beginning
  EXPECT_TRUE(tino->audioActivado);
  EXPECT_EQ(narrando(), "paso2.mp3");
  EXPECT_EQ(tino->reproductor->getPosicion(), 5);  // a fresh player
  EXPECT_EQ(diario.llamadas.back(), "play paso2.mp3");
  EXPECT_TRUE(plataforma.mensajesMostrados.empty());
}

TEST_F(Tour, NarracionImposible) {
  fabrica.falla = true;
  activar();  // opening fails silently when nobody asked for the sound
  EXPECT_EQ(tino->reproductor, nullptr);
  EXPECT_TRUE(plataforma.mensajesMostrados.empty());
  tino->lblOpcion1Click();
  EXPECT_TRUE(plataforma.mensajesMostrados.empty());

  tino->imgAudioONClick();
  // The first click turned the sound off and this one turns it on. Only this explicit request may
  // raise the warning, hence exactly one message.
  tino->imgAudioONClick();  // switched on by the user: warned
  ASSERT_EQ(plataforma.mensajesMostrados.size(), 1u);
  EXPECT_EQ(plataforma.mensajesMostrados[0].titulo, "Rostiva - Atención");
  // Said as it is on this desktop: no sound output, or GStreamer without its plug-ins.
  EXPECT_EQ(plataforma.mensajesMostrados[0].texto,
            "La narración no se puede reproducir: este equipo no tiene salida de sonido o le "
            "faltan los complementos de GStreamer (gstreamer1.0-plugins-base y -good). Tino "
            "seguirá mostrando sus textos.");

  // A missing file is skipped without a word, even when asked.
  fs::remove(carpeta / "audio" / "paso1.mp3");
  // The factory is still set to fail, so the unchanged message count shows that the missing file
  // is noticed before a player is requested.
  tino->imgAudioONClick();
  tino->imgAudioONClick();
  EXPECT_EQ(plataforma.mensajesMostrados.size(), 1u);
}

TEST_F(Tour, SubrayadoAlPasarElRaton) {
  activar();
  // The handlers receive the control's name, and only that option changes; colour, weight and
  // cursor mark it as a link with or without the underline.
  tino->lblOpcionMouseEnter("lblOpcion1");
  EXPECT_TRUE(opcion(1).subrayado);
  EXPECT_FALSE(opcion(2).subrayado);
  tino->lblOpcionMouseLeave("lblOpcion1");
  EXPECT_FALSE(opcion(1).subrayado);
  EXPECT_EQ(opcion(1).cursor, TCursor::Mano);
  EXPECT_EQ(opcion(1).fontColor, colores::clBlue);
  EXPECT_TRUE(opcion(1).negrita);
}

}  // namespace
}  // namespace turnex
