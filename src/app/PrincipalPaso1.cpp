// Step 1 (requirements) and the weekly-rest stage of the wizard: their controls, the change
// handlers of the shift table, the checks and the rest budget on "Avanzar", the configuration
// import and the shift lookups the later stages read.
#include <algorithm>
#include <exception>

#include "app/Principal.h"
#include "app/PrincipalRws.h"
#include "base/TextoAdmitido.h"
#include "export/ZonaHoraria.h"
#include "requirements/GuardarConfiguracion.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// Shared by the start and the end field, which together bound the hours counted as night work, not
// a shift. The defaults set below, 22:00 and 06:00, describe a window that runs past midnight.
const char* const kHintNocturno =
    "Este no es el horario del turno de noche sino el que por convenio se entiende como horario "
    "nocturno";

// The import writes into the step-1 controls exactly as typed input would: through the spin
// edits (which keep their limits and run their change handlers) and into the shift table.
class TDestinoPaso1 : public TDestinoConfiguracion {
 public:
  // The separator is fixed when the object is built. importarFicheroConfiguracion makes a new
  // destination for each import, so the locale of that moment applies.
  TDestinoPaso1(TfrmPrincipal& f, char separador) : f_(f), form_(f.form), separador_(separador) {}
  void setNumEmpleados(int n) override { form_["txtNumEmpleados"].setValor(n); }
  // Read back from the control, so the import goes on with the count the spin edit accepted, which
  // its limits may have made different from the one in the file.
  int numEmpleados() override { return form_["txtNumEmpleados"].valor; }
  // Once the handlers are wired, a change here runs txtNumTurnos2Change, which resizes both grids.
  // The count therefore has to be set before the rows of the shift table are filled in.
  void setNumTurnos(int n) override { form_["txtNumTurnos"].setValor(n); }
  std::string maximoDiasTrabajados() override {
    return std::to_string(form_["txtMaximoDiasTrabajados"].valor);
  }
  TRejilla& rejillaTurnos() override { return form_.rejilla("grdTurnosDiarios"); }
  char separadorDecimal() override { return separador_; }
  void setReglasCiclo(const TReglasCiclo& reglas) override { f_.ponerReglasCiclo(reglas); }
  void setZonaHoraria(const std::string& zona) override { form_["txtZonaHoraria"].setTexto(zona); }
  // Lets the import test a zone name before it is set; setZonaHoraria itself writes the text
  // without a check.
  bool esZonaHoraria(const std::string& zona) override { return zonaHorariaValida(zona); }
  // An option absent from the file leaves its control as it stands. Holidays are the exception:
  // they are replaced in every case.
  void setOpcionesPaso1(const TOpcionesPaso1& o) override {
    if (o.anio) form_["txtAnio"].setValor(*o.anio);
    if (o.maxDiasSeguidos) form_["txtMaximoDiasTrabajados"].setValor(*o.maxDiasSeguidos);
    if (o.nocheInicio) form_["txtHoraIniNocturno"].setTexto(*o.nocheInicio);
    if (o.nocheFin) form_["txtHoraFinNocturno"].setTexto(*o.nocheFin);
    if (o.finesSemana) form_["chkGestionarDescansosFinSemana"].setChecked(*o.finesSemana);
    if (o.repartoHomogeneo) form_["chkRepartoHomogeneo"].setChecked(*o.repartoHomogeneo);
    if (o.sabado) {
      // The two radio buttons: exactly one is set.
      form_["chkSabado"].setChecked(*o.sabado);
      // Written as well as chkSabado because the handlers only clear the other button and never
      // set it: with a file that says false, clearing chkSabado alone would leave chkDomingo as it
      // was, possibly unset too.
      form_["chkDomingo"].setChecked(!*o.sabado);
    }
    // A file without holidays is a workplace with the national ones only, not the last one's.
    f_.ponerConfigFestivos(o.festivos.value_or(TConfigFestivos{}));
  }

 private:
  // Held by reference, so the form must outlive the destination; the import keeps it as a local
  // for the length of one call.
  TfrmPrincipal& f_;
  TFormulario& form_;
  char separador_;
};

// The shift table for the const lookups below. The cast is to a reference, so a control of another
// type under that name throws std::bad_cast instead of giving a null pointer.
const TRejilla& tablaTurnos(const TFormulario& form) {
  return dynamic_cast<const TRejilla&>(form["grdTurnosDiarios"]);
}

}  // namespace

// Builds the controls in dependency order: the parameters first, because the grids and the cell
// editors take their sizes and limits from them, and the change handlers at the end. Values are
// assigned straight to the fields here, whereas the import later goes through the setters to make
// the handlers run.
void TfrmPrincipal::crearControlesPaso1() {
  using T = TTipoControl;

  // ---- step 1 parameters ----
  form.crear("lblAnio", T::Etiqueta, "pnlPaso1", "Año Cálculo");
  TControl& anio = form.crear("txtAnio", T::Numero, "pnlPaso1");
  anio.hint =
      "Año del que se calcula el cuadrante; los calendarios siguen el ciclo también en el año "
      "siguiente";
  // Looks the control up by name, so it can only run once txtAnio has been created.
  aplicarLimitesAnio();
  form.crear("lblNumEmpleados", T::Etiqueta, "pnlPaso1", "Nº Equipos/Empl.");
  TControl& empleados = form.crear("txtNumEmpleados", T::Numero, "pnlPaso1");
  empleados.setLimites(kMinEmpleados, kMaxEmpleados);
  empleados.hint =
      "Empleados o equipos que rotan en el ciclo (3 a 100): el ciclo dura tantas semanas como "
      "empleados";
  form.crear("lblNumTurnos", T::Etiqueta, "pnlPaso1", "Nº Turnos");
  TControl& turnos = form.crear("txtNumTurnos", T::Numero, "pnlPaso1");
  turnos.setLimites(kMinTurnos, kMaxTurnos);
  turnos.valor = 2;
  turnos.hint = "Turnos diarios que hay que cubrir (1 a 20): una fila de la tabla por turno";
  form.crear("lblMaximoDiasTrabajados", T::Etiqueta, "pnlPaso1", "Nº Max. Seguidos");
  TControl& maximo = form.crear("txtMaximoDiasTrabajados", T::Numero, "pnlPaso1");
  // Zero has to stay within these limits, since it is the value that lifts the restriction;
  // configurarRejillas and the editor limits treat it as a special case.
  maximo.setLimites(kMinMaxDiasTrabajados, kMaxMaxDiasTrabajados);
  maximo.valor = 6;
  maximo.hint = "Puede anular esta restricción estableciendo este campo a cero";
  form.crear("lblHoraIniNocturno", T::Etiqueta, "pnlPaso1", "Ini. Horario Noct.");
  TControl& ini = form.crear("txtHoraIniNocturno", T::Hora, "pnlPaso1");
  ini.texto = "22:00";
  ini.hint = kHintNocturno;
  form.crear("lblHoraFinNocturno", T::Etiqueta, "pnlPaso1", "Fin Horario Noct.");
  TControl& fin = form.crear("txtHoraFinNocturno", T::Hora, "pnlPaso1");
  fin.texto = "06:00";
  fin.hint = kHintNocturno;
  TControl& importar = form.crear("lblImportarFicheroConfiguracion", T::Enlace, "pnlPaso1",
                                  "Importar Fichero de Configuración");
  importar.cursor = TCursor::Mano;
  importar.fontColor = colores::clBlue;
  importar.hint =
      "Carga la tabla de turnos y los parámetros de un fichero de configuración de Turnex (.xml)";
  TControl& guardar = form.crear("lblGuardarFicheroConfiguracion", T::Enlace, "pnlPaso1",
                                 "Guardar Fichero de Configuración");
  guardar.cursor = TCursor::Mano;
  guardar.fontColor = colores::clBlue;
  guardar.hint =
      "Guarda lo escrito en este paso como fichero de configuración (.xml) que se puede volver a "
      "importar";

  // ---- the shift table, its floating-staff twin and the cell editors ----
  form.crear("lblEmpleadosNecesarios", T::Etiqueta, "pnlPaso1", msg("s0155")).hint =
      "Pase el ratón por la cabecera de cada columna para saber qué contiene";
  TRejilla& grd = form.crearRejilla("grdTurnosDiarios", "pnlPaso1");
  TRejilla& vol = form.crearRejilla("grdTurnosDiariosVolantes", "pnlPaso1");
  vol.visible = false;  // shown in place of the shift table by "Mostrar Volantes"
  // Columns come first, then the rows for the initial 2 shifts, then the limit of 6 days, and last
  // the totals over the finished rows.
  configurarColumnasTurnos(grd);
  configurarColumnasVolantes(vol);
  cambiarNumeroTurnos(grd, &vol, turnos.valor, std::to_string(maximo.valor));
  aplicarMaximoDiasTrabajados(grd, std::to_string(maximo.valor), maximo.valor);
  turnex::calculartotalturno(grd, plataforma_.formatos().separadorDecimal);
  // The editors live inside the table; they are never shown on their own.
  TControl& spin = form.crear("spinturnos", T::Numero, "grdTurnosDiarios");
  // A shift cannot ask for more people than rotate in the cycle. txtNumEmpleados2Change moves this
  // upper bound whenever the number of employees changes.
  spin.setLimites(0, empleados.valor);
  form.crear("SCalEdit1", T::Hora, "grdTurnosDiarios");
  // The upper bound never falls below the lower one: a general limit of 6 gives 1 to 6, while 0,
  // which means no restriction, gives 1 to 1 and not the inverted range 1 to 0.
  form.crear("txtMaximoDiasTrabajadosTurno", T::Numero, "grdTurnosDiarios")
      .setLimites(1, std::max(1, maximo.valor));
  form.crear("txtMaximoDiasDescansosTurno", T::Numero, "grdTurnosDiarios").setLimites(0, 5);
  for (const char* editor :
       {"spinturnos", "SCalEdit1", "txtMaximoDiasTrabajadosTurno", "txtMaximoDiasDescansosTurno"}) {
    form[editor].visible = false;
  }

  // ---- weekly-rest stage ----
  form.crear("lblTituloHorasAnio", T::Etiqueta, "pnlPaso2", "Nº Horas Trabajadas / Año");
  form.crear("lblTotalHorasEmpleadoAnio", T::Etiqueta, "pnlPaso2");
  form.crear("lblTituloDescansosSemanales", T::Etiqueta, "pnlPaso2", "Nº Días Descanso semanal");
  form.crear("lblDescansosSemanales", T::Etiqueta, "pnlPaso2");
  form.crear("chkGestionarDescansosFinSemana", T::Casilla, "pnlPaso2",
             "Asegurar un nº de fines de semana de descanso cada cierto tiempo")
      .checked = true;
  form.crear("chkRepartoHomogeneo", T::Casilla, "pnlPaso2",
             "Reparto de días de descanso homogéneo por semanas")
      .checked = true;
  form.crear("grpUnSoloDescansoSemanal", T::Grupo, "pnlPaso2",
             "  Reparto 1 sólo descanso semanal  ")
      .visible = false;
  form.crear("lblUnSoloDescansoSemanal", T::Etiqueta, "grpUnSoloDescansoSemanal",
             "Tan sólo se dispone de un descanso semanal, si desea continuar marque el día que "
             "prefiere "
             "asignar el descanso semanal.")
      .fontColor = colores::clRed;
  form.crear("chkSabado", T::Opcion, "grpUnSoloDescansoSemanal", "Asignar descanso en Sábado");
  // Starts set while chkSabado starts clear, so the pair already has exactly one choice before the
  // handlers that keep it so are in place.
  form.crear("chkDomingo", T::Opcion, "grpUnSoloDescansoSemanal", "Asignar descanso en Domingo")
      .checked = true;

  // Handlers last, so that the initial values above run none of them.
  anio.alCambiar = [this] { txtMaximoDiasTrabajadosChange(); };
  maximo.alCambiar = [this] { txtMaximoDiasTrabajadosChange(); };
  turnos.alCambiar = [this] { txtNumTurnos2Change(); };
  empleados.alCambiar = [this] { txtNumEmpleados2Change(); };
  form["chkGestionarDescansosFinSemana"].alCambiar = [this] {
    chkGestionarDescansosFinSemanaClick();
  };
  // The two radio buttons exclude each other.
  TControl& sabado = form["chkSabado"];
  TControl& domingo = form["chkDomingo"];
  // Reacts only to being set, so the two handlers do not call each other for ever: setting
  // Saturday clears Sunday, whose handler then finds itself clear and stops. The lambdas keep
  // references to both controls, which must live as long as the handlers do.
  sabado.alCambiar = [&sabado, &domingo] {
    if (sabado.checked) domingo.setChecked(false);
  };
  domingo.alCambiar = [&sabado, &domingo] {
    if (domingo.checked) sabado.setChecked(false);
  };
}

// The allowed years depend on the platform's current date, so they are worked out at the call and
// are not constants.
void TfrmPrincipal::aplicarLimitesAnio() {
  const TLimitesAnio limites = limitesAnio(plataforma_.ahora());
  form["txtAnio"].setLimites(limites.minimo, limites.maximo);
}

// Sets up the columns of the shift tables and the rules grid again. The language switch calls it
// to get the headings in the new language, before it refreshes the rows and the default names.
void TfrmPrincipal::configurarRejillas() {
  configurarColumnasTurnos(form.rejilla("grdTurnosDiarios"));
  configurarColumnasVolantes(form.rejilla("grdTurnosDiariosVolantes"));
  configurarRejillaReglas();
  // Column 22 keeps following the limit of consecutive days after the columns are reset.
  const TControl& maximo = form["txtMaximoDiasTrabajados"];
  // With a general limit of 0 there is nothing for a shift's own limit to refine, so its column is
  // locked; any other value opens it again.
  form.rejilla("grdTurnosDiarios").columna(coltur::kMaxSeguidos).soloLectura = maximo.valor == 0;
}

// ---------------------------------------------------------------------------------------------
// Change handlers

void TfrmPrincipal::txtNumTurnos2Change() {
  TRejilla& grd = form.rejilla("grdTurnosDiarios");
  TRejilla& vol = form.rejilla("grdTurnosDiariosVolantes");
  const int M = form["txtNumTurnos"].valor;
  // Must be worked out before the grid is resized, as afterwards the comparison would no longer
  // tell growth. The grid is expected to hold one row more than there are shifts: with 3 rows,
  // going to 4 shifts gives 5 > 3 and counts as growth, while staying at 2 gives 3 > 3 and does
  // not.
  const bool crece = M + 1 > grd.numFilas();
  cambiarNumeroTurnos(grd, &vol, M, std::to_string(form["txtMaximoDiasTrabajados"].valor));
  // New rows show their (empty) working-day length like every other row.
  if (crece) calculartotalturno();
}

// Also the handler of txtAnio, which is how a new year reaches cambiarAnio. The editor's range and
// the table are brought to the new limit before the cycle rules are looked at again.
void TfrmPrincipal::txtMaximoDiasTrabajadosChange() {
  const int maximo = form["txtMaximoDiasTrabajados"].valor;
  form["txtMaximoDiasTrabajadosTurno"].setLimites(1, std::max(1, maximo));
  aplicarMaximoDiasTrabajados(form.rejilla("grdTurnosDiarios"), std::to_string(maximo), maximo);
  cambiarAnio();
  // The cycle rules are bounded by the limit: what they say of it follows at once.
  reglasCicloChange();
}

void TfrmPrincipal::txtNumEmpleados2Change() {
  // Moves only the bound of the cell editor; no demand already in the table is rewritten here.
  form["spinturnos"].setLimites(0, form["txtNumEmpleados"].valor);
}

std::string TfrmPrincipal::grdTurnosGetEditControl(int columna) const {
  return editorDeColumna(columna);
}

void TfrmPrincipal::grdTurnosDiariosCellExit(int columna, int fila) {
  // A name or code typed or pasted in holds what a configuration file may hold, so that a saved
  // configuration always reads back: characters no text holds are dropped, a long text is cut.
  if (columna == coltur::kNombre || columna == coltur::kCodigo) {
    // A reference into the grid, so the assignment below changes the cell itself.
    std::string& texto = form.rejilla("grdTurnosDiarios").texto(columna, fila);
    texto = primerosCaracteres(textoSaneado(texto, ""),
                               columna == coltur::kNombre ? kMaxNombreTurno : kMaxCodigoTurno);
  }
  // The range test relies on the entry and exit columns of both parts of a shift being numbered
  // consecutively, from kEntrada1 to kSalida2.
  if (columna >= coltur::kEntrada1 && columna <= coltur::kSalida2) calculartotalturno();
  // Both the hours and the demand of the seven weekdays, kLunes to kLunes + 6, run the notice
  // about shifts without hours. It comes after the totals, so these are already up to date.
  if ((columna >= coltur::kEntrada1 && columna <= coltur::kSalida2) ||
      (columna >= coltur::kLunes && columna < coltur::kLunes + 7))
    avisarTurnosSinHoras();
}

void TfrmPrincipal::elegirColorTurno(int fila, TColor color) {
  try {
    turnex::cambiarColorTurno(form.rejilla("grdTurnosDiarios"),
                              &form.rejilla("grdTurnosDiariosVolantes"), fila, color);
    // A successful change takes down whatever alert is showing, including the one left by an
    // earlier failed choice of colour.
    form["lblAlerta"].visible = false;
  } catch (const std::runtime_error& e) {
    mostrarAlerta(e.what(), true);
  }
}

// Translates the form's key into the table's own key type; keys other than these three go on as
// Otra. The result says whether the table's rule consumed the key, and is worked out before the
// cursor moves.
bool TfrmPrincipal::grdTurnosDiariosKeyDown(TTecla tecla) {
  TTeclaTurnos t = TTeclaTurnos::Otra;
  if (tecla == TTecla::Supr) t = TTeclaTurnos::Supr;
  if (tecla == TTecla::Izquierda) t = TTeclaTurnos::Izquierda;
  if (tecla == TTecla::Derecha) t = TTeclaTurnos::Derecha;
  TRejilla& grd = form.rejilla("grdTurnosDiarios");
  const bool consumida = teclaEnTablaTurnos(grd, t);
  // After the rule has stepped over the hidden columns, the arrow makes the grid's own move.
  if (t == TTeclaTurnos::Izquierda || t == TTeclaTurnos::Derecha) moverCursorTurnos(grd, t);
  return consumida;
}

void TfrmPrincipal::chkGestionarDescansosFinSemanaClick() {
  // Uses the rest days stored by the last comprobarPaso1, not the table as it is now, so edits to
  // the table count here only after that check has run again.
  form["grpUnSoloDescansoSemanal"].visible = grupoUnSoloDescansoVisible(
      diasDescansoSemana, form["chkGestionarDescansosFinSemana"].checked);
}

// ---------------------------------------------------------------------------------------------
// Leaving step 1 and the weekly-rest stage

void TfrmPrincipal::comprobarPaso1() {
  // The checks come first and the results are stored after them: if the table, the time zone, the
  // rules or the holidays raise an error, diasDescansoSemana and the labels of the next stage keep
  // their earlier values.
  TParametrosPaso1 p;
  p.numEmpleados = getNumEmpleados();
  p.noche.inicio = form["txtHoraIniNocturno"].texto;
  p.noche.fin = form["txtHoraFinNocturno"].texto;
  p.gestionarFinesSemana = form["chkGestionarDescansosFinSemana"].checked;
  p.separadorDecimal = plataforma_.formatos().separadorDecimal;
  p.maxDiasSeguidos = form["txtMaximoDiasTrabajados"].valor;
  const TResultadoPaso1 r = turnex::comprobarPaso1(form.rejilla("grdTurnosDiarios"), p);
  comprobarZonaHoraria();
  // The cycle rules after the table: a rule may name the table's codes.
  if (const std::string reglas = comprobarReglasCiclo(); !reglas.empty())
    throw std::runtime_error(reglas);
  // Like the cycle rules, this check returns its complaint as text, empty when there is none.
  // Throwing it lets the caller handle it like the errors of the other checks.
  if (const std::string festivos = comprobarFestivosPaso1(); !festivos.empty())
    throw std::runtime_error(festivos);

  // Kept beyond this call: chkGestionarDescansosFinSemanaClick and isUnSoloDiaDescanso read it
  // later.
  diasDescansoSemana = r.diasDescansoSemana;
  form["lblDescansosSemanales"].caption = r.textoDescansos;
  form["lblTotalHorasEmpleadoAnio"].caption = r.textoHoras;
  form["chkRepartoHomogeneo"].visible = r.repartoHomogeneoVisible;
  // Not even one rest a week: a warning only, the wizard still moves on.
  if (r.avisoSinDescanso) mostrarAlerta(msg("s0011"), true);
  avisarTurnosSinHoras();
  form["grpUnSoloDescansoSemanal"].visible = r.unSoloDescansoVisible;
}

// Works out the weekend rests before the weeks are generated, then selects a sequence, and checks
// the weekends at the end, on the finished state. It reads the table directly, so comprobarPaso1
// should have accepted it first.
void TfrmPrincipal::prepararCiclo() {
  const TRejilla& grd = form.rejilla("grdTurnosDiarios");
  const int N = getNumEmpleados();
  const bool gestionar = form["chkGestionarDescansosFinSemana"].checked;
  calcularDescansosEnFinesSemana(N, demandaFinSemana(grd));
  TControl& secuencias = form["lstSecuencias"];
  secuencias.enabled = gestionar;
  generarSemanas();
  // Tests the list's own flag, not gestionar, so that its state after generarSemanas is what
  // counts. The first entry is selected only if there is one, and the click handler is called by
  // hand to load it.
  if (secuencias.enabled && !secuencias.items.empty()) {
    secuencias.itemIndex = 0;
    lstSecuenciasClick();
  }
  comprobarFinesSemana(grd, N, gestionar);
}

// ---------------------------------------------------------------------------------------------
// Configuration import

void TfrmPrincipal::lblImportarFicheroConfiguracionClick() {
  // The configuration file's own filter in the window's language, then the other kinds of file
  // the import reads.
  const std::string filtros = kFiltroDialogoConfiguracion;
  // Finds the second bar, where the first name and pattern pair ends. In "Config|*.xml|CSV|*.csv"
  // the bars are at 6 and 12, so "|CSV|*.csv" is appended to the translated filter. With a single
  // pair, or no bar at all, the result is npos and nothing is appended.
  const std::size_t otros = filtros.find('|', filtros.find('|') + 1);
  const std::string ruta = plataforma_.elegirFichero(
      msg("s0264"), msg("s0263") + (otros == std::string::npos ? "" : filtros.substr(otros)));
  if (ruta.empty()) return;
  importarFicheroConfiguracion(ruta);
}

void TfrmPrincipal::importarFicheroConfiguracion(const std::string& ruta) {
  // Instances of this kind have their own import and leave here, so none of the messages or
  // handlers below apply to them.
  if (esInstanciaRws(ruta)) {
    importarInstanciaRws(ruta);
    return;
  }
  try {
    std::string texto;
    // An unreadable file takes the same way out as a badly formed one and ends in the first
    // handler below, with the error's default text.
    if (!leerFicheroTexto(ruta, texto)) throw TErrorFormatoConfiguracion();
    TDestinoPaso1 destino(*this, plataforma_.formatos().separadorDecimal);
    importarConfiguracion(texto, destino);
    // Reached only when the whole import has succeeded. The confirmation comes last, after the
    // notice about shifts without hours.
    ponerNombreCentro(ruta);
    avisarTurnosSinHoras();
    mostrarAlerta(formatear(msg("s0471"), {ruta}), false);
  } catch (const TErrorFormatoConfiguracion& e) {
    // The format message, with what exactly is wrong when the import could tell.
    plataforma_.mensaje(msg("s0000"), e.what(), TTipoMensaje::Aviso, TBotones::Aceptar);
  } catch (const std::exception&) {
    // Whatever else went wrong, the user is told the file is not a valid configuration; what
    // was already written stays in the controls.
    plataforma_.mensaje(msg("s0000"), mensajeFormatoConfiguracion(), TTipoMensaje::Aviso,
                        TBotones::Aceptar);
  }
}

// Returns false, with the reason in the alert, when the text cannot be built or written. The
// centre's name is taken from the path only after the file has been saved, so a failed save leaves
// it alone.
bool TfrmPrincipal::guardarFicheroConfiguracion(const std::string& ruta) {
  try {
    turnex::guardarFicheroConfiguracion(
        ruta, textoConfiguracion(form.rejilla("grdTurnosDiarios"), getNumEmpleados(), reglasCiclo(),
                                 opcionesPaso1(), zonaHoraria()));
  } catch (const std::exception& e) {
    mostrarAlerta(e.what(), true);
    return false;
  }
  ponerNombreCentro(ruta);
  mostrarAlerta(formatear(msg("s0262"), {ruta}), false);
  return true;
}

// The counterpart of setOpcionesPaso1: it fills each option read there, so a saved file leaves
// none to the state of the controls at import. Only chkSabado is stored, as chkDomingo is its
// opposite.
TOpcionesPaso1 TfrmPrincipal::opcionesPaso1() const {
  TOpcionesPaso1 o;
  o.anio = form["txtAnio"].valor;
  o.maxDiasSeguidos = form["txtMaximoDiasTrabajados"].valor;
  o.nocheInicio = form["txtHoraIniNocturno"].texto;
  o.nocheFin = form["txtHoraFinNocturno"].texto;
  o.finesSemana = form["chkGestionarDescansosFinSemana"].checked;
  o.repartoHomogeneo = form["chkRepartoHomogeneo"].checked;
  o.sabado = form["chkSabado"].checked;
  o.festivos = configFestivos();
  return o;
}

void TfrmPrincipal::lblGuardarFicheroConfiguracionClick() {
  // Nothing is saved while the form is busy, and the test comes before the dialog so that no path
  // is asked for in vain.
  if (ocupado) return;
  const std::string ruta = plataforma_.elegirFicheroGuardar(msg("s0264"), msg("s0263"));
  if (ruta.empty()) return;
  guardarFicheroConfiguracion(ruta);
}

// ---------------------------------------------------------------------------------------------
// Shift table lookups

int TfrmPrincipal::getNumEmpleados() const {
  return form["txtNumEmpleados"].valor;
}

int TfrmPrincipal::getTurnosDiarios(int d) const {
  // The turnex:: prefix is needed here and in the wrappers below: inside the class the bare name
  // finds the member, which hides the free function of the same name.
  return turnex::getTurnosDiarios(tablaTurnos(form), d);
}

bool TfrmPrincipal::getNumeroTurnosDiferente() const {
  return turnex::getNumeroTurnosDiferente(tablaTurnos(form));
}

bool TfrmPrincipal::isUnSoloDiaDescanso() const {
  return turnex::isUnSoloDiaDescanso(diasDescansoSemana);
}

std::string TfrmPrincipal::getCodigoTurno(const std::string& token) const {
  return turnex::getCodigoTurno(tablaTurnos(form), token);
}

double TfrmPrincipal::getNumHorasTurno(const std::string& token) {
  return turnex::getNumHorasTurno(form.rejilla("grdTurnosDiarios"), token,
                                  plataforma_.formatos().separadorDecimal);
}

// Bundles the three lookups for code that should not know the form. The functions read the table
// each time they are called, so they follow later edits, and they hold this, so they must not be
// used after the form is gone.
TValoresTurno TfrmPrincipal::valoresTurno() {
  TValoresTurno v;
  v.codigo = [this](const std::string& item) { return getCodigoTurno(item); };
  v.horas = [this](const std::string& item) { return getNumHorasTurno(item); };
  v.horasNocturnas = [this](const std::string& item) { return getNumHorasNocturnoTurno(item); };
  return v;
}

double TfrmPrincipal::getNumHorasNocturnoTurno(const std::string& token) {
  return turnex::getNumHorasNocturnoTurno(form.rejilla("grdTurnosDiarios"), token,
                                          plataforma_.formatos().separadorDecimal);
}

double TfrmPrincipal::getDuracionJornada(int k) {
  return turnex::getDuracionJornada(form.rejilla("grdTurnosDiarios"), k,
                                    plataforma_.formatos().separadorDecimal);
}

int TfrmPrincipal::getTurnoMaxDiasTrabajoSeguidos(int k) const {
  return turnex::getTurnoMaxDiasTrabajoSeguidos(tablaTurnos(form), k,
                                                form["txtMaximoDiasTrabajados"].valor);
}

int TfrmPrincipal::getTurnoMaxDiasTrabajoDescanso(int k) const {
  return turnex::getTurnoMaxDiasTrabajoDescanso(tablaTurnos(form), k);
}

bool TfrmPrincipal::isMaxDiasSeguidosODescansosMinModificado() const {
  return turnex::isMaxDiasSeguidosODescansosMinModificado(
      tablaTurnos(form), std::to_string(form["txtMaximoDiasTrabajados"].valor));
}

// Reads the night window from the controls at each call, the same two fields comprobarPaso1
// checks, so a changed window has no effect on the hours until this runs again.
void TfrmPrincipal::calcularHorasTurno() {
  THorarioNocturno noche{form["txtHoraIniNocturno"].texto, form["txtHoraFinNocturno"].texto};
  turnex::calcularHorasTurno(form.rejilla("grdTurnosDiarios"), noche,
                             plataforma_.formatos().separadorDecimal);
}

// Shared by the cell exit, the growth of the table and the language switch. The separator is asked
// for each time because the locale's formats may change along with the language.
void TfrmPrincipal::calculartotalturno() {
  turnex::calculartotalturno(form.rejilla("grdTurnosDiarios"),
                             plataforma_.formatos().separadorDecimal);
}

void TfrmPrincipal::cargarturnos() {
  turnex::cargarturnos(form.rejilla("grdTurnosDiarios"), getNumEmpleados(),
                       plataforma_.formatos().separadorDecimal);
}

}  // namespace turnex
