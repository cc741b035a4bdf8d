// The export side of the wizard: the compatibility test that unlocks step 1, the refusal of a
// cycle with working days that carry no shift, "Exportar" from the cycle of a bundled sample to a
// workbook that a real reader checks, "Finalizar", and exports that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EntornoAsistente.h"
#include "assignment/SecuenciaCiclo.h"
#include "export/Compatibilidad.h"
#include "i18n/Idioma.h"
#include "i18n/Mensajes.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

class ExportacionAsistente : public TEntornoAsistente {
 protected:
  ExportacionAsistente() : TEntornoAsistente({2026, 12, 14, 9, 30, 15}) {}

  const TControl& c(const char* nombre) { return frm->form[nombre]; }
  std::string rutaLibro() const { return (carpeta / "turnex_141226093015.xlsx").string(); }
  std::vector<std::string> libros() const {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(carpeta)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("turnex_", 0) == 0 && n.find(".xlsx") != std::string::npos) r.push_back(n);
    }
    return r;
  }
  bool enLog(const std::string& texto) const {
    const auto l = textosLog();
    return std::find(l.begin(), l.end(), texto) != l.end();
  }

  // The bundled 24-hour plant through rests and shifts: the cycle stage with "Avanzar" enabled.
  void hastaCicloCompleto() {
    hastaCicloMuestra24h();
    frm->btnGenerarDescansosClick();
    ASSERT_TRUE(c("btnGenerarTurnos").enabled) << c("lblAlerta").caption;
    frm->btnGenerarTurnosClick();
    ASSERT_EQ(frm->fase, fases::kTurnosAsignados);
    ASSERT_TRUE(c("btnAvanzar").enabled);
  }
};

TEST_F(ExportacionAsistente, LaPruebaDeCompatibilidadHabilitaContinuarYAbreElLibroDePrueba) {
  arrancar();
  frm->btnContinuarClick();
  EXPECT_TRUE(c("lblCheckExcel").visible);
  EXPECT_FALSE(c("btnContinuar").enabled);
  EXPECT_FALSE(c("lblResultadoCheckExcel").visible);

  for (int vez = 1; vez <= 2; ++vez) {  // it may be repeated; each run replaces the files
    SCOPED_TRACE(vez);
    const std::size_t antes = frm->registro().lineas().size();
    frm->lblCheckExcelClick();
    EXPECT_TRUE(c("btnContinuar").enabled);
    EXPECT_TRUE(c("lblResultadoCheckExcel").visible);
    EXPECT_FALSE(c("lblAlerta").visible);
    EXPECT_EQ(frm->pasoGuia, "3");
    EXPECT_FALSE(plataforma->esperaActiva);
    EXPECT_TRUE(fs::is_regular_file(carpeta / "test.xlsx"));
    EXPECT_TRUE(fs::is_regular_file(carpeta / "captura_imagen0.jpg"));
    ASSERT_EQ(plataforma->direccionesAbiertas.size(), static_cast<std::size_t>(vez));
    EXPECT_EQ(plataforma->direccionesAbiertas.back(), (carpeta / "test.xlsx").string());
    const auto lineas = textosLog();
    const std::vector<std::string> nuevas(lineas.begin() + static_cast<long>(antes), lineas.end());
    std::vector<std::string> esperadas;
    for (const char* k :
         {"s0109", "s0071", "s0072", "s0073", "s0074", "s0075", "s0076", "s0105", "s0111"})
      esperadas.push_back(msg(k));
    EXPECT_EQ(nuevas, esperadas);
  }

  // The test workbook's picture sits at B10, 321.75 x 251.25 points.
  TLibro libro;
  construirLibroPrueba(libro, (carpeta / "captura_imagen0.jpg").string());
  ASSERT_EQ(libro.hoja(1).imagenes().size(), 1u);
  const TImagenHoja& im = libro.hoja(1).imagenes()[0];
  EXPECT_EQ(im.fila, 10);
  EXPECT_EQ(im.columna, 2);
  EXPECT_DOUBLE_EQ(im.anchoPuntos, 321.75);
  EXPECT_DOUBLE_EQ(im.altoPuntos, 251.25);
  EXPECT_EQ(libro.hoja(1).valor2(2, 2), "Exportación Turnex");
  EXPECT_TRUE(libro.hoja(1).formato(2, 2).negrita);
  EXPECT_FALSE(aplicacionEnEjecucion("Excel.Application"));
}

// The result says where the test workbook went and whether a program opened it; a desktop
// without a spreadsheet program is told so, and may still go on (the workbook is written). The
// text follows a language switch with the same facts.
TEST_F(ExportacionAsistente, ElResultadoDiceDondeEstaElLibroYSiAlgoLoAbrio) {
  const struct {
    bool abre;
    const char* clave;
    TColor color;
  } casos[] = {{true, "s0360", colores::clGreen}, {false, "s0361", colores::clOlive}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.clave);
    TCatalogo::instancia().restaurar();
    TearDown();
    SetUp();
    plataforma->fijarCarpetaRecursos(std::string(TURNEX_SOURCE_DIR) + "/data");
    plataforma->hayNavegador = caso.abre;
    arrancar();
    frm->btnContinuarClick();
    frm->lblCheckExcelClick();
    const std::string libro = (carpeta / "test.xlsx").string();
    ASSERT_TRUE(fs::is_regular_file(libro));
    EXPECT_EQ(plataforma->direccionesAbiertas, std::vector<std::string>{libro});
    EXPECT_TRUE(c("lblResultadoCheckExcel").visible);
    EXPECT_EQ(c("lblResultadoCheckExcel").caption, formatear(msg(caso.clave), {libro}));
    EXPECT_EQ(c("lblResultadoCheckExcel").fontColor, caso.color);
    EXPECT_TRUE(c("btnContinuar").enabled);

    frm->establecerdeidioma(idiomas::kIngles);
    const std::string ingles = c("lblResultadoCheckExcel").caption;
    EXPECT_EQ(ingles, formatear(msg(caso.clave), {libro}));
    EXPECT_EQ(ingles.rfind("The test workbook " + libro, 0), 0u) << ingles;
    EXPECT_EQ(ingles.find("opened with") != std::string::npos, caso.abre) << ingles;
    frm->establecerdeidioma(idiomas::kEspanol);
  }
  TCatalogo::instancia().restaurar();
}

TEST_F(ExportacionAsistente, UnaPruebaQueNoPuedeEscribirSeAvisaEnRojoYNoHabilitaContinuar) {
  // Files the folder cannot replace: a folder where the old test workbook or the picture goes.
  const struct {
    const char* ocupado;
    std::string causa;  // what follows the line break
  } casos[] = {{"test.xlsx", msg("s0154")}, {"captura_imagen0.jpg", "captura_imagen0.jpg"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.ocupado);
    TearDown();
    SetUp();
    fs::create_directories(carpeta / caso.ocupado / "dentro");
    arrancar();
    frm->btnContinuarClick();
    frm->lblCheckExcelClick();
    const std::string inicio = msg("s0108") + ": " + msg("s0154") + "\r\n";
    const std::string alerta = c("lblAlerta").caption;
    EXPECT_EQ(alerta.substr(0, inicio.size()), inicio);
    EXPECT_NE(alerta.find(caso.causa, inicio.size()), std::string::npos) << alerta;
    EXPECT_EQ(c("lblAlerta").fontColor, colores::clRed);
    EXPECT_FALSE(c("btnContinuar").enabled);
    EXPECT_FALSE(c("lblResultadoCheckExcel").visible);
    EXPECT_TRUE(plataforma->direccionesAbiertas.empty());
    EXPECT_FALSE(fs::is_regular_file(carpeta / "test.xlsx"));
    EXPECT_FALSE(enLog(msg("s0111")));
    EXPECT_FALSE(plataforma->esperaActiva);
  }
}

TEST_F(ExportacionAsistente, UnCicloConDiasDeTrabajoSinTurnoNoAvanzaNiSeExporta) {
  // A weekend-only shift that the search cannot place (see the shift stage's tests): its
  // Saturdays and Sundays stay working days without a shift.
  hastaPaso1();
  frm->form["txtAnio"].setValor(2024);
  frm->form["txtNumEmpleados"].setValor(3);
  frm->form["txtNumTurnos"].setValor(2);
  frm->form["txtMaximoDiasTrabajados"].setValor(0);
  TRejilla& grd = frm->form.rejilla("grdTurnosDiarios");
  const int req[2][7] = {{0, 0, 0, 0, 0, 1, 1}, {0, 1, 1, 1, 1, 0, 0}};
  for (int k = 0; k < 2; ++k)
    for (int d = 0; d < 7; ++d) grd.texto(d + 1, k + 1) = std::to_string(req[k][d]);
  frm->form["chkGestionarDescansosFinSemana"].setChecked(false);
  frm->btnAvanzarClick();
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kCiclo);
  frm->btnGenerarDescansosClick();
  const std::string patron = "D....D.D...D.DD....DD";
  for (int i = 0; i < 21; ++i)
    frm->semanas.semana(2 + i / 7)->dia(1 + i % 7).setDescanso(0, patron[i] == 'D');
  frm->volcarAlCalendario("A", true);
  frm->btnGenerarTurnosClick();
  ASSERT_TRUE(c("btnAvanzar").enabled);
  const int huecos = ciclo::diasSinValor(frm->calendarioAnual(), frm->semanas.getPrimerDiaCiclo(),
                                         frm->semanas.getUltimoDiaCiclo(3));
  ASSERT_GT(huecos, 0);

  const std::string portapapeles = plataforma->textoPortapapeles();
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->etapa, etapas::kCiclo);
  EXPECT_EQ(c("lblAlerta").caption, formatear(msg("s0185"), {std::to_string(huecos)}));
  EXPECT_EQ(c("lblAlerta").fontColor, colores::clRed);
  EXPECT_TRUE(c("pnlPaso3").visible);
  EXPECT_FALSE(c("pnlExportacion").visible);
  EXPECT_FALSE(enLog(msg("s0014")));
  EXPECT_EQ(plataforma->textoPortapapeles(), portapapeles);
  EXPECT_FALSE(fs::exists(carpeta / "captura_imagen2.jpg"));
  // Even reached by other means, the export refuses it and writes nothing.
  frm->btnGenerarExcelClick();
  EXPECT_TRUE(libros().empty());
  EXPECT_NE(frm->fase, fases::kFinalizado);
  EXPECT_TRUE(c("btnExportar").enabled);
  EXPECT_FALSE(plataforma->esperaActiva);
}

TEST_F(ExportacionAsistente, ExportarEscribeElLibroLoAbreYFinalizarCierra) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  frm->volantesMostrados = true;
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_EQ(plataforma->textoPortapapeles(), frm->getSecuenciaStr(true));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(fs::exists(carpeta / ("captura_imagen" + std::to_string(i) + ".jpg"))) << i;
  // Whatever the clipboard holds when the export starts is the sequence of the workbook, and it
  // is there again afterwards.
  plataforma->setTextoPortapapeles("M*3+D*2");
  std::vector<std::string> pasos;
  plataforma->alProcesarMensajes = [&] { pasos.push_back(frm->form["lblStep3"].caption); };

  frm->btnGenerarExcelClick();
  EXPECT_EQ(frm->libroExportado, rutaLibro());
  EXPECT_EQ(libros(), std::vector<std::string>{"turnex_141226093015.xlsx"});
  ASSERT_FALSE(plataforma->direccionesAbiertas.empty());
  EXPECT_EQ(plataforma->direccionesAbiertas.back(), rutaLibro());
  EXPECT_EQ(plataforma->textoPortapapeles(), "M*3+D*2");
  EXPECT_EQ(frm->fase, fases::kFinalizado);
  EXPECT_EQ(c("btnExportar").caption, "Finalizar");
  EXPECT_TRUE(c("btnExportar").enabled);
  EXPECT_TRUE(c("btnRetroceder").enabled);  // back to the cycle for another export
  EXPECT_EQ(c("lblStep3").caption, "Exportación Finalizada");
  EXPECT_EQ(c("lblStep3").fontColor, colores::clGray);
  EXPECT_FALSE(c("pgbProgresoExportacion").visible);
  EXPECT_EQ(c("pgbProgresoExportacion").valor, 12);
  EXPECT_TRUE(c("imgStep3").visible);
  // The box is ticked by default: the employees' calendars stand beside the workbook, in the
  // workplace's time zone, which the panel says.
  const std::string calendarios = (carpeta / "turnex_141226093015_calendarios").string();
  EXPECT_EQ(c("lblLibroExportado").caption, "Cuadrante guardado en " + rutaLibro() +
                                                "\nCalendarios de los empleados en " + calendarios +
                                                " (zona horaria " + frm->zonaHoraria() + ")");
  EXPECT_FALSE(c("chkDescansosCalendario").enabled);  // as the calendars' box, once exported
  EXPECT_EQ(c("lblZonaCalendarios").caption,
            "Los calendarios dan las horas de los turnos en la zona horaria " + frm->zonaHoraria() +
                ", la del centro de trabajo (paso 1).");
  EXPECT_EQ(frm->calendariosExportados, calendarios);
  EXPECT_TRUE(fs::is_regular_file(fs::path(calendarios) / "Equipo-Empleado_10.ics"));
  EXPECT_TRUE(enLog(msg("s0220")));
  EXPECT_FALSE(c("chkCalendarios").enabled);
  EXPECT_FALSE(plataforma->esperaActiva);
  EXPECT_EQ(frm->pasoGuia, "12");
  EXPECT_NE(std::find(pasos.begin(), pasos.end(), "Exportando Cuadrante ... Enero"), pasos.end());
  EXPECT_NE(std::find(pasos.begin(), pasos.end(), "Exportando Cuadrante ... Diciembre"),
            pasos.end());
  EXPECT_TRUE(enLog(msg("s0069")));
  EXPECT_TRUE(enLog(msg("s0079") + " 14/12/2026 09:30:15"));
  EXPECT_TRUE(enLog(msg("s0095")));
  EXPECT_FALSE(frm->imagenesOmitidas);

  const std::string orden =
      "/usr/bin/python3 " +
      (fs::path(TURNEX_SOURCE_DIR) / "tests/export/comprobar_libro.py").string() + " '" +
      rutaLibro() + "' --empleados 10 --turnos 3 --anio 2025 --volantes";
  EXPECT_EQ(std::system(orden.c_str()), 0);

  // "Finalizar" closes the program.
  frm->btnGenerarExcelClick();
  EXPECT_TRUE(plataforma->ventanaCerrada);
  EXPECT_EQ(textosLog().back(), msg("s0067"));
}

// The picture of the cycle shows the calendars' first page, where the cycle starts, whatever page
// is on screen; the window is back on its page afterwards.
TEST_F(ExportacionAsistente, LaImagenDelCicloEsLaPrimeraPaginaYLaVentanaVuelveALaSuya) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  frm->btnAbajoClick();
  frm->btnAbajoClick();
  ASSERT_EQ(frm->calendarioAnual().posicionPagina, 2);
  std::vector<int> paginasMostradas;
  plataforma->alProcesarMensajes = [&] {
    paginasMostradas.push_back(frm->calendarioAnual().posicionPagina);
  };
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_TRUE(fs::is_regular_file(carpeta / "captura_imagen2.jpg"));
  EXPECT_NE(std::find(paginasMostradas.begin(), paginasMostradas.end(), 0), paginasMostradas.end());
  EXPECT_EQ(frm->calendarioAnual().posicionPagina, 2);
  EXPECT_TRUE(c("btnArriba").enabled);  // the paging buttons follow the page back
}

// The zone the calendars use, said on the export panel in the language of the moment.
TEST_F(ExportacionAsistente, ElPanelDiceLaZonaDeLosCalendariosEnSuIdioma) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  frm->form["txtZonaHoraria"].setTexto("Atlantic/Canary");
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_EQ(c("lblZonaCalendarios").caption,
            "Los calendarios dan las horas de los turnos en la zona horaria Atlantic/Canary, la "
            "del centro de trabajo (paso 1).");
  plataforma->fijarCarpetaRecursos(std::string(TURNEX_SOURCE_DIR) + "/data");
  frm->establecerdeidioma(idiomas::kIngles);
  EXPECT_EQ(c("lblZonaCalendarios").caption,
            "The calendars give the shifts' times in the time zone Atlantic/Canary, the "
            "workplace's (step 1).");
  // Exported in English, the calendars' folder has an English name too.
  frm->btnGenerarExcelClick();
  ASSERT_EQ(frm->libroExportado, rutaLibro());
  EXPECT_EQ(frm->calendariosExportados, (carpeta / "turnex_141226093015_calendars").string());
  EXPECT_TRUE(
      fs::is_regular_file(carpeta / "turnex_141226093015_calendars" / "Team-Employee_01.ics"))
      << frm->calendariosExportados;
  frm->establecerdeidioma(idiomas::kEspanol);
  TCatalogo::instancia().restaurar();
}

// The bundled plant's cycle changes from a night to an afternoon with 8 hours of rest: "Exportar"
// asks first. "Sí" writes it as it is, "Cancelar" writes nothing and leaves the export ready, "No"
// goes back to the cycle and loads the exact one, which then exports without a question.
TEST_F(ExportacionAsistente, UnCuadranteQueIncumpleSePreguntaAntesDeEscribirlo) {
  const struct {
    TRespuesta respuesta;
    std::size_t libros;
    int etapa;
  } casos[] = {{TRespuesta::Si, 1, etapas::kExportacion},
               {TRespuesta::Cancelar, 0, etapas::kExportacion},
               {TRespuesta::No, 0, etapas::kCiclo}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(static_cast<int>(caso.respuesta));
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
    frm->btnAvanzarClick();
    ASSERT_EQ(frm->etapa, etapas::kExportacion);
    plataforma->mensajesMostrados.clear();
    plataforma->respuestas = {caso.respuesta};
    frm->btnGenerarExcelClick();
    ASSERT_FALSE(plataforma->mensajesMostrados.empty());
    const TPlataformaSinVentana::TMensajeMostrado& pregunta = plataforma->mensajesMostrados.front();
    EXPECT_EQ(pregunta.botones, TBotones::SiNoCancelar);
    EXPECT_NE(pregunta.texto.find("menos de 12 horas de descanso"), std::string::npos)
        << pregunta.texto;
    EXPECT_EQ(libros().size(), caso.libros);
    EXPECT_EQ(frm->etapa, caso.etapa);
    if (caso.respuesta == TRespuesta::Cancelar) {
      EXPECT_TRUE(c("btnExportar").enabled);
      EXPECT_TRUE(c("btnRetroceder").enabled);
      EXPECT_EQ(c("btnExportar").caption, "Exportar");
    }
  }
  ASSERT_TRUE(frm->hayResultadoExacto);
  EXPECT_TRUE(frm->descansosCortos().empty());
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  plataforma->mensajesMostrados.clear();
  frm->btnGenerarExcelClick();
  EXPECT_TRUE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(libros().size(), 1u);
}

// After an export the planner goes back, changes the cycle and exports again: a second workbook
// and calendars beside the first, which stay as they were.
TEST_F(ExportacionAsistente, TrasExportarSeVuelveAlCicloYSeExportaOtraVez) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  // Leaving before the export says the cycle is not exported yet.
  plataforma->respuestas = {TRespuesta::No};
  frm->Image1Click();
  ASSERT_EQ(plataforma->mensajesMostrados.size(), 1u);
  EXPECT_NE(plataforma->mensajesMostrados[0].texto.find("todavía no se ha exportado"),
            std::string::npos);
  EXPECT_FALSE(plataforma->ventanaCerrada);
  frm->btnAvanzarClick();
  frm->btnGenerarExcelClick();
  ASSERT_EQ(frm->fase, fases::kFinalizado);
  const std::string primero = frm->libroExportado;
  const auto tamPrimero = fs::file_size(primero);
  const std::string secuenciaPrimera = frm->getSecuenciaStr(true);

  frm->btnRetrocederClick();
  ASSERT_EQ(frm->etapa, etapas::kCiclo);
  EXPECT_EQ(frm->fase, fases::kTurnosAsignados);
  EXPECT_TRUE(c("btnAvanzar").enabled);
  frm->btnCicloExactoClick();
  ASSERT_TRUE(frm->hayResultadoExacto);
  ASSERT_NE(frm->getSecuenciaStr(true), secuenciaPrimera);
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_EQ(c("btnExportar").caption, "Exportar");
  EXPECT_NE(c("lblStep3").caption, "Exportación Finalizada");
  EXPECT_TRUE(c("chkCalendarios").enabled);
  EXPECT_FALSE(c("imgStep3").visible);
  frm->btnGenerarExcelClick();
  EXPECT_EQ(frm->fase, fases::kFinalizado);
  EXPECT_NE(frm->libroExportado, primero);
  EXPECT_EQ(libros().size(), 2u);
  EXPECT_EQ(fs::file_size(primero), tamPrimero);
  EXPECT_TRUE(fs::is_directory(carpeta / "turnex_141226093015_calendarios"));
  EXPECT_TRUE(fs::is_directory(frm->calendariosExportados));
  EXPECT_NE(frm->calendariosExportados, (carpeta / "turnex_141226093015_calendarios").string());
  EXPECT_FALSE(plataforma->ventanaCerrada);
}

TEST_F(ExportacionAsistente, SinLaCasillaDeCalendariosSoloSeEscribeElLibro) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  EXPECT_TRUE(c("chkCalendarios").checked);
  EXPECT_TRUE(c("chkDescansosCalendario").enabled);
  frm->form["chkCalendarios"].setChecked(false);
  // The rest days' box goes with the calendars'.
  EXPECT_FALSE(c("chkDescansosCalendario").enabled);
  frm->btnGenerarExcelClick();
  EXPECT_EQ(frm->libroExportado, rutaLibro());
  EXPECT_TRUE(frm->calendariosExportados.empty());
  EXPECT_FALSE(fs::exists(carpeta / "turnex_141226093015_calendarios"));
  EXPECT_EQ(c("lblLibroExportado").caption, "Cuadrante guardado en " + rutaLibro());
}

TEST_F(ExportacionAsistente, UnaExportacionQueFallaAvisaNoDejaLibroYTerminaEnFinalizar) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  const std::string portapapeles = plataforma->textoPortapapeles();
  // The picture of the weekly-rest screen is gone.
  fs::remove(carpeta / "captura_imagen1.jpg");
  frm->btnGenerarExcelClick();
  EXPECT_EQ(c("lblAlerta").caption,
            formatear(msg("s0186"), {(carpeta / "captura_imagen1.jpg").string()}));
  EXPECT_EQ(c("lblAlerta").fontColor, colores::clRed);
  EXPECT_TRUE(frm->libroExportado.empty());
  EXPECT_FALSE(fs::exists(carpeta / "nada"));
  for (const auto& e : fs::directory_iterator(carpeta)) {
    EXPECT_FALSE(e.path().string().ends_with(".parcial")) << e.path();
  }
  EXPECT_TRUE(plataforma->direccionesAbiertas.empty());
  EXPECT_EQ(plataforma->textoPortapapeles(), portapapeles);
  EXPECT_EQ(frm->fase, fases::kFinalizado);
  EXPECT_EQ(c("btnExportar").caption, "Finalizar");
  EXPECT_FALSE(c("imgStep3").visible);
  EXPECT_FALSE(plataforma->esperaActiva);
  // A second press closes; an export in progress ignores the button.
  frm->fase = fases::kExportando;
  frm->btnGenerarExcelClick();
  EXPECT_FALSE(plataforma->ventanaCerrada);
  frm->fase = fases::kFinalizado;
  frm->btnGenerarExcelClick();
  EXPECT_TRUE(plataforma->ventanaCerrada);
}

TEST_F(ExportacionAsistente, UnLibroQueNoSePuedeGuardarNoDejaNadaConSuNombre) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  // Every name the workbook could take is held (by links that lead nowhere).
  const std::string base = (carpeta / "turnex_141226093015").string();
  fs::create_symlink(carpeta / "nada", rutaLibro());
  for (int n = 2; n <= 100; ++n) {
    fs::create_symlink(carpeta / "nada", base + "-" + std::to_string(n) + ".xlsx");
  }
  frm->btnGenerarExcelClick();
  const std::string alerta = c("lblAlerta").caption;
  EXPECT_EQ(alerta.rfind("No se puede guardar el libro \"" + rutaLibro() + "\": ", 0), 0u)
      << alerta;
  EXPECT_TRUE(frm->libroExportado.empty());
  EXPECT_FALSE(fs::exists(carpeta / "nada"));
  for (const auto& e : fs::directory_iterator(carpeta)) {
    EXPECT_FALSE(e.path().string().ends_with(".parcial")) << e.path();
  }
  EXPECT_EQ(c("btnExportar").caption, "Finalizar");
}

// Whatever holds the workbook's name — another run's workbook of the same second, a folder, a
// link — stays as it was; the workbook takes the next free name.
TEST_F(ExportacionAsistente, UnLibroNuncaOcupaElLugarDeOtroFichero) {
  ASSERT_NO_FATAL_FAILURE(hastaCicloCompleto());
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion);
  const std::string base = (carpeta / "turnex_141226093015").string();
  std::ofstream(rutaLibro()) << "otro cuadrante";
  fs::create_directories(base + "-2.xlsx");
  fs::create_symlink(carpeta / "victima", base + "-3.xlsx");
  // A run killed while writing left its temporary file: the export removes it.
  const fs::path resto = carpeta / "turnex_010101000000.xlsx.parcial";
  std::ofstream(resto) << "PK";
  frm->btnGenerarExcelClick();
  EXPECT_FALSE(fs::exists(resto));
  EXPECT_EQ(frm->libroExportado, base + "-4.xlsx");
  EXPECT_TRUE(fs::is_regular_file(base + "-4.xlsx"));
  // The employees' calendars take the workbook's actual name.
  EXPECT_EQ(c("lblLibroExportado").caption,
            "Cuadrante guardado en " + base + "-4.xlsx\nCalendarios de los empleados en " + base +
                "-4_calendarios (zona horaria " + frm->zonaHoraria() + ")");
  EXPECT_TRUE(fs::is_regular_file(base + "-4_calendarios/Equipo-Empleado_01.ics"));
  std::ifstream f(rutaLibro());
  std::string antes;
  std::getline(f, antes);
  EXPECT_EQ(antes, "otro cuadrante");
  EXPECT_TRUE(fs::is_directory(base + "-2.xlsx"));
  EXPECT_TRUE(fs::is_symlink(base + "-3.xlsx"));
  EXPECT_FALSE(fs::exists(carpeta / "victima"));
}

}  // namespace
}  // namespace turnex
