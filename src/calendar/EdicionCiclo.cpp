#include "calendar/EdicionCiclo.h"

#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

bool esRojo(const vDayPanel& c) {
  return c.color == colores::clRed;
}
// Outside the cycle: the cell's state, whatever colour a shift of the cycle may wear.
bool esGris(const vDayPanel& c) {
  return c.fueraCiclo();
}

// Ctrl alone asks for the whole interval; with Shift or Alt as well it is a single-day swap.
bool soloControl(TEstadoTeclas t) {
  return t == TEstadoTeclas{false, true, false};
}

// The hourglass for the lifetime of the object, also when an edit fails half way.
class TEspera {
 public:
  explicit TEspera(const TAccionesEdicion& a) : a_(a) {
    if (a_.cursorEspera) a_.cursorEspera(true);
  }
  ~TEspera() {
    if (a_.cursorEspera) a_.cursorEspera(false);
  }
  TEspera(const TEspera&) = delete;
  TEspera& operator=(const TEspera&) = delete;

 private:
  const TAccionesEdicion& a_;
};

}  // namespace

TEdicionCiclo::TEdicionCiclo(TTablaSemanas& tabla, TCalendarioAnual& calendarios, TEstado estado,
                             const TAccionesEdicion& acciones, std::string patronFechaCorta,
                             int empleado)
    : tabla_(tabla),
      calendarios_(calendarios),
      estado_(estado),
      acciones_(acciones),
      patronFecha_(std::move(patronFechaCorta)),
      empleado_(empleado) {}

// ---------------------------------------------------------------------------------------------
// Walking the cycle

bool TEdicionCiclo::enCiclo(TFecha f) const {
  return tabla_.hayEmpleados() && tabla_.enCiclo(f);
}

TFecha TEdicionCiclo::siguienteDia(TFecha f) const {
  return f >= tabla_.ultimoDiaCiclo() ? tabla_.primerDiaCiclo() : f + 1;
}

TFecha TEdicionCiclo::diaAnterior(TFecha f) const {
  return f <= tabla_.primerDiaCiclo() ? tabla_.ultimoDiaCiclo() : f - 1;
}

bool TEdicionCiclo::esDescanso(TFecha f) const {
  const TDia* d = tabla_.getDiaPorFecha(f);
  return d && d->esDescanso(empleado_);
}

TFecha TEdicionCiclo::inicioIntervalo(TFecha f) const {
  TDia* d = tabla_.getDiaPorFecha(f);
  if (!d) return f;
  TDia* inicio = d->inicioIntervalo(empleado_, tabla_.primerDiaCiclo(), tabla_.ultimoDiaCiclo());
  return inicio ? inicio->getFecha() : f;
}

int TEdicionCiclo::longitudIntervalo(TFecha inicio) const {
  // A cycle without a rest has no interval: one whole turn without meeting a rest says so.
  const int diasCiclo = tabla_.diasCiclo();
  int cuenta = 0;
  TFecha d = inicio;
  do {
    d = siguienteDia(d);
    ++cuenta;
    if (cuenta > diasCiclo) return 0;
  } while (!esDescanso(d));
  return cuenta;
}

// ---------------------------------------------------------------------------------------------
// Helpers

std::optional<TFecha> TEdicionCiclo::fechaDe(const vDayPanel& celda) {
  if (celda.caption.empty()) return std::nullopt;
  return celda.getFecha();
}

bool TEdicionCiclo::mismoDiaSemana(const vDayPanel& a, TFecha b) const {
  const std::optional<TFecha> fa = fechaDe(a);
  return fa && diaSemanaISO(*fa) == diaSemanaISO(b);
}

void TEdicionCiclo::registrar(const char* clave, TFecha f) {
  if (acciones_.addlog) acciones_.addlog(msg(clave) + " " + formatearFecha(f, patronFecha_));
}

void TEdicionCiclo::noEncontrado(TFecha f, bool alRegistro) {
  const std::string texto = msg("s0047") + " " + formatearFecha(f, patronFecha_);
  if (acciones_.aviso) acciones_.aviso(texto);
  if (alRegistro && acciones_.addlog) acciones_.addlog(texto);
}

void TEdicionCiclo::soltarOrigen() {
  // The "no" sign and the frame were the source's marks; once the move is over the cell is an
  // ordinary one.
  if (vDayPanel* o = estado_.origenMovimiento) {
    o->cursor = TCursor::Normal;
    o->marcaOrigen = false;
  }
  estado_.origenMovimiento = nullptr;
}

void TEdicionCiclo::elegirOrigen(vDayPanel& celda, TFecha f) {
  estado_.origenMovimiento = &celda;
  celda.cursor = TCursor::Prohibido;
  celda.marcaOrigen = true;
  if (acciones_.estado) {
    acciones_.estado(formatear(
        msg("s0269"), {formatearFecha(f, patronFecha_), nombreDiaSemana(diaSemanaISO(f) - 1)}));
  }
}

std::string TEdicionCiclo::motivoRechazo(bool turnos, const vDayPanel& origen,
                                         const vDayPanel& celda, TFecha f) const {
  const std::string fecha = formatearFecha(f, patronFecha_);
  if (esGris(celda) || !enCiclo(f)) {
    return formatear(msg("s0266"), {fecha, formatearFecha(tabla_.primerDiaCiclo(), patronFecha_),
                                    formatearFecha(tabla_.ultimoDiaCiclo(), patronFecha_)});
  }
  if (!mismoDiaSemana(origen, f)) {
    const std::optional<TFecha> fo = fechaDe(origen);
    return formatear(msg("s0265"),
                     {fecha, fo ? nombreDiaSemana(diaSemanaISO(*fo) - 1) : std::string()});
  }
  if (esRojo(celda) && (!turnos || esRojo(origen))) return formatear(msg("s0267"), {fecha});
  return {};
}

void TEdicionCiclo::rechazar(bool turnos, const vDayPanel& origen, const vDayPanel& celda,
                             TFecha f) {
  const std::string motivo = motivoRechazo(turnos, origen, celda, f);
  if (!motivo.empty() && acciones_.estado) acciones_.estado(motivo);
}

void TEdicionCiclo::ponerDescanso(TFecha f, bool descanso) {
  TDia* d = tabla_.getDiaPorFecha(f);
  if (!d) {
    noEncontrado(f, false);
    return;
  }
  d->setDescanso(empleado_, descanso);
  // A work day of the cycle carries a shift from now on, a rest none.
  if (descanso) {
    d->desmarcar(empleado_);
  } else {
    d->marcar(empleado_);
  }
}

// ---------------------------------------------------------------------------------------------
// Mouse release

void TEdicionCiclo::panelMouseUp(TFaseEdicion fase, vDayPanel& celda, TBotonRaton boton,
                                 TEstadoTeclas teclas) {
  const std::optional<TFecha> f = fechaDe(celda);
  if (!f) return;
  switch (fase) {
    case TFaseEdicion::FinesSemana:
      soltarFinesSemana(celda, *f);
      break;
    case TFaseEdicion::Descansos:
      soltarDescansos(celda, *f);
      break;
    case TFaseEdicion::Turnos:
      soltarTurnos(celda, *f, boton, teclas);
      break;
    case TFaseEdicion::Ninguna:
      break;
  }
}

TColor TEdicionCiclo::colorDe(const std::string& hint) const {
  return acciones_.colorTurno ? acciones_.colorTurno(hint) : colores::clBtnFace;
}

bool TEdicionCiclo::destinoValido(bool turnos, const vDayPanel& origen, const vDayPanel& celda,
                                  TFecha f) const {
  return !esGris(celda) && (turnos || !esRojo(celda)) && mismoDiaSemana(origen, f) && enCiclo(f);
}

void TEdicionCiclo::soltarFinesSemana(vDayPanel& celda, TFecha f) {
  vDayPanel* origen = estado_.origenMovimiento;
  if (!origen) {
    if (esRojo(celda) && enCiclo(f)) elegirOrigen(celda, f);
    return;
  }
  // A target outside the cycle would take the weekend out of the cycle that the rest generator
  // reads back; the cursor already shows the "no" sign there.
  if (!destinoValido(false, *origen, celda, f)) {
    rechazar(false, *origen, celda, f);
    return;
  }
  // The marks go first: the weekend move reads the cells it paints.
  vDayPanel& o = *origen;
  soltarOrigen();
  if (acciones_.moverDescansoFinSemana) acciones_.moverDescansoFinSemana(o, celda);
}

void TEdicionCiclo::soltarDescansos(vDayPanel& celda, TFecha f) {
  vDayPanel* origen = estado_.origenMovimiento;
  if (!origen) {
    if (esRojo(celda) && enCiclo(f)) {
      elegirOrigen(celda, f);
      registrar("s0046", f);
    }
    return;
  }
  if (!destinoValido(false, *origen, celda, f)) {
    rechazar(false, *origen, celda, f);
    return;
  }
  const TFecha fo = *fechaDe(*origen);
  origen->setColores(colores::clBtnFace, colores::clBlack);
  celda.setColores(colores::clRed, colores::clWhite);
  celda.cursor = TCursor::Normal;
  if (TDia* d = tabla_.getDiaPorFecha(fo)) {
    d->setDescanso(empleado_, false);
  } else {
    noEncontrado(fo, false);
  }
  soltarOrigen();
  if (TDia* d = tabla_.getDiaPorFecha(f)) {
    d->setDescanso(empleado_, true);
    registrar("s0048", f);
  } else {
    noEncontrado(f, true);
  }
  if (acciones_.volcarAlCalendario) acciones_.volcarAlCalendario();
}

void TEdicionCiclo::soltarTurnos(vDayPanel& celda, TFecha f, TBotonRaton boton,
                                 TEstadoTeclas teclas) {
  if (boton == TBotonRaton::Derecho) {
    // The highlight never touches a pending move.
    if (!esRojo(celda) && !esGris(celda)) resaltarIntervalosIguales();
    return;
  }
  vDayPanel* origen = estado_.origenMovimiento;
  if (!origen) {
    if (!esGris(celda) && enCiclo(f)) {
      elegirOrigen(celda, f);
      registrar(esRojo(celda) ? "s0049" : "s0046", f);
    }
    return;
  }
  // A target outside the cycle is only a propagated copy: editing it would be undone by the next
  // propagation while the source keeps the change. The cursor shows the "no" sign there.
  if (!destinoValido(true, *origen, celda, f)) {
    rechazar(true, *origen, celda, f);
    return;
  }
  const TFecha fo = *fechaDe(*origen);
  const bool destinoRojo = esRojo(celda);
  const bool origenRojo = esRojo(*origen);
  bool dosDescansos = false;

  if (destinoRojo && !origenRojo) {
    // The shift of the source goes onto the rest day, the rest onto the source.
    ponerDescanso(fo, true);
    ponerDescanso(f, false);
    celda.hint = origen->hint;
    celda.setColores(colorDe(celda.hint), colores::clBlack);
    origen->setColores(colores::clRed, colores::clWhite);
    origen->hint.clear();
    soltarOrigen();
    registrar("s0048", f);
  } else if (destinoRojo && origenRojo) {
    // Two rests: nothing to trade; the source stays picked, and the status line says why once
    // the repaint below has said its own.
    dosDescansos = true;
  } else if (origenRojo) {
    // The rest of the source goes onto the shift day, the shift onto the source.
    ponerDescanso(fo, false);
    ponerDescanso(f, true);
    origen->hint = celda.hint;
    origen->setColores(colorDe(origen->hint), colores::clBlack);
    celda.setColores(colores::clRed, colores::clWhite);
    celda.hint.clear();
    soltarOrigen();
    registrar("s0052", f);
  } else if (soloControl(teclas)) {
    if (!intercambiarIntervalo(*origen, celda)) {
      if (acciones_.aviso) acciones_.aviso(msg("s0050"));
      return;
    }
    soltarOrigen();
    registrar("s0051", f);
  } else {
    intercambiarTurnosDia(fo, f);
    soltarOrigen();
    registrar("s0052", f);
  }
  if (acciones_.trasEditarTurnos) acciones_.trasEditarTurnos();
  if (dosDescansos) rechazar(true, *origen, celda, f);
}

// ---------------------------------------------------------------------------------------------
// Mouse move and leave

void TEdicionCiclo::panelMouseMove(TFaseEdicion fase, vDayPanel& celda) {
  if (!tabla_.hayEmpleados() || fase == TFaseEdicion::Ninguna) return;
  const std::optional<TFecha> f = fechaDe(celda);
  const bool turnos = fase == TFaseEdicion::Turnos;
  // With shifts assigned the hovered day is what a right click highlights, also while a move is
  // pending (a right click keeps the move and highlights the interval under the mouse).
  if (turnos && f && !esGris(celda)) estado_.diaBajoRaton = &celda;

  if (const vDayPanel* origen = estado_.origenMovimiento) {
    if (!f) return;
    celda.cursor =
        destinoValido(turnos, *origen, celda, *f) ? TCursor::Arrastrar : TCursor::Prohibido;
    return;
  }
  const bool dentro = f && enCiclo(*f);
  switch (fase) {
    case TFaseEdicion::FinesSemana:
      celda.cursor = esRojo(celda) && dentro ? TCursor::Mano : TCursor::Normal;
      break;
    case TFaseEdicion::Descansos:
      if (esRojo(celda)) celda.cursor = dentro ? TCursor::Mano : TCursor::Normal;
      break;
    case TFaseEdicion::Turnos:
      if (!esGris(celda)) celda.cursor = dentro ? TCursor::Mano : TCursor::Normal;
      break;
    case TFaseEdicion::Ninguna:
      break;
  }
}

void TEdicionCiclo::panelMouseLeave(vDayPanel& celda) {
  celda.cursor = TCursor::Normal;
  estado_.diaBajoRaton = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Highlight of equal intervals

void TEdicionCiclo::resaltarIntervalosIguales() {
  const TEspera espera(acciones_);
  if (estado_.resaltadoActivo) cancelarResaltadoIntervalosIguales();
  const vDayPanel* bajo = estado_.diaBajoRaton;
  const std::optional<TFecha> fb = bajo ? fechaDe(*bajo) : std::nullopt;
  if (fb && tabla_.hayEmpleados()) {
    // A propagated copy stands for its day of the cycle.
    const TFecha enElCiclo = tabla_.fechaEnCiclo(*fb);
    if (!esDescanso(enElCiclo)) {
      const TFecha inicio = inicioIntervalo(enElCiclo);
      const int w = diaSemanaISO(inicio);
      const int n = longitudIntervalo(inicio);
      const int N = tabla_.getCiclo();
      for (int semana = 2; n > 0 && semana <= N + 1; ++semana) {
        const TSemana* s = tabla_.semana(semana);
        if (!s) continue;
        const TFecha d = s->dia(w).getFecha();
        if (esDescanso(d) || !esDescanso(diaAnterior(d)) || longitudIntervalo(d) != n) continue;
        TFecha x = d;
        for (int k = 0; k < n; ++k, x = siguienteDia(x)) {
          vDayPanel* c = calendarios_.getDia(x);
          if (!c) continue;
          c->bevelInner = TBevel::Bajado;
          c->bevelOuter = TBevel::Subido;
          if (c->calendario()) c->calendario()->resaltado = true;
        }
      }
    }
  }
  estado_.resaltadoActivo = true;
}

void TEdicionCiclo::cancelarResaltadoIntervalosIguales() {
  if (!estado_.resaltadoActivo) return;
  const TEspera espera(acciones_);
  for (vCalendar* c : calendarios_.calendarios()) c->quitarResaltado(false);
  estado_.resaltadoActivo = false;
}

void TEdicionCiclo::quitarDiaResaltado() {
  soltarOrigen();
}

// ---------------------------------------------------------------------------------------------
// Swaps

bool TEdicionCiclo::intercambiarIntervalo(vDayPanel& origen, vDayPanel& destino) {
  const std::optional<TFecha> fo = fechaDe(origen);
  const std::optional<TFecha> fd = fechaDe(destino);
  if (!fo || !fd || esDescanso(*fo) || esDescanso(*fd)) return false;
  TFecha a = inicioIntervalo(*fo);
  TFecha b = inicioIntervalo(*fd);
  if (diaSemanaISO(a) != diaSemanaISO(b)) return false;
  const int n = longitudIntervalo(a);
  if (n == 0 || n != longitudIntervalo(b)) return false;
  for (int k = 0; k < n; ++k) {
    intercambiarTurnosDia(a, b);
    a = siguienteDia(a);
    b = siguienteDia(b);
  }
  return true;
}

void TEdicionCiclo::intercambiarTurnosDia(TFecha a, TFecha b) {
  vDayPanel* ca = calendarios_.getDia(a);
  vDayPanel* cb = calendarios_.getDia(b);
  if (!ca || !cb || ca == cb) return;
  std::swap(ca->hint, cb->hint);
  for (vDayPanel* c : {ca, cb}) {
    c->setColores(colorDe(c->hint), colores::clBlack);
  }
}

// ---------------------------------------------------------------------------------------------
// Tooltip

namespace {

// What the day holds: the rest, or the shift's code, name and hours.
std::string textoTurnoDia(const vDayPanel& celda, const TRejilla& grd) {
  if (celda.color == colores::clRed) return msg("s0199");
  // A working day without a shift has no hint, and no shift's text either.
  if (!turnoDeHint(celda.hint)) return {};
  const int fila = filaDeToken(grd, celda.hint);
  if (fila < 0 || coltur::kSalida2 >= grd.numColumnas()) return {};
  std::string texto = grd.texto(coltur::kCodigo, fila);
  const std::string& nombre = grd.texto(coltur::kNombre, fila);
  if (!nombre.empty()) texto += (texto.empty() ? "" : " - ") + nombre;
  std::string bandas;
  for (int c : {coltur::kEntrada1, coltur::kEntrada2}) {
    const std::string& entrada = grd.texto(c, fila);
    const std::string& salida = grd.texto(c + 1, fila);
    if (horaVacia(entrada) || horaVacia(salida)) continue;
    bandas += (bandas.empty() ? "" : ", ") + entrada + "-" + salida;
  }
  if (!bandas.empty()) texto += " (" + bandas + ")";
  return texto;
}

}  // namespace

std::string textoAyudaDia(const vDayPanel& celda, const TRejilla& grd) {
  if (celda.caption.empty()) return {};
  const std::string turno = textoTurnoDia(celda, grd);
  if (celda.nombreFestivo.empty()) return turno;
  // A holiday says so first; what the day holds follows on the next line.
  return formatear(msg("s0861"), {celda.nombreFestivo}) + (turno.empty() ? "" : "\n" + turno);
}

}  // namespace turnex
