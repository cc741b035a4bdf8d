// TfrmPrincipal: the wizard. It owns the wizard state, the form model and the working data of every
// stage, and its handlers are what a user's clicks (or the batch tool) call. Algorithms live in the
// subsystem folders; the handlers here orchestrate them. The handlers of each subsystem are
// implemented in their own Principal<Subsystem>.cpp file.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "assignment/Cobertura.h"
#include "assignment/ContadorExacto.h"
#include "base/Controles.h"
#include "base/Plataforma.h"
#include "base/Registro.h"
#include "calendar/CalendarioAnual.h"
#include "calendar/CifrasEmpleado.h"
#include "calendar/EdicionCiclo.h"
#include "calendar/HistorialCiclo.h"
#include "calendar/TotalesAnuales.h"
#include "i18n/Traduccion.h"
#include "model/Festivos.h"
#include "model/ReglasCiclo.h"
#include "model/TablaSemanas.h"
#include "online/WebCopy.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/TablaTurnos.h"
#include "rest/Intervalos.h"
#include "solver/CicloExacto.h"

namespace turnex {

class TfrmTino;
struct TDatosCalendarios;

enum class TTecla { F1, Escape, Supr, Arriba, Abajo, Izquierda, Derecha, Otra };

// Wizard stages (etapa).
namespace etapas {
constexpr int kPreliminar = -1;
constexpr int kRequerimientos = 0;
constexpr int kDescansosSemanales = 1;
constexpr int kCiclo = 2;
constexpr int kExportacion = 3;
}  // namespace etapas

// Wizard phases (fase); ordered, rules compare them.
namespace fases {
constexpr int kInicio = 0;
constexpr int kCompatibilidad = 2;
constexpr int kRequerimientos = 3;
constexpr int kDescansosGenerados = 4;
constexpr int kTurnosAsignados = 5;
constexpr int kExportando = 6;
constexpr int kFinalizado = 7;
}  // namespace fases

// The program version, from the build (the project version in CMakeLists.txt).
inline constexpr const char* kVersion = TURNEX_VERSION;
// The window's title line: maker, program name in the current language, version.
std::string tituloVentana();

// What the coverage report says of the cycle on the calendars, after "Generar Turnos" and after
// every manual change of it.
struct TLineasCobertura {
  std::string faltas;               // shifts short of staff, empty when every one is covered
  std::vector<std::string> avisos;  // rests shorter than the minimum, the cycle rules it breaks
  bool ofrecerExacto = false;       // something "Ciclo Exacto" would mend
  // What the cycle breaks, one text per kind (shifts short of staff, rests under the minimum,
  // the planner's rules); empty when it keeps them all. The export asks about these.
  std::vector<std::string> incumple;
};

class TfrmPrincipal {
 public:
  explicit TfrmPrincipal(Plataforma& plataforma);
  ~TfrmPrincipal();
  TfrmPrincipal(const TfrmPrincipal&) = delete;
  TfrmPrincipal& operator=(const TfrmPrincipal&) = delete;

  // ---- program entry and window life ----
  void FormCreate();
  void FormShow();
  void FormDestroy();
  // The window was resized (never below its designed 920 x 620): the main panel and the stage
  // panels follow its size, and the cycle's calendars fill the room they get.
  void FormResize(int ancho, int alto);
  // Arguments after the program name; "-v" (any case, whole argument) shows the floating staff.
  void aplicarLineaComandos(const std::vector<std::string>& argumentos);

  // ---- step machine ----
  void btnContinuarClick();
  void btnAvanzarClick();
  void btnRetrocederClick();
  void mostrarProgreso(int paso);
  void Image1Click();
  void lblCabeceraMouseDown(int x, int y);
  void lblCabeceraMouseUp();
  void FormKeyUp(TTecla tecla);
  void OnExecute();
  // The start panel's help link: its own opening of its page, then the mouse-up rule. With an
  // update pending it opens the download page and the mouse-up closes the program shortly after,
  // unless the page could not be opened.
  void LinkLabel1Click();
  void LinkLabel1MouseUp();
  // Help page of the current edition on its web site; empty for an unknown edition.
  std::string paginaAyuda() const;
  // The help document shipped with the program in the current language ("help/turnex_es.html"
  // or "help/turnex_en.html" in the data folder); empty when it is not there.
  std::string documentoAyuda() const;
  // Opens the shipped help document (the web site's page only when the document is missing);
  // when nothing opens it, a blue alert shows where it is.
  void abrirAyuda();
  void Timer1Timer();
  int getYear() const;

  // ---- alerts, incidents and log ----
  void addlog(const std::string& texto);
  void mostrarAlerta(const std::string& texto, bool error);
  // The notice of an activity log that cannot be written, with the log's path.
  std::string avisoRegistro() const;
  void mostrarIncidencia(const std::string& texto);
  TRegistro& registro() { return *registro_; }

  Plataforma& plataforma() { return plataforma_; }
  TFormulario form;

  // ---- wizard state ----
  int etapa = etapas::kPreliminar;
  int fase = fases::kInicio;
  bool ocupado = false;
  bool mostrarVolantes = false;
  bool actualizacionPendiente = false;
  bool descargaFallida = false;
  int edicion = 0;
  int idioma = 0;  // 0 Spanish, 1 English
  double diasDescansoSemana = 0.0;
  bool verRequerimientos = false;
  bool estadisticaValida = false;
  bool resaltadoIntervalosIguales = false;
  int cabeceraX = 0, cabeceraY = 0;  // mouse position inside the header when the drag began
  bool ventanaCerrada = false;
  std::string pasoGuia;         // last step the wizard sent to the guide
  TfrmTino* frmTino = nullptr;  // the guide window, when the program has one

  // ---- seams filled by the subsystems ----
  // Step-one checks and weekly rest budget (stage 0 -> 1); throws with the message on failure.
  void comprobarPaso1();
  // Weekend preparation, weeks and preview (stage 1 -> 2); throws with the message on failure.
  void prepararCiclo();
  // Cycle sequence text read back from the calendars (true: importable run-length form).
  std::string getSecuenciaStr(bool ciclo);
  // One item per cycle day as the calendars show it: "D" for a rest, the shift number, or empty
  // for a working day without a shift.
  std::vector<std::string> valoresCiclo();
  // Saves the window picture "captura_imagen<etapa>.jpg" in the working folder.
  void CapturarFormulario();
  void setVersionIdioma();
  void establecerdeidioma(int nuevoIdioma);
  bool checkUpdate();
  void cambiarAnio();
  void inicializarCursorDias();
  // limpiar (with bevels) on each of the 24 month calendars.
  void limpiarCalendarios();
  void quitarResaltadoCalendarios();
  void cancelarResaltadoIntervalosIguales();
  void configurarRejillas();
  // Entering the compatibility panel (the spreadsheet test decides when Continuar is enabled).
  void alEntrarCompatibilidad();
  // Escape: forget the highlighted day cell of the manual editing.
  void quitarDiaResaltado();
  // Guide milestones.
  void guiaContinuar(const std::string& paso);
  void activarTino();

  // ---- language and edition ----
  // The catalogue's name list: translation files reach the catalogue through it.
  TVariables Variables;
  // Top-level windows besides this one that translation files address (the guide window adds
  // itself here).
  std::vector<TVentanaTraducible> otrasVentanas;
  // The flag pictures at the foot of the window.
  void crearControlesIdioma();
  void imgInglesClick();
  void imgEspanolClick();

  // ---- requirements: step 1 and the weekly-rest stage ----
  void crearControlesPaso1();
  // Limits of txtAnio from the current date: 2009 to this year + 5 (set at creation; FormCreate
  // calls it again right before it sets the start-up year).
  void aplicarLimitesAnio();
  // "Importar Fichero de Configuración" with a known file (the batch tool, the open dialog).
  void importarFicheroConfiguracion(const std::string& ruta);
  // A rotating-workforce instance (MiniZinc Challenge .dzn) into step 1, with its cycle rules;
  // a file that cannot be used leaves the message of what is wrong with it.
  void importarInstanciaRws(const std::string& ruta);
  // The link itself: open dialog, then the import; cancelling does nothing.
  void lblImportarFicheroConfiguracionClick();
  // "Guardar Fichero de Configuración": step one as the import reads it, to a known file (the
  // batch tool, the save dialog). True when it was saved; the alert says where, or why not.
  bool guardarFicheroConfiguracion(const std::string& ruta);
  // Step one's values beside the table and the rules, as a saved configuration keeps them.
  TOpcionesPaso1 opcionesPaso1() const;
  // The link itself: save dialog, then the file; cancelling does nothing.
  void lblGuardarFicheroConfiguracionClick();
  // Change handlers of step 1 (bound to the controls; the wizard calls them on every change).
  void txtNumTurnos2Change();
  void txtMaximoDiasTrabajadosChange();  // also fired by txtAnio
  void txtNumEmpleados2Change();
  // Shift table events: the editor control of a column ("" = the grid's text editor), leaving a
  // cell, and Delete/arrow keys on the current cell (true when Delete changed the cell; an arrow
  // moves the current cell, stepping over the hidden columns).
  std::string grdTurnosGetEditControl(int columna) const;
  void grdTurnosDiariosCellExit(int columna, int fila);
  // The colour chosen for the shift of a row of the table; a refused one shows why in red.
  void elegirColorTurno(int fila, TColor color);
  bool grdTurnosDiariosKeyDown(TTecla tecla);
  void chkGestionarDescansosFinSemanaClick();
  // Shift table lookups: k is the shift index from 0 (row k + 1), a token is "D" (rest day) or
  // the decimal text of k. Real cells are read with the locale's decimal separator.
  int getNumEmpleados() const;        // txtNumEmpleados
  int getTurnosDiarios(int d) const;  // employees needed on ISO weekday d over all shifts
  bool getNumeroTurnosDiferente() const;
  bool isUnSoloDiaDescanso() const;
  std::string getCodigoTurno(const std::string& token) const;
  double getNumHorasTurno(const std::string& token);
  double getNumHorasNocturnoTurno(const std::string& token);
  // The three readings above, as the yearly totals and the workbook take them.
  TValoresTurno valoresTurno();
  double getDuracionJornada(int k);
  int getTurnoMaxDiasTrabajoSeguidos(int k) const;
  int getTurnoMaxDiasTrabajoDescanso(int k) const;
  bool isMaxDiasSeguidosODescansosMinModificado() const;
  void calcularHorasTurno();
  void calculartotalturno();
  void cargarturnos();

  // ---- calendars ----
  // The 24 month calendars of the cycle panel in search order, with the paging state. Created
  // with the paging controls on first use.
  TCalendarioAnual& calendarioAnual();
  // Week table of both years with the employee list and the cycle window.
  TTablaSemanas semanas;
  // Source day cell of a pending manual move; none when no move is pending.
  vDayPanel* origenMovimiento = nullptr;
  // The day cell of a date in the 24 calendars; nullptr outside both years.
  vDayPanel* getDia(TFecha fecha);
  // Paging of the calendar rows (the page is `calendarioAnual().posicionPagina`).
  void ajustarPanelesCalendarios();
  void btnArribaClick();
  void btnAbajoClick();
  void btnMaximizarPanelCicloTurnosClick();
  void btnRestaurarPanelCicloTurnosClick();
  // Weekly hour totals in the totals column; false when the cycle ends inside the calendars.
  bool calcularHorasSemana();
  bool calcularHorasSemanaMes(vCalendar& calendario);
  // Recolours the shift days of the cycle from their hints.
  void repintarTurnos();
  // Colour of a cell hint ("D" red, otherwise shift k of the shift table).
  TColor getColorTurno(const std::string& hint);
  void rotularCalendario(vCalendar& calendario, const std::string& nombreMes);

  // ---- rests ----
  // Weekend-rest candidates ("sequence|N"), entry k for item k of lstSecuencias.
  std::vector<std::string> secuencias;
  // Work intervals of the pattern employee, longest first (keys "0", "1", ... in time order).
  TListaIntervalos intervalos;
  // Working data of the last rest generation.
  std::vector<int> cupoSemanal;
  int semanasCiclo = 0;
  int descansosCiclo = 0;
  int descansosEnteros = 0;
  int maxDiasSeguidos = 0;
  std::string empleadoPatron = "A";
  // The last limit check found a run longer than the limit.
  bool intervalosLargos = false;
  // Builds the week table for the year and N of step 1, or clears its rests and marks.
  void generarSemanas();
  // Rebuilds `secuencias` and the items of lstSecuencias for N employees, T needed on weekends.
  void calcularDescansosEnFinesSemana(int numEmpleados, int requeridosFinSemana);
  // The selected weekend sequence, without its "|N".
  std::string getSecuencia() const;
  // lstSecuencias changed: preview of the selected sequence on the calendars.
  void lstSecuenciasClick();
  void pintarSecuencia(const std::string& secuencia, int primerCalendario = 0);
  void pintarFinSemana(vDayPanel* sabado, vDayPanel* domingo);
  void moverDescansoFinSemana(vDayPanel& origen, vDayPanel& destino);
  // "Generar Descansos" and the generator behind it (the four published variants).
  void btnGenerarDescansosClick();
  void generarDescansos(bool gestionarFinesSemana);
  void GenerarDescansosClick1B2();   // uniform daily totals, weekend management
  void GenerarDescansosClick1B4();   // varying daily totals, weekend management
  void GenerarDescansosClick1B3();   // uniform daily totals, no weekend management
  void GenerarDescansosClick1B16();  // varying daily totals, no weekend management
  // Work intervals of "A": detection (grid and memo lines), painting, limit check and repair.
  void buscaIntervalos();
  void volcarAlCalendario(const std::string& empleado, bool mostrar);
  void mostrarLimitesCiclo(const std::string& empleado, bool limpiar);
  void propagarDescansos();
  bool chequearIntervalos(bool mostrar);
  void corregirIntervalosAmarillos(bool mostrar);
  bool moverDescansoAAmarillo(int semana, int diaSemana, int delta);
  void asignarDescansosExtra();
  // The cycle as the rest and shift steps see it: the week table, the calendars, N weeks and
  // the named employee (the pattern employee for an unknown name).
  TCiclo ciclo(const std::string& empleado = "A");
  // The weekend sequence painted in the preview ("T*1+D*1+...|N").
  std::string getSecuenciaCalendario();
  // Hidden "Encontrar Secuencia": the cycle sequence in a message box.
  void btnSecuenciaClick();

  // ---- shifts ----
  // Shifts of the table with the staff they still need, rebuilt at the start of every run.
  std::vector<TTurno> turnos;
  // Leaf combinations evaluated by the last run of "Generar Turnos", all shifts and passes.
  TContador combinacionesEvaluadas = 0;
  // Some shift row has limits of its own; set at the start of every run.
  bool limitesPorTurno = false;
  // What the cycle gives every shift on every weekday after the last run.
  std::vector<TCoberturaTurno> cobertura;
  // The option and the diagnostic memo of the shift search.
  void crearControlesTurnos();
  // Rebuilds `turnos` from the shift table.
  void buscaTurnos();
  // "Generar Turnos".
  void btnGenerarTurnosClick();
  // One placement pass for shift k; false when no combination keeps the shift's limits.
  bool asignarTurno(int k);
  // Writes shift k onto the intervals at those positions of `intervalos`.
  void asignarIntervalos(const std::vector<int>& indices, int k);
  // Coverage of the requirement grid by the cycle as the calendars show it now.
  std::vector<TCoberturaTurno> calcularCobertura();
  // After a move or swap with shifts assigned: the coverage report in the alert line, in red when
  // a shift is short or a run is over the limit (`largos`), in blue otherwise.
  void mostrarInformeCobertura(bool largos);
  // The coverage line again, on the cycle stage with shifts (after a panel or a pick held it).
  void volverAInformeCobertura();
  // Every working day of the cycle carries a shift: the statistics can be offered.
  bool turnosCompletos();

  // ---- version check and web links ----
  // Whether window creation asks the maker's server for the version. Only the program's entry
  // turns it on: tests, benchmarks and the batch tool never reach the network unless they ask.
  bool comprobarVersion = false;
  // The download component of the check.
  TWebCopy WebCopy1;
  void crearControlesWeb();
  // "http://<site of the edition>/version.php" (the site may come from $TURNEX_WEB).
  std::string direccionVersion() const;
  // Download page of the current edition; empty for an unknown edition.
  std::string paginaDescarga() const;
  // Downloads the address into the "temp" folder and gives the first line of the reply; true when
  // a file arrived. Throws when the folder cannot be made or the file cannot be read.
  bool descargarValorWeb(const std::string& direccion, std::string& valor);
  void WebCopy1URLNotFound(const std::string& direccion);
  // Captions and addresses of LinkLabel1 (help, or download with a pending update) and lblURL.
  void rotularEnlacesWeb();
  void lblURLClick();
  // ---- exact cycle ----
  // The time limit of the exact search in seconds.
  int limiteSegundosExacto = 10;
  // How long the exact search improves its first cycle (0 = keeps the first).
  std::int64_t calidadMsExacto = 2000;
  // Outcome of the last exact search; `hayResultadoExacto` once one has run.
  solver::TResultadoCiclo resultadoExacto;
  bool hayResultadoExacto = false;
  // Escape during the exact search sets it; the search polls it.
  bool cancelarExacto = false;
  void crearControlesExacto();
  // The cycle problem of the current step-one settings and options.
  solver::TProblemaCiclo problemaCiclo();
  // "Ciclo Exacto".
  void btnCicloExactoClick();
  // Loads a cycle (day t: -1 rest, k shift) as "Generar Descansos" and "Generar Turnos" leave
  // theirs: rests, calendars, intervals, shifts, weekly totals and coverage, in phase 5.
  void cargarCicloExacto(const solver::TProblemaCiclo& p, const std::vector<int>& dias);
  // The cycle as the calendars show it: -1 for a day without a shift.
  std::vector<int> cicloDeCalendarios();
  // Changes of shift with less than the minimum rest in the cycle the calendars show.
  std::vector<solver::TDescansoCorto> descansosCortos();
  // The line that offers "Ciclo Exacto" in an alert.
  std::string ofertaCicloExacto() const;

  // ---- the planner's cycle rules ----
  // `txtDescansoMinimoHoras` on step one, the shift table's fewest-days column and the pane
  // `pnlReglasCiclo` reached from step one by `lblReglasCiclo`.
  void crearControlesReglas();
  // Headings of the forbidden successions grid (again after a language switch).
  void configurarRejillaReglas();
  // Successions that name a code a language switch renamed name the new code.
  void renombrarCodigosReglas(const std::vector<TCodigoTraducido>& cambiados);
  // Minimum hours of rest between shifts on consecutive days (0 = none).
  int descansoMinimoHoras() const;
  // The rules as the controls hold them; successions name shifts by their code in the table,
  // and a row whose code no shift has is left out (`comprobarReglasCiclo` reports it).
  TReglasCiclo reglasCiclo() const;
  // Each shift's fewest and most consecutive days (the most only with a general limit).
  std::vector<TLimitesBloqueTurno> limitesBloqueTurnos() const;
  // Some rule is set beyond its default (the minimum rest has its own line in the report).
  bool reglasCicloModificadas() const;
  // The message of the first rule value that contradicts another, or of a succession naming no
  // shift; empty when the rules can be used. Shown as typed in the pane, and a step-one check.
  std::string comprobarReglasCiclo() const;
  // Writes the rules into the controls (configuration import, batch tool); successions by shift
  // index, written with the codes of the table.
  void ponerReglasCiclo(const TReglasCiclo& reglas);
  void reglasCicloChange();
  void lblReglasCicloClick();
  void btnCerrarReglasClick();
  void btnAnadirSucesionClick();
  void btnQuitarSucesionClick();
  // What a cycle breaks of the rules, and that as one line of the report.
  TInfraccionesReglas infraccionesCiclo(const std::vector<int>& dias) const;
  std::string textoInfraccionesReglas(const TInfraccionesReglas& r) const;
  // The lines of the coverage report of the cycle the calendars show now (it refreshes
  // `cobertura`): "Generar Turnos" and every move or swap show them.
  TLineasCobertura lineasCobertura();
  // "27/02: Noche → Mañana, 8 h; …; y 3 más": where the first short rests of the cycle are.
  std::string textoLugaresDescansoCorto(const std::vector<solver::TDescansoCorto>& cortos);
  // The warning mark on the days of the cycle window given (0-based cycle days), off elsewhere.
  void marcarAvisosCiclo(const std::vector<int>& diasCiclo);
  // Before a roster that breaks something is written: export it as it is (true), or not; "No"
  // goes back to the cycle and runs "Ciclo Exacto".
  bool confirmarExportacion();

  // ---- export: compatibility test, window pictures and the annual workbook ----
  // The floating-staff grid has been shown since start-up: the workbook adds its table.
  bool volantesMostrados = false;
  // Path of the workbook the last export saved; empty until one is saved.
  std::string libroExportado;
  // The last export wrote the picture sheet without pictures (the platform has no window).
  bool imagenesOmitidas = false;
  // Where "chkCalendarios" puts the employees' calendar files: empty for a folder beside the
  // workbook named after it; the batch tool's --ics names its own. After an export,
  // `calendariosExportados` is the folder written (empty when none was).
  std::string carpetaCalendarios;
  std::string calendariosExportados;
  std::string zonaCalendariosExportados;  // the zone they were written in
  void crearControlesExportacion();
  // "Comprobar compatibilidad" and the test behind it (false with the failure text).
  void lblCheckExcelClick();
  bool probarMSExcel(std::string& fallo);
  // The test workbook the last successful test wrote, and whether a program opened it; the
  // result label says both, in the language of the moment.
  std::string libroPrueba;
  bool libroPruebaAbierto = false;
  void rotularResultadoPrueba();
  bool aplicacionEnEjecucion(const std::string& clase);
  // "Exportar" / "Finalizar" and the export itself (it never throws to its caller).
  void btnGenerarExcelClick();
  // Going back from a finished export: the export stage is ready for another one.
  void reabrirExportacion();
  void ImprimirModelo2();
  // Throws with the message when some working day of the cycle carries no shift.
  void comprobarCicloCompleto();
  // "captura_imagen<e>.jpg" in the working folder (stage -1 shares the picture of stage 0).
  std::string rutaCaptura(int e) const;
  // Each employee's year as an iCalendar file, for the workbook saved at `rutaLibro`.
  void exportarCalendarios(const std::string& rutaLibro, const TFechaHora& ahora);
  // "lblLibroExportado": where the workbook and the employees' calendars were written, in the
  // language of the moment.
  void rotularLibroExportado();
  // ---- the workplace's time zone and the calendars' options ----
  void crearControlesZona();
  // "txtZonaHoraria" without surrounding blanks.
  std::string zonaHoraria() const;
  void txtZonaHorariaChange();
  // The machine's zone when it names a place, otherwise the edition's (set at start-up).
  void ponerZonaHorariaPorDefecto();
  // Throws with the message when the zone typed is no time zone.
  void comprobarZonaHoraria();
  // The workplace is named after the configuration file last imported or saved: its calendars
  // keep their UIDs from one export to the next, and another workplace's never meet them.
  std::string nombreCentro;
  void ponerNombreCentro(const std::string& rutaConfiguracion);
  // "lblZonaCalendarios" of the export panel: the zone the calendars give their times in.
  void rotularZonaCalendarios();
  // Step one's amber warning of shifts that are needed and count no hours (never blocking); it
  // goes when the table no longer has one.
  void avisarTurnosSinHoras();
  TDatosCalendarios datosCalendarios(const TFechaHora& ahora);
  // ---- the workplace's public holidays ----
  // The link "Festivos (n)" of step one and the pane `pnlFestivos` it opens.
  void crearControlesFestivos();
  // The holidays as the controls hold them (a row whose date does not read is left out), and
  // written into them (configuration import, batch tool).
  TConfigFestivos configFestivos() const;
  void ponerConfigFestivos(const TConfigFestivos& config);
  // The holidays of the calculation year.
  TFestivos festivos() const;
  // The message of the first holiday row that cannot be used; empty when all can. A step-one
  // check, and shown in the pane as typed.
  std::string comprobarFestivosPaso1() const;
  // After any change of the holidays or the year: the link's count, the year's list, the
  // warning, and the marks on the calendars.
  void festivosChange();
  // The holiday mark (and name) on every day cell of the 24 calendars that is a holiday.
  void marcarFestivosCalendarios();
  void lblFestivosClick();
  void btnCerrarFestivosClick();
  void btnAnadirFestivoClick();
  void btnQuitarFestivoClick();
  void grdFestivosCellExit(int columna, int fila);
  // ---- editing on the calendars, yearly statistics, requirement and floating-staff views ----
  // The day cell last hovered once shifts are assigned (what a right click highlights).
  vDayPanel* diaBajoRaton = nullptr;
  // The four yearly averages of the last statistics run (valid while estadisticaValida) and the
  // cycle they were computed on.
  TPromedioAnual promedioAnual;
  std::vector<std::string> cicloPromedioAnual;
  // What an edit calls back into the wizard; set up once with the calendars.
  TAccionesEdicion accionesEdicion;
  // The planner has moved a weekend, a rest or a shift by hand since the weekend preview was last
  // laid out or a cycle was loaded: "Ciclo Exacto" asks before it replaces them.
  bool cambiosManuales = false;
  // The statistics panel and its labels, created with the window's controls.
  void crearControlesEdicion();
  // Wires the mouse events of the 24 calendars to the editing handlers below.
  void conectarEdicion();
  // The kind of move the calendars take in the current stage and phase.
  TFaseEdicion faseEdicion() const;
  TEdicionCiclo edicionCiclo();
  void cldAnteriorPanelMouseUp(vDayPanel& celda, TBotonRaton boton, TEstadoTeclas teclas);
  void cldAnteriorPanelMouseMove(vDayPanel& celda);
  void cldAnteriorPanelMouseLeave(vDayPanel& celda);
  void resaltarIntervalosIguales();
  bool intercambiarIntervalo(vDayPanel& origen, vDayPanel& destino);
  void intercambiarTurnosDia(TFecha a, TFecha b);
  // After an edit with shifts assigned: weekly totals, shift colours, propagation and, with a
  // limit of consecutive days, Avanzar only while no run is over it.
  void trasEditarTurnos();
  // "Estadística Promedio Anual".
  void lblEstadisticaPromedioAnualClick();
  void calcularTotales();
  // The yearly averages of the cycle as the calendars show it now, for every employee over the
  // calculation year (the panel and the batch report both use it). `alMes` follows the months.
  TPromedioAnual calcularPromedioAnual(const std::function<void(int mes)>& alMes = {});
  enum class TBotonPanel { Cerrar, Otro };
  void pnlEstadisticasButtonClick(TBotonPanel boton);
  // Hover of the three links of the cycle stage and of step 1 (named by `enlace`).
  void lblEstadisticaPromedioAnualMouseEnter(const std::string& enlace);
  void lblEstadisticaPromedioAnualMouseLeave(const std::string& enlace);
  void lblMostrarRequerimientosClick();
  void lblMostrarVolantesClick();

  // ---- one employee's year and the figures of each employee ----
  // What they are computed from: the cycle on the calendars, propagated over the calculation
  // year as the workbook propagates it, the rests under the minimum and the holidays.
  TDatosCifras datosCifras();
  // Whether a date is one of the workplace's public holidays; empty while none are known.
  std::function<bool(TFecha)> esFestivoDelAnio() const;
  void crearControlesEmpleados();
  // The statistics link and the list of employees are offered together: once every working day
  // of the cycle has a shift.
  void mostrarEnlaceEstadistica(bool visible);
  // Texts of the list, the year panel and the statistics table in the current language.
  void rotularCifrasEmpleados();
  // The list "cmbVerEmpleado": item 0 asks to choose, item e opens employee e's year.
  void cmbVerEmpleadoChange();
  void verAnioEmpleado(int empleado);
  void pnlAnioEmpleadoButtonClick(TBotonPanel boton);
  // The figures of every employee into the statistics panel's table (with the least and most).
  void calcularCifrasEmpleados();
  // The employee whose year is open (0 none), and the figures of the last statistics run.
  int empleadoMostrado = 0;
  std::vector<TCifrasEmpleado> cifrasPorEmpleado;

  // ---- undo and redo of the cycle ----
  // Every change of the cycle on the calendars since "Generar Descansos" of this entry into the
  // cycle stage; going back to step one forgets it.
  THistorialCiclo historialCiclo;
  // A change the history cannot hold (another weekend distribution, a shift generation that
  // failed half way): undo puts the present picture back.
  std::optional<TCambioCiclo> cambioFueraHistorial;
  // "btnDeshacer" and "btnRehacer" of the cycle stage.
  void crearControlesDeshacer();
  // The cycle as the calendars show it now.
  TInstantaneaCiclo instantaneaCiclo();
  // After a change of the cycle: its picture joins the history and redo is forgotten.
  void anotarCambioCiclo(TCambioCiclo cambio);
  // The calendars, the model and everything drawn from them as they were in the picture.
  void restaurarCiclo(const TInstantaneaCiclo& ciclo);
  // "Deshecho: …" / "Rehecho: …" in the log and at the head of the alert line.
  void anunciarDeshacer(const std::string& texto);
  bool puedeDeshacerCiclo() const;
  bool puedeRehacerCiclo() const;
  // The buttons and Ctrl+Z / Ctrl+Y (Ctrl+Mayús+Z) of the cycle stage.
  void btnDeshacerClick();
  void btnRehacerClick();
  // Captions, tooltips (what would be undone or redone) and state of the two buttons.
  void rotularDeshacer();

 private:
  void crearControles();
  // The close mark at the top right of a caption panel over the calendars (the year of one
  // employee, the statistics): `nombre` is the button's control, `panel` the panel it closes.
  TControl& crearBotonCerrar(const std::string& nombre, const TControl& panel);
  void llenarAnioEmpleado();
  void llenarTablaEmpleados();
  std::vector<std::string> textosCifras(const TCifrasEmpleado& c);
  void refrescarPaneles(int e, bool avanzando);
  void moverFondoA(const std::string& panel);
  // Runs a stage branch; a failure is shown in red and reported as false.
  template <class F>
  bool conGuarda(F&& rama);

  Plataforma& plataforma_;
  std::unique_ptr<TRegistro> registro_;
  bool avisoRegistroMostrado_ = false;
  bool paginaDescargaAbierta_ = false;  // the last click on the download link opened its page
  void crearControlesCalendario();
  std::unique_ptr<TCalendarioAnual> calendarioAnual_;
};

// Sets `ocupado` and the wait cursor for the lifetime of the object; both are restored on any exit.
class TOcupado {
 public:
  explicit TOcupado(TfrmPrincipal& f) : f_(f) {
    f_.ocupado = true;
    f_.plataforma().cursorEspera(true);
  }
  ~TOcupado() {
    f_.ocupado = false;
    f_.plataforma().cursorEspera(false);
  }
  TOcupado(const TOcupado&) = delete;
  TOcupado& operator=(const TOcupado&) = delete;

 private:
  TfrmPrincipal& f_;
};

// Shows the wait cursor for the lifetime of the object, without blocking the other handlers.
class TCursorEspera {
 public:
  explicit TCursorEspera(Plataforma& p) : p_(p) { p_.cursorEspera(true); }
  ~TCursorEspera() { p_.cursorEspera(false); }
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;

 private:
  Plataforma& p_;
};

// Year the wizard starts on: the current year, or the next one from October on.
int anioInicial(const TFechaHora& ahora);

}  // namespace turnex
