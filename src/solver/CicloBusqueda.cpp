// The search of the exact cycle solver: a first cycle as fast as possible, keeping the wishes
// when it can (homogeneous weeks given up before any rest weekend), then, for the quality time,
// better cycles in the solver's order until the time is up or the best is proven.
#include <algorithm>
#include <gecode/search.hh>
#include <memory>

#include "solver/CicloExacto.h"
#include "solver/CicloModelo.h"

namespace turnex::solver {

namespace {

using namespace Gecode;

// How often the caller's progress callback runs, in milliseconds of its clock.
constexpr std::int64_t kIntervaloProgresoMs = 40;
// Without a clock the improvement has no time to measure: it ends after this many nodes.
constexpr unsigned long kNodosCalidadSinReloj = 5000;

// Stops the search at the time limit or on the caller's request, and gives the caller its
// progress calls.
class TParada : public Search::Stop {
 public:
  // `finEtapa`: milliseconds after `inicio` at which this search gives way to the next one.
  TParada(const TControlBusqueda& c, std::int64_t inicio, std::int64_t finEtapa,
          unsigned long maxNodos)
      : c_(c), inicio_(inicio), finEtapa_(std::min(finEtapa, c.limiteMs)), maxNodos_(maxNodos) {
    ultimoProgreso_ = inicio;
  }
  bool stop(const Search::Statistics& s, const Search::Options&) override {
    nodos_ = s.node;
    if (c_.cancelar && c_.cancelar()) {
      cancelado = true;
      return true;
    }
    if (!c_.relojMs) return maxNodos_ > 0 && s.node >= maxNodos_;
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
  std::int64_t nodos() const { return static_cast<std::int64_t>(nodos_); }

 private:
  const TControlBusqueda& c_;
  std::int64_t inicio_;
  std::int64_t finEtapa_;
  unsigned long maxNodos_;
  std::int64_t ultimoProgreso_;
  unsigned long nodos_ = 0;
};

enum class TSalida { Solucion, Ninguna, Parada };

struct TBusqueda {
  TSalida salida = TSalida::Ninguna;
  std::vector<int> dias;
  std::vector<int> coste;
  bool optimo = true;  // an improving search ended with a proof
};

// One search for a cycle, or, improving, for cycles better than `cota` (the last one found is
// the best).
TBusqueda buscar(const TProblemaCiclo& p, const TExigencias& e, const TControlBusqueda& c,
                 std::int64_t inicio, std::int64_t finEtapa, std::int64_t& nodos, bool& cancelado,
                 const std::vector<int>* cota = nullptr) {
  TBusqueda r;
  auto modelo = std::make_unique<TModelo>(p, e, c.semilla);
  if (cota) modelo->mejorQue(*cota);
  if (modelo->status() == SS_FAILED) return r;
  TParada parada(c, inicio, finEtapa, e.optimizar ? kNodosCalidadSinReloj : 0);
  Search::Options o;
  o.threads = 1;
  o.stop = &parada;
  o.cutoff = Search::Cutoff::luby(64);
  // What a restart has refuted stays refuted: without the no-goods, proving that no cycle keeps
  // every wish starts over at each restart and rarely ends within the time limit.
  o.nogoods_limit = 256;
  if (e.optimizar) {
    const std::vector<int> minimo = costeMinimo(p);
    RBS<TModelo, BAB> motor(modelo.get(), o);
    while (TModelo* s = motor.next()) {
      r.dias = s->dias();
      r.coste = s->valoresCoste();
      r.salida = TSalida::Solucion;
      delete s;
      if (r.coste == minimo) break;
    }
    r.optimo = !motor.stopped() || r.coste == minimo;
    if (r.salida != TSalida::Solucion && motor.stopped()) r.salida = TSalida::Parada;
  } else {
    RBS<TModelo, DFS> motor(modelo.get(), o);
    if (TModelo* s = motor.next()) {
      r.dias = s->dias();
      r.coste = s->valoresCoste();
      r.salida = TSalida::Solucion;
      delete s;
    } else if (motor.stopped()) {
      r.salida = TSalida::Parada;
    }
  }
  nodos += parada.nodos();
  cancelado = cancelado || parada.cancelado;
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
        const TBusqueda sola = buscar(p, exigencias, c, inicio, limite, r.nodos, cancelado);
        if (sola.salida == TSalida::Ninguna) {
          r.motivo = motivo;
          break;
        }
        if (cancelado) break;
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
