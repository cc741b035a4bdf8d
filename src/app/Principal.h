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

#include "app/Controles.h"
#include "app/Plataforma.h"
#include "app/Registro.h"
#include "assignment/Cobertura.h"
#include "assignment/ContadorExacto.h"
#include "calendar/CalendarioAnual.h"
#include "model/TablaSemanas.h"
#include "rest/Intervalos.h"

namespace turnex {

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
  // The start panel's help link: its own opening of its page, then the mouse-up rule.
  void LinkLabel1Click();
  void LinkLabel1MouseUp();
  // Help page of the current edition; empty for an unknown edition.
  std::string paginaAyuda() const;
  void Timer1Timer();
  int getYear() const;

  // ---- alerts, incidents and log ----
  void addlog(const std::string& texto);
  void mostrarAlerta(const std::string& texto, bool error);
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
  bool falloDescarga = false;
  int edicion = 0;
  int idioma = 0;  // 0 Spanish, 1 English
  double diasDescansoSemana = 0.0;
  bool verRequerimientos = false;
  bool estadisticaValida = false;
  bool resaltadoIntervalosIguales = false;
  int cabeceraX = 0, cabeceraY = 0;  // mouse position inside the header when the drag began
  bool ventanaCerrada = false;
  std::string pasoGuia;  // last step the wizard sent to the guide

  // ---- seams filled by the subsystems ----
  // Step-one checks and weekly rest budget (stage 0 -> 1); throws with the message on failure.
  void comprobarPaso1();
  // Weekend preparation, weeks and preview (stage 1 -> 2); throws with the message on failure.
  void prepararCiclo();
  // Cycle sequence text read back from the calendars (true: importable run-length form).
  std::string getSecuenciaStr(bool ciclo);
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

  // ---- requirements: step 1 and the weekly-rest stage ----
  void crearControlesPaso1();
  // Limits of txtAnio from the current date: 2009 to this year + 5 (set at creation; FormCreate
  // calls it again right before it sets the start-up year).
  void aplicarLimitesAnio();
  // "Importar Fichero de Configuración" with a known file (the batch tool, the open dialog).
  void importarFicheroConfiguracion(const std::string& ruta);
  // The link itself: open dialog, then the import; cancelling does nothing.
  void lblImportarFicheroConfiguracionClick();
  // Change handlers of step 1 (bound to the controls; the wizard calls them on every change).
  void txtNumTurnos2Change();
  void txtMaximoDiasTrabajadosChange();  // also fired by txtAnio
  void txtNumEmpleados2Change();
  // Shift table events: the editor control of a column ("" = the grid's text editor), leaving a
  // cell, and Delete/arrow keys on the current cell (true when Delete changed the cell; an arrow
  // moves the current cell, stepping over the hidden columns).
  std::string grdTurnosGetEditControl(int columna) const;
  void grdTurnosDiariosCellExit(int columna, int fila);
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

 private:
  void crearControles();
  void refrescarPaneles(int e, bool avanzando);
  void moverFondoA(const std::string& panel);
  // Runs a stage branch; a failure is shown in red and reported as false.
  template <class F>
  bool conGuarda(F&& rama);

  Plataforma& plataforma_;
  std::unique_ptr<TRegistro> registro_;
  bool avisoRegistroMostrado_ = false;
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
