// The search of the exact cycle solver: a first cycle as fast as possible, keeping the wishes
// when it can (homogeneous weeks given up before any rest weekend), then, for the quality time,
// better cycles in the solver's order until the time is up or the best is proven.
#include <algorithm>
#include <climits>
#include <thread>

#include "solver/CicloExacto.h"
#include "solver/CicloModelo.h"

namespace turnex::solver {

namespace {

// How often the caller's progress callback runs, in milliseconds of its clock.
constexpr std::int64_t kIntervaloProgresoMs = 40;
// Once no cycle is proven to exist, how long each search for the reason may take: the planner
// waits for the answer, and a reason left undecided is still said ("only the rules together").
constexpr std::int64_t kMotivoMs = 400;
// At most this long for the choices that together leave no cycle and the one to give up.
constexpr std::int64_t kConflictoMs = 3000;
// Without a clock the improvement has no time to measure: each figure's ends after this many
// conflicts.
constexpr std::int64_t kConflictosCalidadSinReloj = 20000;

// Stops the search at the end of its share of the time or on the caller's request, and gives the
// caller its progress calls.
class TParada {
 public:
  // `finEtapa`: milliseconds after `inicio` at which this search gives way to the next one.
  TParada(const TControlBusqueda& c, std::int64_t inicio, std::int64_t finEtapa)
      : c_(c), inicio_(inicio), finEtapa_(std::min(finEtapa, c.limiteMs)) {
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
  bool optimo = true;  // an improving search ended with a proof
};

// One search for a cycle, or, improving, for cycles better than `cota` in the cost's order (the
// last one found is the best). The improvement tightens one figure at a time, the earlier ones
// held at their best: each search asks for one less of the figure than the best cycle so far,
// and a search that finds none proves the figure's best. Each figure gets an even share of the
// time left, so that a figure whose best is hard to prove does not leave the later ones unseen.
TBusqueda buscar(const TProblemaCiclo& p, const TExigencias& e, const TControlBusqueda& c,
                 std::int64_t inicio, std::int64_t finEtapa, std::int64_t& nodos, bool& cancelado,
                 const std::vector<int>* cota = nullptr) {
  TBusqueda r;
  // A search for any cycle races its two ways of searching when a clock measures it and the
  // machine has a second core; without a clock it stays repeatable.
  const bool carrera = !e.optimizar && c.relojMs && std::thread::hardware_concurrency() > 1;
  TModelo modelo(p, e, c.semilla, carrera ? TEstrategia::Carrera : TEstrategia::Pareja);
  if (!e.optimizar) {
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
  } else {
    const std::vector<int> minimo = costeMinimo(p);
    std::vector<int> mejor = cota ? *cota : std::vector<int>(kFigurasCoste, INT_MAX);
    for (int i = 0; i < kFigurasCoste && !cancelado; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      std::int64_t fin = finEtapa;
      if (c.relojMs) {
        const std::int64_t ahora = c.relojMs() - inicio;
        fin = ahora + std::max<std::int64_t>(0, finEtapa - ahora) / (kFigurasCoste - i);
      }
      TParada parada(c, inicio, fin);
      auto parar = [&] { return parada(); };
      const std::int64_t conflictosHasta = modelo.conflictos() + kConflictosCalidadSinReloj;
      while (mejor[ii] > minimo[ii]) {
        std::vector<int> cotas(kFigurasCoste, -1);
        for (std::size_t j = 0; j < ii; ++j) cotas[j] = mejor[j];
        cotas[ii] = mejor[ii] == INT_MAX ? -1 : mejor[ii] - 1;
        const TRespuesta t = modelo.resolver(
            cotas, parar,
            c.relojMs ? -1 : std::max<std::int64_t>(0, conflictosHasta - modelo.conflictos()));
        if (t == TRespuesta::Ninguno) break;
        if (t == TRespuesta::Parada) {
          r.optimo = false;
          break;
        }
        r.dias = modelo.dias();
        r.coste = costeCiclo(p, r.dias);
        r.salida = TSalida::Solucion;
        if (r.coste[ii] >= mejor[ii]) {  // the bound did not hold: never loop on it
          r.optimo = false;
          mejor = r.coste;
          break;
        }
        mejor = r.coste;
      }
      cancelado = cancelado || parada.cancelado;
    }
    if (cancelado) r.optimo = false;
    if (r.salida != TSalida::Solucion && !r.optimo) r.salida = TSalida::Parada;
  }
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
  std::vector<TEtapa> etapas{{r.finesSemanaPedidos, p.repartoHomogeneo}};
  if (p.repartoHomogeneo) etapas.push_back({r.finesSemanaPedidos, false});
  if (r.finesSemanaPedidos > 0) etapas.push_back({0, false});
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

  // Better cycles while the quality time lasts.
  TBusqueda mejor = std::move(primera);
  const std::vector<int> minimo = costeMinimo(p);
  bool optimo = mejor.coste == minimo;
  if (!optimo && c.calidadMs > 0 && !cancelado && !tiempoAgotado()) {
    TExigencias e;
    e.optimizar = true;
    const std::int64_t fin = c.relojMs ? std::min(limite, ahora() + c.calidadMs) : limite;
    TBusqueda b = buscar(p, e, c, inicio, fin, r.nodos, cancelado, &mejor.coste);
    if (b.salida == TSalida::Solucion) {
      optimo = b.optimo;
      mejor = std::move(b);
    } else {
      optimo = b.salida == TSalida::Ninguna;  // nothing better exists
    }
    if (cancelado) optimo = false;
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
    r.finesSemanaOptimos = optimo;
  }
  r.relajacionProbada = r.relajado.empty() || probada || optimo;
  return terminar(TEstadoCiclo::Encontrado);
}

}  // namespace turnex::solver
