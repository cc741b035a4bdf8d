// "Ciclo Exacto": beside the wizard's own rules, the exact cycle solver looks for a complete cycle
// (every shift exactly staffed, no run over the limit, enough rest between shifts) and, when it
// finds one, loads it exactly as "Generar Descansos" and "Generar Turnos" leave theirs, so that
// everything after (manual edits, statistics, sequence texts, export) works on it unchanged.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/Principal.h"
#include "app/PrincipalConflicto.h"
#include "assignment/AsignacionTurnos.h"
#include "requirements/Conversiones.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// "4/16": so many of the cycle's weeks.
std::string fraccion(int n, int semanas) {
  return std::to_string(n) + "/" + std::to_string(semanas);
}

// What the improvement of a found cycle has reached so far.
std::string textoCalidad(const solver::TAvanceCalidad& a) {
  char segundos[32];
  std::snprintf(segundos, sizeof segundos, "%g", static_cast<double>(a.calidadMs) / 1000);
  return formatear(msg("s0450"), {segundos, fraccion(a.completosPrimero, a.semanas),
                                  fraccion(a.completos, a.semanas),
                                  std::to_string(a.cambiosPrimero), std::to_string(a.cambios)});
}

}  // namespace

void TfrmPrincipal::crearControlesExacto() {
  TControl& boton = form.crear("btnCicloExacto", TTipoControl::Boton, "pnlPaso3", msg("s0200"));
  boton.visible = false;
  boton.enabled = false;
}

std::string TfrmPrincipal::ofertaCicloExacto() const {
  return msg("s0213");
}

solver::TProblemaCiclo TfrmPrincipal::problemaCiclo() {
  const TRejilla& grd = form.rejilla("grdTurnosDiarios");
  solver::TProblemaCiclo p;
  p.semanas = getNumEmpleados();
  const int M = form["txtMaximoDiasTrabajados"].valor;
  p.maxDiasSeguidos = M;
  p.reglas = reglasCiclo();
  const bool exigirDescansos = form["chkExigirDiasDescansoDespues"].checked;
  const int S = numeroTurnos(grd);
  for (int k = 0; k < S; ++k) {
    const int fila = k + 1;
    solver::TTurnoCiclo t;
    t.nombre = grd.texto(coltur::kNombre, fila);
    for (int d = 0; d < 7; ++d)
      t.requeridos[static_cast<std::size_t>(d)] = requeridosTurno(grd, fila, d);
    const std::pair<int, int> bandas[] = {{coltur::kEntrada1, coltur::kSalida1},
                                          {coltur::kEntrada2, coltur::kSalida2}};
    for (const auto& [colEntrada, colSalida] : bandas) {
      const auto entrada = minutosDeHora(grd.texto(colEntrada, fila));
      const auto salida = minutosDeHora(grd.texto(colSalida, fila));
      if (entrada && salida) t.franjas.push_back({*entrada, *salida});
    }
    // Without a general limit the table's own column means nothing (the search reads 30).
    t.maxSeguidos = M > 0 ? getTurnoMaxDiasTrabajoSeguidos(k) : 0;
    t.minSeguidos = turnex::getTurnoMinDiasTrabajoSeguidos(grd, k);
    t.descansosDespues = exigirDescansos ? getTurnoMaxDiasTrabajoDescanso(k) : 0;
    p.turnos.push_back(std::move(t));
  }
  if (form["chkGestionarDescansosFinSemana"].checked) {
    // As many rest weekends as the weekend builder lays: N - T, every weekend when the weekend
    // needs nobody.
    const int T = demandaFinSemana(grd);
    p.finesSemanaPedidos = T == 0 ? p.semanas : std::max(0, p.semanas - T);
    p.unSoloDescanso = isUnSoloDiaDescanso();
    p.diaUnico =
        form["chkSabado"].checked ? solver::TDiaFinSemana::Sabado : solver::TDiaFinSemana::Domingo;
  }
  // The window hides the box when the weekly budget is a whole number: then it asks nothing.
  p.repartoHomogeneo = form["chkRepartoHomogeneo"].checked && form["chkRepartoHomogeneo"].visible;
  return p;
}

std::vector<int> TfrmPrincipal::cicloDeCalendarios() {
  const int N = getNumEmpleados();
  std::vector<int> dias(static_cast<std::size_t>(7 * std::max(0, N)), -1);
  if (!semanas.hayEmpleados()) return dias;
  const TFecha primero = semanas.getPrimerDiaCiclo();
  for (std::size_t t = 0; t < dias.size(); ++t) {
    const vDayPanel* celda = getDia(primero + static_cast<int>(t));
    if (!celda) continue;
    if (const auto k = turnoDeHint(celda->hint)) dias[t] = *k;
  }
  return dias;
}

std::vector<solver::TDescansoCorto> TfrmPrincipal::descansosCortos() {
  return solver::descansosCortos(problemaCiclo(), cicloDeCalendarios());
}

void TfrmPrincipal::cargarCicloExacto(const solver::TProblemaCiclo& p,
                                      const std::vector<int>& dias) {
  const int N = getNumEmpleados();
  if (static_cast<int>(dias.size()) != 7 * N) return;
  auto valor = [&dias](int w, int d) {
    return dias[static_cast<std::size_t>(7 * (w - 2) + d - 1)];
  };

  // The rests, as the rest generator leaves them: clean weeks, the days nobody is needed on rest
  // for every employee, the pattern's rests in the cycle weeks.
  generarSemanas();
  semanasCiclo = N;
  maxDiasSeguidos = form["txtMaximoDiasTrabajados"].valor;
  empleadoPatron = "A";
  const int empleados = static_cast<int>(semanas.lstEmpleados().size());
  cupoSemanal.assign(static_cast<std::size_t>(N), 0);
  descansosCiclo = 0;
  for (int w = 2; w <= N + 1; ++w) {
    for (int d = 1; d <= 7; ++d) {
      TDia& dia = semanas.semana(w)->dia(d);
      if (p.plantilla(d - 1) == 0)
        for (int e = 0; e < empleados; ++e) dia.setDescanso(e, true);
      if (valor(w, d) < 0) {
        dia.setDescanso(kEmpleadoPatron, true);
        ++cupoSemanal[static_cast<std::size_t>((w - 1) % N)];
        ++descansosCiclo;
      }
    }
  }
  descansosEnteros = static_cast<int>(diasDescansoSemana);
  // The weekend sequence of this cycle, in the form the preview's read-back gives.
  std::string finesSemana;
  for (int w = 0; w < N; ++w) {
    const std::vector<int> semana(dias.begin() + 7 * w, dias.begin() + 7 * w + 7);
    const bool descanso = p.unSoloDescanso
                              ? semana[p.diaUnico == solver::TDiaFinSemana::Sabado ? 5 : 6] < 0
                              : semana[5] < 0 && semana[6] < 0;
    finesSemana += std::string(w ? "+" : "") + (descanso ? "D*1" : "T*1");
  }
  secuencias.assign(1, finesSemana + "|" + std::to_string(N));

  fase = fases::kDescansosGenerados;
  buscaIntervalos();
  volcarAlCalendario(empleadoPatron, false);
  cargarturnos();

  // The shifts, day by day, as "Generar Turnos" writes them.
  fase = fases::kTurnosAsignados;
  buscaTurnos();
  combinacionesEvaluadas = 0;
  const TCiclo c = ciclo(empleadoPatron);
  const TFecha primero = semanas.getPrimerDiaCiclo();
  for (int t = 0; t < 7 * N; ++t) {
    const int k = dias[static_cast<std::size_t>(t)];
    if (k >= 0 && k < static_cast<int>(turnos.size()))
      asignarDiaTurno(c, primero + t, turnos[static_cast<std::size_t>(k)], k);
  }
  buscaIntervalos();
  calcularHorasSemana();
  // The coverage, and the warning marks of this cycle: none of the cycle it replaced may stay.
  lineasCobertura();
  intervalosLargos = false;
}

void TfrmPrincipal::btnCicloExactoClick() {
  if (ocupado || etapa != etapas::kCiclo || fase < fases::kDescansosGenerados) return;
  // A cycle found replaces the calendars whole: the planner's own moves and chosen weekends go.
  if (cambiosManuales && plataforma_.mensaje(msg("s0000"), msg("s0271"), TTipoMensaje::Confirmacion,
                                             TBotones::SiNo) != TRespuesta::Si)
    return;
  const solver::TProblemaCiclo p = problemaCiclo();
  // While it searches the navigation looks as it acts: nothing but Escape (cancel) is taken.
  const bool avanzarAntes = form["btnAvanzar"].enabled;
  const bool retrocederAntes = form["btnRetroceder"].enabled;
  form["btnAvanzar"].enabled = false;
  form["btnRetroceder"].enabled = false;
  {
    const TOcupado enCurso(*this);
    form["btnDeshacer"].enabled = form["btnRehacer"].enabled = false;  // nor undo
    addlog(msg("s0201"));
    mostrarAlerta(msg("s0201"), false);
    TControl& progreso = form["pgbProgreso"];
    progreso.maximo = 100;
    progreso.valor = 0;
    progreso.visible = true;
    cancelarExacto = false;

    solver::TControlBusqueda control;
    control.limiteMs = static_cast<std::int64_t>(std::max(1, limiteSegundosExacto)) * 1000;
    if (plataforma_.milisegundos() != 0)
      control.relojMs = [this] { return plataforma_.milisegundos(); };
    control.cancelar = [this] { return cancelarExacto; };
    control.calidadMs = std::max<std::int64_t>(0, calidadMsExacto);
    const std::int64_t limite = control.limiteMs;
    // The bar measures the search for a first cycle against the time limit, then the quality
    // time from the start; the alert says what the improvement has reached.
    std::optional<solver::TAvanceCalidad> calidad;
    control.calidad = [this, &calidad, &progreso](const solver::TAvanceCalidad& a) {
      if (!calidad) progreso.valor = 0;  // the quality time starts
      calidad = a;
      mostrarAlerta(textoCalidad(a), false);
    };
    control.progreso = [this, &progreso, &calidad, limite](std::int64_t ms) {
      const std::int64_t valor =
          calidad ? (ms - calidad->inicioMs) * 100 / std::max<std::int64_t>(1, calidad->calidadMs)
                  : ms * 100 / limite;
      progreso.valor = static_cast<int>(std::clamp<std::int64_t>(valor, 0, 99));
      plataforma_.procesarMensajes();
    };
    resultadoExacto = solver::resolverCiclo(p, control);
    hayResultadoExacto = true;
    progreso.valor = progreso.maximo;
    if (resultadoExacto.estado == solver::TEstadoCiclo::Encontrado)
      cargarCicloExacto(p, resultadoExacto.dias);
  }
  form["btnAvanzar"].enabled = avanzarAntes;
  form["btnRetroceder"].enabled = retrocederAntes;
  rotularDeshacer();

  const solver::TResultadoCiclo& r = resultadoExacto;
  std::string texto;
  switch (r.estado) {
    case solver::TEstadoCiclo::Encontrado: {
      // Without a minimum rest (instances that state their own successions) there is nothing to
      // say about the hours between shifts.
      texto = descansoMinimoHoras() > 0
                  ? formatear(msg("s0202"),
                              {std::to_string(r.ms), std::to_string(descansoMinimoHoras())})
                  : formatear(msg("s0420"), {std::to_string(r.ms)});
      if (r.finesSemanaCompletos != r.finesSemanaCompletosPrimero ||
          r.cambiosTurno != r.cambiosTurnoPrimero) {
        texto += "\r\n" + formatear(msg("s0451"),
                                    {std::to_string(r.ms - r.msPrimero),
                                     fraccion(r.finesSemanaCompletosPrimero, p.semanas),
                                     fraccion(r.finesSemanaCompletos, p.semanas),
                                     std::to_string(r.cambiosTurnoPrimero),
                                     std::to_string(r.cambiosTurno)});
      }
      if (r.optimo) texto += "\r\n" + msg("s0452");
      for (const std::string& relajado : r.relajado) {
        if (relajado == solver::kRelajadoFinesSemana) {
          texto += "\r\n" + formatear(msg("s0203"), {std::to_string(r.finesSemanaConservados),
                                                     std::to_string(r.finesSemanaPedidos)});
          if (!r.finesSemanaOptimos || !r.relajacionProbada) texto += " " + msg("s0214");
        } else if (relajado == solver::kRelajadoHomogeneo) {
          texto += "\r\n" + msg("s0204");
        }
      }
      break;
    }
    case solver::TEstadoCiclo::Imposible:
      if (!r.conflicto.elecciones.empty()) {
        // Which choices leave no cycle, and which one to give up, say more than any one reason.
        texto = textoConflicto(p, r.conflicto) + "\r\n" + textoRelajacion(p, r.conflicto);
        break;
      }
      texto = msg("s0205");
      switch (r.motivo) {
        case solver::TMotivoImposible::Plantilla:
          if (r.diaMotivo >= 0)
            texto += "\r\n" + formatear(msg("s0206"), {nombreDiaSemana(r.diaMotivo)});
          break;
        case solver::TMotivoImposible::Limite:
          texto += "\r\n" + msg("s0207");
          break;
        case solver::TMotivoImposible::Descanso:
          texto += "\r\n" + formatear(msg("s0208"), {std::to_string(descansoMinimoHoras())});
          break;
        case solver::TMotivoImposible::LimitesTurno:
          texto += "\r\n" + msg("s0209");
          break;
        default:
          break;
      }
      break;
    case solver::TEstadoCiclo::Tiempo:
      texto = formatear(msg("s0210"), {std::to_string(limiteSegundosExacto)});
      break;
    case solver::TEstadoCiclo::Cancelado:
      texto = msg("s0211");
      break;
  }

  if (r.estado != solver::TEstadoCiclo::Encontrado) {
    // The cycle on the calendars, whatever the rules left, stays as it was.
    mostrarAlerta(texto, true);
    return;
  }
  cambiosManuales = false;
  mostrarEnlaceEstadistica(true);
  form["btnGenerarTurnos"].enabled = false;
  form["btnAvanzar"].enabled = true;
  form.foco = "btnAvanzar";
  inicializarCursorDias();
  mostrarAlerta(texto + "\r\n" + msg("s0061"), false);
  anotarCambioCiclo(TCambioCiclo::Exacto);
  guiaContinuar("10");
}

}  // namespace turnex
