/*
 * Drives the wizard through its public click and key handlers on a platform that has no window,
 * then reads back the stage, the phase, the state of the controls, the log and what the platform
 * recorded. In the fixture tests SetUp builds a new wizard, but nothing is started until the test
 * calls arrancar or runs the same three start-up steps itself. The handlers are called directly,
 * so a button's enabled flag is something to check and not a barrier to the call. Several tests
 * set the phase or the busy flag by hand to reach a state without running the searches that lead
 * to it. Table-driven tests mostly reuse one wizard for all their rows, so rows inherit state and
 * their order can matter.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

#include "EntornoAsistente.h"

namespace turnex {
namespace {

// Every working day of the cycle carries shift 0: only a cycle without such holes is exported.
void ponerTurnoEnDiasDeTrabajo(TfrmPrincipal& f) {
  // The cycle's length depends on the number of employees, so the last day is asked for with the
  // wizard's current count; both ends are included.
  for (TFecha d = f.semanas.getPrimerDiaCiclo();
       d <= f.semanas.getUltimoDiaCiclo(f.getNumEmpleados()); d = d + 1) {
    // A date may have no panel, hence the null check. Red marks a rest day, which must stay
    // without a shift; every other day of the cycle gets the hint "0", the shift's index as text.
    if (vDayPanel* c = f.getDia(d); c && c->color != colores::clRed) c->hint = "0";
  }
}

namespace fs = std::filesystem;

class Asistente : public TEntornoAsistente {
 protected:
  // The form is looked up by control name, so these two shorten the checks and let tests loop over
  // lists of names.
  bool visible(const char* n) { return frm->form[n].visible; }
  bool habilitado(const char* n) { return frm->form[n].enabled; }
};

TEST_F(Asistente, InitialStateAfterCreation) {
  arrancar();
  // Stage -1 stands for the panels before step 1, which is stage 0; the phase tells those panels
  // apart.
  EXPECT_EQ(frm->etapa, -1);
  EXPECT_EQ(frm->fase, 0);
  EXPECT_TRUE(visible("pnlInicio"));
  EXPECT_TRUE(visible("btnContinuar"));
  EXPECT_TRUE(habilitado("btnContinuar"));
  for (const char* n :
       {"btnRetroceder", "btnAvanzar", "btnExportar", "btnGenerarDescansos", "btnGenerarTurnos",
        "lblPaso", "lblDescripcion1", "lblDescripcion2", "lblDescripcion3", "pnlPaso1", "pnlPaso2",
        "pnlPaso3", "pnlCheckExcel", "lblMostrarVolantes"}) {
    EXPECT_FALSE(visible(n)) << n;
  }
  for (const char* n : {"lblPaso1A", "lblPaso1B", "lblPaso2A", "lblPaso3B"}) {
    EXPECT_EQ(frm->form[n].fontColor, colores::clSilver) << n;
  }
  EXPECT_EQ(frm->form["lblTituloFormulario"].caption, "Plantora™ - Turnex 2.56");
  EXPECT_EQ(frm->form["txtNumEmpleados"].valor, 3);
  EXPECT_EQ(frm->form["txtNumTurnos"].valor, 2);
  EXPECT_EQ(frm->form["txtHoraIniNocturno"].texto, "22:00");
  EXPECT_EQ(frm->form["txtHoraFinNocturno"].texto, "06:00");
  // The whole list is compared, so one extra line logged during start-up fails the test as surely
  // as a missing one.
  EXPECT_EQ(textosLog(), std::vector<std::string>{"Ejecutando Turnex ..."});
}

// The step machine as a table: from the state left by the rows before, an action leads to a
// stage and phase, shows or hides controls and logs a line.
TEST_F(Asistente, TransitionTable) {
  // One wizard serves the whole table: each row starts from what the previous one left, so
  // inserting, removing or moving a row changes the meaning of those after it.
  arrancar();
  struct Fila {
    const char* accion;
    std::function<void(TfrmPrincipal&)> hacer;
    int etapa, fase;
    const char* log;  // last log line, nullptr when nothing is logged
    // Only the controls named in a row are checked. An empty list checks nothing; it does not
    // claim that no control is visible or enabled.
    std::vector<const char*> visibles, ocultos, habilitados, deshabilitados;
  };
  auto continuar = [](TfrmPrincipal& f) { f.btnContinuarClick(); };
  auto avanzar = [](TfrmPrincipal& f) { f.btnAvanzarClick(); };
  auto retroceder = [](TfrmPrincipal& f) { f.btnRetrocederClick(); };
  std::vector<Fila> tabla = {
      {"Continuar from the start panel",
       continuar,
       -1,
       2,
       "Entrando en etapa de \"compatibilidad MS Excel\" ...",
       {"pnlCheckExcel", "lblCheckExcel"},
       {"pnlInicio", "lblResultadoCheckExcel"},
       {},
       {"btnContinuar"}},
      {"Continuar from the compatibility panel",
       continuar,
       0,
       3,
       "Entrando en etapa de \"recopilación de información\" ...",
       {"pnlPaso1", "lblPaso", "lblDescripcion1", "btnRetroceder", "btnAvanzar"},
       {"pnlCheckExcel", "btnContinuar", "lblAlerta"},
       {"btnAvanzar"},
       {"btnRetroceder"}},
      {"Avanzar to the weekly rests",
       avanzar,
       1,
       3,
       "Entrando en etapa de \"descansos semanales\" ...",
       {"pnlPaso2", "lblDescripcion2"},
       {"pnlPaso1", "lblDescripcion1", "btnGenerarDescansos"},
       {"btnRetroceder", "btnAvanzar"},
       {}},
      {"Retroceder to step 1",
       retroceder,
       0,
       3,
       "Entrando en etapa de \"recopilación de información\" ...",
       {"pnlPaso1"},
       {"pnlPaso2"},
       {"btnAvanzar"},
       {"btnRetroceder"}},
      {"Avanzar again",
       avanzar,
       1,
       3,
       "Entrando en etapa de \"descansos semanales\" ...",
       {"pnlPaso2"},
       {},
       {},
       {}},
      {"Avanzar to the cycle",
       avanzar,
       2,
       3,
       "Entrando en etapa de \"distribución de descansos y turnos\" ...",
       {"pnlPaso3", "lblDescripcion3", "btnGenerarDescansos", "btnGenerarTurnos", "btnArriba",
        "btnAbajo", "lblMostrarRequerimientos"},
       {"pnlPaso2"},
       {"btnGenerarDescansos"},
       {"btnAvanzar", "btnGenerarTurnos"}},
      {"Avanzar stays disabled on the cycle before a shift search",
       [](TfrmPrincipal&) {},
       2,
       3,
       nullptr,
       {"pnlPaso3"},
       {"pnlExportacion"},
       {},
       {"btnAvanzar"}},
      {"shifts assigned, Avanzar to the export",
       [](TfrmPrincipal& f) {
         // Stands in for a finished shift search: the phase is set by hand and the working days
         // are filled, because a cycle with holes would not reach the export stage.
         f.fase = fases::kTurnosAsignados;
         // Disabled here so that later rows can follow the flag: it has to stay off through both
         // steps back and come on again only when the cycle stage is entered anew from the weekly
         // rests.
         f.form["btnGenerarDescansos"].enabled = false;
         ponerTurnoEnDiasDeTrabajo(f);
         f.btnAvanzarClick();
       },
       3,
       5,
       "Entrando en etapa de \"exportación MS Excel\" ...",
       {"pnlExportacion", "btnExportar", "lblAlerta"},
       {"pnlPaso3", "btnAvanzar", "lblPaso"},
       {"btnRetroceder"},
       {}},
      {"Retroceder to the cycle",
       retroceder,
       2,
       5,
       "Entrando en etapa de \"distribución de descansos y turnos\" ...",
       {"pnlPaso3", "btnAvanzar", "lblPaso"},
       {"pnlExportacion", "btnExportar"},
       {"btnAvanzar"},
       {"btnGenerarDescansos"}},
      {"Retroceder to the weekly rests",
       retroceder,
       1,
       3,
       "Entrando en etapa de \"descansos semanales\" ...",
       {"pnlPaso2"},
       {"pnlPaso3"},
       {},
       {"btnGenerarDescansos"}},
      {"Avanzar to the cycle enables Generar Descansos again",
       avanzar,
       2,
       3,
       "Entrando en etapa de \"distribución de descansos y turnos\" ...",
       {"pnlPaso3"},
       {},
       {"btnGenerarDescansos"},
       {}},
  };
  for (const auto& fila : tabla) {
    SCOPED_TRACE(fila.accion);
    // Taken before the action, so that log[antes] is the first line the action adds. With 4 lines
    // before, the stage line is expected at index 4, whatever follows it.
    const std::size_t antes = textosLog().size();
    fila.hacer(*frm);
    EXPECT_EQ(frm->etapa, fila.etapa);
    EXPECT_EQ(frm->fase, fila.fase);
    // The stage line is logged first; the work of the transition may log more after it.
    auto log = textosLog();
    if (fila.log) {
      // Fatal on purpose: without a new line, reading log[antes] would run past the end of the
      // vector.
      ASSERT_GT(log.size(), antes);
      EXPECT_EQ(log[antes], fila.log);
    } else {
      // A row without a log text demands silence, so the count must not have moved.
      EXPECT_EQ(log.size(), antes);
    }
    for (const char* n : fila.visibles) EXPECT_TRUE(visible(n)) << n;
    for (const char* n : fila.ocultos) EXPECT_FALSE(visible(n)) << n;
    for (const char* n : fila.habilitados) EXPECT_TRUE(habilitado(n)) << n;
    for (const char* n : fila.deshabilitados) EXPECT_FALSE(habilitado(n)) << n;
  }
}

TEST_F(Asistente, ProgressDisplayLightsOnlyTheCurrentStep) {
  arrancar();
  // The two displays follow different rules: bars fill up to the current step, while labels light
  // for that step alone. For step 2, progress1 and progress2 stand at 100, progress3 at 0, and
  // only lblPaso2A and lblPaso2B are white.
  struct Caso {
    int paso;
    const char* caption;
    int barras;
  } casos[] = {{1, "Recopilando Información", 1},
               {2, "Generando Ciclo de Turnos", 2},
               {3, "Exportando Cuadrante ...", 3}};
  for (const auto& c : casos) {
    frm->mostrarProgreso(c.paso);
    EXPECT_EQ(frm->form["lblPaso"].caption, c.caption);
    for (int i = 1; i <= 3; ++i) {
      std::string n = std::to_string(i);
      EXPECT_EQ(frm->form["progress" + n].valor, i <= c.barras ? 100 : 0);
      TColor esperado = i == c.paso ? colores::clWhite : colores::clSilver;
      EXPECT_EQ(frm->form["lblPaso" + n + "A"].fontColor, esperado);
      EXPECT_EQ(frm->form["lblPaso" + n + "B"].fontColor, esperado);
    }
  }
  // A step outside 1 to 3 empties the bars and dims the labels but leaves the caption of the last
  // step shown, here the one from step 3.
  frm->mostrarProgreso(-1);
  EXPECT_EQ(frm->form["lblPaso"].caption, "Exportando Cuadrante ...");  // unchanged
  EXPECT_EQ(frm->form["progress1"].valor, 0);
  EXPECT_EQ(frm->form["lblPaso3A"].fontColor, colores::clSilver);
}

TEST_F(Asistente, ExportStageCopiesTheCycleSequenceAndLogsIt) {
  arrancar();
  frm->btnContinuarClick();
  frm->btnContinuarClick();
  frm->btnAvanzarClick();
  frm->btnAvanzarClick();
  // The phase and the filled working days replace the two searches; both are needed for the next
  // click to enter the export stage.
  frm->fase = fases::kTurnosAsignados;
  ponerTurnoEnDiasDeTrabajo(*frm);
  plataforma->setTextoPortapapeles("antes");
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, 3);
  auto log = textosLog();
  // The checks below index from the end with unsigned arithmetic, so a log shorter than three
  // lines would wrap to a huge index.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 3], "Entrando en etapa de \"exportación MS Excel\" ...");
  // The expected text is read from the clipboard after the click, so the test ties the logged
  // sequence to the copied one without fixing what the sequence is.
  EXPECT_EQ(log[log.size() - 2], "Se ha cargado al portapapeles la secuencia del ciclo ...  " +
                                     plataforma->textoPortapapeles());
  EXPECT_EQ(frm->form["lblAlerta"].fontColor, colores::clBlue);
  EXPECT_EQ(frm->form.foco, "btnExportar");
}

TEST_F(Asistente, BusyWizardTurnsNavigationAway) {
  arrancar();
  frm->btnContinuarClick();
  frm->btnContinuarClick();
  // Counted once the wizard is on step 1, so the total at the end covers one accepted click and
  // two refused ones; the refused ones must add no line.
  auto antes = frm->registro().lineas().size();
  frm->ocupado = true;
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, 0);
  frm->ocupado = false;
  frm->btnAvanzarClick();
  // The flag is raised again at the weekly rests to show that going back is refused too: the stage
  // stays at 1.
  frm->ocupado = true;
  frm->btnRetrocederClick();
  EXPECT_EQ(frm->etapa, 1);
  // Avanzar's line, and the warning of the new rows' shifts, needed at 00:00 - 00:00.
  EXPECT_EQ(frm->registro().lineas().size(), antes + 2);
}

// Closing asks the same from every panel until the export has ended, and logs the close whether
// it asked or not.
TEST_F(Asistente, CloseAsksUntilTheEndOfTheExportAndAlwaysLogs) {
  struct Caso {
    int fase;
    bool pregunta;
  } casos[] = {{0, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, false}};
  arrancar();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fase);
    frm->fase = c.fase;
    // A close in the previous case leaves both flags set, on the wizard and on the platform.
    // Without resetting them the next case could pass on the old result.
    frm->ventanaCerrada = false;
    plataforma->ventanaCerrada = false;
    plataforma->mensajesMostrados.clear();
    auto lineas = frm->registro().lineas().size();
    // The first answer is a refusal, which must leave the window open and the log as it was. The
    // phase that does not ask has no use for it.
    plataforma->respuestas = {TRespuesta::No};
    frm->Image1Click();
    if (c.pregunta) {
      ASSERT_EQ(plataforma->mensajesMostrados.size(), 1u);
      EXPECT_EQ(plataforma->mensajesMostrados[0].titulo, "Turnex - Atención");
      EXPECT_EQ(plataforma->mensajesMostrados[0].texto, "¿Desea abandonar la aplicación?");
      EXPECT_EQ(plataforma->mensajesMostrados[0].botones, TBotones::NoSi);  // "No" by default
      EXPECT_FALSE(plataforma->ventanaCerrada);
      EXPECT_EQ(frm->registro().lineas().size(), lineas);
      // The same click is repeated with consent, so that the asking phases also end closed and
      // share the two checks below with the phase that closes at once.
      plataforma->respuestas = {TRespuesta::Si};
      frm->Image1Click();
    } else {
      EXPECT_TRUE(plataforma->mensajesMostrados.empty());
    }
    EXPECT_EQ(textosLog().back(), "Cerrando la Aplicación ...");
    EXPECT_TRUE(plataforma->ventanaCerrada);
  }
}

TEST_F(Asistente, HeaderMovesTheWindowOnRelease) {
  arrancar();
  frm->lblCabeceraMouseDown(30, 12);
  EXPECT_EQ(frm->form["lblCabecera"].cursor, TCursor::MoverTodo);
  EXPECT_EQ(frm->form["frmPrincipal"].left, 0);
  plataforma->ratonX = 500;
  plataforma->ratonY = 300;
  frm->lblCabeceraMouseUp();
  // The window moves to the pointer less the point where the header was grabbed and less a fixed
  // offset: 500 - 30 - 8 = 462 across and 300 - 12 - 5 = 283 down.
  EXPECT_EQ(frm->form["frmPrincipal"].left, 500 - 30 - 8);
  EXPECT_EQ(frm->form["frmPrincipal"].top, 300 - 12 - 5);
  EXPECT_EQ(frm->form["lblCabecera"].cursor, TCursor::Normal);
}

TEST_F(Asistente, SwitchShowsFloatingStaffOnlyWhenWrittenWhole) {
  struct Caso {
    std::vector<std::string> args;
    bool muestra;
  } casos[] = {{{"-v"}, true}, {{"-V"}, true},   {{"x", "-v"}, true}, {{"-vv"}, false},
               {{"v"}, false}, {{"--v"}, false}, {{}, false}};
  for (const auto& c : casos) {
    // A new wizard for each case, on the shared platform, so that a label shown by one set of
    // arguments cannot carry over to the next.
    TfrmPrincipal f(*plataforma);
    f.FormCreate();
    f.aplicarLineaComandos(c.args);
    f.FormShow();
    EXPECT_EQ(f.form["lblMostrarVolantes"].visible, c.muestra);
  }
}

// A newer version is announced and never blocks the planner; following the link closes the
// program for the installation.
TEST_F(Asistente, PendingUpdateNeverBlocksTheWizardAndClosesAfterTheLink) {
  // The start-up steps are spelled out instead of calling arrancar because the pending update has
  // to be flagged before FormShow runs.
  frm->FormCreate();
  frm->aplicarLineaComandos({"-v"});
  frm->actualizacionPendiente = true;
  frm->FormShow();
  EXPECT_TRUE(habilitado("btnContinuar"));
  EXPECT_TRUE(visible("lblMostrarVolantes"));
  EXPECT_FALSE(habilitado("Timer1"));
  frm->LinkLabel1Click();  // the window calls both, in this order
  frm->LinkLabel1MouseUp();
  EXPECT_TRUE(habilitado("Timer1"));
  // The link only arms the timer, with an interval of 2000; the close comes from the timer's
  // handler, which the test calls itself instead of waiting.
  EXPECT_EQ(frm->form["Timer1"].valor, 2000);
  frm->Timer1Timer();
  EXPECT_EQ(textosLog().back(),
            "Cerrando la Aplicación porque es necesario actualizar la versión ...");
  EXPECT_TRUE(plataforma->ventanaCerrada);
}

TEST_F(Asistente, LinkWithoutPendingUpdateOpensTheHelpAndStartsNoTimer) {
  arrancar();
  frm->LinkLabel1Click();
  frm->LinkLabel1MouseUp();
  // The same two calls arm the timer when an update is pending, so this checks that the pending
  // flag, and not the click, decides it.
  EXPECT_FALSE(habilitado("Timer1"));
  EXPECT_EQ(plataforma->direccionesAbiertas, std::vector<std::string>{frm->paginaAyuda()});
}

TEST_F(Asistente, F1OpensTheHelpPageOfTheEdition) {
  arrancar();
  struct Caso {
    int edicion;
    std::string direccion;
  } casos[] = {{0, webEdicion(0) + "/help/turnex.htm"},
               {1, webEdicion(1) + "/ayuda/turnex.php"},
               {2, webEdicion(2) + "/help/turnex.php"},
               {3, ""}};
  for (const auto& c : casos) {
    plataforma->direccionesAbiertas.clear();
    frm->edicion = c.edicion;
    frm->FormKeyUp(TTecla::F1);
    // Edition 3 has no help address, and F1 must then open nothing at all, not an empty address.
    if (c.direccion.empty()) {
      EXPECT_TRUE(plataforma->direccionesAbiertas.empty());
    } else {
      ASSERT_EQ(plataforma->direccionesAbiertas.size(), 1u);
      EXPECT_EQ(plataforma->direccionesAbiertas[0], c.direccion);
    }
  }
  // The loop ends on edition 3, so an edition with an address is set again before asking for the
  // support mail.
  frm->edicion = 1;
  plataforma->direccionesAbiertas.clear();
  frm->OnExecute();
  ASSERT_EQ(plataforma->direccionesAbiertas.size(), 1u);
  EXPECT_EQ(plataforma->direccionesAbiertas[0], "mailto:" + correoEdicion(1));
}

// The help shipped with the program: F1 and the start panel's link open the document of the
// language in use from the data folder, in every edition, and each picture it shows lies beside
// it; the web site's page stands in only when the document is missing.
TEST_F(Asistente, HelpIsTheShippedDocumentOfTheLanguage) {
  const fs::path datos = fs::path(TURNEX_SOURCE_DIR) / "data";
  plataforma->fijarCarpetaRecursos(datos.string());
  arrancar();
  // The catalogue is the program's own: the next tests start in Spanish again.
  struct EnEspanol {
    ~EnEspanol() { TCatalogo::instancia().restaurar(); }
  } enEspanol;
  const auto f1 = [](TfrmPrincipal& f) { f.FormKeyUp(TTecla::F1); };
  const auto enlace = [](TfrmPrincipal& f) { f.LinkLabel1Click(); };
  // The cases cross language with edition to show that only the language picks the document:
  // editions 0 and 1 share the Spanish one, 2 and 0 the English one.
  struct Caso {
    const char* descripcion;
    int idioma, edicion;
    void (*abrir)(TfrmPrincipal&);
    const char* documento;
  } casos[] = {{"F1 in Spanish", 0, 0, f1, "turnex_es.html"},
               {"link in Spanish", 0, 1, enlace, "turnex_es.html"},
               {"F1 in English", 1, 2, f1, "turnex_en.html"},
               {"link in English, Spanish edition", 1, 0, enlace, "turnex_en.html"}};
  for (const auto& c : casos) {
    frm->establecerdeidioma(c.idioma);
    frm->edicion = c.edicion;
    plataforma->direccionesAbiertas.clear();
    c.abrir(*frm);
    ASSERT_EQ(plataforma->direccionesAbiertas.size(), 1u) << c.descripcion;
    EXPECT_EQ(fs::path(plataforma->direccionesAbiertas[0]), datos / "help" / c.documento)
        << c.descripcion;
  }

  // Each document walks through the steps with pictures of the window, all of them shipped.
  for (const char* documento : {"turnex_es.html", "turnex_en.html"}) {
    const fs::path ruta = datos / "help" / documento;
    std::ifstream entrada(ruta);
    const std::string html((std::istreambuf_iterator<char>(entrada)), {});
    // Group 1 is the picture's path without its quotes. The [^>]* keeps the match inside one tag,
    // and the space required before src rules out attributes such as data-src. The pattern itself
    // contains a parenthesis followed by a quote, which would end a plain raw string, hence the
    // "re" delimiter.
    const std::regex imagen(R"re(<img[^>]*\ssrc="([^"]+)")re");
    int imagenes = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), imagen);
         it != std::sregex_iterator(); ++it, ++imagenes) {
      // Picture paths are relative to the document, so they are resolved from its folder and not
      // from the working folder.
      const fs::path fichero = ruta.parent_path() / (*it)[1].str();
      EXPECT_TRUE(fs::is_regular_file(fichero)) << documento << ": " << fichero;
      EXPECT_EQ(fichero.extension(), ".png") << fichero;
    }
    // Also catches a document that could not be read: its text would be empty, the loop would find
    // no picture and the checks inside it would never run.
    EXPECT_GE(imagenes, 5) << documento;
  }

  // A data folder without the document: the web site's help page.
  const fs::path sinAyuda = carpeta / "sin_ayuda";
  fs::create_directories(sinAyuda);
  plataforma->fijarCarpetaRecursos(sinAyuda.string());
  plataforma->direccionesAbiertas.clear();
  frm->FormKeyUp(TTecla::F1);
  EXPECT_EQ(plataforma->direccionesAbiertas, std::vector<std::string>{frm->paginaAyuda()});
}

// Without a browser (or mail program), F1, the start panel's help link and the guide's support
// address say so in blue, with the address, on any stage; with one, no alert appears.
TEST_F(Asistente, HelpThatCannotBeOpenedShowsItsAddress) {
  arrancar();
  // Both expected notices are built after start-up from the message catalogue and the address in
  // use, so they follow the catalogue's wording.
  const std::string ayuda = formatear(msg("s0193"), {frm->paginaAyuda()});
  const std::string correo = formatear(msg("s0195"), {correoEdicion(0)});
  struct Caso {
    const char* descripcion;
    bool navegador;
    bool paso1;
    void (*abrir)(TfrmPrincipal&);
    const std::string& aviso;
  } casos[] = {
      {"F1 on the start panel", false, false, [](TfrmPrincipal& f) { f.FormKeyUp(TTecla::F1); },
       ayuda},
      {"help link", false, false, [](TfrmPrincipal& f) { f.LinkLabel1Click(); }, ayuda},
      {"support address", false, false, [](TfrmPrincipal& f) { f.OnExecute(); }, correo},
      {"F1 on step 1", false, true, [](TfrmPrincipal& f) { f.FormKeyUp(TTecla::F1); }, ayuda},
      {"support address on step 1", false, true, [](TfrmPrincipal& f) { f.OnExecute(); }, correo},
      {"F1 with a browser", true, true, [](TfrmPrincipal& f) { f.FormKeyUp(TTecla::F1); }, ayuda},
      {"support address with a mail program", true, true, [](TfrmPrincipal& f) { f.OnExecute(); },
       correo},
  };
  for (const auto& c : casos) {
    // Moves to step 1 once, at the first case that needs it, and the wizard stays there. Cases
    // meant for the start panel must therefore come before those on step 1.
    if (c.paso1 && frm->etapa != etapas::kRequerimientos) {
      frm->btnContinuarClick();
      frm->btnContinuarClick();
    }
    // Hidden before each case; otherwise an alert left by the previous one would count as this
    // one's, and the cases with a browser would fail.
    frm->form["lblAlerta"].visible = false;
    plataforma->hayNavegador = c.navegador;
    c.abrir(*frm);
    const TControl& alerta = frm->form["lblAlerta"];
    if (c.navegador) {
      EXPECT_FALSE(alerta.visible) << c.descripcion;
      continue;
    }
    EXPECT_TRUE(alerta.visible) << c.descripcion;
    EXPECT_EQ(alerta.caption, c.aviso) << c.descripcion;
    EXPECT_EQ(alerta.fontColor, colores::clBlue) << c.descripcion;
  }
}

TEST_F(Asistente, AlertsReplaceEachOtherAndAreLogged) {
  arrancar();
  frm->mostrarAlerta("", true);
  // An empty message is logged as well, with the prefix alone.
  EXPECT_EQ(textosLog().back(), "Mostrando mensaje al usuario: ");
  frm->mostrarAlerta("fallo", true);
  EXPECT_EQ(frm->form["lblAlerta"].fontColor, colores::clRed);
  frm->mostrarAlerta("aviso", false);
  EXPECT_EQ(frm->form["lblAlerta"].caption, "aviso");
  EXPECT_EQ(frm->form["lblAlerta"].fontColor, colores::clBlue);
  EXPECT_TRUE(visible("lblAlerta"));
  EXPECT_GE(plataforma->mensajesProcesados, 3);
}

TEST(AnioInicial, NextYearFromOctober) {
  // The dates sit on both sides of each boundary: 30 September 2012 still gives 2012, 15 October
  // 2012 gives 2013, and 1 January 2027 gives 2027 and not 2028.
  struct Caso {
    TFechaHora ahora;
    int anio;
  } casos[] = {
      {{2012, 10, 15}, 2013}, {{2012, 9, 30}, 2012}, {{2026, 12, 31}, 2027}, {{2027, 1, 1}, 2027}};
  for (const auto& c : casos) EXPECT_EQ(anioInicial(c.ahora), c.anio);
}

TEST_F(Asistente, StartUpYearFollowsTheFixedDate) {
  // Replaces the fixture's date after the wizard was built but before it starts, so the year has
  // to be worked out during start-up; October 2026 gives 2027.
  plataforma->fijarAhora({2026, 10, 15, 8, 0, 0});
  arrancar();
  EXPECT_EQ(frm->getYear(), 2027);
}

TEST_F(Asistente, UnwritableLogShowsOneNoticeAndTheWizardGoesOn) {
  // A folder with the log file's name makes opening that file for writing fail, without depending
  // on permissions.
  fs::create_directories(carpeta / TRegistro::kNombreFichero);  // the log path is taken
  arrancar();
  EXPECT_TRUE(frm->registro().errorEscritura());
  EXPECT_TRUE(visible("lblAlerta"));
  EXPECT_EQ(frm->form["lblAlerta"].fontColor, colores::clBlue);
  frm->btnContinuarClick();
  frm->btnContinuarClick();
  EXPECT_EQ(frm->etapa, 0);
  // The lines are still kept in memory when the file cannot be written: one from start-up and one
  // from each Continuar. The notice itself adds none.
  EXPECT_EQ(frm->registro().lineas().size(), 3u);
}

}  // namespace
}  // namespace turnex
