#include "app/Principal.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "model/Empleados.h"

namespace turnex {

namespace {
const char* const kPaneles[] = {"pnlInicio", "pnlCheckExcel", "pnlExportacion",
                                "pnlPaso1",  "pnlPaso2",      "pnlPaso3"};

const char* const kDescripcion1 =
    "En esta etapa debe establecer entre otros el año de cálculo, el número de empleados, número "
    "turnos y el número de empleados en cada turno y día de la semana, así como el número máximo "
    "de días seguidos que los empleados pueden trabajar.";
const char* const kDescripcion2 =
    "El asistente muestra el total horas/año de trabajo y el número de días de descanso que puede "
    "disfrutar cada empleado por semana y que ha calculado en función de los parámetros indicados "
    "en la etapa anterior.";
const char* const kDescripcion3 =
    "En esta etapa se realiza la distribución de descansos y turnos generando el ciclo que "
    "posteriormente la Aplicación propagará a lo largo del año para todos los empleados.";
}  // namespace

int anioInicial(const TFechaHora& ahora) {
  return ahora.mes > 9 ? ahora.anio + 1 : ahora.anio;
}

TfrmPrincipal::TfrmPrincipal(Plataforma& plataforma) : plataforma_(plataforma) {
  registro_ = std::make_unique<TRegistro>(
      plataforma_,
      (std::filesystem::path(plataforma_.carpetaTrabajo()) / TRegistro::kNombreFichero).string());
  crearControles();
}

TfrmPrincipal::~TfrmPrincipal() = default;

TControl& TfrmPrincipal::crearBotonCerrar(const std::string& nombre, const TControl& panel) {
  TControl& cerrar = form.crear(nombre, TTipoControl::Boton, panel.nombre);
  cerrar.left = panel.width - 26;
  cerrar.top = 3;
  cerrar.width = 22;
  cerrar.height = 20;
  cerrar.cursor = TCursor::Mano;
  return cerrar;
}

void TfrmPrincipal::crearControles() {
  using T = TTipoControl;

  TControl& ventana = form.crear("frmPrincipal", T::Panel, "", "Plantora™ - Turnex");
  ventana.width = 920;
  ventana.height = 620;

  form.crear("lblCabecera", T::Etiqueta, "frmPrincipal");
  form.crear("lblTituloFormulario", T::Etiqueta, "frmPrincipal").fontColor = colores::clWhite;
  form.crear("Image1", T::Imagen, "frmPrincipal").cursor = TCursor::Mano;

  // Three-step progress display.
  const char* nombresPaso[] = {"Requerimientos", "Ciclo de turnos", "Exportación"};
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    form.crear("progress" + n, T::Progreso, "frmPrincipal").maximo = 100;
    form.crear("lblPaso" + n + "A", T::Etiqueta, "frmPrincipal", n);
    form.crear("lblPaso" + n + "B", T::Etiqueta, "frmPrincipal", nombresPaso[i - 1]);
  }
  form.crear("lblPaso", T::Etiqueta, "frmPrincipal");
  form.crear("lblDescripcion1", T::Etiqueta, "frmPrincipal", kDescripcion1);
  form.crear("lblDescripcion2", T::Etiqueta, "frmPrincipal", kDescripcion2);
  form.crear("lblDescripcion3", T::Etiqueta, "frmPrincipal", kDescripcion3);

  // The main panel spans the body of the window; the stage panels sit below the progress band.
  TControl& main = form.crear("pnlMain", T::Panel, "frmPrincipal");
  main.top = 44;
  main.width = 912;
  main.height = 520;
  for (const char* p : kPaneles) {
    TControl& panel = form.crear(p, T::Panel, "pnlMain");
    panel.left = 4;
    panel.top = 120;
    panel.width = 904;
    panel.height = 340;
  }
  form.crear("imgFondo2", T::Imagen, "pnlInicio");

  // Start panel.
  form.crear("lblBienvenida", T::Etiqueta, "pnlInicio", "Bienvenido a Turnex");
  form.crear(
      "lblPresentacion", T::Etiqueta, "pnlInicio",
      "Este asistente calcula el cuadrante anual de trabajo de su centro: a partir del número de "
      "empleados o equipos, de los turnos diarios que deben cubrirse y del máximo de días "
      "seguidos de trabajo, reparte los descansos y los turnos en un ciclo que cada empleado "
      "recorre empezando una semana después que el anterior, y exporta el cuadrante del año a "
      "una hoja de cálculo.");
  TControl& enlace = form.crear("LinkLabel1", T::Enlace, "pnlInicio", "Ayuda de Turnex");
  enlace.cursor = TCursor::Mano;

  // Compatibility panel.
  form.crear("lblTituloCheckExcel", T::Etiqueta, "pnlCheckExcel", "Compatibilidad MS Excel");
  form.crear("lblCheckExcel", T::Enlace, "pnlCheckExcel", "Comprobar compatibilidad").cursor =
      TCursor::Mano;
  form.crear("lblResultadoCheckExcel", T::Etiqueta, "pnlCheckExcel");

  // Navigation and alert.
  form.crear("btnContinuar", T::Boton, "frmPrincipal", "Continuar");
  form.crear("btnRetroceder", T::Boton, "frmPrincipal", "Retroceder");
  form.crear("btnAvanzar", T::Boton, "frmPrincipal", msg("s0018"));
  form.crear("btnExportar", T::Boton, "frmPrincipal", msg("s0017"));
  form.crear("lblAlerta", T::Etiqueta, "frmPrincipal");
  form.crear("lblAyudaF1", T::Etiqueta, "frmPrincipal", "Pulse F1 para acceder a la ayuda");
  TControl& timer = form.crear("Timer1", T::Temporizador, "frmPrincipal");
  timer.valor = 2000;
  timer.enabled = false;

  // Cycle stage controls that the step machine shows and hides.
  form.crear("btnGenerarDescansos", T::Boton, "pnlPaso3", "Generar Descansos");
  form.crear("btnGenerarTurnos", T::Boton, "pnlPaso3", "Generar Turnos");
  // The header row of the cycle panel lives in the main panel, so that it stays in view (and
  // moves up) when the cycle panel is maximised; the buttons line up with the calendar grid's
  // right edge. Their tops come from the restored layout of the calendars.
  struct {
    const char* nombre;
    T tipo;
    int left, width, height;
  } cabeceraCiclo[] = {{"lblMostrarRequerimientos", T::Enlace, 8, 170, 16},
                       {"lblEstadisticaPromedioAnual", T::Etiqueta, 190, 190, 16},
                       {"btnArriba", T::Boton, 787, 24, 17},
                       {"btnAbajo", T::Boton, 813, 24, 17},
                       {"btnRestaurarPanelCicloTurnos", T::Boton, 839, 24, 17},
                       {"btnMaximizarPanelCicloTurnos", T::Boton, 865, 24, 17}};
  for (const auto& g : cabeceraCiclo) {
    TControl& c = form.crear(g.nombre, g.tipo, "pnlMain");
    c.left = g.left;
    c.width = g.width;
    c.height = g.height;
  }
  form["lblMostrarRequerimientos"].caption = msg("s0164");
  form["lblMostrarRequerimientos"].cursor = TCursor::Mano;
  form.crear("lblMostrarVolantes", T::Enlace, "pnlPaso1", msg("s0152")).cursor = TCursor::Mano;
  form.crear("pnlEstadisticas", T::Panel, "pnlPaso3");
  TControl& progreso = form.crear("pgbProgreso", T::Progreso, "pnlPaso3");
  progreso.maximo = 100;
  form.crear("lstSecuencias", T::Lista, "pnlPaso3");

  // Hidden page control with the diagnostic memos.
  form.crear("PageControl1", T::Panel, "pnlPaso3").visible = false;
  form.crear("txtIncidentes", T::Memo, "PageControl1");

  crearControlesPaso1();
  crearControlesTurnos();
  crearControlesWeb();
  crearControlesExacto();
  crearControlesDeshacer();
  crearControlesReglas();
  crearControlesExportacion();
  crearControlesZona();
  crearControlesFestivos();
  crearControlesEdicion();
  crearControlesEmpleados();
  crearControlesIdioma();
}

// ---------------------------------------------------------------------------------------------
// Window life

void TfrmPrincipal::FormCreate() {
  // The process priority is raised by the window (setpriority where permitted).
  registro_->cargar();
  registro_->alFallarEscritura = [this] {
    // The log is a diagnostic aid: the wizard keeps working without it, and tells the user once.
    if (avisoRegistroMostrado_) return;
    avisoRegistroMostrado_ = true;
    TControl& alerta = form["lblAlerta"];
    alerta.caption = avisoRegistro();
    alerta.fontColor = colores::clBlue;
    alerta.visible = true;
  };
  addlog(msg("s0041"));
  setVersionIdioma();
  descargaFallida = false;
  actualizacionPendiente = checkUpdate();
  mostrarVolantes = false;
  verRequerimientos = false;
  establecerdeidioma(edicion == 2 ? 1 : 0);
  quitarResaltadoCalendarios();
  aplicarLimitesAnio();
  form["txtAnio"].setValor(anioInicial(plataforma_.ahora()));
  form["txtNumEmpleados"].maximo = kMaxEmpleados;
  form.traerAlFrente("pnlEstadisticas");
  calendarioAnual().posicionPagina = 0;
  cambiarAnio();
  resaltadoIntervalosIguales = false;
  form["lblTituloFormulario"].caption = tituloVentana();
  form["txtNumEmpleados"].setValor(3);
  form["txtNumTurnos"].setValor(2);
  fase = fases::kInicio;
  mostrarProgreso(0);
  for (const char* p : kPaneles) form[p].visible = false;
  form["pnlInicio"].visible = true;
  etapa = etapas::kPreliminar;
  configurarRejillas();
  form["txtHoraIniNocturno"].setTexto("22:00");
  form["txtHoraFinNocturno"].setTexto("06:00");
  ponerZonaHorariaPorDefecto();
  secuencias.clear();

  // Initial visibility of the navigation.
  form["btnContinuar"].visible = true;
  form["btnRetroceder"].visible = false;
  form["btnRetroceder"].enabled = false;
  for (const char* n :
       {"btnAvanzar", "btnExportar", "btnGenerarDescansos", "btnGenerarTurnos", "lblPaso",
        "lblDescripcion1", "lblDescripcion2", "lblDescripcion3", "lblMostrarVolantes",
        "pgbProgreso", "lblEstadisticaPromedioAnual", "lblMostrarRequerimientos", "btnArriba",
        "btnAbajo", "btnRestaurarPanelCicloTurnos", "btnMaximizarPanelCicloTurnos"}) {
    form[n].visible = false;
  }
  // The only alert before the wizard starts is the notice of a log that cannot be written.
  form["lblAlerta"].visible = avisoRegistroMostrado_;
  moverFondoA("pnlInicio");
}

void TfrmPrincipal::FormShow() {
  // A newer version is announced by the link at the foot of the window and never stops the
  // planner: the reply that says so is not authenticated, and work in progress comes first.
  activarTino();
  form["lblMostrarVolantes"].visible = mostrarVolantes;
}

void TfrmPrincipal::FormDestroy() {
  secuencias.clear();
}

void TfrmPrincipal::aplicarLineaComandos(const std::vector<std::string>& argumentos) {
  for (std::string a : argumentos) {
    std::transform(a.begin(), a.end(), a.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (a == "-v") mostrarVolantes = true;
  }
}

int TfrmPrincipal::getYear() const {
  return form["txtAnio"].valor;
}

// ---------------------------------------------------------------------------------------------
// Alerts, incidents, log

void TfrmPrincipal::addlog(const std::string& texto) {
  registro_->addlog(texto);
}

void TfrmPrincipal::mostrarAlerta(const std::string& texto, bool error) {
  addlog(msg("s0043") + " " + texto);
  TControl& alerta = form["lblAlerta"];
  // The notice of a log that cannot be written is said only once, often by this very addlog or
  // earlier in the same handler: an alert that comes while it is still shown keeps it below.
  const bool conservarAviso =
      avisoRegistroMostrado_ && alerta.visible && alerta.caption.ends_with(avisoRegistro());
  alerta.caption = conservarAviso ? texto + "\r\n" + avisoRegistro() : texto;
  alerta.fontColor = error ? colores::clRed : colores::clBlue;
  alerta.visible = true;
  plataforma_.procesarMensajes();
}

std::string TfrmPrincipal::avisoRegistro() const {
  return formatear(msg("s0166"), {registro_->ruta()});
}

void TfrmPrincipal::mostrarIncidencia(const std::string& texto) {
  form["txtIncidentes"].items.push_back(texto);
}

// ---------------------------------------------------------------------------------------------
// Step machine

template <class F>
bool TfrmPrincipal::conGuarda(F&& rama) {
  try {
    rama();
    return true;
  } catch (const std::exception& e) {
    mostrarAlerta(e.what(), true);
    return false;
  }
}

void TfrmPrincipal::moverFondoA(const std::string& panel) {
  TControl& fondo = form["imgFondo2"];
  fondo.padre = panel;
  form.enviarAlFondo("imgFondo2");
}

void TfrmPrincipal::btnContinuarClick() {
  if (fase == fases::kInicio) {
    // An alert of the start panel (the help page that could not be opened) belongs to it.
    form["lblAlerta"].visible = false;
    form["pnlInicio"].visible = false;
    form["pnlCheckExcel"].visible = true;
    moverFondoA("pnlCheckExcel");
    guiaContinuar("2");
    form["btnContinuar"].enabled = false;
    addlog(msg("s0098"));
    fase = fases::kCompatibilidad;
    alEntrarCompatibilidad();
  } else if (fase == fases::kCompatibilidad) {
    addlog(msg("s0019"));
    fase = fases::kRequerimientos;
    etapa = etapas::kRequerimientos;
    mostrarProgreso(1);
    form["lblPaso"].visible = true;
    form["lblDescripcion1"].visible = true;
    form["btnContinuar"].visible = false;
    form["btnRetroceder"].visible = true;
    form["btnAvanzar"].visible = true;
    form["pnlCheckExcel"].visible = false;
    form["pnlPaso1"].visible = true;
    moverFondoA("pnlPaso1");
    form["lblAlerta"].visible = false;
    form.foco = "txtAnio";
    guiaContinuar("5");
  }
}

void TfrmPrincipal::btnAvanzarClick() {
  if (ocupado) return;
  form["lblAlerta"].visible = false;
  mostrarEnlaceEstadistica(false);
  bool ok = conGuarda([this] {
    switch (etapa) {
      case etapas::kRequerimientos:
        addlog(msg("s0002"));
        comprobarPaso1();
        guiaContinuar("6");
        CapturarFormulario();
        break;
      case etapas::kDescansosSemanales:
        addlog(msg("s0012"));
        CapturarFormulario();
        prepararCiclo();
        mostrarProgreso(2);
        guiaContinuar(form["chkGestionarDescansosFinSemana"].checked ? "70" : "71");
        break;
      case etapas::kCiclo:
        comprobarCicloCompleto();
        addlog(msg("s0014"));
        mostrarProgreso(3);
        guiaContinuar("11");
        CapturarFormulario();
        break;
      default:
        throw std::logic_error("Avanzar fuera de las etapas del asistente");
    }
  });
  if (!ok) return;
  ++etapa;
  refrescarPaneles(etapa, true);
}

void TfrmPrincipal::btnRetrocederClick() {
  if (ocupado) return;
  if (etapa == etapas::kExportacion) reabrirExportacion();
  form["lblAlerta"].visible = false;
  mostrarEnlaceEstadistica(etapa == etapas::kExportacion && turnosCompletos());
  bool ok = conGuarda([this] {
    switch (etapa) {
      case etapas::kDescansosSemanales:
        addlog(msg("s0019"));
        mostrarProgreso(1);
        guiaContinuar("5");
        break;
      case etapas::kCiclo: {
        addlog(msg("s0020"));
        mostrarProgreso(1);
        TCursorEspera espera(plataforma_);  // restored also when the clearing fails
        estadisticaValida = false;
        historialCiclo.vaciar();
        cambioFueraHistorial.reset();
        limpiarCalendarios();
        inicializarCursorDias();
        fase = fases::kRequerimientos;
        guiaContinuar("6");
        break;
      }
      case etapas::kExportacion:
        addlog(msg("s0021"));
        mostrarProgreso(2);
        guiaContinuar("10");
        break;
      default:
        throw std::logic_error("Retroceder fuera de las etapas del asistente");
    }
  });
  if (!ok) return;
  --etapa;
  refrescarPaneles(etapa, false);
}

void TfrmPrincipal::refrescarPaneles(int e, bool avanzando) {
  // 1-2: the visible panel, with the background picture inside it.
  form["pnlPaso1"].visible = e == 0;
  form["pnlPaso2"].visible = e == 1;
  form["pnlPaso3"].visible = e == 2;
  form["pnlExportacion"].visible = avanzando && e == 3;
  // On the cycle stage the corner of the F1 hint holds the "Ciclo Exacto" button; F1 still works.
  form["lblAyudaF1"].visible = e != 2;
  const char* panel = e == 0   ? "pnlPaso1"
                      : e == 1 ? "pnlPaso2"
                      : e == 2 ? "pnlPaso3"
                               : "pnlExportacion";
  moverFondoA(panel);
  if (avanzando && e == 3) {
    rotularZonaCalendarios();
    plataforma_.setTextoPortapapeles(getSecuenciaStr(true));
    addlog(msg("s0015") + " " + plataforma_.textoPortapapeles());
    mostrarAlerta(msg("s0016"), false);
  }

  // 3-9.
  form["lblDescripcion1"].visible = e == 0;
  form["lblDescripcion2"].visible = e == 1;
  form["lblDescripcion3"].visible = e == 2;
  for (const char* n :
       {"lblMostrarRequerimientos", "btnArriba", "btnAbajo", "btnRestaurarPanelCicloTurnos",
        "btnMaximizarPanelCicloTurnos", "btnGenerarDescansos", "btnGenerarTurnos"}) {
    form[n].visible = e == 2;
  }
  // Of maximising and restoring the calendars only the one that applies is offered.
  if (e == 2) calendarioAnual().mostrarBotonMaximizar(!calendarioAnual().maximizado());
  if (avanzando) form["btnGenerarDescansos"].enabled = e == 2;
  form["btnGenerarTurnos"].enabled = false;
  // "Ciclo Exacto" waits for the rests of this entry into the cycle stage.
  form["btnCicloExacto"].visible = e == 2;
  if (avanzando) form["btnCicloExacto"].enabled = false;
  form["btnRetroceder"].enabled = e > 0;
  TControl& avanzar = form["btnAvanzar"];
  avanzar.enabled = e < 2 || fase == fases::kTurnosAsignados;
  avanzar.visible = avanzando ? e < 3 : true;
  TControl& exportar = form["btnExportar"];
  exportar.visible = avanzando && e == 3;
  form["lblPaso"].visible = avanzando ? e != 3 : true;
  form["pgbProgreso"].visible = false;

  if (avanzando) {
    if (!avanzar.enabled) form.foco = "btnRetroceder";
    if (exportar.visible && exportar.caption == msg("s0017")) form.foco = "btnExportar";
    if (e == 2) {
      form.foco = "btnGenerarDescansos";
    } else {
      avanzar.caption = msg("s0018");
    }
  } else if (!form["btnRetroceder"].enabled) {
    form.foco = "btnAvanzar";
  }
  rotularDeshacer();
}

void TfrmPrincipal::mostrarProgreso(int paso) {
  for (int i = 1; i <= 3; ++i) {
    std::string n = std::to_string(i);
    form["progress" + n].valor = 0;
    form["lblPaso" + n + "A"].fontColor = colores::clSilver;
    form["lblPaso" + n + "B"].fontColor = colores::clSilver;
  }
  if (paso < 1 || paso > 3) return;
  static const char* const claves[] = {"s0096", "s0097", "s0070"};
  form["lblPaso"].caption = msg(claves[paso - 1]);
  for (int i = 1; i <= paso; ++i) form["progress" + std::to_string(i)].valor = 100;
  std::string n = std::to_string(paso);
  form["lblPaso" + n + "A"].fontColor = colores::clWhite;
  form["lblPaso" + n + "B"].fontColor = colores::clWhite;
}

void TfrmPrincipal::Image1Click() {
  // Asked the same from every panel, the start panel as well, until the export has ended; the
  // log says the program closes whichever way it was asked.
  // "No" is the default: a stray Enter keeps the work. A cycle that is there and not exported
  // is said in the question.
  const bool sinExportar = libroExportado.empty() && etapa >= etapas::kCiclo &&
                           fase >= fases::kTurnosAsignados && fase != fases::kFinalizado;
  if (fase != fases::kFinalizado &&
      plataforma_.mensaje(msg("s0000"), sinExportar ? msg("s0492") : msg("m0021"),
                          TTipoMensaje::Aviso, TBotones::NoSi) != TRespuesta::Si) {
    return;
  }
  addlog(msg("s0067"));
  ventanaCerrada = true;
  plataforma_.cerrarVentana();
}

void TfrmPrincipal::lblCabeceraMouseDown(int x, int y) {
  cabeceraX = x;
  cabeceraY = y;
  form["lblCabecera"].cursor = TCursor::MoverTodo;
}

void TfrmPrincipal::lblCabeceraMouseUp() {
  int x = 0, y = 0;
  plataforma_.posicionRaton(x, y);
  TControl& ventana = form["frmPrincipal"];
  ventana.left = x - cabeceraX - 8;
  ventana.top = y - cabeceraY - 5;
  form["lblCabecera"].cursor = TCursor::Normal;
}

std::string TfrmPrincipal::paginaAyuda() const {
  static const char* const rutas[] = {"/help/turnex.htm", "/ayuda/turnex.php", "/help/turnex.php"};
  if (edicion < 0 || edicion > 2) return {};
  return webEdicion(edicion) + rutas[edicion];
}

void TfrmPrincipal::FormKeyUp(TTecla tecla) {
  if (tecla == TTecla::F1) {
    abrirAyuda();
  } else if (tecla == TTecla::Escape) {
    // An open statistics or year panel holds the window: Escape closes it, as its close button
    // does.
    if (form["pnlAnioEmpleado"].visible) {
      pnlAnioEmpleadoButtonClick(TBotonPanel::Cerrar);
      return;
    }
    if (form["pnlEstadisticas"].visible) {
      pnlEstadisticasButtonClick(TBotonPanel::Cerrar);
      return;
    }
    // The rules pane closes as its button closes it: not while a value contradicts another.
    if (form["pnlReglasCiclo"].visible) {
      btnCerrarReglasClick();
      return;
    }
    if (form["pnlFestivos"].visible) {
      btnCerrarFestivosClick();
      return;
    }
    if (ocupado) cancelarExacto = true;  // the exact search polls it
    const bool eleccion = origenMovimiento != nullptr;
    quitarDiaResaltado();
    cancelarResaltadoIntervalosIguales();
    // The line said what the pick expects; cancelled, it says again what the cycle lacks.
    if (eleccion && !ocupado) volverAInformeCobertura();
  }
}

void TfrmPrincipal::OnExecute() {
  std::string correo = correoEdicion(edicion);
  if (correo.empty()) return;
  // Without a mail program the click would do nothing: give the address instead.
  if (!plataforma_.abrir("mailto:" + correo)) {
    mostrarAlerta(formatear(msg("s0195"), {correo}), false);
  }
}

void TfrmPrincipal::LinkLabel1Click() {
  if (actualizacionPendiente) {
    const std::string pagina = paginaDescarga();
    paginaDescargaAbierta_ = !pagina.empty() && plataforma_.abrir(pagina);
    // Closing the program is for installing the download; without a browser there is none, so
    // the program stays open with the address on show.
    if (!pagina.empty() && !paginaDescargaAbierta_) {
      mostrarAlerta(formatear(msg("s0196"), {pagina}), false);
    }
    return;
  }
  abrirAyuda();
}

std::string TfrmPrincipal::documentoAyuda() const {
  const std::string carpeta = plataforma_.carpetaRecursos();
  if (carpeta.empty()) return {};
  const std::filesystem::path documento =
      std::filesystem::path(carpeta) / "help" / (idioma == 1 ? "turnex_en.html" : "turnex_es.html");
  std::error_code ec;
  return std::filesystem::is_regular_file(documento, ec) ? documento.string() : std::string();
}

void TfrmPrincipal::abrirAyuda() {
  std::string pagina = documentoAyuda();
  if (pagina.empty()) pagina = paginaAyuda();
  if (pagina.empty()) return;
  // Without a browser the user would press F1 and see nothing happen: give the address instead.
  if (!plataforma_.abrir(pagina)) mostrarAlerta(formatear(msg("s0193"), {pagina}), false);
}

void TfrmPrincipal::LinkLabel1MouseUp() {
  if (actualizacionPendiente && paginaDescargaAbierta_) form["Timer1"].enabled = true;
}

void TfrmPrincipal::Timer1Timer() {
  form["Timer1"].enabled = false;
  addlog(msg("s0117"));
  ventanaCerrada = true;
  plataforma_.cerrarVentana();
}

}  // namespace turnex
