// The rest stage of the wizard: weekend-rest candidates and their preview, "Generar Descansos",
// the work intervals with the limit of consecutive days, and the sequence texts of the cycle.
#include <exception>

#include "app/Principal.h"
#include "assignment/SecuenciaCiclo.h"
#include "model/Empleados.h"
#include "requirements/TablaTurnos.h"
#include "rest/GeneradorDescansos.h"
#include "rest/SecuenciaFinesSemana.h"

namespace turnex {

namespace {

TRequeridosSemana requeridos(const TRejilla& grd) {
  TRequeridosSemana r{};
  for (int d = 1; d <= 7; ++d) r[static_cast<std::size_t>(d)] = getTurnosDiarios(grd, d);
  return r;
}

// The grid of the hidden "Intervalos" tab: a heading row and the columns 1..4 of the intervals.
TRejilla& rejillaIntervalos(TFormulario& form) {
  if (TControl* c = form.buscar("grdIntervalos")) return dynamic_cast<TRejilla&>(*c);
  TRejilla& g = form.crearRejilla("grdIntervalos", "PageControl1");
  g.setNumColumnas(5);
  g.setNumFilas(1);
  return g;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Weeks and weekend candidates

TCiclo TfrmPrincipal::ciclo(const std::string& empleado) {
  const int indice = indiceEmpleado(empleado);
  return TCiclo{semanas, calendarioAnual(), form["txtNumEmpleados"].valor,
                indice < 0 ? kEmpleadoPatron : indice};
}

void TfrmPrincipal::generarSemanas() {
  cambiosManuales = false;
  semanas.generarSemanas(getYear(), form["txtNumEmpleados"].valor, form["txtNumTurnos"].valor,
                         [this](const std::string& t) { addlog(t); });
}

void TfrmPrincipal::calcularDescansosEnFinesSemana(int numEmpleados, int requeridosFinSemana) {
  TControl& lista = form["lstSecuencias"];
  secuencias.clear();
  lista.items.clear();
  lista.itemIndex = -1;
  if (requeridosFinSemana == 0) {
    // The weekend needs nobody: every weekend rests, the one candidate there is.
    secuencias.push_back("D*1|1");
    lista.items.push_back(msg("s0042") + " 1");
    return;
  }
  for (const std::string& linea :
       calcularCandidatosFinesSemana(numEmpleados, requeridosFinSemana)) {
    secuencias.push_back(linea);
    lista.items.push_back(msg("s0042") + " " + std::to_string(secuencias.size()));
  }
}

std::string TfrmPrincipal::getSecuencia() const {
  const int i = form["lstSecuencias"].itemIndex;
  if (i < 0 || i >= static_cast<int>(secuencias.size())) return {};
  return textoSecuencia(secuencias[static_cast<std::size_t>(i)]);
}

void TfrmPrincipal::lstSecuenciasClick() {
  if (ocupado) return;
  const TCursorEspera espera(plataforma_);
  cambiosManuales = false;
  inicializarCursorDias();
  form["btnAvanzar"].enabled = false;
  mostrarEnlaceEstadistica(false);
  form["lblAlerta"].visible = false;
  fase = fases::kRequerimientos;
  form["btnCicloExacto"].enabled = false;  // the rests are gone until the next generation
  if (form["lstSecuencias"].items.empty()) return;
  limpiarCalendarios();
  semanasCiclo = form["txtNumEmpleados"].valor;
  mostrarLimitesCiclo("A", true);
  pintarSecuencia(getSecuencia(), 0);
  if (etapa == etapas::kCiclo) {
    // Another distribution on the cycle stage: its rests can be generated again, and undo
    // brings back the cycle it replaced.
    form["btnGenerarDescansos"].enabled = true;
    anotarCambioCiclo(TCambioCiclo::Distribucion);
  }
}

void TfrmPrincipal::pintarSecuencia(const std::string& secuencia, int primerCalendario) {
  const TOpcionesFinSemana opciones{isUnSoloDiaDescanso(), form["chkSabado"].checked,
                                    form["chkDomingo"].checked};
  try {
    turnex::pintarSecuencia(calendarioAnual(), secuencia, primerCalendario, opciones);
  } catch (const std::exception& e) {
    mostrarAlerta(e.what(), true);
  }
}

void TfrmPrincipal::pintarFinSemana(vDayPanel* sabado, vDayPanel* domingo) {
  const TOpcionesFinSemana opciones{isUnSoloDiaDescanso(), form["chkSabado"].checked,
                                    form["chkDomingo"].checked};
  turnex::pintarFinSemana(sabado, domingo, opciones);
}

void TfrmPrincipal::moverDescansoFinSemana(vDayPanel& origen, vDayPanel& destino) {
  turnex::moverDescansoFinSemana(calendarioAnual(), origen, destino);
  // The weeks before and after the cycle repeat it: the whole preview is laid again from the
  // weekends of the cycle as they stand now, so that the repeated weeks show the move as well.
  const int N = form["txtNumEmpleados"].valor;
  if (!semanas.hayEmpleados() || N <= 0) return;
  std::string secuencia;
  for (int k = 1; k <= N; ++k) {
    // The preview lays token k on week k of the table; week 1 repeats the cycle's last week.
    const TSemana* s = semanas.semana(k == 1 ? N + 1 : k);
    if (!s) return;
    const vDayPanel* sabado = getDia(s->dia(6).getFecha());
    const vDayPanel* domingo = getDia(s->dia(7).getFecha());
    const bool descanso = (sabado && sabado->color == colores::clRed) ||
                          (domingo && domingo->color == colores::clRed);
    secuencia += std::string(k > 1 ? "+" : "") + (descanso ? "D*1" : "T*1");
  }
  limpiarCalendarios();
  mostrarLimitesCiclo("A", true);
  pintarSecuencia(secuencia, 0);
}

// ---------------------------------------------------------------------------------------------
// Generar Descansos

void TfrmPrincipal::btnGenerarDescansosClick() {
  if (ocupado) return;
  mostrarEnlaceEstadistica(false);
  form["btnGenerarDescansos"].enabled = false;
  if (diasDescansoSemana == 0) {
    mostrarAlerta(msg("s0053"), true);
    return;
  }
  const bool finesSemana = form["chkGestionarDescansosFinSemana"].checked;
  if (finesSemana && form["lstSecuencias"].items.empty()) {
    // No weekend can be free (the weekend needs every employee): the weekends cannot be managed.
    // Entering the cycle stage refuses this already; say the same here rather than produce a
    // cycle without a single weekend rest.
    mostrarAlerta(msg("s0013"), true);
    return;
  }
  form["btnAvanzar"].enabled = false;
  {
    const TOcupado enCurso(*this);
    fase = fases::kDescansosGenerados;
    mostrarAlerta(msg("s0054"), false);
    form["lblAlerta"].visible = false;

    // A note left by the run goes when it ends, also on error; an error alert stays.
    auto ocultarNota = [this] {
      TControl& alerta = form["lblAlerta"];
      if (alerta.visible && alerta.fontColor != colores::clRed) alerta.visible = false;
    };
    try {
      generarSemanas();
      // The generator takes the weekends as they are painted now (moved by hand or not).
      secuencias.assign(1, getSecuenciaCalendario());
      const bool uniforme = !getNumeroTurnosDiferente();
      if (uniforme) {
        finesSemana ? GenerarDescansosClick1B2() : GenerarDescansosClick1B3();
      } else {
        finesSemana ? GenerarDescansosClick1B4() : GenerarDescansosClick1B16();
      }
      buscaIntervalos();
      volcarAlCalendario(empleadoPatron, false);
      corregirIntervalosAmarillos(false);
      corregirIntervalosAmarillos(true);
      cargarturnos();
    } catch (...) {
      ocultarNota();
      throw;
    }
    ocultarNota();
  }
  form["btnCicloExacto"].enabled = true;
  // A run over the limit that the repairs could not break: the exact solver may find a cycle.
  if (intervalosLargos && form["lblAlerta"].visible &&
      form["lblAlerta"].fontColor == colores::clRed)
    form["lblAlerta"].caption += "\r\n" + ofertaCicloExacto();
  anotarCambioCiclo(TCambioCiclo::Descansos);
  guiaContinuar("8");
}

void TfrmPrincipal::GenerarDescansosClick1B2() {
  generarDescansos(true);
}
void TfrmPrincipal::GenerarDescansosClick1B4() {
  GenerarDescansosClick1B2();
}
void TfrmPrincipal::GenerarDescansosClick1B3() {
  generarDescansos(false);
}
void TfrmPrincipal::GenerarDescansosClick1B16() {
  GenerarDescansosClick1B3();
}

void TfrmPrincipal::generarDescansos(bool gestionarFinesSemana) {
  const TRejilla& grd = form.rejilla("grdTurnosDiarios");
  TParametrosDescansos p;
  p.numEmpleados = form["txtNumEmpleados"].valor;
  p.diasDescansoSemana = diasDescansoSemana;
  p.requeridos = requeridos(grd);
  p.repartoHomogeneo = form["chkRepartoHomogeneo"].checked;
  p.gestionarFinesSemana = gestionarFinesSemana;
  if (gestionarFinesSemana) p.secuenciaFinesSemana = getSecuencia();
  maxDiasSeguidos = form["txtMaximoDiasTrabajados"].valor;
  empleadoPatron = semanas.lstEmpleados().empty() ? "A" : semanas.lstEmpleados().front();

  TGeneradorDescansos generador(semanas, p, indiceEmpleado(empleadoPatron));
  generador.alAvisarError = [this](const std::string& m) { mostrarAlerta(m, true); };
  generador.generarDescansos();
  semanasCiclo = generador.semanasCiclo();
  descansosEnteros = generador.descansosEnteros();
  descansosCiclo = generador.descansosCiclo();
  cupoSemanal = generador.cupoSemanal();
  asignarDescansosExtra();
}

// ---------------------------------------------------------------------------------------------
// Work intervals

void TfrmPrincipal::buscaIntervalos() {
  intervalos = detectarIntervalos(ciclo(), fase == fases::kTurnosAsignados);
  TRejilla& grd = rejillaIntervalos(form);
  grd.setNumFilas(static_cast<int>(intervalos.size()) + grd.filasFijas);
  const std::string patron = plataforma_.formatos().fechaCorta;
  for (std::size_t i = 0; i < intervalos.size(); ++i) {
    const int fila = static_cast<int>(i) + 1;
    const std::vector<std::string> valores = filaIntervalo(fila, intervalos[i].second, patron);
    std::string linea;
    for (std::size_t c = 0; c < valores.size(); ++c) {
      grd.texto(static_cast<int>(c) + 1, fila) = valores[c];
      linea += (c ? " " : "") + valores[c];
    }
    mostrarIncidencia(linea);
  }
  mostrarIncidencia("");
  mostrarIncidencia(std::string(41, '-'));
  mostrarIncidencia("");
}

void TfrmPrincipal::volcarAlCalendario(const std::string& empleado, bool mostrar) {
  mostrarLimitesCiclo(empleado, false);
  propagarDescansos();
  chequearIntervalos(mostrar);
}

void TfrmPrincipal::mostrarLimitesCiclo(const std::string& empleado, bool limpiar) {
  if (!semanas.hayEmpleados()) return;
  turnex::mostrarLimitesCiclo(ciclo(empleado), limpiar);
}

void TfrmPrincipal::propagarDescansos() {
  empleadoPatron = "A";
  if (!semanas.hayEmpleados()) return;
  turnex::propagarDescansos(ciclo());
}

bool TfrmPrincipal::chequearIntervalos(bool mostrar) {
  const int M = form["txtMaximoDiasTrabajados"].valor;
  TControl& turnos = form["btnGenerarTurnos"];
  if (M == 0) {
    if (fase == fases::kDescansosGenerados) {
      turnos.enabled = true;
      form.foco = "btnGenerarTurnos";
    }
    intervalosLargos = false;
    return false;
  }
  const bool resultado = semanas.hayEmpleados() && marcarIntervalosLargos(ciclo(), M);
  form["lblAlerta"].visible = false;
  if (mostrar && fase == fases::kDescansosGenerados) turnos.enabled = !resultado;
  if (turnos.enabled) form.foco = "btnGenerarTurnos";
  if (mostrar && resultado) mostrarAlerta(msg("s0055"), true);
  intervalosLargos = resultado;
  return resultado;
}

void TfrmPrincipal::corregirIntervalosAmarillos(bool mostrar) {
  if (semanas.hayEmpleados()) turnex::corregirIntervalosAmarillos(ciclo());
  volcarAlCalendario(semanas.lstEmpleados().empty() ? "A" : semanas.lstEmpleados().front(),
                     mostrar);
}

bool TfrmPrincipal::moverDescansoAAmarillo(int semana, int diaSemana, int delta) {
  return turnex::moverDescansoAAmarillo(ciclo(), semana, diaSemana, delta);
}

void TfrmPrincipal::asignarDescansosExtra() {
  const TCiclo c = ciclo();
  const std::array<int, 8> restantes =
      descansosRestantes(c, requeridos(form.rejilla("grdTurnosDiarios")));
  buscaIntervalos();
  turnex::asignarDescansosExtra(c, intervalos, maxDiasSeguidos, restantes);
}

// ---------------------------------------------------------------------------------------------
// Sequence texts

std::string TfrmPrincipal::getSecuenciaStr(bool comprimida) {
  if (!semanas.hayEmpleados()) return {};
  const TRejilla& grd = form.rejilla("grdTurnosDiarios");
  const int N = form["txtNumEmpleados"].valor;
  return ciclo::getSecuenciaStr(
      calendarioAnual(), semanas.getPrimerDiaCiclo(), semanas.getUltimoDiaCiclo(N), comprimida,
      [&grd](const std::string& v) { return ciclo::getCodigoTurno(grd, v); });
}

std::vector<std::string> TfrmPrincipal::valoresCiclo() {
  std::vector<std::string> lista;
  if (!semanas.hayEmpleados()) return lista;
  const TFecha ultimo = semanas.getUltimoDiaCiclo(form["txtNumEmpleados"].valor);
  for (TFecha f = semanas.getPrimerDiaCiclo(); f <= ultimo; f = f + 1)
    lista.push_back(ciclo::valorDia(calendarioAnual(), f));
  return lista;
}

std::string TfrmPrincipal::getSecuenciaCalendario() {
  return ciclo::getSecuenciaCalendario(calendarioAnual(), semanas, form["txtNumEmpleados"].valor);
}

void TfrmPrincipal::btnSecuenciaClick() {
  plataforma_.mensaje("", getSecuenciaStr(true), TTipoMensaje::Informacion, TBotones::Aceptar);
}

}  // namespace turnex
