#include "solver/CicloModelo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cadical.hpp>
#include <climits>
#include <initializer_list>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace turnex::solver {

namespace {

// Stops CaDiCaL when the caller says so.
class TTerminador : public CaDiCaL::Terminator {
 public:
  explicit TTerminador(const std::function<bool()>& parar) : parar_(parar) {}
  bool terminate() override {
    if (parado) return true;
    parado = parar_ && parar_();
    return parado;
  }
  bool parado = false;

 private:
  const std::function<bool()>& parar_;
};

// Counts the clauses CaDiCaL learns: one per conflict.
class TContadorConflictos : public CaDiCaL::Learner {
 public:
  bool learning(int) override {
    ++conflictos;
    return false;
  }
  void learn(int) override {}
  std::int64_t conflictos = 0;
};

// Two solvers that search one problem at the same time, each in its own thread, kept in step so
// that which of them answers first is decided by their conflicts alone, never by the speed of the
// threads. Each side counts its conflicts in blocks of `bloque`; it enters a block only once the
// other side has entered it too, or has ended its search. When one side ends (an answer, its
// limit of conflicts, a stop), the other searches on to the end of the block in which it ended
// and stops there, unless it answers first. Both stops fall on conflicts that the two searches
// alone determine, so the answer taken (the one reached in fewer conflicts, the first side's on a
// tie) is the same on any machine and under any load. Only the caller's stop (`parar`, polled by
// the first side alone, in the caller's thread) depends on the moment.
class TEnPaso {
 public:
  TEnPaso(std::int64_t bloque, const std::function<bool()>& parar)
      : lado_{TLado(*this, 0), TLado(*this, 1)}, bloque_(bloque), parar_(parar) {}

  class TLado : public CaDiCaL::Learner, public CaDiCaL::Terminator {
   public:
    TLado(TEnPaso& paso, int i) : paso_(&paso), i_(i) {}
    bool learning(int) override {
      const std::int64_t c = ++conflictos;
      std::atomic<std::int64_t>& mio = paso_->avance_[i_];
      mio.store(c);
      mio.notify_all();
      // The first conflict of a block: wait for the other side to enter it too, or to end.
      if (c > 1 && (c - 1) % paso_->bloque_ == 0) {
        std::atomic<std::int64_t>& suyo = paso_->avance_[1 - i_];
        for (std::int64_t a = suyo.load(); a != kFin && paso_->bloqueDe(a) < paso_->bloqueDe(c);
             a = suyo.load())
          suyo.wait(a);
      }
      return false;
    }
    void learn(int) override {}
    bool terminate() override {
      if (paso_->parado_.load()) return true;
      if (i_ == 0 && paso_->parar_ && paso_->parar_()) {
        paso_->parado_.store(true);
        return true;
      }
      // Past the block in which the other side ended.
      return paso_->avance_[1 - i_].load() == kFin &&
             paso_->bloqueDe(conflictos) > paso_->bloqueDe(paso_->lado_[1 - i_].conflictos);
    }
    // The side's search has ended with CaDiCaL's answer `r` (0 when it was stopped).
    void terminar(int r) {
      respuesta = r;
      paso_->avance_[i_].store(kFin);
      paso_->avance_[i_].notify_all();
    }
    // Written by the side's own thread; read by the other once the side has ended.
    std::int64_t conflictos = 0;
    int respuesta = 0;

   private:
    TEnPaso* paso_;
    int i_;
  };

  TLado& operator[](int i) { return lado_[i]; }
  // Which side's answer to take, -1 for none.
  int elegido() const {
    const TLado &a = lado_[0], &b = lado_[1];
    if (b.respuesta == 0) return a.respuesta == 0 ? -1 : 0;
    return a.respuesta == 0 || b.conflictos < a.conflictos ? 1 : 0;
  }

 private:
  static constexpr std::int64_t kFin = INT64_MAX;
  std::int64_t bloqueDe(std::int64_t c) const { return c == 0 ? 0 : (c - 1) / bloque_; }
  TLado lado_[2];
  std::int64_t bloque_;
  std::atomic<std::int64_t> avance_[2]{0, 0};
  std::atomic<bool> parado_{false};
  const std::function<bool()>& parar_;
};

}  // namespace

// The solvers of one model. The pair holds the model in two CaDiCaL solvers set for opposite
// ends: one for problems that have a cycle, one for proving that none exists (CaDiCaL's "sat" and
// "unsat" settings). Neither is fast on both: on some workplaces the first proves in seconds what
// the second proves in milliseconds, on others the second searches a cycle many times longer. The
// search gives them turns of growing length (in conflicts, so that a seed gives the same cycle on
// any machine); in an improvement they search at the same time, in step (TEnPaso). The rival, when there is one, is a third "sat" solver without the fixed first
// week (see TEstrategia).
//
// The solvers that search cycles hold the "shift, one day off, shift" successions behind a guard:
// they first find a cycle without them, which is quick, then assume the guard and go on from that
// cycle and what they learnt. Searched directly, these successions make some workplaces many times
// slower. No cycle without them is no cycle at all, so an answer of "none" in either step holds.
struct TSolvers {
  std::vector<std::unique_ptr<CaDiCaL::Solver>> solver;  // the pair first, then the rival
  bool pareja = false;
  int rival = -1;  // index of the rival, -1 without one
  // Which solvers the clauses being added go to (bit i: solver i).
  unsigned destino = ~0u;
  // When set, what solver `copiaDe` receives is also kept here, each clause ended by a 0.
  std::vector<int>* copia = nullptr;
  int copiaDe = 0;
  // In a race the rival's clauses and frozen literals wait here and are handed to it in its own
  // thread, while the pair searches: on the largest workplaces building the model in three
  // solvers one after the other takes as long as the search.
  // Each frozen literal goes with the count of literals added before it, so that the rival sees
  // everything in the order the others do.
  bool diferirRival = false;
  std::vector<int> pendientes;
  std::vector<std::pair<std::size_t, int>> congeladas;

  explicit TSolvers(TEstrategia estrategia) {
    pareja = estrategia != TEstrategia::Rival;
    if (pareja) {
      for (const char* ajuste : {"sat", "unsat"}) {
        solver.push_back(std::make_unique<CaDiCaL::Solver>());
        solver.back()->configure(ajuste);
      }
    }
    if (estrategia != TEstrategia::Pareja) {
      diferirRival = pareja;
      rival = static_cast<int>(solver.size());
      solver.push_back(std::make_unique<CaDiCaL::Solver>());
      solver.back()->configure("sat");
    }
    // Most values of a day are false: trying false first finds cycles sooner. CaDiCaL's own
    // messages would land in the batch tool's report on standard output.
    for (auto& s : solver) {
      s->set("phase", 0);
      s->set("quiet", 1);
    }
  }
  CaDiCaL::Solver& operator[](int i) const { return *solver[static_cast<std::size_t>(i)]; }
  unsigned soloPareja() const { return pareja ? 3u : 0u; }
  unsigned buscadores() const { return (pareja ? 1u : 0u) | (rival >= 0 ? 1u << rival : 0u); }
  bool buscador(int i) const { return (buscadores() >> i & 1u) != 0; }
  unsigned probador() const { return pareja ? 2u : 0u; }
  void add(int l) {
    for (std::size_t i = 0; i < solver.size(); ++i)
      if (destino >> i & 1u) {
        if (diferirRival && static_cast<int>(i) == rival)
          pendientes.push_back(l);
        else
          solver[i]->add(l);
      }
    if (copia && (destino >> copiaDe & 1u)) copia->push_back(l);
  }
  void freeze(int l) {
    for (std::size_t i = 0; i < solver.size(); ++i) {
      if (diferirRival && static_cast<int>(i) == rival)
        congeladas.emplace_back(pendientes.size(), l);
      else
        solver[i]->freeze(l);
    }
  }
  // The rival receives what waits for it; from then on it receives clauses as the others do.
  void entregarRival() {
    if (!diferirRival) return;
    CaDiCaL::Solver& x = *solver[static_cast<std::size_t>(rival)];
    std::size_t c = 0;
    for (std::size_t i = 0; i <= pendientes.size(); ++i) {
      for (; c < congeladas.size() && congeladas[c].first == i; ++c) x.freeze(congeladas[c].second);
      if (i < pendientes.size()) x.add(pendientes[i]);
    }
    pendientes = {};
    congeladas = {};
    diferirRival = false;
  }
};

// Conflicts of the first turn of the solver that proves; the one that searches a cycle gets
// kPesoSat times as many (most workplaces have a cycle), and each later turn doubles.
constexpr std::int64_t kTurnoInicial = 1000;
constexpr std::int64_t kPesoSat = 8;
// Conflicts of the prover's own first turn when telling which choices leave no cycle.
constexpr std::int64_t kTurnoProbador = 20000;
// Conflicts of a block when the pair searches at the same time (TEnPaso): short enough that a
// side that answers stops the other soon, long enough that the two seldom wait for each other.
constexpr std::int64_t kBloquePaso = 64;

struct TModelo::TImpl {
  explicit TImpl(TEstrategia estrategia) : s(estrategia) {}
  TSolvers s;
  int ganador = 0;  // the solver that found the last cycle
  // In the searching solvers: true makes the "shift, one day off, shift" successions hold (0 when
  // there are none), and whether each solver has found a cycle without them and assumes it.
  int guardaUnLibre = 0;
  std::array<bool, 3> conUnLibre{};
  int variables = 0;
  int L = 0, N = 0, S = 0;
  std::vector<int>
      valor;  // X(t, v) = valor[t * (S + 1) + v]: day t holds v (0 day off, k + 1 shift k)
  std::vector<int> completo;   // week w has Saturday and Sunday off
  std::vector<int> finSemana;  // week w is a rest weekend as the weekend builder counts it
  // With optimizar, what each figure of the cost counts (rest weekends and full weekends, whose
  // count is the better the larger; changes of shift and weeks outside the homogeneous
  // distribution), and its counter, built when a bound first needs it and rebuilt when a bound
  // needs it to count further (unary: [i] true when at least i + 1 of the literals hold).
  std::array<std::vector<int>, kFigurasCoste> figura, cuenta;
  int pedidos = 0;
  bool hayCiclo = false;
  TContadorConflictos conflictos;
  // With `explicar`: each choice's guard (a clause added while `guarda` is set holds only when
  // that guard is true), the choices the last search held, and the solver that proved it had no
  // cycle.
  bool explicar = false;
  int guarda = 0;
  std::vector<TEleccion> elecciones;
  std::vector<int> guardas;
  std::vector<std::size_t> activas;
  int probo = 1;
  // The pair searches at the same time, in two threads (see aLaPar).
  bool paralelo = false;
  std::vector<int> formula;  // with `copiar`
  // The guard of a choice, made the first time it is asked for; 0 without `explicar`.
  int guardaDe(TTipoEleccion tipo, int indice = -1) {
    if (!explicar) return 0;
    const TEleccion e{tipo, indice};
    const auto i = std::find(elecciones.begin(), elecciones.end(), e);
    if (i != elecciones.end()) return guardas[static_cast<std::size_t>(i - elecciones.begin())];
    elecciones.push_back(e);
    guardas.push_back(nueva());
    s.freeze(guardas.back());  // assumed later: never eliminated
    return guardas.back();
  }

  int nueva() { return ++variables; }
  int X(int t, int v) const {
    t = ((t % L) + L) % L;
    return valor[static_cast<std::size_t>(t * (S + 1) + v)];
  }
  void clausula(std::initializer_list<int> literales) {
    for (int l : literales) s.add(l);
    if (guarda != 0) s.add(-guarda);
    s.add(0);
  }
  void clausula(const std::vector<int>& literales) {
    for (int l : literales) s.add(l);
    if (guarda != 0) s.add(-guarda);
    s.add(0);
  }
  // A clause only some of the solvers hold.
  void clausulaEn(unsigned destino, std::initializer_list<int> literales) {
    if (destino == 0) return;
    s.destino = destino;
    clausula(literales);
    s.destino = ~0u;
  }

  // A totalizer over entradas[a, b): its outputs say, both ways, that at least 1, 2, ... of the
  // inputs hold, up to `tope` (what lies beyond is not said).
  std::vector<int> contar(const std::vector<int>& e, std::size_t a, std::size_t b, int tope) {
    const int n = static_cast<int>(b - a);
    if (tope <= 0 || n <= 0) return {};
    if (n == 1) return {e[a]};
    const std::size_t m = a + (b - a) / 2;
    const std::vector<int> A = contar(e, a, m, tope), B = contar(e, m, b, tope);
    const int na = static_cast<int>(m - a), nb = static_cast<int>(b - m);
    const int tam = std::min(n, tope);
    std::vector<int> R(static_cast<std::size_t>(tam));
    for (int& r : R) r = nueva();
    auto en = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i - 1)]; };
    const int tamA = static_cast<int>(A.size()), tamB = static_cast<int>(B.size());
    // At least i of A and j of B: at least i + j.
    for (int i = 0; i <= tamA; ++i)
      for (int j = 0; j <= tamB; ++j) {
        const int k = i + j;
        if (k < 1 || k > tam) continue;
        if (i > 0) s.add(-en(A, i));
        if (j > 0) s.add(-en(B, j));
        s.add(en(R, k));
        s.add(0);
      }
    // At most i of A and j of B: at most i + j.
    for (int i = 0; i <= na; ++i)
      for (int j = 0; j <= nb; ++j) {
        const int k = i + j + 1;
        if (k > tam) continue;
        if (i + 1 <= na) s.add(en(A, i + 1));
        if (j + 1 <= nb) s.add(en(B, j + 1));
        s.add(-en(R, k));
        s.add(0);
      }
    return R;
  }
  std::vector<int> contar(const std::vector<int>& e, int tope) {
    return contar(e, 0, e.size(), tope);
  }
  // The counter of figure i, counting at least up to `tope`.
  const std::vector<int>& cuentaHasta(std::size_t i, int tope) {
    tope = std::min(tope, static_cast<int>(figura[i].size()));
    if (static_cast<int>(cuenta[i].size()) < tope) {
      cuenta[i] = contar(figura[i], tope);
      for (int l : cuenta[i]) s.freeze(l);
    }
    return cuenta[i];
  }
  // One search of solver i, as CaDiCaL answers (10 a cycle, 20 none, 0 stopped), or kSiguePaso
  // when it found a cycle without the one-day-off successions and assumes them from now on.
  static constexpr int kSiguePaso = -1;
  int resolverUno(int i, const std::vector<int>& asumidos) {
    CaDiCaL::Solver& x = s[i];
    const bool escalonado = guardaUnLibre != 0 && s.buscador(i);
    for (int l : asumidos) x.assume(l);
    if (escalonado && conUnLibre[static_cast<std::size_t>(i)]) x.assume(guardaUnLibre);
    const int r = x.solve();
    if (r == 10 && escalonado && !conUnLibre[static_cast<std::size_t>(i)]) {
      conUnLibre[static_cast<std::size_t>(i)] = true;
      return kSiguePaso;
    }
    return r;
  }
  // Solver i's search to its answer, its first step included, until `cuenta` (a count of its
  // conflicts) reaches `hasta` (INT64_MAX: no such end).
  int resolverHasta(int i, const std::vector<int>& asumidos, const std::int64_t& cuenta,
                    std::int64_t hasta) {
    int r = kSiguePaso;
    while (r == kSiguePaso) {
      if (hasta != INT64_MAX) {
        const std::int64_t resto = hasta - cuenta;
        if (resto <= 0) return 0;
        s[i].limit("conflicts", static_cast<int>(std::min<std::int64_t>(resto, INT_MAX)));
      }
      r = resolverUno(i, asumidos);
    }
    return r;
  }
  // The pair's turns until one of them answers: CaDiCaL's 10 (a cycle, `ganador` says whose), 20
  // (none) or 0 (stopped, or `quedan` conflicts spent when it is not negative).
  int turnos(const std::vector<int>& asumidos, TTerminador& terminador, std::int64_t quedan) {
    for (std::int64_t turno = kTurnoInicial;; turno *= 2) {
      for (int k = 0; k < 2; ++k) {
        CaDiCaL::Solver& x = s[k];
        const std::int64_t cuota = k == 0 ? turno * kPesoSat : turno;
        const std::int64_t conflictos = quedan >= 0 ? std::min(cuota, quedan) : cuota;
        x.connect_terminator(&terminador);
        x.connect_learner(&this->conflictos);
        x.limit("conflicts", static_cast<int>(std::min<std::int64_t>(conflictos, INT_MAX)));
        const std::int64_t antes = this->conflictos.conflictos;
        const int r = resolverUno(k, asumidos);
        x.disconnect_terminator();
        x.disconnect_learner();
        if (r == 10) ganador = k;
        if (r == 20) probo = k;
        if (r == 10 || r == 20 || terminador.parado) return std::max(r, 0);
        // What the turn spent: a turn that ends in the first step of the searching solver (see
        // resolverUno) leaves the rest of its share to the next.
        const std::int64_t gasto =
            r == kSiguePaso ? this->conflictos.conflictos - antes : conflictos;
        if (quedan >= 0 && (quedan -= gasto) <= 0) return 0;
      }
    }
  }
  // The pair at the same time, kept in step (TEnPaso): the searcher here, the prover in a thread
  // of its own. A conflict of `quedan` is one of the searcher's: the prover searches beside it,
  // in step, on the other core, and its conflicts are not counted. As `turnos`, or kSinHilo when
  // there is no thread to be had.
  static constexpr int kSinHilo = -2;
  int aLaPar(const std::vector<int>& asumidos, const std::function<bool()>& parar,
             std::int64_t quedan) {
    // A stop asked already ends the search before the prover starts: it is not polled in its
    // thread.
    if (parar && parar()) return 0;
    TEnPaso paso(kBloquePaso, parar);
    auto buscar = [&](int i) {
      CaDiCaL::Solver& x = s[i];
      TEnPaso::TLado& lado = paso[i];
      x.connect_terminator(&lado);
      x.connect_learner(&lado);
      const int r =
          resolverHasta(i, asumidos, lado.conflictos, i == 0 && quedan >= 0 ? quedan : INT64_MAX);
      x.disconnect_terminator();
      x.disconnect_learner();
      lado.terminar(r);
    };
    std::thread hilo;
    try {
      hilo = std::thread(buscar, 1);
    } catch (const std::system_error&) {
      return kSinHilo;
    }
    buscar(0);
    hilo.join();
    conflictos.conflictos += paso[0].conflictos;
    const int quien = paso.elegido();
    if (quien < 0) return 0;
    const int r = paso[quien].respuesta;
    if (r == 10) ganador = quien;
    if (r == 20) probo = quien;
    return r;
  }
  // The rival's search until it answers or is stopped. It touches nothing of the model shared
  // with the pair.
  int buscarRival(const std::vector<int>& asumidos, TTerminador& terminador,
                  TContadorConflictos& contador) {
    s.entregarRival();
    CaDiCaL::Solver& x = s[s.rival];
    x.connect_terminator(&terminador);
    x.connect_learner(&contador);
    const int r = resolverHasta(s.rival, asumidos, contador.conflictos, INT64_MAX);
    x.disconnect_terminator();
    x.disconnect_learner();
    return r;
  }
  TRespuesta respuesta(int r, int quien) {
    if (r == 10) {
      hayCiclo = true;
      ganador = quien;
      return TRespuesta::Ciclo;
    }
    return r == 20 ? TRespuesta::Ninguno : TRespuesta::Parada;
  }

  // The assumptions that bound each figure of the cost from above (see TModelo::resolver).
  std::vector<int> asumidosCotas(const std::vector<int>& cotas) {
    auto cota = [&cotas](std::size_t i) { return i < cotas.size() ? cotas[i] : -1; };
    std::vector<int> asumidos;
    // Figures 0 and 1 at most u: at least (the most possible - u) of their literals.
    const int mayores[] = {pedidos, N};
    for (std::size_t i = 0; i < 2; ++i) {
      const int k = mayores[i] - cota(i);
      if (cota(i) >= 0 && k >= 1)
        asumidos.push_back(cuentaHasta(i, k)[static_cast<std::size_t>(k - 1)]);
    }
    for (std::size_t i = 2; i < kFigurasCoste; ++i) {
      const int u = cota(i);
      if (u < 0 || u >= static_cast<int>(figura[i].size())) continue;
      asumidos.push_back(-cuentaHasta(i, u + 1)[static_cast<std::size_t>(u)]);
    }
    return asumidos;
  }

  // Between `minimo` and `maximo` of the literals hold.
  void entre(const std::vector<int>& e, int minimo, int maximo) {
    const int n = static_cast<int>(e.size());
    if (maximo <= 0) {
      for (int l : e) clausula({-l});
      return;
    }
    if (minimo >= n) {
      for (int l : e) clausula({l});
      return;
    }
    const std::vector<int> R = contar(e, std::min(n, maximo + 1));
    if (minimo >= 1) clausula({R[static_cast<std::size_t>(minimo - 1)]});
    if (maximo < n) clausula({-R[static_cast<std::size_t>(maximo)]});
  }

  // At least `e.finesSemanaMinimos` rest weekends. With every weekday exactly staffed, the days
  // off of a Saturday or a Sunday are a fixed number, so the count needs no counter over all the
  // weeks: lone rest days on the weekend hold it or not from the staffing alone, and with the
  // Saturdays off fixed, "at least k full weekends" is "at most (Saturdays off - k) Saturdays off
  // whose Sunday is worked" (and the same from the Sundays). Asked near the most possible, that
  // small bound propagates where a counter up to k over every week barely does. Explaining, a
  // demand given up frees the count: then the counter says it.
  void pedirFinesSemana(const TProblemaCiclo& p, const TExigencias& e) {
    const int k = std::min(e.finesSemanaMinimos, N + 1);
    const int sabados = N - p.plantilla(5), domingos = N - p.plantilla(6);
    const int libresDia = p.diaUnico == TDiaFinSemana::Sabado ? sabados : domingos;
    if (e.explicar || k > (p.unSoloDescanso ? libresDia : std::min(sabados, domingos))) {
      entre(finSemana, k, N);
      return;
    }
    if (p.unSoloDescanso) return;
    auto solos = [&](int d, int libres) {
      std::vector<int> solo;
      for (int w = 0; w < N; ++w) {
        solo.push_back(nueva());
        clausula({-X(7 * w + d, 0), X(7 * w + (11 - d), 0), solo.back()});
      }
      entre(solo, 0, libres - k);
    };
    solos(5, sabados);
    solos(6, domingos);
  }
};

std::vector<int> costeCiclo(const TProblemaCiclo& p, const std::vector<int>& dias) {
  const int N = p.semanas;
  int fuera = 0;
  if (p.repartoHomogeneo && N > 0) {
    const int total = p.descansosTotales();
    const int suelo = total / N;
    const int techo = suelo + (total % N ? 1 : 0);
    for (int w = 0; w < N; ++w) {
      int libres = 0;
      for (int d = 0; d < 7; ++d)
        if (dias[static_cast<std::size_t>(7 * w + d)] < 0) ++libres;
      if (libres < suelo || libres > techo) ++fuera;
    }
  }
  return {std::max(0, std::min(p.finesSemanaPedidos, N) - contarFinesSemanaDescanso(p, dias)),
          N - contarFinesSemanaCompletos(dias), contarCambiosTurno(dias), fuera};
}

std::vector<int> costeMinimo(const TProblemaCiclo& p) {
  // Full weekends: no more than the weeks resting on Saturday, nor on Sunday, nor than the
  // Saturdays' shifts leave room for on Sunday.
  const int completos = std::max(0, finesSemanaCompletosPosibles(p));
  // Rest weekends of a lone day: its days off are fixed by the staffing.
  const int dia = p.diaUnico == TDiaFinSemana::Sabado ? 5 : 6;
  const int fines = p.unSoloDescanso ? p.semanas - p.plantilla(dia) : completos;
  const int pedidos = std::max(0, std::min(p.finesSemanaPedidos, p.semanas));
  return {std::max(0, pedidos - fines), p.semanas - completos, 0, 0};
}

TModelo::~TModelo() = default;

TModelo::TModelo(const TProblemaCiclo& p, const TExigencias& e, unsigned semilla,
                 TEstrategia estrategia)
    : impl_(std::make_unique<TImpl>(estrategia)) {
  TImpl& m = *impl_;
  m.explicar = e.explicar;
  if (e.copiar) {
    m.s.copia = &m.formula;
    m.s.copiaDe = m.s.rival >= 0 ? m.s.rival : 1;
  }
  const int N = m.N = p.semanas;
  const int L = m.L = p.dias();
  const int S = m.S = static_cast<int>(p.turnos.size());
  const TReglasCiclo& reglas = p.reglas;
  for (auto& s : m.s.solver) s->set("seed", static_cast<int>(semilla % 1000000));
  // Homogeneous weeks make the rest pattern tight: on those workplaces CaDiCaL's focused mode,
  // with its frequent restarts, finds a cycle in a few hundred conflicts where the stable mode
  // of the "sat" setting needs tens of thousands (100 employees, 20 shifts). Elsewhere the
  // stable mode is the better one, so only the rival changes: the race keeps the pair's way.
  // There the rival also tries a value true first: a decision then gives a day its value, where
  // trying false only takes one value away, and after each of the frequent restarts the search
  // took thousands of decisions to come back (the largest workplaces: half the time or less).
  if (e.homogeneo && m.s.rival >= 0) {
    m.s[m.s.rival].set("stabilizeonly", 0);
    m.s[m.s.rival].set("phase", 1);
  }
  // An improvement asks the pair for many short searches (a few hundred to a few thousand
  // conflicts) of one model under ever other bounds and fixed days, and the pair searches at the
  // same time (aLaPar). There CaDiCaL's inprocessing (probing, elimination, subsumption,
  // vivification, run again and again between the searches) took half the time of each conflict
  // on the largest workplaces and did not make the conflicts more useful; eliminated day values
  // also had to be brought back each time a neighbourhood fixed them. Without it the prover
  // proved the same bounds in 40 % less time, and so holds back the searcher less.
  if (e.optimizar && m.s.pareja) {
    for (int i = 0; i < 2; ++i) m.s[i].set("inprocessing", 0);
    m.paralelo = m.s.rival < 0;
  }
  auto X = [&m](int t, int v) { return m.X(t, v); };
  auto libre = [&m](int t) { return m.X(t, 0); };

  // Each day holds exactly one value.
  m.valor.resize(static_cast<std::size_t>(L * (S + 1)));
  for (int& v : m.valor) v = m.nueva();
  for (int t = 0; t < L; ++t) {
    std::vector<int> alguno;
    for (int v = 0; v <= S; ++v) alguno.push_back(X(t, v));
    m.clausula(alguno);
    for (int a = 0; a <= S; ++a)
      for (int b = a + 1; b <= S; ++b) m.clausula({-X(t, a), -X(t, b)});
  }

  // Exact staffing per weekday and value: the weekday's column over the N weeks holds every
  // shift exactly as often as it is needed, and the rest as often as the requirement allows.
  for (int d = 0; d < 7; ++d) {
    for (int v = 0; v <= S; ++v) {
      const int r =
          v == 0
              ? N - p.plantilla(d)
              : p.turnos[static_cast<std::size_t>(v - 1)].requeridos[static_cast<std::size_t>(d)];
      std::vector<int> columna;
      for (int w = 0; w < N; ++w) columna.push_back(X(7 * w + d, v));
      if (!e.explicar) {
        m.entre(columna, r, r);
      } else if (v > 0) {
        // A shift's needs given up: fewer may work it. Its staff never goes above them.
        m.entre(columna, 0, r);
        if (r > 0) {
          m.guarda = m.guardaDe(TTipoEleccion::Demanda, v - 1);
          m.entre(columna, r, N);
          m.guarda = 0;
        }
      }
    }
    if (e.explicar) {
      // The days off: at least what the needs leave, and no more while every shift needed that
      // day keeps its needs (implied, but it makes the search much shorter).
      std::vector<int> libres;
      for (int w = 0; w < N; ++w) libres.push_back(libre(7 * w + d));
      const int r = N - p.plantilla(d);
      m.entre(libres, r, N);
      if (r < N) {
        const std::vector<int> R = m.contar(libres, r + 1);
        std::vector<int> demasiados{-R[static_cast<std::size_t>(r)]};
        for (int k = 0; k < S; ++k)
          if (p.turnos[static_cast<std::size_t>(k)].requeridos[static_cast<std::size_t>(d)] > 0)
            demasiados.push_back(-m.guardaDe(TTipoEleccion::Demanda, k));
        m.clausula(demasiados);
      }
    }
  }

  // The pairs of shifts that may follow each other on consecutive days: the minimum rest and
  // the forbidden successions.
  // Explaining, a pair forbidden by several choices is forbidden once behind each one's guard.
  const bool conDescanso = e.descanso && p.descansoMinimoMinutos() > 0;
  const std::size_t nSucesiones = reglas.sucesionesProhibidas.size();
  for (int a = 0; a < S; ++a)
    for (int b = 0; b < S; ++b) {
      std::vector<int> por;
      if (conDescanso &&
          minutosEntreTurnos(p.turnos[static_cast<std::size_t>(a)],
                             p.turnos[static_cast<std::size_t>(b)]) < p.descansoMinimoMinutos())
        por.push_back(m.guardaDe(TTipoEleccion::DescansoMinimo));
      if (e.reglas)
        for (std::size_t i = 0; i < nSucesiones; ++i) {
          const TSucesionProhibida& f = reglas.sucesionesProhibidas[i];
          if (f.antes == a && f.despues == b && !f.trasUnLibre)
            por.push_back(m.guardaDe(TTipoEleccion::Sucesion, static_cast<int>(i)));
        }
      if (!e.explicar && !por.empty()) por.resize(1);
      for (int g : por) {
        m.guarda = g;
        for (int t = 0; t < L; ++t) m.clausula({-X(t, a + 1), -X(t + 1, b + 1)});
      }
      m.guarda = 0;
    }
  if (e.reglas) {
    for (const TSucesionProhibida& f : reglas.sucesionesProhibidas) {
      if (f.antes < 0 || f.antes >= S || f.despues < 0 || f.despues >= S) continue;
      const int a = f.antes + 1, b = f.despues + 1;
      const auto i = static_cast<int>(&f - reglas.sucesionesProhibidas.data());
      m.guarda = m.guardaDe(TTipoEleccion::Sucesion, i);
      if (f.trasUnLibre) {
        // a, one day off, b; behind the guard where a solver searches cycles.
        if (m.guardaUnLibre == 0) {
          m.guardaUnLibre = m.nueva();
          m.s.freeze(m.guardaUnLibre);  // assumed later: never eliminated
        }
        for (int t = 0; t < L; ++t) {
          m.clausulaEn(m.s.probador(), {-X(t, a), -libre(t + 1), -X(t + 2, b)});
          m.clausulaEn(m.s.buscadores(), {-X(t, a), -libre(t + 1), -X(t + 2, b), -m.guardaUnLibre});
        }
      } else if (f.tambienTrasLibres) {
        // a, one or more days off, b: ultimo[t] says the last shift worked up to day t is a.
        std::vector<int> ultimo(static_cast<std::size_t>(L));
        for (int& u : ultimo) u = m.nueva();
        auto U = [&](int t) { return ultimo[static_cast<std::size_t>(((t % L) + L) % L)]; };
        for (int t = 0; t < L; ++t) {
          m.clausula({-X(t, a), U(t)});
          m.clausula({-libre(t), -U(t - 1), U(t)});
          m.clausula({-U(t), X(t, a), libre(t)});
          m.clausula({-U(t), X(t, a), U(t - 1)});
          m.clausula({-libre(t), -U(t), -X(t + 1, b)});
        }
      }
      m.guarda = 0;
    }
  }

  // A run of at most `maximo` days of the literal's kind: every `maximo + 1` days hold one
  // that is not. A run that starts holds at least `minimo` days. Explaining, the two limits are
  // the choices `porMin` and `porMax`.
  auto bloques = [&](const std::function<int(int)>& es, int minimo, int maximo, TEleccion porMin,
                     TEleccion porMax) {
    if (maximo > 0 && maximo < L) {
      m.guarda = m.guardaDe(porMax.tipo, porMax.indice);
      for (int t = 0; t < L; ++t) {
        std::vector<int> ventana;
        for (int j = 0; j <= maximo; ++j) ventana.push_back(-es(t + j));
        m.clausula(ventana);
      }
    }
    if (minimo > 1 && L > 1) m.guarda = m.guardaDe(porMin.tipo, porMin.indice);
    for (int t = 0; t < L; ++t)
      for (int j = 1; j < std::min(minimo, L); ++j) m.clausula({es(t - 1), -es(t), es(t + j)});
    m.guarda = 0;
  };
  const int M = e.limite ? p.maxDiasSeguidos : 0;
  bloques([&](int t) { return -libre(t); }, e.reglas ? reglas.minDiasTrabajo : 0, M,
          {TTipoEleccion::MinDiasTrabajo}, {TTipoEleccion::MaxDiasSeguidos});
  if (e.reglas)
    bloques(libre, reglas.minDiasLibres, reglas.maxDiasLibres, {TTipoEleccion::MinDiasLibres},
            {TTipoEleccion::MaxDiasLibres});

  // The shifts' own limits.
  if (e.limitesTurno) {
    for (int k = 0; k < S; ++k) {
      const TTurnoCiclo& turno = p.turnos[static_cast<std::size_t>(k)];
      // A shift's most days that the limit already gives (the table's own column starts there)
      // goes with the limit.
      const TEleccion porMax = M > 0 && turno.maxSeguidos >= M
                                   ? TEleccion{TTipoEleccion::MaxDiasSeguidos}
                                   : TEleccion{TTipoEleccion::TurnoMaxSeguidos, k};
      bloques([&, k](int t) { return X(t, k + 1); }, turno.minSeguidos, turno.maxSeguidos,
              {TTipoEleccion::TurnoMinSeguidos, k}, porMax);
      // After the last day of a run of the shift, that many rest days.
      if (turno.descansosDespues > 0 && L > 1)
        m.guarda = m.guardaDe(TTipoEleccion::TurnoDescansosDespues, k);
      for (int t = 0; t < L; ++t)
        for (int j = 1; j <= std::min(turno.descansosDespues, L - 1); ++j)
          m.clausula({-X(t, k + 1), X(t + 1, k + 1), libre(t + j)});
      m.guarda = 0;
    }
  }

  // Weekends: full ones, and the rest weekends as the weekend builder counts them.
  for (int w = 0; w < N; ++w) {
    const int sabado = 7 * w + 5, domingo = 7 * w + 6;
    const int c = m.nueva();
    m.completo.push_back(c);
    m.clausula({-c, libre(sabado)});
    m.clausula({-c, libre(domingo)});
    m.clausula({c, -libre(sabado), -libre(domingo)});
    if (p.unSoloDescanso)
      m.finSemana.push_back(libre(p.diaUnico == TDiaFinSemana::Sabado ? sabado : domingo));
    else
      m.finSemana.push_back(c);
  }
  // The cycle can be turned by whole weeks without changing anything that matters: when there
  // is a rest weekend, let the first week hold one. It helps most where rest weekends are asked,
  // and slows some workplaces that ask none: the rival goes without it.
  for (int w = 1; w < N; ++w)
    m.clausulaEn(m.s.soloPareja(), {-m.finSemana[static_cast<std::size_t>(w)], m.finSemana[0]});
  m.pedidos = std::max(0, std::min(p.finesSemanaPedidos, N));
  if (e.finesSemanaMinimos > 0) m.pedirFinesSemana(p, e);
  if (e.reglas && reglas.finSemanaCadaSemanas > 0 && N > 0) {
    m.guarda = m.guardaDe(TTipoEleccion::FinSemanaCada);
    for (int w = 0; w < N; ++w) {
      std::vector<int> ventana;
      for (int j = 0; j < std::min(reglas.finSemanaCadaSemanas, N); ++j)
        ventana.push_back(m.completo[static_cast<std::size_t>((w + j) % N)]);
      m.clausula(ventana);
    }
    m.guarda = 0;
  }
  if (e.reglas && reglas.dosLibresSeguidosPorSemana) {
    for (int w = 0; w < N; ++w) {
      std::vector<int> alguno;
      for (int d = 0; d < 6; ++d) {
        const int par = m.nueva();
        m.clausula({-par, libre(7 * w + d)});
        m.clausula({-par, libre(7 * w + d + 1)});
        alguno.push_back(par);
      }
      m.guarda = m.guardaDe(TTipoEleccion::DosLibresSemana);
      m.clausula(alguno);
      m.guarda = 0;
    }
  }

  // Homogeneous weekly rests: the floor or the ceiling of the budget in every week.
  const int total = p.descansosTotales();
  const int suelo = N > 0 ? total / N : 0;
  const int techo = suelo + (N > 0 && total % N ? 1 : 0);
  std::vector<int> fuera;
  for (int w = 0; w < N && (e.homogeneo || (e.optimizar && p.repartoHomogeneo)); ++w) {
    std::vector<int> trabajo;
    for (int d = 0; d < 7; ++d) trabajo.push_back(-libre(7 * w + d));
    if (e.homogeneo) {
      m.entre(trabajo, 7 - techo, 7 - suelo);
      continue;
    }
    const std::vector<int> R = m.contar(trabajo, 7);
    const int f = m.nueva();
    fuera.push_back(f);
    if (7 - techo >= 1) m.clausula({R[static_cast<std::size_t>(7 - techo - 1)], f});
    if (8 - suelo <= 7) m.clausula({-R[static_cast<std::size_t>(8 - suelo - 1)], f});
  }

  if (e.optimizar) {
    // A change of shift between day t and the next: both worked, different shifts.
    std::vector<int> cambio;
    for (int t = 0; t < L; ++t) {
      const int g = m.nueva();
      cambio.push_back(g);
      for (int k = 1; k <= S; ++k) m.clausula({-X(t, k), X(t + 1, k), libre(t + 1), g});
    }
    m.figura = {m.finSemana, m.completo, cambio, fuera};
  }
}

TRespuesta TModelo::resolver(const std::vector<int>& cotas, const std::function<bool()>& parar,
                             std::int64_t maxConflictos) {
  TImpl& m = *impl_;
  const std::vector<int> asumidos = m.asumidosCotas(cotas);
  if (!m.s.pareja) {
    TTerminador terminador(parar);
    return m.respuesta(m.buscarRival(asumidos, terminador, m.conflictos), m.s.rival);
  }
  auto parejaSola = [&] {
    TTerminador terminador(parar);
    const int r = m.turnos(asumidos, terminador, maxConflictos);
    return m.respuesta(r, m.ganador);
  };
  if (m.s.rival < 0) {
    if (m.paralelo) {
      const int r = m.aLaPar(asumidos, parar, maxConflictos);
      if (r != TImpl::kSinHilo) return m.respuesta(r, m.ganador);
    }
    return parejaSola();
  }

  // The race: the rival in a thread of its own, the pair here; only this thread calls `parar`.
  // Each side's answer is stamped with the conflicts it took; a side that answers sets the other's
  // stop at its own count, and the fewer conflicts win.
  constexpr std::int64_t kSinTope = INT64_MAX;
  std::atomic<std::int64_t> topePareja{kSinTope}, topeRival{kSinTope};
  const std::int64_t base = m.conflictos.conflictos;
  TContadorConflictos conflictosRival;
  const std::function<bool()> pararRival = [&] {
    return conflictosRival.conflictos >= topeRival.load();
  };
  TTerminador terminadorRival(pararRival);
  int deRival = 0;
  std::int64_t enRival = kSinTope;
  std::thread hilo;
  try {
    hilo = std::thread([&] {
      deRival = m.buscarRival(asumidos, terminadorRival, conflictosRival);
      if (deRival != 0) {
        enRival = conflictosRival.conflictos;
        topePareja = enRival;
      }
    });
  } catch (const std::system_error&) {
    return parejaSola();  // no thread to be had
  }
  bool paradaCaller = false;
  const std::function<bool()> pararPareja = [&] {
    // The pair wins a tie: it searches on while it has spent no more than the rival.
    if (m.conflictos.conflictos - base > topePareja.load()) return true;
    paradaCaller = parar && parar();
    return paradaCaller;
  };
  TTerminador terminador(pararPareja);
  const int dePareja = m.turnos(asumidos, terminador, maxConflictos);
  const std::int64_t enPareja = m.conflictos.conflictos - base;
  // The rival searches on up to the pair's count when the pair answered; it stops at once when
  // the caller stopped the search or the pair spent its budget.
  topeRival = dePareja != 0 ? enPareja : -1;
  hilo.join();
  m.conflictos.conflictos += conflictosRival.conflictos;
  if (dePareja != 0 && (deRival == 0 || enPareja <= enRival))
    return m.respuesta(dePareja, m.ganador);
  if (deRival != 0 && (dePareja != 0 || paradaCaller || enPareja >= enRival))
    return m.respuesta(deRival, m.s.rival);
  return TRespuesta::Parada;
}

TRespuesta TModelo::resolverBuscador(const std::vector<int>& cotas, const std::vector<int>& fijos,
                                     const std::function<bool()>& parar,
                                     std::int64_t maxConflictos) {
  TImpl& m = *impl_;
  std::vector<int> asumidos = m.asumidosCotas(cotas);
  asumidos.insert(asumidos.end(), fijos.begin(), fijos.end());
  const int quien = m.s.pareja ? 0 : m.s.rival;
  CaDiCaL::Solver& x = m.s[quien];
  TTerminador terminador(parar);
  x.connect_terminator(&terminador);
  x.connect_learner(&m.conflictos);
  const std::int64_t hasta =
      maxConflictos >= 0 ? m.conflictos.conflictos + maxConflictos : INT64_MAX;
  const int r = m.resolverHasta(quien, asumidos, m.conflictos.conflictos, hasta);
  x.disconnect_terminator();
  x.disconnect_learner();
  return m.respuesta(r, quien);
}

int TModelo::literalDia(int t, int v) const {
  return impl_->X(t, v);
}

void TModelo::guiarHacia(const std::vector<int>& dias) {
  TImpl& m = *impl_;
  CaDiCaL::Solver& x = m.s[m.s.pareja ? 0 : m.s.rival];
  for (int t = 0; t < m.L; ++t)
    for (int v = 0; v <= m.S; ++v) {
      const int l = m.X(t, v);
      if (dias.empty())
        x.unphase(l);
      else
        x.phase(dias[static_cast<std::size_t>(t)] + 1 == v ? l : -l);
    }
}

std::int64_t TModelo::conflictos() const {
  return impl_->conflictos.conflictos;
}

std::vector<int> TModelo::dias() const {
  const TImpl& m = *impl_;
  std::vector<int> r(static_cast<std::size_t>(m.L), -1);
  if (!m.hayCiclo) return r;
  for (int t = 0; t < m.L; ++t)
    for (int v = 1; v <= m.S; ++v)
      if (m.s[m.ganador].val(m.X(t, v)) > 0) r[static_cast<std::size_t>(t)] = v - 1;
  return r;
}

const std::vector<TEleccion>& TModelo::elecciones() const {
  return impl_->elecciones;
}

TRespuesta TModelo::resolverCon(const std::vector<std::size_t>& activas,
                                const std::function<bool()>& parar, std::int64_t maxConflictos) {
  TImpl& m = *impl_;
  std::vector<bool> tiene(m.guardas.size(), false);
  for (std::size_t i : activas) tiene[i] = true;
  std::vector<int> asumidos;
  for (std::size_t i = 0; i < m.guardas.size(); ++i)
    asumidos.push_back(tiene[i] ? m.guardas[i] : -m.guardas[i]);
  m.activas = activas;
  TTerminador terminador(parar);
  // Most of these searches prove that there is no cycle: the prover gets a first turn alone.
  if (m.s.pareja) {
    CaDiCaL::Solver& x = m.s[1];
    const std::int64_t turno =
        maxConflictos >= 0 ? std::min(maxConflictos, kTurnoProbador) : kTurnoProbador;
    x.connect_terminator(&terminador);
    x.connect_learner(&m.conflictos);
    x.limit("conflicts", static_cast<int>(turno));
    for (int l : asumidos) x.assume(l);
    const int r = x.solve();
    x.disconnect_terminator();
    x.disconnect_learner();
    if (r == 20) m.probo = 1;
    if (r == 10 || r == 20 || terminador.parado) return m.respuesta(r, 1);
    if (maxConflictos >= 0) maxConflictos = std::max<std::int64_t>(0, maxConflictos - turno);
  }
  return m.respuesta(m.turnos(asumidos, terminador, maxConflictos), m.ganador);
}

std::vector<std::size_t> TModelo::usadas() const {
  const TImpl& m = *impl_;
  std::vector<std::size_t> r;
  for (std::size_t i : m.activas)
    if (m.s[m.probo].failed(m.guardas[i])) r.push_back(i);
  return r;
}

std::vector<int> TModelo::formula() const {
  std::vector<int> r = impl_->formula;
  if (impl_->guardaUnLibre != 0) r.insert(r.end(), {impl_->guardaUnLibre, 0});
  return r;
}

}  // namespace turnex::solver
