// Undo and redo on the cycle stage. The history (calendar/HistorialCiclo) keeps a picture of the
// cycle after each change; putting one back repaints the calendars from the model exactly as the
// rest and shift steps paint theirs, so that the coverage line, the marks, the weekly totals, the
// statistics link and Avanzar all speak of the cycle shown.
#include "app/Principal.h"
#include "assignment/AsignacionTurnos.h"

namespace turnex {

namespace {

std::string textoCambio(TCambioCiclo cambio) {
  switch (cambio) {
    case TCambioCiclo::Descansos:
      return msg("s0806");
    case TCambioCiclo::Turnos:
      return msg("s0807");
    case TCambioCiclo::Exacto:
      return msg("s0808");
    case TCambioCiclo::Calendario:
      return msg("s0809");
    case TCambioCiclo::Distribucion:
      return msg("s0810");
  }
  return {};
}

bool faseConCiclo(int fase) {
  return fase == fases::kDescansosGenerados || fase == fases::kTurnosAsignados;
}

}  // namespace

void TfrmPrincipal::crearControlesDeshacer() {
  for (const char* nombre : {"btnDeshacer", "btnRehacer"}) {
    TControl& b = form.crear(nombre, TTipoControl::Boton, "pnlPaso3");
    b.visible = false;
    b.enabled = false;
  }
  rotularDeshacer();
}

TInstantaneaCiclo TfrmPrincipal::instantaneaCiclo() {
  TInstantaneaCiclo s;
  s.fase = fase;
  s.tabla = estadoTabla(semanas);
  s.turnos = cicloDeCalendarios();
  s.semanasCiclo = semanasCiclo;
  s.descansosCiclo = descansosCiclo;
  s.descansosEnteros = descansosEnteros;
  s.maxDiasSeguidos = maxDiasSeguidos;
  s.cupoSemanal = cupoSemanal;
  s.empleadoPatron = empleadoPatron;
  s.secuencias = secuencias;
  s.distribucion = form["lstSecuencias"].itemIndex;
  s.cambiosManuales = cambiosManuales;
  return s;
}

void TfrmPrincipal::anotarCambioCiclo(TCambioCiclo cambio) {
  if (etapa != etapas::kCiclo) return;
  if (!faseConCiclo(fase)) {
    // The rests or the shifts are gone or half made: there is nothing to keep, but the cycle
    // before the change can be put back.
    if (historialCiclo.actual() && !cambioFueraHistorial) cambioFueraHistorial = cambio;
  } else if (historialCiclo.anotar(instantaneaCiclo(), cambio)) {
    cambioFueraHistorial.reset();
  }
  rotularDeshacer();
}

bool TfrmPrincipal::puedeDeshacerCiclo() const {
  return etapa == etapas::kCiclo &&
         (historialCiclo.puedeDeshacer() || (cambioFueraHistorial && historialCiclo.actual()));
}

bool TfrmPrincipal::puedeRehacerCiclo() const {
  return etapa == etapas::kCiclo && !cambioFueraHistorial && historialCiclo.puedeRehacer();
}

void TfrmPrincipal::btnDeshacerClick() {
  if (ocupado || !puedeDeshacerCiclo()) return;
  TCambioCiclo cambio;
  const TInstantaneaCiclo* ciclo = nullptr;
  if (cambioFueraHistorial) {
    // The calendars left the history: the last picture in it comes back as it was.
    cambio = *cambioFueraHistorial;
    ciclo = historialCiclo.actual();
  } else {
    cambio = *historialCiclo.cambioDeshacer();
    ciclo = historialCiclo.deshacer();
  }
  cambioFueraHistorial.reset();
  restaurarCiclo(*ciclo);
  const std::string texto = formatear(msg("s0811"), {textoCambio(cambio)});
  anunciarDeshacer(texto);
}

void TfrmPrincipal::btnRehacerClick() {
  if (ocupado || !puedeRehacerCiclo()) return;
  const TCambioCiclo cambio = *historialCiclo.cambioRehacer();
  restaurarCiclo(*historialCiclo.rehacer());
  const std::string texto = formatear(msg("s0812"), {textoCambio(cambio)});
  anunciarDeshacer(texto);
}

void TfrmPrincipal::anunciarDeshacer(const std::string& texto) {
  // Said in the log and first in the line, above what the restored cycle's line says.
  addlog(texto);
  TControl& alerta = form["lblAlerta"];
  mostrarAlerta(alerta.visible && !alerta.caption.empty() ? texto + "\r\n" + alerta.caption : texto,
                alerta.visible && alerta.fontColor == colores::clRed);
  rotularDeshacer();
}

void TfrmPrincipal::restaurarCiclo(const TInstantaneaCiclo& s) {
  // A pending pick or highlight belongs to the cycle that is leaving.
  quitarDiaResaltado();
  cancelarResaltadoIntervalosIguales();
  if (!ponerEstadoTabla(semanas, s.tabla)) return;
  semanasCiclo = s.semanasCiclo;
  descansosCiclo = s.descansosCiclo;
  descansosEnteros = s.descansosEnteros;
  maxDiasSeguidos = s.maxDiasSeguidos;
  cupoSemanal = s.cupoSemanal;
  empleadoPatron = s.empleadoPatron;
  secuencias = s.secuencias;
  form["lstSecuencias"].itemIndex = s.distribucion;
  cambiosManuales = s.cambiosManuales;
  fase = s.fase;
  estadisticaValida = false;
  form["lblAlerta"].visible = false;

  // The rests of the pattern employee on the calendars, both years.
  mostrarLimitesCiclo(empleadoPatron, false);
  propagarDescansos();
  cargarturnos();
  if (fase == fases::kTurnosAsignados) {
    // The shifts, day by day, as "Generar Turnos" writes them.
    buscaTurnos();
    const TCiclo c = ciclo(empleadoPatron);
    const TFecha primero = semanas.getPrimerDiaCiclo();
    for (std::size_t t = 0; t < s.turnos.size(); ++t) {
      const int k = s.turnos[t];
      if (k >= 0 && k < static_cast<int>(turnos.size()))
        asignarDiaTurno(c, primero + static_cast<int>(t), turnos[static_cast<std::size_t>(k)], k);
    }
  }
  buscaIntervalos();

  form["btnGenerarDescansos"].enabled = false;
  form["btnCicloExacto"].enabled = true;
  if (fase == fases::kTurnosAsignados) {
    // Totals, colours, runs over the limit, the coverage line and its marks, the statistics link.
    trasEditarTurnos();
    form["btnAvanzar"].enabled = maxDiasSeguidos <= 0 || !intervalosLargos;
    form["btnGenerarTurnos"].enabled = false;
  } else {
    cobertura.clear();
    calcularHorasSemana();  // no shift yet: the totals column is empty
    marcarAvisosCiclo({});
    mostrarEnlaceEstadistica(false);
    form["btnAvanzar"].enabled = false;
    // Marks the runs over the limit and says so; "Generar Turnos" waits for them to be mended.
    chequearIntervalos(true);
    if (intervalosLargos) form["lblAlerta"].caption += "\r\n" + ofertaCicloExacto();
  }
  inicializarCursorDias();
  // The guide speaks of the step the cycle is at again: moving rests, or going on to the export.
  const char* paso = fase == fases::kTurnosAsignados ? "10" : "8";
  if (pasoGuia != paso) guiaContinuar(paso);
}

void TfrmPrincipal::rotularDeshacer() {
  TControl& deshacer = form["btnDeshacer"];
  TControl& rehacer = form["btnRehacer"];
  deshacer.caption = msg("s0800");
  rehacer.caption = msg("s0801");
  const bool enCiclo = etapa == etapas::kCiclo;
  deshacer.visible = rehacer.visible = enCiclo;
  deshacer.enabled = puedeDeshacerCiclo();
  rehacer.enabled = puedeRehacerCiclo();

  std::optional<TCambioCiclo> atras = cambioFueraHistorial;
  if (!atras) atras = historialCiclo.cambioDeshacer();
  if (deshacer.enabled && atras) {
    deshacer.hint = formatear(msg("s0802"), {textoCambio(*atras)});
  } else {
    // At the first picture the planner is told where undo stops.
    deshacer.hint = enCiclo && historialCiclo.actual() ? msg("s0813") : msg("s0804");
  }
  const std::optional<TCambioCiclo> adelante = historialCiclo.cambioRehacer();
  rehacer.hint = rehacer.enabled && adelante ? formatear(msg("s0803"), {textoCambio(*adelante)})
                                             : msg("s0805");
}

}  // namespace turnex
