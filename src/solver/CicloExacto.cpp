#include "solver/CicloExacto.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gecode/int.hh>
#include <gecode/minimodel.hh>
#include <gecode/search.hh>
#include <memory>
#include <optional>

namespace turnex::solver {

namespace {

using namespace Gecode;

constexpr int kMinutosDia = 24 * 60;
// How often the caller's progress callback runs, in milliseconds of its clock.
constexpr std::int64_t kIntervaloProgresoMs = 40;

// Start and end of a shift in minutes from the midnight that opens its day; the end may lie on
// the next day (night shifts, split shifts whose second band crosses midnight).
struct THorario {
  int inicio = 0;
  int fin = 0;
};

std::optional<THorario> horario(const TTurnoCiclo& t) {
  std::vector<TFranja> franjas;
  for (const TFranja& f : t.franjas)
    if (f.salida != f.entrada) franjas.push_back(f);  // an empty band works no time
  if (franjas.empty()) return std::nullopt;
  THorario h;
  h.inicio = franjas.front().entrada;
  h.fin = INT_MIN;
  int base = 0;
  int previa = franjas.front().entrada;
  for (const TFranja& f : franjas) {
    // A later band that begins before the previous one began lies after midnight.
    if (f.entrada < previa) base += kMinutosDia;
    previa = f.entrada;
    const int entrada = base + f.entrada;
    int salida = base + f.salida;
    if (salida < entrada) salida += kMinutosDia;
    h.fin = std::max(h.fin, salida);
  }
  return h;
}

// What one search is asked to keep, beyond the hard rules.
struct TExigencias {
  bool limite = true;        // the limit of consecutive days
  bool descanso = true;      // the minimum rest between shifts
  bool limitesTurno = true;  // the shifts' own limits
  int finesSemanaMinimos = 0;
  bool homogeneo = false;
  bool maximizarFinesSemana = false;
};

class TModelo : public IntMaximizeSpace {
 public:
  IntVarArray x;           // day t: 0 rest, k + 1 shift k
  BoolVarArray trabajo;    // day t is worked
  BoolVarArray finSemana;  // week w is a rest weekend
  IntVar numFinesSemana;

  TModelo(const TProblemaCiclo& p, const TExigencias& e, unsigned semilla)
      : x(*this, p.dias(), 0, static_cast<int>(p.turnos.size())),
        trabajo(*this, p.dias(), 0, 1),
        finSemana(*this, p.semanas, 0, 1),
        numFinesSemana(*this, 0, p.semanas) {
    const int N = p.semanas;
    const int L = p.dias();
    const int S = static_cast<int>(p.turnos.size());
    auto dia = [L](int t) { return ((t % L) + L) % L; };

    for (int t = 0; t < L; ++t) rel(*this, x[t], IRT_NQ, 0, trabajo[t]);

    // Exact staffing per weekday and shift: the weekday's column over the N weeks holds every
    // shift exactly as often as it is needed, and the rest as often as the requirement allows.
    for (int d = 0; d < 7; ++d) {
      IntVarArgs columna;
      BoolVarArgs trabajoColumna;
      for (int w = 0; w < N; ++w) {
        columna << x[7 * w + d];
        trabajoColumna << trabajo[7 * w + d];
      }
      IntSetArgs cuantos;
      IntArgs valores;
      cuantos << IntSet(N - p.plantilla(d), N - p.plantilla(d));
      valores << 0;
      for (int k = 0; k < S; ++k) {
        const int r = p.turnos[static_cast<std::size_t>(k)].requeridos[static_cast<std::size_t>(d)];
        cuantos << IntSet(r, r);
        valores << k + 1;
      }
      count(*this, columna, cuantos, valores, IPL_DOM);
      // The same fact on the work days, so that the work/rest reasoning sees it directly.
      linear(*this, trabajoColumna, IRT_EQ, p.plantilla(d));
    }

    // No run longer than the limit, around the end of the cycle: every window of M + 1 days
    // holds a rest.
    const int M = p.maxDiasSeguidos;
    if (e.limite && M > 0 && M < L) {
      for (int t = 0; t < L; ++t) {
        BoolVarArgs ventana;
        for (int j = 0; j <= M; ++j) ventana << trabajo[dia(t + j)];
        linear(*this, ventana, IRT_LQ, M);
      }
    }

    // Minimum rest: the pairs of shifts that may follow each other on consecutive days.
    IntVar descansosFinSemana;  // the weeks resting on Saturday and Sunday
    const bool conDescanso = e.descanso && p.descansoMinimoMinutos() > 0 && S > 0;
    auto permitido = [&](int a, int b) {
      return !conDescanso || a == 0 || b == 0 ||
             minutosEntreTurnos(p.turnos[static_cast<std::size_t>(a - 1)],
                                p.turnos[static_cast<std::size_t>(b - 1)]) >=
                 p.descansoMinimoMinutos();
    };
    // What two consecutive weekdays hold, counted over the weeks: the pair (a, b) of weekday d and
    // the next day is coded a * (S + 1) + b. Each weekday's column is fixed by the staffing, so
    // the counts of the pairs form a transportation table whose rows and columns are known and
    // whose forbidden cells are empty. Counting reasoning the day-by-day rules cannot see (a
    // Saturday night must go on into a Sunday night or a rest) fails at once on that table.
    {
      TupleSet pares(3);
      for (int a = 0; a <= S; ++a)
        for (int b = 0; b <= S; ++b)
          if (permitido(a, b)) pares.add({a, b, a * (S + 1) + b});
      pares.finalize();
      for (int d = 0; d < 7; ++d) {
        IntVarArgs codigos(*this, N, 0, (S + 1) * (S + 1) - 1);
        for (int w = 0; w < N; ++w)
          extensional(*this, IntVarArgs{x[7 * w + d], x[dia(7 * w + d + 1)], codigos[w]}, pares);
        IntVarArgs tabla(*this, (S + 1) * (S + 1), 0, N);
        IntArgs valores;
        for (int c = 0; c < (S + 1) * (S + 1); ++c) valores << c;
        count(*this, codigos, tabla, valores);
        const int d2 = (d + 1) % 7;
        auto demanda = [&](int dd, int v) {
          return v == 0 ? N - p.plantilla(dd)
                        : p.turnos[static_cast<std::size_t>(v - 1)]
                              .requeridos[static_cast<std::size_t>(dd)];
        };
        for (int a = 0; a <= S; ++a) {
          IntVarArgs fila, columna;
          for (int b = 0; b <= S; ++b) {
            fila << tabla[a * (S + 1) + b];
            columna << tabla[b * (S + 1) + a];
            if (!permitido(a, b)) rel(*this, tabla[a * (S + 1) + b], IRT_EQ, 0);
          }
          linear(*this, fila, IRT_EQ, demanda(d, a));
          linear(*this, columna, IRT_EQ, demanda(d2, a));
        }
        if (d == 5 && !p.unSoloDescanso) descansosFinSemana = tabla[0];
      }
    }

    // The shifts' own limits.
    if (e.limitesTurno) {
      const int limiteGeneral = (M > 0 && M < L) ? M : L;
      for (int k = 0; k < S; ++k) {
        const TTurnoCiclo& turno = p.turnos[static_cast<std::size_t>(k)];
        const bool seguidos = turno.maxSeguidos > 0 && turno.maxSeguidos < limiteGeneral;
        if (!seguidos && turno.descansosDespues <= 0) continue;
        BoolVarArgs es(*this, L, 0, 1);
        for (int t = 0; t < L; ++t) rel(*this, x[t], IRT_EQ, k + 1, es[t]);
        if (seguidos) {
          for (int t = 0; t < L; ++t) {
            BoolVarArgs ventana;
            for (int j = 0; j <= turno.maxSeguidos; ++j) ventana << es[dia(t + j)];
            linear(*this, ventana, IRT_LQ, turno.maxSeguidos);
          }
        }
        // After the last day of a run of the shift, that many rest days.
        for (int t = 0; t < L && turno.descansosDespues > 0; ++t) {
          for (int j = 1; j <= std::min(turno.descansosDespues, L - 1); ++j) {
            clause(*this, BOT_OR, BoolVarArgs{es[dia(t + 1)]},
                   BoolVarArgs{es[t], trabajo[dia(t + j)]}, 1);
          }
        }
      }
    }

    // Rest weekends.
    for (int w = 0; w < N; ++w) {
      const int sabado = 7 * w + 5;
      const int domingo = 7 * w + 6;
      if (p.unSoloDescanso) {
        const int unico = p.diaUnico == TDiaFinSemana::Sabado ? sabado : domingo;
        rel(*this, finSemana[w] == !trabajo[unico]);
      } else {
        rel(*this, finSemana[w] == (!trabajo[sabado] && !trabajo[domingo]));
      }
    }
    linear(*this, finSemana, IRT_EQ, numFinesSemana);
    if (!p.unSoloDescanso) rel(*this, numFinesSemana, IRT_EQ, descansosFinSemana);
    if (e.finesSemanaMinimos > 0) rel(*this, numFinesSemana, IRT_GQ, e.finesSemanaMinimos);
    // The cycle can be turned by whole weeks without changing anything that matters: when there
    // is a rest weekend, let the first week hold one.
    rel(*this, (numFinesSemana >= 1) >> (finSemana[0] == 1));

    // Homogeneous weekly rests: the floor or the ceiling of the budget in every week.
    if (e.homogeneo && N > 0) {
      const int total = p.descansosTotales();
      const int suelo = total / N;
      const int techo = suelo + (total % N ? 1 : 0);
      for (int w = 0; w < N; ++w) {
        BoolVarArgs semana;
        for (int d = 0; d < 7; ++d) semana << trabajo[7 * w + d];
        linear(*this, semana, IRT_GQ, 7 - techo);
        linear(*this, semana, IRT_LQ, 7 - suelo);
      }
    }

    // Search: first which weeks rest at the weekend (as many as possible first), then which days
    // are worked, then the shifts of the worked days, the most constrained first, values at
    // random; the restarts make the search robust and the seed makes it repeatable. Deciding the
    // rest pattern before the shifts lets the weekly and weekend counts fail early.
    Rnd rnd(semilla);
    branch(*this, finSemana, BOOL_VAR_NONE(), BOOL_VAL_MAX());
    branch(*this, trabajo, BOOL_VAR_AFC_MAX(0.99), BOOL_VAL_RND(rnd));
    branch(*this, x, INT_VAR_AFC_SIZE_MAX(0.99), INT_VAL_RND(rnd));
  }

  TModelo(TModelo& s) : IntMaximizeSpace(s) {
    x.update(*this, s.x);
    trabajo.update(*this, s.trabajo);
    finSemana.update(*this, s.finSemana);
    numFinesSemana.update(*this, s.numFinesSemana);
  }
  Space* copy() override { return new TModelo(*this); }
  IntVar cost() const override { return numFinesSemana; }

  std::vector<int> dias() const {
    std::vector<int> r(static_cast<std::size_t>(x.size()));
    for (int t = 0; t < x.size(); ++t) r[static_cast<std::size_t>(t)] = x[t].val() - 1;
    return r;
  }
};

// Stops the search at the time limit or on the caller's request, and gives the caller its
// progress calls.
class TParada : public Search::Stop {
 public:
  // `finEtapa`: milliseconds after `inicio` at which this search gives way to the next one.
  TParada(const TControlBusqueda& c, std::int64_t inicio, std::int64_t finEtapa)
      : c_(c), inicio_(inicio), finEtapa_(std::min(finEtapa, c.limiteMs)) {
    ultimoProgreso_ = inicio;
  }
  bool stop(const Search::Statistics& s, const Search::Options&) override {
    nodos_ = s.node;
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
  std::int64_t nodos() const { return nodos_; }

 private:
  const TControlBusqueda& c_;
  std::int64_t inicio_;
  std::int64_t finEtapa_;
  std::int64_t ultimoProgreso_;
  std::int64_t nodos_ = 0;
};

enum class TSalida { Solucion, Ninguna, Parada };

struct TBusqueda {
  TSalida salida = TSalida::Ninguna;
  std::vector<int> dias;
  int finesSemana = 0;
  bool optimo = true;  // a maximising search ended with a proof
};

// One search for a cycle (or, maximising, for the cycle with the most rest weekends).
TBusqueda buscar(const TProblemaCiclo& p, const TExigencias& e, const TControlBusqueda& c,
                 std::int64_t inicio, std::int64_t finEtapa, std::int64_t& nodos, bool& cancelado) {
  TBusqueda r;
  auto modelo = std::make_unique<TModelo>(p, e, c.semilla);
  if (modelo->status() == SS_FAILED) return r;
  TParada parada(c, inicio, finEtapa);
  Search::Options o;
  o.threads = 1;
  o.stop = &parada;
  o.cutoff = Search::Cutoff::luby(64);
  // What a restart has refuted stays refuted: without the no-goods, proving that no cycle keeps
  // every wish starts over at each restart and rarely ends within the time limit.
  o.nogoods_limit = 256;
  if (e.maximizarFinesSemana) {
    RBS<TModelo, BAB> motor(modelo.get(), o);
    while (TModelo* s = motor.next()) {
      r.dias = s->dias();
      r.finesSemana = s->numFinesSemana.val();
      r.salida = TSalida::Solucion;
      delete s;
      if (r.finesSemana >= p.semanas) break;
    }
    r.optimo = !motor.stopped() || r.finesSemana >= p.semanas;
    if (r.salida != TSalida::Solucion && motor.stopped()) r.salida = TSalida::Parada;
  } else {
    RBS<TModelo, DFS> motor(modelo.get(), o);
    if (TModelo* s = motor.next()) {
      r.dias = s->dias();
      r.finesSemana = s->numFinesSemana.val();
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

int TProblemaCiclo::plantilla(int d) const {
  int s = 0;
  for (const TTurnoCiclo& t : turnos) s += t.requeridos[static_cast<std::size_t>(d)];
  return s;
}

int TProblemaCiclo::descansosTotales() const {
  int s = 0;
  for (int d = 0; d < 7; ++d) s += semanas - plantilla(d);
  return s;
}

int minutosEntreTurnos(const TTurnoCiclo& a, const TTurnoCiclo& b) {
  const auto ha = horario(a);
  const auto hb = horario(b);
  if (!ha || !hb) return INT_MAX;
  return kMinutosDia + hb->inicio - ha->fin;
}

std::vector<TDescansoCorto> descansosCortos(const TProblemaCiclo& p, const std::vector<int>& dias) {
  std::vector<TDescansoCorto> r;
  if (p.descansoMinimoMinutos() <= 0) return r;
  const int L = static_cast<int>(dias.size());
  const int S = static_cast<int>(p.turnos.size());
  for (int t = 0; t < L; ++t) {
    const int a = dias[static_cast<std::size_t>(t)];
    const int b = dias[static_cast<std::size_t>((t + 1) % L)];
    if (a < 0 || b < 0 || a >= S || b >= S) continue;
    const int m = minutosEntreTurnos(p.turnos[static_cast<std::size_t>(a)],
                                     p.turnos[static_cast<std::size_t>(b)]);
    if (m < p.descansoMinimoMinutos()) r.push_back({t, a, b, m});
  }
  return r;
}

int contarFinesSemanaDescanso(const TProblemaCiclo& p, const std::vector<int>& dias) {
  int n = 0;
  for (int w = 0; 7 * w + 6 < static_cast<int>(dias.size()); ++w) {
    const bool sabado = dias[static_cast<std::size_t>(7 * w + 5)] < 0;
    const bool domingo = dias[static_cast<std::size_t>(7 * w + 6)] < 0;
    if (p.unSoloDescanso) {
      n += (p.diaUnico == TDiaFinSemana::Sabado ? sabado : domingo) ? 1 : 0;
    } else {
      n += sabado && domingo ? 1 : 0;
    }
  }
  return n;
}

const char* nombreEstado(TEstadoCiclo estado) {
  switch (estado) {
    case TEstadoCiclo::Encontrado:
      return "encontrado";
    case TEstadoCiclo::Imposible:
      return "imposible";
    case TEstadoCiclo::Tiempo:
      return "tiempo";
    case TEstadoCiclo::Cancelado:
      return "cancelado";
  }
  return "";
}

TResultadoCiclo resolverCiclo(const TProblemaCiclo& p, const TControlBusqueda& c) {
  TResultadoCiclo r;
  const std::int64_t inicio = c.relojMs ? c.relojMs() : 0;
  r.finesSemanaPedidos = std::max(0, std::min(p.finesSemanaPedidos, p.semanas));
  auto terminar = [&](TEstadoCiclo estado) {
    r.estado = estado;
    if (c.relojMs) r.ms = c.relojMs() - inicio;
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
  auto tiempoAgotado = [&] { return c.relojMs && c.relojMs() - inicio >= c.limiteMs; };
  auto parada = [&]() {
    r.dias.clear();
    r.relajado.clear();
    return terminar(cancelado ? TEstadoCiclo::Cancelado : TEstadoCiclo::Tiempo);
  };
  auto encontrado = [&](const TBusqueda& b) {
    r.dias = b.dias;
    r.finesSemanaConservados = contarFinesSemanaDescanso(p, b.dias);
    if (r.finesSemanaConservados < r.finesSemanaPedidos) {
      r.relajado.insert(r.relajado.begin(), kRelajadoFinesSemana);
      r.finesSemanaOptimos = b.optimo;
    }
    if (r.relajado.empty()) r.relajacionProbada = true;
    return terminar(TEstadoCiclo::Encontrado);
  };

  // Everything wanted. When that search cannot decide within its share of the time, the
  // relaxed searches still get the rest of it: a cycle that gives something up is better for the
  // planner than none, and the result says that giving it up was not proven necessary.
  const std::int64_t limite = c.relojMs ? c.limiteMs : INT64_MAX;
  const bool blandos = r.finesSemanaPedidos > 0 || p.repartoHomogeneo;
  TExigencias e;
  e.finesSemanaMinimos = r.finesSemanaPedidos;
  e.homogeneo = p.repartoHomogeneo;
  TBusqueda b = buscar(p, e, c, inicio, blandos ? limite / 2 : limite, r.nodos, cancelado);
  if (b.salida == TSalida::Solucion) return encontrado(b);
  if (b.salida == TSalida::Parada && (!blandos || cancelado || tiempoAgotado())) return parada();
  r.relajacionProbada = b.salida == TSalida::Ninguna;

  // The rest weekends give way first (as many kept as possible), then the homogeneous
  // distribution.
  if (r.finesSemanaPedidos > 0) {
    e.finesSemanaMinimos = 0;
    e.maximizarFinesSemana = true;
    b = buscar(p, e, c, inicio, p.repartoHomogeneo ? limite - limite / 4 : limite, r.nodos,
               cancelado);
    if (b.salida == TSalida::Solucion) return encontrado(b);
    if (b.salida == TSalida::Parada && (!p.repartoHomogeneo || cancelado || tiempoAgotado()))
      return parada();
    r.relajacionProbada = r.relajacionProbada && b.salida == TSalida::Ninguna;
  }
  if (p.repartoHomogeneo) {
    e.homogeneo = false;
    r.relajado.push_back(kRelajadoHomogeneo);
    b = buscar(p, e, c, inicio, limite, r.nodos, cancelado);
    if (b.salida == TSalida::Solucion) return encontrado(b);
    r.relajado.clear();
    if (b.salida == TSalida::Parada) return parada();
  }
  // The last search kept only the hard rules (whatever the earlier ones left undecided): none
  // holds them.

  // No cycle keeps the hard rules. Is one of them alone enough to show it?
  const std::pair<TMotivoImposible, TExigencias> solas[] = {
      {TMotivoImposible::Limite, {true, false, false, 0, false, false}},
      {TMotivoImposible::Descanso, {false, true, false, 0, false, false}},
      {TMotivoImposible::LimitesTurno, {false, false, true, 0, false, false}},
  };
  r.motivo = TMotivoImposible::Conjunto;
  for (const auto& [motivo, exigencias] : solas) {
    b = buscar(p, exigencias, c, inicio, limite, r.nodos, cancelado);
    if (b.salida == TSalida::Ninguna) {
      r.motivo = motivo;
      break;
    }
    if (cancelado) break;
    // A search stopped by the time limit only leaves the reason undecided; impossibility itself
    // is proven.
  }
  return terminar(TEstadoCiclo::Imposible);
}

}  // namespace turnex::solver
