// The search of the exact cycle solver: a first cycle as fast as possible, keeping the wishes
// when it can (homogeneous weeks given up before any rest weekend), then, for the quality time,
// better cycles in the solver's order until the time is up or the best is proven.
#include <algorithm>
#include <climits>
#include <thread>

#include "solver/CicloExacto.h"
#include "solver/CicloMejora.h"
#include "solver/CicloModelo.h"

namespace turnex::solver {

namespace {

// How often the caller's progress callback runs, in milliseconds of its clock.
constexpr std::int64_t kIntervaloProgresoMs = 40;
// Once no cycle is proven to exist, how long each search for the reason may take: the planner
// waits for the answer, and a reason left undecided is still said ("only the rules together").
constexpr std::int64_t kMotivoMs = 400;
// The improvement runs on a budget of conflicts worth its quality time on an idle machine; the
// clock stops it only past this many times the quality time (and a second), as a safety net on a
// slow or loaded machine.
constexpr std::int64_t kHolguraCalidad = 5;
constexpr std::int64_t kHolguraCalidadMs = 1000;
// At most this long for the choices that together leave no cycle and the one to give up.
constexpr std::int64_t kConflictoMs = 3000;

// Stops the search at the end of its share of the time or on the caller's request, and gives the
// caller its progress calls.
class TParada {
 public:
  // `finEtapa`: milliseconds after `inicio` at which this search gives way to the next one.
  // The improvement follows the limit instead of ending at it (`hastaLimite` false).
  TParada(const TControlBusqueda& c, std::int64_t inicio, std::int64_t finEtapa,
          bool hastaLimite = true)
      : c_(c), inicio_(inicio), finEtapa_(hastaLimite ? std::min(finEtapa, c.limiteMs) : finEtapa) {
    ultimoProgreso_ = inicio;
  }
  bool operator()() {
    if (c_.cancelar && c_.cancelar()) {
      cancelado = true;
      return true;
    }
    if (!c_.relojMs) return false;
    const std::int64_t ahora = c_.relojMs();
    if (c_.progreso && ahora - ultimoProgreso_ >= kIntervaloProgresoMs) {
      ultimoProgreso_ = ahora;
      c_.progreso(ahora - inicio_);
      if (c_.cancelar && c_.cancelar()) {
        cancelado = true;
        return true;
      }
    }
    return ahora - inicio_ >= finEtapa_;
  }
  bool cancelado = false;

 private:
  const TControlBusqueda& c_;
  std::int64_t inicio_;
  std::int64_t finEtapa_;
  std::int64_t ultimoProgreso_;
};

enum class TSalida { Solucion, Ninguna, Parada };

struct TBusqueda {
  TSalida salida = TSalida::Ninguna;
  std::vector<int> dias;
  std::vector<int> coste;
};

// One search for a cycle.
TBusqueda buscar(const TProblemaCiclo& p, const TExigencias& e, const TControlBusqueda& c,
                 std::int64_t inicio, std::int64_t finEtapa, std::int64_t& nodos, bool& cancelado) {
  TBusqueda r;
  // A search for any cycle races its two ways of searching when a clock measures it and the
  // machine has a second core; the race is decided in conflicts, so the answer is the same.
  const bool carrera = c.relojMs && std::thread::hardware_concurrency() > 1;
  TModelo modelo(p, e, c.semilla, carrera ? TEstrategia::Carrera : TEstrategia::Pareja);
  TParada parada(c, inicio, finEtapa);
  const TRespuesta t = modelo.resolver({}, [&] { return parada(); });
  if (t == TRespuesta::Ciclo) {
    r.dias = modelo.dias();
    r.coste = costeCiclo(p, r.dias);
    r.salida = TSalida::Solucion;
  } else if (t == TRespuesta::Parada) {
    r.salida = TSalida::Parada;
  }
  cancelado = cancelado || parada.cancelado;
  nodos += modelo.conflictos();
  return r;
}

}  // namespace

TResultadoCiclo resolverCiclo(const TProblemaCiclo& p, const TControlBusqueda& c) {
  TResultadoCiclo r;
  const std::int64_t inicio = c.relojMs ? c.relojMs() : 0;
  auto ahora = [&] { return c.relojMs ? c.relojMs() - inicio : 0; };
  r.finesSemanaPedidos = std::max(0, std::min(p.finesSemanaPedidos, p.semanas));
  auto terminar = [&](TEstadoCiclo estado) {
    r.estado = estado;
    if (c.relojMs) r.ms = ahora();
    return r;
  };

  // Reasons a count shows at once.
  if (p.semanas <= 0) {
    r.motivo = TMotivoImposible::Plantilla;
    return terminar(TEstadoCiclo::Imposible);
  }
  for (int d = 0; d < 7; ++d) {
    if (p.plantilla(d) > p.semanas) {
      r.motivo = TMotivoImposible::Plantilla;
      r.diaMotivo = d;
      return terminar(TEstadoCiclo::Imposible);
    }
  }
  const int L = p.dias();
  const int M = p.maxDiasSeguidos;
  if (M > 0 && M < L && p.descansosTotales() * (M + 1) < L) {
    // Every M + 1 consecutive days need a rest.
    r.motivo = TMotivoImposible::Limite;
    return terminar(TEstadoCiclo::Imposible);
  }

  bool cancelado = false;
  auto tiempoAgotado = [&] { return c.relojMs && ahora() >= c.limiteMs; };
  auto parada = [&]() {
    r.dias.clear();
    r.relajado.clear();
    return terminar(cancelado ? TEstadoCiclo::Cancelado : TEstadoCiclo::Tiempo);
  };

  // The first cycle: everything wanted, then without the homogeneous weeks, then without the
  // rest weekends. When a search cannot decide within its share of the time, the next still gets
  // the rest of it: a cycle that gives something up is better for the planner than none, and the
  // result says that giving it up was not proven necessary.
  const std::int64_t limite = c.relojMs ? c.limiteMs : INT64_MAX;
  struct TEtapa {
    int finesSemana;
    bool homogeneo;
  };
  // More rest weekends than the staffing of the weekend leaves room for have no cycle, which the
  // solver would prove only slowly, by counting: the searches ask for the most that fit.
  const int fines = r.finesSemanaPedidos - costeMinimo(p)[0];
  std::vector<TEtapa> etapas{{fines, p.repartoHomogeneo}};
  if (p.repartoHomogeneo) etapas.push_back({fines, false});
  if (fines > 0) etapas.push_back({0, false});
  TBusqueda primera;
  bool probada = true;  // the searches given up ended with a proof
  for (std::size_t i = 0; i < etapas.size(); ++i) {
    TExigencias e;
    e.finesSemanaMinimos = etapas[i].finesSemana;
    e.homogeneo = etapas[i].homogeneo;
    const bool ultima = i + 1 == etapas.size();
    // Shares of the time: a half for everything wanted, three quarters up to the next.
    const std::int64_t fin = ultima ? limite : i == 0 ? limite / 2 : limite - limite / 4;
    TBusqueda b = buscar(p, e, c, inicio, fin, r.nodos, cancelado);
    if (b.salida == TSalida::Solucion) {
      primera = std::move(b);
      break;
    }
    if (b.salida == TSalida::Parada && (ultima || cancelado || tiempoAgotado())) return parada();
    probada = probada && b.salida == TSalida::Ninguna;
    if (ultima) {
      // The last search kept only the hard rules: none holds them. Is one of them alone enough
      // to show it?
      TExigencias solo;
      solo.limite = solo.descanso = solo.limitesTurno = solo.reglas = false;
      std::vector<std::pair<TMotivoImposible, TExigencias>> solas(4,
                                                                  {TMotivoImposible::Limite, solo});
      solas[0].second.limite = true;
      solas[1] = {TMotivoImposible::Descanso, solo};
      solas[1].second.descanso = true;
      solas[2] = {TMotivoImposible::LimitesTurno, solo};
      solas[2].second.limitesTurno = true;
      solas[3] = {TMotivoImposible::Reglas, solo};
      solas[3].second.reglas = true;
      r.motivo = TMotivoImposible::Conjunto;
      for (const auto& [motivo, exigencias] : solas) {
        // A search stopped by the time limit only leaves the reason undecided; impossibility
        // itself is proven.
        const std::int64_t finMotivo = std::min(limite, ahora() + kMotivoMs);
        const TBusqueda sola = buscar(p, exigencias, c, inicio, finMotivo, r.nodos, cancelado);
        if (sola.salida == TSalida::Ninguna) {
          r.motivo = motivo;
          break;
        }
        if (cancelado) break;
      }
      if (!cancelado) {
        TParada parada(c, inicio, std::min(limite, ahora() + kConflictoMs));
        r.conflicto = explicarImposible(p, c.semilla, [&] { return parada(); });
        cancelado = parada.cancelado;
      }
      return terminar(TEstadoCiclo::Imposible);
    }
  }

  // Better cycles for the quality time, which follows the time limit (the limit bounds the search
  // for a first cycle). The budget is counted in conflicts, so the cycle handed out does not
  // depend on the machine; the clock is only a safety net.
  TBusqueda mejor = std::move(primera);
  r.msPrimero = ahora();
  r.finesSemanaCompletosPrimero = contarFinesSemanaCompletos(mejor.dias);
  r.cambiosTurnoPrimero = contarCambiosTurno(mejor.dias);
  const std::vector<int> minimo = costeMinimo(p);
  bool optimo = mejor.coste == minimo;
  if (!optimo && c.calidadMs > 0 && !cancelado) {
    TAvanceCalidad avance;
    avance.inicioMs = r.msPrimero;
    avance.calidadMs = c.calidadMs;
    avance.semanas = p.semanas;
    avance.completosPrimero = avance.completos = r.finesSemanaCompletosPrimero;
    avance.cambiosPrimero = avance.cambios = r.cambiosTurnoPrimero;
    if (c.calidad) c.calidad(avance);
    const std::int64_t fin = r.msPrimero + kHolguraCalidad * c.calidadMs + kHolguraCalidadMs;
    TParada parada(c, inicio, fin, false);
    const TMejora m = mejorarCiclo(
        p, mejor.dias, conflictosCalidad(p, c.calidadMs), c.semilla, [&] { return parada(); },
        [&](const std::vector<int>& dias, const std::vector<int>&) {
          avance.completos = contarFinesSemanaCompletos(dias);
          avance.cambios = contarCambiosTurno(dias);
          if (c.calidad) c.calidad(avance);
        });
    cancelado = cancelado || parada.cancelado;
    r.nodos += m.conflictos;
    r.calidadPorReloj = m.parado && !cancelado;
    optimo = m.optimo && !cancelado;
    mejor.dias = m.dias;
    mejor.coste = m.coste;
  }

  r.dias = std::move(mejor.dias);
  r.optimo = optimo;
  r.finesSemanaConservados = contarFinesSemanaDescanso(p, r.dias);
  r.finesSemanaCompletos = contarFinesSemanaCompletos(r.dias);
  r.cambiosTurno = contarCambiosTurno(r.dias);
  // In the order they were given up: the homogeneous weeks before the rest weekends.
  if (p.repartoHomogeneo && mejor.coste.size() > 3 && mejor.coste[3] > 0)
    r.relajado.push_back(kRelajadoHomogeneo);
  if (r.finesSemanaConservados < r.finesSemanaPedidos) {
    r.relajado.push_back(kRelajadoFinesSemana);
    // The most that fit: proven by the whole cost, or by the weekend's staffing alone.
    r.finesSemanaOptimos = optimo || mejor.coste[0] <= minimo[0];
  }
  r.relajacionProbada = r.relajado.empty() || probada || optimo;
  return terminar(TEstadoCiclo::Encontrado);
}

}  // namespace turnex::solver
