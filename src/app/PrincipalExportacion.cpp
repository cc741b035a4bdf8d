// The export side of the wizard: the compatibility test before step 1, the pictures of the window
// at each forward step, and "Exportar", which writes the annual roster workbook into the working
// folder and opens it with the desktop's spreadsheet; afterwards the same button, now
// "Finalizar", closes the program.
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/Principal.h"
#include "assignment/SecuenciaCiclo.h"
#include "base/FicheroNuevo.h"
#include "calendar/CalendarioAnual.h"
#include "export/Calendarios.h"
#include "export/Compatibilidad.h"
#include "export/Cuadrante.h"
#include "export/Jpeg.h"

namespace turnex {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLibroPrueba = "test.xlsx";
constexpr const char* kClaseHojaCalculo = "Excel.Application";

// "ddmmyyhhmmss" of the export time, the part of the workbook's name that makes it unique.
std::string marcaTiempo(const TFechaHora& t) {
  return formatearFechaHora(t, "ddMMyyHHmmss");
}

}  // namespace

void TfrmPrincipal::crearControlesExportacion() {
  using T = TTipoControl;
  form.crear("lblExplicacionCheckExcel", T::Etiqueta, "pnlCheckExcel",
             "Turnex entrega el cuadrante anual como un libro de hoja de cálculo. La comprobación "
             "crea en la carpeta de trabajo un libro de prueba con una imagen de esta ventana y lo "
             "abre con la hoja de cálculo del escritorio.");
  // Written by the test: where the test workbook went and whether a program opened it.
  form["lblResultadoCheckExcel"].visible = false;

  form.crear("lblTituloExportacion", T::Etiqueta, "pnlExportacion", "Exportación del cuadrante");
  form.crear("lblStep3", T::Etiqueta, "pnlExportacion", msg("s0473"));
  TControl& barra = form.crear("pgbProgresoExportacion", T::Progreso, "pnlExportacion");
  barra.maximo = 12;
  barra.visible = false;
  form.crear("imgStep3", T::Imagen, "pnlExportacion").visible = false;
  form.crear("lblLibroExportado", T::Etiqueta, "pnlExportacion").visible = false;
  form.crear("chkCalendarios", T::Casilla, "pnlExportacion",
             "Guardar también el año de cada empleado como calendario (.ics) para el móvil o la "
             "agenda")
      .checked = true;
}

std::string TfrmPrincipal::rutaCaptura(int e) const {
  const int numero = e < 0 ? 0 : e;
  return (fs::path(plataforma_.carpetaTrabajo()) /
          ("captura_imagen" + std::to_string(numero) + ".jpg"))
      .string();
}

// ---------------------------------------------------------------------------------------------
// Window pictures

void TfrmPrincipal::CapturarFormulario() {
  const std::string ruta = rutaCaptura(etapa);
  TImagenRGB imagen;
  bool capturada = false;
  if (etapa == etapas::kCiclo && plataforma_.hayVentana()) {
    // The picture of the cycle shows where the cycle starts, the calendars' first page, whatever
    // page the user was looking at; the window goes back to that page afterwards, also when the
    // capture fails.
    TCalendarioAnual& calendarios = calendarioAnual();
    const int pagina = calendarios.posicionPagina;
    struct TVolverPagina {
      TfrmPrincipal& f;
      TCalendarioAnual& c;
      int pagina;
      ~TVolverPagina() {
        if (c.posicionPagina == pagina) return;
        c.posicionPagina = pagina;
        f.ajustarPanelesCalendarios();
      }
    } volver{*this, calendarios, pagina};
    if (pagina != 0) {
      calendarios.posicionPagina = 0;
      ajustarPanelesCalendarios();
      plataforma_.procesarMensajes();  // the window shows the first page before it is captured
    }
    capturada = plataforma_.capturarVentana(imagen);
  } else {
    capturada = plataforma_.capturarVentana(imagen);
  }
  if (capturada) {
    guardarJpeg(imagen, ruta);
    return;
  }
  if (plataforma_.hayVentana()) {
    throw std::runtime_error(formatear(msg("s0198"), {ruta}));
  }
  // Without a window the compatibility test still proves that a picture can be written and
  // embedded, with a plain one, and that picture stays as the test left it: leaving step 1 has
  // nothing newer to put in its place. The pictures of the later stages cannot exist and are
  // removed, so that an old picture from another run never stands in for this one.
  if (etapa == etapas::kPreliminar) {
    guardarJpeg(imagenLisaVentana(), ruta);
  } else if (etapa != etapas::kRequerimientos) {
    std::error_code ec;
    fs::remove(ruta, ec);
  }
}

// ---------------------------------------------------------------------------------------------
// Compatibility test

void TfrmPrincipal::alEntrarCompatibilidad() {
  // "Continuar" stays disabled until a test succeeds.
  form["lblCheckExcel"].visible = true;
  form["lblResultadoCheckExcel"].visible = false;
}

bool TfrmPrincipal::aplicacionEnEjecucion(const std::string& clase) {
  return turnex::aplicacionEnEjecucion(clase);
}

void TfrmPrincipal::lblCheckExcelClick() {
  if (aplicacionEnEjecucion(kClaseHojaCalculo)) {
    plataforma_.mensaje(
        msg("s0000"),
        "Debe cerrar todos los documentos de MS Excel que tiene abiertos antes de continuar !",
        TTipoMensaje::Aviso, TBotones::Aceptar);
    return;
  }
  const TCursorEspera espera(plataforma_);
  addlog(msg("s0109"));
  std::string fallo;
  if (probarMSExcel(fallo)) {
    guiaContinuar("3");
    addlog(msg("s0111"));
    // A red alert of an earlier attempt would contradict the result now shown.
    form["lblAlerta"].visible = false;
    form["lblResultadoCheckExcel"].visible = true;
    form["btnContinuar"].enabled = true;
  } else {
    mostrarAlerta(fallo, true);
  }
}

bool TfrmPrincipal::probarMSExcel(std::string& fallo) {
  const std::string prueba = (fs::path(plataforma_.carpetaTrabajo()) / kLibroPrueba).string();
  bool resultado = false;
  try {
    std::error_code ec;
    // An earlier test's workbook goes first; one another run removed meanwhile is just as gone.
    fs::remove(prueba, ec);
    if (ec) throw std::runtime_error(msg("s0154"));
    CapturarFormulario();
    const std::string captura = rutaCaptura(etapa);
    if (!fs::exists(captura, ec)) throw std::runtime_error(msg("s0154"));

    addlog(msg("s0071"));
    TLibro libro(1, plataforma_.formatos().separadorDecimal);
    addlog(msg("s0072"));
    addlog(msg("s0073"));
    addlog(msg("s0074"));
    addlog(msg("s0075"));
    addlog(msg("s0076"));
    addlog(msg("s0105"));
    try {
      construirLibroPrueba(libro, captura);
    } catch (const std::exception&) {
      throw std::runtime_error(msg("s0154"));
    }
    // Written under a name of its own and renamed over "test.xlsx": runs testing at the same time
    // each succeed with a whole workbook, and the last one stays.
    libro.guardar(prueba);
    resultado = true;
  } catch (const std::exception& e) {
    addlog(e.what());
    fallo = msg("s0108") + ": " + msg("s0154") + "\r\n" + e.what();
    return false;
  }
  // The desktop says whether some program took the workbook: without a spreadsheet program
  // nothing opens it, and the result must not claim that it did.
  std::error_code ec;
  libroPrueba = prueba;
  libroPruebaAbierto = fs::exists(prueba, ec) && plataforma_.abrir(prueba);
  rotularResultadoPrueba();
  return resultado;
}

void TfrmPrincipal::rotularResultadoPrueba() {
  TControl& r = form["lblResultadoCheckExcel"];
  r.caption = formatear(msg(libroPruebaAbierto ? "s0360" : "s0361"), {libroPrueba});
  // Green when the workbook is on screen; olive when it was only written.
  r.fontColor = libroPruebaAbierto ? colores::clGreen : colores::clOlive;
}

// ---------------------------------------------------------------------------------------------
// The workbook

void TfrmPrincipal::comprobarCicloCompleto() {
  if (!semanas.hayEmpleados()) return;
  const int N = form["txtNumEmpleados"].valor;
  const int huecos = ciclo::diasSinValor(calendarioAnual(), semanas.getPrimerDiaCiclo(),
                                         semanas.getUltimoDiaCiclo(N));
  // A working day without a shift leaves a hole in the day sequence: the text for import and
  // every row of the workbook after it would be shifted.
  if (huecos > 0) throw std::runtime_error(formatear(msg("s0185"), {std::to_string(huecos)}));
}

void TfrmPrincipal::btnGenerarExcelClick() {
  if (fase == fases::kExportando) return;
  // A roster that leaves shifts short, rests too little or breaks a rule the planner set is
  // written only once the planner has said so.
  // (A cycle with working days that carry no shift is refused below without a question.)
  if (fase != fases::kFinalizado && turnosCompletos() && !confirmarExportacion()) return;
  // No way back while the workbook is being written; once it is, the planner may go back, change
  // the cycle and export again.
  form["btnRetroceder"].enabled = false;
  ImprimirModelo2();
  guiaContinuar("12");
}

void TfrmPrincipal::ImprimirModelo2() {
  TControl& exportar = form["btnExportar"];
  if (exportar.caption == msg("s0068")) {
    addlog(msg("s0067"));
    ventanaCerrada = true;
    plataforma_.cerrarVentana();
    return;
  }
  TControl& paso = form["lblStep3"];
  TControl& barra = form["pgbProgresoExportacion"];
  exportar.enabled = false;
  form["chkCalendarios"].enabled = false;
  form["chkDescansosCalendario"].enabled = false;
  calendariosExportados.clear();
  zonaCalendariosExportados.clear();
  plataforma_.cursorEspera(true);

  // Preparation: the day sequence and the clipboard. A failure here leaves no trace of an export:
  // the phase goes back, so that the user can try again once the cause is gone.
  const int faseAnterior = fase;
  std::string portapapeles;
  TDatosCuadrante datos;
  try {
    addlog(msg("s0069"));
    paso.caption = msg("s0070");
    barra.visible = true;
    comprobarCicloCompleto();
    datos.secuencia = valoresCiclo();
    fase = fases::kExportando;
    portapapeles = plataforma_.textoPortapapeles();
  } catch (const std::exception& e) {
    fase = faseAnterior;
    form["chkCalendarios"].enabled = true;
    form["chkDescansosCalendario"].enabled = true;
    form["btnRetroceder"].enabled = true;
    barra.visible = false;
    plataforma_.cursorEspera(false);
    exportar.enabled = true;
    mostrarAlerta(e.what(), true);
    return;
  }

  const TFormatosLocales formatos = plataforma_.formatos();
  const TFechaHora ahora = plataforma_.ahora();
  datos.anio = getYear();
  datos.numEmpleados = form["txtNumEmpleados"].valor;
  datos.turnos = &form.rejilla("grdTurnosDiarios");
  datos.volantes = volantesMostrados ? &form.rejilla("grdTurnosDiariosVolantes") : nullptr;
  datos.secuenciaCiclo = portapapeles;
  datos.fechaExportacion = formatearFechaHora(ahora, formatos.fechaCorta) + " " +
                           formatearFechaHora(ahora, formatos.horaLarga);
  datos.separadorDecimal = formatos.separadorDecimal;
  imagenesOmitidas = !plataforma_.hayVentana();
  if (!imagenesOmitidas) {
    for (int i = 0; i < 3; ++i) datos.imagenes[static_cast<std::size_t>(i)] = rutaCaptura(i);
  }
  datos.valores = valoresTurno();
  datos.color = [this](const std::string& item) { return getColorTurno(item); };
  datos.log = [this](const std::string& t) { addlog(t); };
  datos.alEmpezarMes = [this, &paso, &barra](int, const std::string& nombre) {
    paso.caption = msg("s0070") + " " + nombre;
    ++barra.valor;
    plataforma_.procesarMensajes();
  };

  try {
    addlog(msg("s0071"));
    std::unique_ptr<TLibro> libro;
    try {
      libro = std::make_unique<TLibro>(1, formatos.separadorDecimal);
    } catch (const std::exception&) {
      throw std::runtime_error(msg("s0001"));
    }
    addlog(msg("s0072"));
    addlog(msg("s0073"));
    addlog(msg("s0074"));
    addlog(msg("s0075"));
    barra.maximo = 12;
    barra.valor = 0;
    addlog(msg("s0076"));
    construirCuadrante(*libro, datos);
    // Temporary files of a run killed while it wrote are no use to anyone.
    eliminarRestosParciales(plataforma_.carpetaTrabajo());
    // Never in another workbook's place: a second export in the same second, from this or
    // another run, takes "<name>-2.xlsx".
    const std::string ruta =
        libro->guardarNuevo((fs::path(plataforma_.carpetaTrabajo()) /
                             (msg("s0094") + "_" + marcaTiempo(ahora) + ".xlsx"))
                                .string());
    libroExportado = ruta;
    rotularLibroExportado();
    form["lblLibroExportado"].visible = true;
    if (form["chkCalendarios"].checked) exportarCalendarios(ruta, ahora);
    plataforma_.abrir(ruta);
  } catch (const std::exception& e) {
    mostrarAlerta(e.what(), true);
  }

  // The end, after a success and after a caught failure alike.
  addlog(msg("s0095"));
  // The check mark stands for a saved workbook; after a failure the red alert says what happened.
  form["imgStep3"].visible = !libroExportado.empty();
  barra.visible = false;
  // Every step is done: the three bars stay full (all grey would read as nothing done).
  mostrarProgreso(3);
  exportar.caption = msg("s0068");
  fase = fases::kFinalizado;
  paso.fontColor = colores::clGray;
  paso.caption = msg("s0143");
  plataforma_.cursorEspera(false);
  exportar.enabled = true;
  form["btnRetroceder"].enabled = true;
  plataforma_.setTextoPortapapeles(portapapeles);
}

void TfrmPrincipal::reabrirExportacion() {
  if (fase != fases::kFinalizado) return;
  // The first workbook and calendars stay where they are; the next export writes new ones.
  fase = fases::kTurnosAsignados;
  form["btnExportar"].caption = msg("s0017");
  TControl& paso = form["lblStep3"];
  paso.caption = msg("s0473");
  paso.fontColor = colores::clBlack;
  form["imgStep3"].visible = false;
  form["chkCalendarios"].enabled = true;
  form["chkDescansosCalendario"].enabled = form["chkCalendarios"].checked;
}

void TfrmPrincipal::rotularLibroExportado() {
  std::string texto = formatear(msg("s0197"), {libroExportado});
  if (!calendariosExportados.empty()) {
    texto += "\n" + formatear(msg("s0221"), {calendariosExportados}) + " " +
             formatear(msg("s0602"), {zonaCalendariosExportados});
  }
  form["lblLibroExportado"].caption = texto;
}

void TfrmPrincipal::exportarCalendarios(const std::string& rutaLibro, const TFechaHora& ahora) {
  // The workbook is saved already: a calendar that cannot be written is said in red, and the
  // workbook stays.
  try {
    addlog(msg("s0220"));
    const TDatosCalendarios d = datosCalendarios(ahora);
    const std::string carpeta =
        carpetaCalendarios.empty() ? carpetaCalendariosDeLibro(rutaLibro, msg("s0494"))
                                   : carpetaCalendarios;
    // A folder named elsewhere: a killed run's half-written folder beside it goes first.
    if (!carpetaCalendarios.empty()) {
      eliminarRestosParciales(fs::path(carpeta).parent_path().string());
    }
    const TResultadoCalendarios r = escribirCalendarios(d, carpeta);
    calendariosExportados = carpeta;
    zonaCalendariosExportados = r.zonaHoraria;
    rotularLibroExportado();
  } catch (const std::exception& e) {
    mostrarAlerta(formatear(msg("s0222"), {e.what()}), true);
  }
}

}  // namespace turnex
