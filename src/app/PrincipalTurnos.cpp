// The shift stage of the wizard: "Generar Turnos" hands out the working days of the pattern
// employee to the shifts, one shift after the other and in whole work intervals, then checks what
// the cycle gives every shift on every weekday against the requirement grid.
#include <algorithm>
#include <exception>

#include "app/Principal.h"
#include "assignment/AsignacionTurnos.h"
#include "assignment/SecuenciaCiclo.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// Leaves of the combination tree listed in the diagnostic memo per pass, and in the whole memo:
// the memo is never shown, and a run can evaluate astronomically many leaves.
constexpr std::size_t kEntradasMemoPorPasada = 20;
constexpr std::size_t kEntradasMemo = 2000;

bool todoCero(const TRequerimientos& r) {
  return std::all_of(r.begin(), r.end(), [](int v) { return v <= 0; });
}

}  // namespace

void TfrmPrincipal::crearControlesTurnos() {
  TControl& exigir = form.crear("chkExigirDiasDescansoDespues", TTipoControl::Casilla, "pnlPaso3");
  exigir.caption = "Exigir días de descanso después";
  exigir.checked = false;
  exigir.hint =
      "Marcada: un turno nunca se asigna a un bloque de días seguido de menos descansos de los que "
      "pide (columna «D» del paso 1); sin marcar se asigna igualmente y queda anotado";
  form.crear("txtCombinaciones", TTipoControl::Memo, "PageControl1");
}

void TfrmPrincipal::buscaTurnos() {
  turnos = turnex::buscaTurnos(form.rejilla("grdTurnosDiarios"));
}

void TfrmPrincipal::asignarIntervalos(const std::vector<int>& indices, int k) {
  turnex::asignarIntervalos(ciclo(empleadoPatron), intervalos, indices,
                            turnos.at(static_cast<std::size_t>(k)), k);
}

bool TfrmPrincipal::asignarTurno(int k) {
  const TLimitesTurno limites{getTurnoMaxDiasTrabajoSeguidos(k), getTurnoMaxDiasTrabajoDescanso(k)};
  TControl& memo = form["txtCombinaciones"];
  TOpcionesBusqueda opciones;
  opciones.limitesPorTurno = limitesPorTurno;
  opciones.exigirDiasDescansoDespues = form["chkExigirDiasDescansoDespues"].checked;
  opciones.maxEntradasMemo = memo.items.size() < kEntradasMemo ? kEntradasMemoPorPasada : 0;

  const TPasadaTurno pasada = turnex::asignarTurno(
      ciclo(empleadoPatron), intervalos, turnos.at(static_cast<std::size_t>(k)), k, limites,
      opciones, plataforma_.formatos().fechaCorta);
  combinacionesEvaluadas += pasada.resultado.combinacionesEvaluadas;
  for (const std::string& entrada : pasada.resultado.memoCombinaciones)
    memo.items.push_back(entrada);
  if (pasada.incidencia) mostrarIncidencia(*pasada.incidencia);
  return pasada.exito();
}

std::vector<TCoberturaTurno> TfrmPrincipal::calcularCobertura() {
  if (!semanas.hayEmpleados()) return {};
  const int N = form["txtNumEmpleados"].valor;
  return turnex::calcularCobertura(form.rejilla("grdTurnosDiarios"), calendarioAnual(),
                                   semanas.getPrimerDiaCiclo(), semanas.getUltimoDiaCiclo(N));
}

void TfrmPrincipal::volverAInformeCobertura() {
  if (etapa == etapas::kCiclo && fase == fases::kTurnosAsignados)
    mostrarInformeCobertura(intervalosLargos);
}

void TfrmPrincipal::mostrarInformeCobertura(bool largos) {
  const TLineasCobertura informe = lineasCobertura();
  std::string avisos;
  for (const std::string& a : informe.avisos) avisos += "\r\n" + a;
  std::string texto = largos ? msg("s0055") : std::string();
  if (!informe.faltas.empty()) texto += (texto.empty() ? "" : "\r\n") + informe.faltas;
  const bool error = !texto.empty();
  // With nothing short the line says the cycle can go on, without saying who made it (the
  // planner may have edited it).
  if (texto.empty()) texto = msg("s0493");
  mostrarAlerta(texto + avisos, error);
}

bool TfrmPrincipal::turnosCompletos() {
  if (fase != fases::kTurnosAsignados || !semanas.hayEmpleados()) return false;
  const int N = form["txtNumEmpleados"].valor;
  return ciclo::diasSinValor(calendarioAnual(), semanas.getPrimerDiaCiclo(),
                             semanas.getUltimoDiaCiclo(N)) == 0;
}

void TfrmPrincipal::btnGenerarTurnosClick() {
  if (ocupado) return;
  // Busy until the run has ended and its outcome is shown, on any exit.
  const TOcupado enCurso(*this);
  fase = fases::kTurnosAsignados;
  addlog(msg("s0058"));
  mostrarAlerta(msg("s0059"), false);
  TControl& progreso = form["pgbProgreso"];
  progreso.maximo = numeroTurnos(form.rejilla("grdTurnosDiarios"));
  progreso.valor = 0;
  progreso.visible = true;
  limitesPorTurno = isMaxDiasSeguidosODescansosMinModificado();
  combinacionesEvaluadas = 0;
  form["txtIncidentes"].items.clear();
  form["txtCombinaciones"].items.clear();

  // Ends the run, on success, on failure and when an error leaves the loop.
  auto terminar = [this](bool exito, bool porError) {
    TLineasCobertura informe;
    try {
      informe = lineasCobertura();
    } catch (...) {
      // After an error the coverage is only informative; the original error is the one to show.
      if (!porError) throw;
      cobertura.clear();
    }
    const std::string combinaciones =
        textoCombinacionesEvaluadas(combinacionesEvaluadas, plataforma_.formatos().separadorMiles);
    if (exito) {
      // The statistics count shifts: only a cycle whose every working day has one is offered.
      mostrarEnlaceEstadistica(turnosCompletos());
      form["lblAlerta"].visible = false;
      std::string avisos;
      for (const std::string& a : informe.avisos) avisos += "\r\n" + a;
      if (informe.ofrecerExacto) avisos += "\r\n" + ofertaCicloExacto();
      if (informe.faltas.empty()) {
        mostrarAlerta(combinaciones + "\r\n" + msg("s0061") + avisos, false);
      } else {
        // The run ended, but some shift is short of staff on some weekday: that is not the
        // optimum the completion message would announce. Say what is missing, in red; the user
        // may still complete the cycle by hand and go on.
        addlog(combinaciones);
        mostrarAlerta(informe.faltas + "\r\n" + msg("s0061") + avisos, true);
      }
      form["btnAvanzar"].enabled = true;
      form.foco = "btnAvanzar";
    } else {
      fase = fases::kFinalizado;
      if (!porError) {
        std::string texto = msg("s0057");
        const std::string faltas = textoFaltasCobertura(cobertura);
        if (!faltas.empty()) texto += "\r\n" + faltas;
        mostrarAlerta(texto, true);
      }
    }
    form["btnGenerarTurnos"].enabled = false;
    if (exito) {
      inicializarCursorDias();
      guiaContinuar("10");
    }
  };

  bool exito = false;
  try {
    buscaTurnos();
    const int S = static_cast<int>(turnos.size());
    int k = 0;
    TRequerimientos antes = S > 0 ? turnos[0].getRequerimientos() : TRequerimientos{};
    exito = true;
    while (k < S) {
      buscaIntervalos();
      if (!asignarTurno(k)) {
        exito = false;
        break;
      }
      const TRequerimientos despues = turnos[static_cast<std::size_t>(k)].getRequerimientos();
      if (despues != antes && !todoCero(despues)) {
        // The pass placed something and the shift still needs staff: another pass for it.
        antes = despues;
        continue;
      }
      // Covered, or the pass changed nothing (the shift stays short; the coverage check at the
      // end reports it).
      ++k;
      if (k < S) antes = turnos[static_cast<std::size_t>(k)].getRequerimientos();
      progreso.valor = k;
      plataforma_.procesarMensajes();
    }
    if (exito) calcularHorasSemana();
  } catch (...) {
    terminar(false, true);
    anotarCambioCiclo(TCambioCiclo::Turnos);
    throw;
  }
  terminar(exito, false);
  anotarCambioCiclo(TCambioCiclo::Turnos);
}

}  // namespace turnex
