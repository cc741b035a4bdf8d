// The planner's cycle rules in the wizard: the minimum rest between shifts on step one, each
// shift's fewest consecutive days in the shift table, and the pane "Reglas del ciclo" reached from
// step one (work and rest blocks, forbidden successions, free weekends). The wizard's own steps do
// not know them; "Ciclo Exacto" keeps them, and the coverage report says what a cycle of the
// wizard breaks of them.
#include <algorithm>
#include <cctype>
#include <string>

#include "app/Principal.h"
#include "model/Fecha.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// Columns of the forbidden successions grid.
namespace colsuc {
// Column 0 is left out because it is the fixed, read-only margin of the grid, so the real columns
// start at 1.
constexpr int kAntes = 1;       // code of the first shift
constexpr int kDespues = 2;     // code of the shift that may not follow
constexpr int kTrasLibres = 3;  // check-box cell: also with days off between them
// Hidden check-box cell: only with exactly one day off between them (what rotating-workforce
// instances forbid; the pane does not offer it, the instance import sets it).
constexpr int kTrasUnLibre = 4;
constexpr int kNumColumnas = 5;
}  // namespace colsuc

const char* const kHintDescansoMinimo =
    "Horas de descanso entre el final de un turno y el comienzo del siguiente en días seguidos (0 "
    "= sin mínimo). La ley española (Estatuto de los Trabajadores, art. 34.3) pide doce horas "
    "entre jornadas y la directiva europea once; el día de un cambio de turno las normas "
    "españolas permiten bajar hasta siete horas con compensación.";

// Shift index of a code in the table; -1 when no row has it.
int turnoDeCodigo(const TRejilla& grd, const std::string& codigo) {
  // Row 0 holds the headings, so row 3 is shift 2. The first matching row wins when two shifts
  // share a code.
  for (int fila = 1; fila < grd.numFilas(); ++fila)
    if (grd.texto(coltur::kCodigo, fila) == codigo) return fila - 1;
  return -1;
}

// Runs when the pane is built and again through configurarRejillaReglas. The row count is touched
// only when there is no heading row yet, so a second run does not cut the successions already
// entered.
void configurarRejillaSucesiones(TRejilla& g) {
  g.setNumColumnas(colsuc::kNumColumnas);
  if (g.numFilas() < 1) g.setNumFilas(1);
  g.filasFijas = 1;
  g.columnasFijas = 1;
  const std::pair<int, const char*> cabeceras[] = {
      {colsuc::kAntes, "s0033"}, {colsuc::kDespues, "s0356"}, {colsuc::kTrasLibres, "s0357"}};
  g.columna(0).ancho = 12;
  g.columna(0).soloLectura = true;
  g.texto(0, 0).clear();
  // Each caption goes both into the column and into the cell of row 0, which is why that row must
  // exist before this loop.
  for (const auto& [c, clave] : cabeceras) {
    g.columna(c).cabecera = msg(clave);
    g.texto(c, 0) = msg(clave);
    g.columna(c).ancho = c == colsuc::kTrasLibres ? 130 : 80;
    g.columna(c).casilla = c == colsuc::kTrasLibres;
  }
  // Although hidden, this column needs real check-box cells: ponerReglasCiclo stores the
  // one-day-off mark of a succession here and reglasCiclo reads it back. Without them an imported
  // rule could not survive the trip through the pane.
  g.columna(colsuc::kTrasUnLibre).casilla = true;
  g.columna(colsuc::kTrasUnLibre).visible = false;
  g.columna(colsuc::kTrasUnLibre).ancho = 0;
}

}  // namespace

void TfrmPrincipal::crearControlesReglas() {
  using T = TTipoControl;
  form.crear("lblDescansoMinimoHoras", T::Etiqueta, "pnlPaso1", "Descanso mín. (h)");
  TControl& descanso = form.crear("txtDescansoMinimoHoras", T::Numero, "pnlPaso1");
  descanso.setLimites(0, 24);
  descanso.valor = TReglasCiclo::kDescansoMinimoHorasPorDefecto;
  descanso.hint = kHintDescansoMinimo;
  TControl& enlace = form.crear("lblReglasCiclo", T::Enlace, "pnlPaso1", "Reglas del ciclo");
  enlace.cursor = TCursor::Mano;
  enlace.fontColor = colores::clBlue;
  enlace.hint =
      "Bloques de días, sucesiones prohibidas y fines de semana libres que «Ciclo Exacto» "
      "cumple";
  // The editor of the shift table's fewest-days column.
  TControl& minTurno = form.crear("txtMinimoDiasTrabajadosTurno", T::Numero, "grdTurnosDiarios");
  // One day is the lowest value because it restricts nothing: reglasCicloModificadas counts a
  // shift's minimum as a rule from two days up.
  minTurno.setLimites(1, 7);
  minTurno.visible = false;

  TControl& panel = form.crear("pnlReglasCiclo", T::Panel, "pnlPaso1", "Reglas del ciclo");
  panel.visible = false;
  struct TNumero {
    const char* etiqueta;
    const char* caption;
    const char* nombre;
    int maximo;
    const char* hint;
  };
  // One entry per number box of the pane, all with 0 as the lower limit and 0 meaning that the
  // rule is off. A new entry here gets its label, box, hint and check, but reglasCiclo and
  // ponerReglasCiclo must also learn its name.
  const TNumero numeros[] = {
      {"lblMinDiasTrabajo", "Mín. días de trabajo seguidos", "txtMinDiasTrabajo", 7,
       "Ningún bloque de días de trabajo puede ser más corto (0 = sin regla); el máximo es el "
       "«Nº Max. Seguidos» del paso 1."},
      {"lblMinDiasLibres", "Mín. días libres seguidos", "txtMinDiasLibres", 14,
       "Ningún bloque de días libres puede ser más corto (0 = sin regla)."},
      {"lblMaxDiasLibres", "Máx. días libres seguidos", "txtMaxDiasLibres", 14,
       "Ningún bloque de días libres puede ser más largo (0 = sin límite)."},
      {"lblFinSemanaCadaSemanas", "Un fin de semana libre cada (semanas)",
       "txtFinSemanaCadaSemanas", 52,
       "Al menos un sábado y su domingo libres en cada tramo de tantas semanas seguidas del "
       "ciclo (0 = sin regla)."},
  };
  for (const TNumero& n : numeros) {
    form.crear(n.etiqueta, T::Etiqueta, "pnlReglasCiclo", n.caption);
    TControl& c = form.crear(n.nombre, T::Numero, "pnlReglasCiclo");
    c.setLimites(0, n.maximo);
    c.hint = n.hint;
    // Each edit checks the whole set again, since a value can contradict another box. The handler
    // holds this object's pointer, so it must not be called after the object is gone.
    c.alCambiar = [this] { reglasCicloChange(); };
  }
  TControl& dos = form.crear("chkDosLibresSeguidosPorSemana", T::Casilla, "pnlReglasCiclo",
                             "Dos días libres seguidos cada semana");
  dos.hint = "Cada semana del ciclo, de lunes a domingo, tiene al menos dos días libres seguidos.";
  dos.alCambiar = [this] { reglasCicloChange(); };
  form.crear("lblSucesionesProhibidas", T::Etiqueta, "pnlReglasCiclo", "Sucesiones prohibidas");
  TRejilla& suc = form.crearRejilla("grdSucesionesProhibidas", "pnlReglasCiclo");
  suc.hint =
      "Un turno que no puede ir seguido de otro al día siguiente; marque la casilla para "
      "prohibirlo también con días libres entre ambos.";
  configurarRejillaSucesiones(suc);
  form.crear("btnAnadirSucesion", T::Boton, "pnlReglasCiclo", "Añadir").hint =
      "Añade una sucesión prohibida";
  form.crear("btnQuitarSucesion", T::Boton, "pnlReglasCiclo", "Quitar").hint =
      "Quita la sucesión prohibida seleccionada";
  // The visibility of this label is also state: btnCerrarReglasClick reads it to decide whether
  // the pane may close.
  TControl& aviso = form.crear("lblAvisoReglas", T::Etiqueta, "pnlReglasCiclo");
  aviso.fontColor = colores::clRed;
  aviso.visible = false;
  form.crear("btnCerrarReglas", T::Boton, "pnlReglasCiclo", "Aceptar");
}

void TfrmPrincipal::configurarRejillaReglas() {
  configurarRejillaSucesiones(form.rejilla("grdSucesionesProhibidas"));
}

// The successions grid keeps shift codes as text, not shift indices. When codes change in the
// shift table the same change has to be made here, or the rows would match no shift and
// reglasCiclo would leave them out.
void TfrmPrincipal::renombrarCodigosReglas(const std::vector<TCodigoTraducido>& cambiados) {
  TRejilla& suc = form.rejilla("grdSucesionesProhibidas");
  for (int fila = 1; fila < suc.numFilas(); ++fila) {
    for (const int col : {colsuc::kAntes, colsuc::kDespues}) {
      std::string& codigo = suc.texto(col, fila);
      // All at once: a code renamed here is not looked up again among the old ones.
      for (const TCodigoTraducido& c : cambiados) {
        if (codigo == c.antes) {
          codigo = c.despues;
          // With the changes M to T and T to M, a cell holding M becomes T and must stop there;
          // going on through the list would turn it back into M.
          break;
        }
      }
    }
  }
}

int TfrmPrincipal::descansoMinimoHoras() const {
  // A negative value reads as 0, which stands for no minimum.
  return std::max(0, form["txtDescansoMinimoHoras"].valor);
}

// Built afresh from the controls on each call, with nothing cached. The result depends on the
// shift table as well, because the succession codes are turned into shift indices by looking them
// up there.
TReglasCiclo TfrmPrincipal::reglasCiclo() const {
  TReglasCiclo r;
  r.descansoMinimoHoras = descansoMinimoHoras();
  r.minDiasTrabajo = form["txtMinDiasTrabajo"].valor;
  r.minDiasLibres = form["txtMinDiasLibres"].valor;
  r.maxDiasLibres = form["txtMaxDiasLibres"].valor;
  r.finSemanaCadaSemanas = form["txtFinSemanaCadaSemanas"].valor;
  r.dosLibresSeguidosPorSemana = form["chkDosLibresSeguidosPorSemana"].checked;
  // The lookup by name gives a plain control, so the grid type is recovered with a cast. Being a
  // cast to a reference, it throws std::bad_cast if the name belongs to another kind of control.
  const auto& suc = dynamic_cast<const TRejilla&>(form["grdSucesionesProhibidas"]);
  const auto& grd = dynamic_cast<const TRejilla&>(form["grdTurnosDiarios"]);
  for (int fila = 1; fila < suc.numFilas(); ++fila) {
    const int a = turnoDeCodigo(grd, suc.texto(colsuc::kAntes, fila));
    const int b = turnoDeCodigo(grd, suc.texto(colsuc::kDespues, fila));
    // A row naming no shift of the table is reported by the checks, never silently kept.
    if (a < 0 || b < 0) continue;
    const TSucesionProhibida s{a, b, suc.celda(colsuc::kTrasLibres, fila).marcada,
                               suc.celda(colsuc::kTrasUnLibre, fila).marcada};
    // A row equal to one already taken adds nothing, so a repeated rule is passed on once. The
    // others keep the order of the grid.
    if (std::find(r.sucesionesProhibidas.begin(), r.sucesionesProhibidas.end(), s) ==
        r.sucesionesProhibidas.end())
      r.sucesionesProhibidas.push_back(s);
  }
  return r;
}

// Entry k belongs to shift k of the table, so the positions must stay in step with the shift
// indices used in the successions.
std::vector<TLimitesBloqueTurno> TfrmPrincipal::limitesBloqueTurnos() const {
  const auto& grd = dynamic_cast<const TRejilla&>(form["grdTurnosDiarios"]);
  const int M = form["txtMaximoDiasTrabajados"].valor;
  std::vector<TLimitesBloqueTurno> limites;
  for (int k = 0; k < numeroTurnos(grd); ++k) {
    TLimitesBloqueTurno l;
    l.minSeguidos = getTurnoMinDiasTrabajoSeguidos(grd, k);
    // Without a general limit the table's own column means nothing.
    l.maxSeguidos = M > 0 ? getTurnoMaxDiasTrabajoSeguidos(k) : 0;
    limites.push_back(l);
  }
  return limites;
}

// Tells lineasCobertura whether the report needs a line about the rules. Any one of three things
// is enough: a block rule, a row in the successions grid, or a shift with a minimum above one day.
bool TfrmPrincipal::reglasCicloModificadas() const {
  if (!reglasCiclo().sinReglasDeBloques()) return true;
  const auto& suc = dynamic_cast<const TRejilla&>(form["grdSucesionesProhibidas"]);
  // Rows are counted as they stand, not as resolved by reglasCiclo. A row whose code names no
  // shift is missing from those rules but still counts as something the planner entered.
  if (suc.numFilas() > 1) return true;
  for (const TLimitesBloqueTurno& l : limitesBloqueTurnos())
    if (l.minSeguidos > 1) return true;
  return false;
}

// Returns the message for the first contradiction found, or an empty string when there is none.
// The order is shift limits, work blocks, days off and finally succession codes, so correcting one
// problem can bring up the next.
std::string TfrmPrincipal::comprobarReglasCiclo() const {
  const auto& grd = dynamic_cast<const TRejilla&>(form["grdTurnosDiarios"]);
  const int M = form["txtMaximoDiasTrabajados"].valor;
  for (int k = 0; k < numeroTurnos(grd); ++k) {
    const int minimo = getTurnoMinDiasTrabajoSeguidos(grd, k);
    const int maximo = getTurnoMaxDiasTrabajoSeguidos(k);
    // Skipped when the general limit is 0, as limitesBloqueTurnos then gives no maximum per shift
    // either. With a limit set, a minimum of 5 against a maximum of 4 on index 1 is reported as
    // shift 2, counted from one.
    if (M > 0 && minimo > maximo)
      return formatear(msg("s0341"), {std::to_string(k + 1), std::to_string(minimo)});
  }
  const TControl& minTrabajo = form["txtMinDiasTrabajo"];
  if (M > 0 && minTrabajo.valor > M)
    return formatear(msg("s0343"), {std::to_string(minTrabajo.valor), std::to_string(M)});
  const int minLibres = form["txtMinDiasLibres"].valor, maxLibres = form["txtMaxDiasLibres"].valor;
  // A maximum of 0 means no limit, so 3 and 0 do not clash. Equal values are accepted too: 2 and 2
  // asks for blocks of exactly two days, while 3 and 2 is refused.
  if (maxLibres > 0 && minLibres > maxLibres)
    return formatear(msg("s0342"), {std::to_string(minLibres), std::to_string(maxLibres)});
  const auto& suc = dynamic_cast<const TRejilla&>(form["grdSucesionesProhibidas"]);
  for (int fila = 1; fila < suc.numFilas(); ++fila) {
    for (int c : {colsuc::kAntes, colsuc::kDespues}) {
      const std::string& codigo = suc.texto(c, fila);
      if (turnoDeCodigo(grd, codigo) < 0) return formatear(msg("s0344"), {codigo});
    }
  }
  return {};
}

// The reverse of reglasCiclo. The shift table must be filled first, because indices are written as
// the codes found in it; importarInstanciaRws therefore calls this last. The minimum days of each
// shift are not part of these rules and are set in the table itself.
void TfrmPrincipal::ponerReglasCiclo(const TReglasCiclo& r) {
  form["txtDescansoMinimoHoras"].setValor(r.descansoMinimoHoras);
  form["txtMinDiasTrabajo"].setValor(r.minDiasTrabajo);
  form["txtMinDiasLibres"].setValor(r.minDiasLibres);
  form["txtMaxDiasLibres"].setValor(r.maxDiasLibres);
  form["txtFinSemanaCadaSemanas"].setValor(r.finSemanaCadaSemanas);
  form["chkDosLibresSeguidosPorSemana"].setChecked(r.dosLibresSeguidosPorSemana);
  TRejilla& suc = form.rejilla("grdSucesionesProhibidas");
  const TRejilla& grd = form.rejilla("grdTurnosDiarios");
  // Cutting the grid down to its heading drops the earlier successions, so the new rules replace
  // them instead of joining them.
  suc.setNumFilas(1);
  for (const TSucesionProhibida& s : r.sucesionesProhibidas) {
    // Index i lives on row i + 1. In a table of four rows, heading included, index 2 is on row 3
    // and is accepted, while index 3 would need row 4 and is skipped.
    if (s.antes < 0 || s.despues < 0 || s.antes + 1 >= grd.numFilas() ||
        s.despues + 1 >= grd.numFilas())
      continue;
    const int fila = suc.numFilas();
    suc.setNumFilas(fila + 1);
    suc.texto(colsuc::kAntes, fila) = grd.texto(coltur::kCodigo, s.antes + 1);
    suc.texto(colsuc::kDespues, fila) = grd.texto(coltur::kCodigo, s.despues + 1);
    suc.celda(colsuc::kTrasLibres, fila).marcada = s.tambienTrasLibres;
    suc.celda(colsuc::kTrasUnLibre, fila).marcada = s.trasUnLibre;
  }
  // One last check with everything in place, so that the warning reflects the complete set of
  // rules.
  reglasCicloChange();
}

// Text and visibility come from the same check, so the label shows exactly when there is something
// to say.
void TfrmPrincipal::reglasCicloChange() {
  const std::string aviso = comprobarReglasCiclo();
  TControl& lbl = form["lblAvisoReglas"];
  lbl.caption = aviso;
  lbl.visible = !aviso.empty();
}

void TfrmPrincipal::lblReglasCicloClick() {
  if (ocupado || etapa != etapas::kRequerimientos) return;
  // The shift table and the general limit can change while the pane is closed, so the warning is
  // worked out again before it is shown.
  reglasCicloChange();
  form["pnlReglasCiclo"].visible = true;
}

void TfrmPrincipal::btnCerrarReglasClick() {
  reglasCicloChange();
  // The pane stays open while a value contradicts another: the user sees why.
  if (form["lblAvisoReglas"].visible) return;
  form["pnlReglasCiclo"].visible = false;
}

void TfrmPrincipal::btnAnadirSucesionClick() {
  TRejilla& suc = form.rejilla("grdSucesionesProhibidas");
  const TRejilla& grd = form.rejilla("grdTurnosDiarios");
  // With only the heading row there is no shift whose code could be copied.
  if (grd.numFilas() < 2) return;
  const int fila = suc.numFilas();
  suc.setNumFilas(fila + 1);
  // A new row starts on the last shift followed by the first: night then morning is the usual
  // succession to forbid, and the user picks the pair from the table's codes.
  suc.texto(colsuc::kAntes, fila) = grd.texto(coltur::kCodigo, grd.numFilas() - 1);
  // For shifts M, T and N the new row reads N then M. A table with a single shift gives that shift
  // followed by itself.
  suc.texto(colsuc::kDespues, fila) = grd.texto(coltur::kCodigo, 1);
  suc.celda(colsuc::kTrasLibres, fila).marcada = false;
  suc.celda(colsuc::kTrasUnLibre, fila).marcada = false;
  // The new row becomes the selected one, so btnQuitarSucesionClick would act on it next.
  suc.filaActual = fila;
  reglasCicloChange();
}

void TfrmPrincipal::btnQuitarSucesionClick() {
  TRejilla& suc = form.rejilla("grdSucesionesProhibidas");
  const int fila = suc.filaActual;
  // Refuses the heading row and a selection past the end, which is what remains after the last
  // succession has been removed.
  if (fila < 1 || fila >= suc.numFilas()) return;
  // Closes the gap by copying whole cells, check marks included, one row up. Removing row 2 of
  // four copies row 3 over it, and the count then drops to three. Copying must go downwards from
  // the gap, or rows would be overwritten before being moved.
  for (int f = fila; f + 1 < suc.numFilas(); ++f)
    for (int c = 0; c < suc.numColumnas(); ++c) suc.celda(c, f) = suc.celda(c, f + 1);
  suc.setNumFilas(suc.numFilas() - 1);
  // Selects the row that moved into the gap, or the new last row if the last one was removed. With
  // only the heading left it gives 1, which is outside the grid, so another click does nothing.
  suc.filaActual = std::min(fila, std::max(1, suc.numFilas() - 1));
  reglasCicloChange();
}

TInfraccionesReglas TfrmPrincipal::infraccionesCiclo(const std::vector<int>& dias) const {
  return infraccionesReglas(reglasCiclo(), limitesBloqueTurnos(), dias);
}

std::string TfrmPrincipal::textoInfraccionesReglas(const TInfraccionesReglas& r) const {
  // A cycle that keeps all the rules still gets a line of its own, so the planner sees that they
  // were checked.
  if (r.total() == 0) return msg("s0354");
  const TReglasCiclo reglas = reglasCiclo();
  std::string lista;
  auto anadir = [&lista](int n, const std::string& texto) {
    if (n == 0) return;
    if (!lista.empty()) lista += ", ";
    lista += texto;
  };
  auto n = [](int v) { return std::to_string(v); };
  // Each count in the plural, or in the singular when it is one.
  auto contar = [&](int v, const char* plural, const char* singular) {
    // All eight messages receive the same two arguments, the count and the number of weeks of the
    // weekend rule, so a single helper serves them all.
    anadir(v, formatear(msg(v == 1 ? singular : plural),
                        {n(v), n(reglas.finSemanaCadaSemanas)}));
  };
  contar(r.bloquesTurnoCortos, "s0346", "s0480");
  contar(r.bloquesTurnoLargos, "s0347", "s0481");
  contar(r.bloquesTrabajoCortos, "s0348", "s0482");
  contar(r.bloquesLibresCortos, "s0349", "s0483");
  contar(r.bloquesLibresLargos, "s0350", "s0484");
  contar(r.sucesiones, "s0351", "s0485");
  contar(r.ventanasSinFinSemana, "s0352", "s0486");
  contar(r.semanasSinDosLibres, "s0353", "s0487");
  return formatear(msg("s0345"), {lista});
}

namespace {

// The locale's short date without its year ("dd/MM/yyyy" -> "dd/MM", "M/d/yyyy" -> "M/d"): the
// cycle's days are named within the year the calendars show.
std::string patronDiaMes(const std::string& fechaCorta) {
  // Dropping the year leaves its separator at one end, and the two trims remove it: "yyyy-MM-dd"
  // becomes "-MM-dd" and then "MM-dd". Separators between day and month stay.
  std::string r;
  for (char ch : fechaCorta) {
    if (ch != 'y') r += ch;
  }
  while (!r.empty() && !std::isalpha(static_cast<unsigned char>(r.back()))) r.pop_back();
  while (!r.empty() && !std::isalpha(static_cast<unsigned char>(r.front()))) r.erase(0, 1);
  // A pattern with nothing but the year, or an empty one, would leave no format at all.
  return r.empty() ? std::string("dd/MM") : r;
}

// How many places a line of the coverage report names before it says "and N more": the alert
// keeps its usual size.
constexpr std::size_t kLugaresPorLinea = 2;

}  // namespace

std::string TfrmPrincipal::textoLugaresDescansoCorto(
    const std::vector<solver::TDescansoCorto>& cortos) {
  const TRejilla& grd = form.rejilla("grdTurnosDiarios");
  const TFormatosLocales formatos = plataforma_.formatos();
  const std::string patron = patronDiaMes(formatos.fechaCorta);
  const TFecha primero = semanas.getPrimerDiaCiclo();
  auto nombre = [&grd](int k) { return grd.texto(coltur::kNombre, k + 1); };
  std::string texto;
  for (std::size_t i = 0; i < cortos.size() && i < kLugaresPorLinea; ++i) {
    // The day is an offset from the first day of the cycle, and the rest comes in minutes: 570 is
    // shown as 9.5 hours, with the decimal separator of the locale.
    const solver::TDescansoCorto& c = cortos[i];
    if (!texto.empty()) texto += "; ";
    texto += formatearFecha(primero + c.dia, patron) + ": " + nombre(c.antes) + " → " +
             nombre(c.despues) + ", " +
             formatearReal(c.minutos / 60.0, formatos.separadorDecimal) + " h";
  }
  // With five short rests, two are named and the message receives the number 3.
  if (cortos.size() > kLugaresPorLinea)
    texto += "; " + formatear(msg("s0474"), {std::to_string(cortos.size() - kLugaresPorLinea)});
  return texto;
}

void TfrmPrincipal::marcarAvisosCiclo(const std::vector<int>& diasCiclo) {
  // Old marks are cleared first, even when there are no employees, so the calendars show just the
  // days passed in this call.
  for (vCalendar* cal : calendarioAnual().calendarios())
    for (int i = 0; i < vCalendar::kNumDias; ++i) cal->dia(i).marcaAviso.visible = false;
  if (!semanas.hayEmpleados()) return;
  const TFecha primero = semanas.getPrimerDiaCiclo();
  for (int t : diasCiclo) {
    // A day without a cell in the calendars is passed over. The list may repeat a day, since
    // marking it twice changes nothing.
    if (vDayPanel* celda = getDia(primero + t)) celda->marcaAviso.visible = true;
  }
}

// More than a query: it also replaces the stored coverage and redraws the warning marks on the
// calendars. The report, the end of a shift run and the export confirmation all go through it.
TLineasCobertura TfrmPrincipal::lineasCobertura() {
  TLineasCobertura l;
  // Kept in the member because btnGenerarTurnosClick reads it again for its message when a run
  // fails.
  cobertura = calcularCobertura();
  l.faltas = textoFaltasCobertura(cobertura);
  // Changes of shift between consecutive days with less rest than the minimum: said plainly,
  // where the first ones are, with the way out.
  const std::vector<int> dias = cicloDeCalendarios();
  const std::vector<solver::TDescansoCorto> cortos =
      solver::descansosCortos(problemaCiclo(), dias);
  std::vector<int> marcados;
  const int L = static_cast<int>(dias.size());
  for (const solver::TDescansoCorto& c : cortos) {
    marcados.push_back(c.dia);
    // Both days of the pair are marked, and the cycle closes on itself: with 28 days, a short rest
    // after day 27 marks days 27 and 0. The test on the length avoids a division by zero.
    if (L > 0) marcados.push_back((c.dia + 1) % L);
  }
  if (!cortos.empty()) {
    const std::string minimo = std::to_string(descansoMinimoHoras());
    const std::string texto =
        cortos.size() == 1
            ? formatear(msg("s0270"), {minimo})
            : formatear(msg("s0212"), {std::to_string(cortos.size()), minimo});
    l.avisos.push_back(texto + " " + textoLugaresDescansoCorto(cortos));
  }
  if (!l.faltas.empty()) l.incumple.push_back(l.faltas);
  // Takes the short-rest line as the last notice added, so this must stay ahead of the block that
  // appends the notice about the rules.
  if (!cortos.empty()) l.incumple.push_back(l.avisos.back());
  // Only rules the planner set are reported: with the defaults the line would say nothing.
  bool reglasRotas = false;
  if (reglasCicloModificadas()) {
    const TInfraccionesReglas r = infraccionesCiclo(dias);
    l.avisos.push_back(textoInfraccionesReglas(r));
    reglasRotas = r.total() > 0;
    // The notice is shown whether or not a rule is broken, but only a broken one counts as a
    // reason to question the export.
    if (reglasRotas) l.incumple.push_back(l.avisos.back());
    marcados.insert(marcados.end(), r.diasMarcados.begin(), r.diasMarcados.end());
  }
  // Called with an empty list too, which removes the marks left by an earlier check.
  marcarAvisosCiclo(marcados);
  // Short rests alone do not lead to the offer; it takes missing staff or a broken rule.
  l.ofrecerExacto = !l.faltas.empty() || reglasRotas;
  return l;
}

// True lets the export go on: at once when nothing is broken, otherwise only after a yes. No and
// cancel both stop it, but no also takes the planner back to mend the cycle.
bool TfrmPrincipal::confirmarExportacion() {
  const std::vector<std::string> incumple = lineasCobertura().incumple;
  if (incumple.empty()) return true;
  std::string lista;
  for (const std::string& t : incumple) lista += "\r\n• " + t;
  const TRespuesta r = plataforma_.mensaje(msg("s0000"), formatear(msg("s0470"), {lista}),
                                           TTipoMensaje::Confirmacion, TBotones::SiNoCancelar);
  if (r == TRespuesta::Si) return true;
  if (r == TRespuesta::No) {
    btnRetrocederClick();
    // The stage is tested after going back, because the exact cycle is started only if that step
    // really ended at the cycle stage.
    if (etapa == etapas::kCiclo) btnCicloExactoClick();
  }
  return false;
}

}  // namespace turnex
