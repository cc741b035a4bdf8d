#include "solver/CicloModelo.h"

#include <algorithm>
#include <map>
#include <optional>

namespace turnex::solver {

using namespace Gecode;

namespace {

// The rules of a sequence of days, as one automaton: blocks of work, of days off and of each
// shift between their fewest and most days, successions allowed on consecutive days and across
// days off. Its states count what the day so far has built up, capped where nothing depends on
// counting further.
struct TReglasSecuencia {
  int S = 0;
  int minTrabajo = 0, maxTrabajo = 0;  // 0: any, no limit
  int minLibres = 0, maxLibres = 0;
  std::vector<int> minTurno, maxTurno;
  // permitido[a][b] for shifts 0..S-1 worked on consecutive days.
  std::vector<std::vector<bool>> directa;
  // prohibidaTrasLibres[a][b]: a, one or more days off, b; prohibidaTrasUno[a][b]: a, one day
  // off, b.
  std::vector<std::vector<bool>> trasLibres, trasUno;
  bool recordarUltimo = false;

  // The days beyond the end of the cycle the automaton must also read so that every block
  // around the end is seen whole: a block longer than any limit cannot exist.
  int extension(int L) const {
    if (maxTrabajo <= 0 || (maxLibres <= 0 && recordarUltimo)) return L;
    return std::min(L, std::max(maxTrabajo, maxLibres) + 3);
  }
};

// A state: tipo 0 the start (nothing read), 1 days off, 2 work.
struct TEstado {
  int tipo = 0;
  int dias = 0;         // days off, or the shift's days in a row
  int diasTrabajo = 0;  // work days in a row
  int turno = 0;        // the shift worked (work), or the last one worked (days off; -1 unknown)
  bool libreTurno = false;   // the shift's block began at the start: its fewest are not known
  bool libreBloque = false;  // the block began at the start
  auto operator<=>(const TEstado&) const = default;
};

DFA automata(const TReglasSecuencia& r) {
  auto tope = [](int minimo, int maximo) { return std::max(1, maximo > 0 ? maximo : minimo); };
  std::map<TEstado, int> numero;
  std::vector<TEstado> cola;
  auto id = [&](const TEstado& e) {
    auto [it, nuevo] = numero.emplace(e, static_cast<int>(cola.size()));
    if (nuevo) cola.push_back(e);
    return it->second;
  };
  std::vector<DFA::Transition> t;
  id(TEstado{});
  for (std::size_t i = 0; i < cola.size(); ++i) {
    const TEstado e = cola[i];
    for (int v = 0; v <= r.S; ++v) {
      std::optional<TEstado> n;
      if (v == 0) {
        if (e.tipo == 0) {
          n = TEstado{1, 1, 0, -1, false, true};
        } else if (e.tipo == 1) {
          if (r.maxLibres > 0 && e.dias + 1 > r.maxLibres) continue;
          n = e;
          n->dias = std::min(e.dias + 1, tope(r.minLibres, r.maxLibres));
          if (!r.recordarUltimo && e.dias + 1 >= 2) n->turno = -1;
        } else {
          const std::size_t s = static_cast<std::size_t>(e.turno);
          if (!e.libreTurno && e.dias < r.minTurno[s]) continue;
          if (!e.libreBloque && e.diasTrabajo < r.minTrabajo) continue;
          n = TEstado{1, 1, 0, e.turno, false, false};
        }
      } else {
        const int k = v - 1;
        const std::size_t kk = static_cast<std::size_t>(k);
        const int topeK = tope(r.minTurno[kk], r.maxTurno[kk]);
        if (e.tipo == 0) {
          n = TEstado{2, 1, 1, k, true, true};
        } else if (e.tipo == 1) {
          if (!e.libreBloque && e.dias < r.minLibres) continue;
          if (e.turno >= 0) {
            const std::size_t u = static_cast<std::size_t>(e.turno);
            if (r.trasLibres[u][kk]) continue;
            if (e.dias == 1 && r.trasUno[u][kk]) continue;
          }
          n = TEstado{2, 1, 1, k, false, false};
        } else {
          if (r.maxTrabajo > 0 && e.diasTrabajo + 1 > r.maxTrabajo) continue;
          const int dt = std::min(e.diasTrabajo + 1, tope(r.minTrabajo, r.maxTrabajo));
          if (k == e.turno) {
            if (r.maxTurno[kk] > 0 && e.dias + 1 > r.maxTurno[kk]) continue;
            n = e;
            n->dias = std::min(e.dias + 1, topeK);
            n->diasTrabajo = dt;
          } else {
            const std::size_t s = static_cast<std::size_t>(e.turno);
            if (!e.libreTurno && e.dias < r.minTurno[s]) continue;
            if (!r.directa[s][kk]) continue;
            n = TEstado{2, 1, dt, k, false, e.libreBloque};
          }
        }
      }
      t.emplace_back(static_cast<int>(i), v, id(*n));
    }
  }
  t.emplace_back(-1, 0, 0);
  std::vector<int> finales;
  for (std::size_t i = 0; i < cola.size(); ++i) finales.push_back(static_cast<int>(i));
  finales.push_back(-1);
  return DFA(0, t.data(), finales.data());
}

}  // namespace

std::vector<int> costeMinimo(const TProblemaCiclo& p) {
  // Full weekends: no more than the weeks resting on Saturday, nor on Sunday.
  const int completos =
      std::max(0, std::min(p.semanas - p.plantilla(5), p.semanas - p.plantilla(6)));
  return {0, p.semanas - completos, 0, 0};
}

TModelo::TModelo(const TProblemaCiclo& p, const TExigencias& e, unsigned semilla)
    : x(*this, p.dias(), 0, static_cast<int>(p.turnos.size())),
      trabajo(*this, p.dias(), 0, 1),
      finSemana(*this, p.semanas, 0, 1),
      completo(*this, p.semanas, 0, 1),
      numFinesSemana(*this, 0, p.semanas),
      coste(*this, 4, 0, std::max(p.dias(), p.semanas)) {
  const int N = p.semanas;
  const int L = p.dias();
  const int S = static_cast<int>(p.turnos.size());
  const TReglasCiclo& reglas = p.reglas;
  auto dia = [L](int t) { return ((t % L) + L) % L; };

  // es[v][t]: day t holds v (0 a day off, k + 1 shift k).
  std::vector<BoolVarArgs> es(static_cast<std::size_t>(S + 1), BoolVarArgs(L));
  for (int t = 0; t < L; ++t) {
    BoolVarArgs valores(*this, S + 1, 0, 1);
    channel(*this, valores, x[t]);
    for (int v = 0; v <= S; ++v) es[static_cast<std::size_t>(v)][t] = valores[v];
    rel(*this, trabajo[t], IRT_NQ, valores[0]);
  }
  const BoolVarArgs& libre = es[0];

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

  const int M = e.limite ? p.maxDiasSeguidos : 0;

  // The pairs of shifts that may follow each other on consecutive days: the minimum rest and
  // the forbidden successions.
  const bool conDescanso = e.descanso && p.descansoMinimoMinutos() > 0 && S > 0;
  auto prohibida = [&](int a, int b, bool trasLibres) {
    if (!e.reglas) return false;
    for (const TSucesionProhibida& s : reglas.sucesionesProhibidas) {
      if (s.antes + 1 != a || s.despues + 1 != b) continue;
      if (trasLibres ? s.tambienTrasLibres : !s.trasUnLibre) return true;
    }
    return false;
  };
  auto permitido = [&](int a, int b) {
    if (a == 0 || b == 0) return true;
    if (prohibida(a, b, false)) return false;
    return !conDescanso || minutosEntreTurnos(p.turnos[static_cast<std::size_t>(a - 1)],
                                              p.turnos[static_cast<std::size_t>(b - 1)]) >=
                               p.descansoMinimoMinutos();
  };
  // What two consecutive weekdays hold, counted over the weeks: the pair (a, b) of weekday d and
  // the next day is coded a * (S + 1) + b. Each weekday's column is fixed by the staffing, so
  // the counts of the pairs form a transportation table whose rows and columns are known and
  // whose forbidden cells are empty. Counting reasoning the day-by-day rules cannot see (a
  // Saturday night must go on into a Sunday night or a rest) fails at once on that table. The
  // fourth column says whether the pair is a change of shift.
  IntVar numCompletos;
  BoolVarArgs cambio(*this, L, 0, 1);
  {
    TupleSet pares(4);
    for (int a = 0; a <= S; ++a)
      for (int b = 0; b <= S; ++b)
        if (permitido(a, b)) pares.add({a, b, a * (S + 1) + b, a > 0 && b > 0 && a != b ? 1 : 0});
    pares.finalize();
    for (int d = 0; d < 7; ++d) {
      IntVarArgs codigos(*this, N, 0, (S + 1) * (S + 1) - 1);
      for (int w = 0; w < N; ++w) {
        const int t = 7 * w + d;
        extensional(*this, IntVarArgs{x[t], x[dia(t + 1)], codigos[w], channel(*this, cambio[t])},
                    pares);
      }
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
      if (d == 5) numCompletos = tabla[0];
    }
  }

  // Blocks of work (no longer than the limit, no shorter than the rules' fewest days), of days
  // off and of each shift, and the successions, read by one automaton over the cycle and, so
  // that the blocks around its end are seen whole, over its first days once more.
  {
    TReglasSecuencia rs;
    rs.S = S;
    rs.maxTrabajo = M > 0 && M < L ? M : 0;
    if (e.reglas) {
      rs.minTrabajo = reglas.minDiasTrabajo;
      rs.minLibres = reglas.minDiasLibres;
      rs.maxLibres =
          reglas.maxDiasLibres > 0 && reglas.maxDiasLibres < L ? reglas.maxDiasLibres : 0;
    }
    rs.directa.assign(static_cast<std::size_t>(S), std::vector<bool>(static_cast<std::size_t>(S)));
    rs.trasLibres = rs.trasUno = std::vector<std::vector<bool>>(
        static_cast<std::size_t>(S), std::vector<bool>(static_cast<std::size_t>(S)));
    for (int a = 0; a < S; ++a) {
      const TTurnoCiclo& turno = p.turnos[static_cast<std::size_t>(a)];
      const bool propios = e.limitesTurno;
      rs.minTurno.push_back(propios ? turno.minSeguidos : 0);
      rs.maxTurno.push_back(
          propios && turno.maxSeguidos > 0 && turno.maxSeguidos < L ? turno.maxSeguidos : 0);
      for (int b = 0; b < S; ++b)
        rs.directa[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
            permitido(a + 1, b + 1);
    }
    if (e.reglas) {
      for (const TSucesionProhibida& s : reglas.sucesionesProhibidas) {
        if (s.antes < 0 || s.antes >= S || s.despues < 0 || s.despues >= S) continue;
        const auto a = static_cast<std::size_t>(s.antes), b = static_cast<std::size_t>(s.despues);
        if (s.trasUnLibre) rs.trasUno[a][b] = true;
        if (s.tambienTrasLibres && !s.trasUnLibre) {
          rs.trasLibres[a][b] = true;
          rs.recordarUltimo = true;
        }
      }
    }
    const bool trasUno = std::any_of(rs.trasUno.begin(), rs.trasUno.end(), [](const auto& f) {
      return std::find(f.begin(), f.end(), true) != f.end();
    });
    bool hace = rs.maxTrabajo > 0 || rs.minTrabajo > 1 || rs.minLibres > 1 || rs.maxLibres > 0 ||
                rs.recordarUltimo || trasUno;
    for (int k = 0; k < S; ++k)
      hace = hace || rs.minTurno[static_cast<std::size_t>(k)] > 1 ||
             rs.maxTurno[static_cast<std::size_t>(k)] > 0;
    if (hace && L > 0) {
      IntVarArgs secuencia;
      for (int t = 0; t < L; ++t) secuencia << x[t];
      // The days read again are copies: the automaton takes each variable once.
      IntVarArgs otraVez(*this, rs.extension(L), 0, S);
      for (int t = 0; t < otraVez.size(); ++t) {
        rel(*this, otraVez[t], IRT_EQ, x[t], IPL_DOM);
        secuencia << otraVez[t];
      }
      extensional(*this, secuencia, automata(rs));
    }
  }

  // The shifts' own limits.
  if (e.limitesTurno) {
    for (int k = 0; k < S; ++k) {
      const TTurnoCiclo& turno = p.turnos[static_cast<std::size_t>(k)];
      const BoolVarArgs& esK = es[static_cast<std::size_t>(k + 1)];
      // After the last day of a run of the shift, that many rest days.
      for (int t = 0; t < L && turno.descansosDespues > 0; ++t) {
        for (int j = 1; j <= std::min(turno.descansosDespues, L - 1); ++j) {
          clause(*this, BOT_OR, BoolVarArgs{esK[dia(t + 1)]},
                 BoolVarArgs{esK[t], trabajo[dia(t + j)]}, 1);
        }
      }
    }
  }

  // Weekends: full ones, and the rest weekends as the weekend builder counts them.
  for (int w = 0; w < N; ++w) {
    const int sabado = 7 * w + 5;
    const int domingo = 7 * w + 6;
    rel(*this, libre[sabado], BOT_AND, libre[domingo], completo[w]);
    if (p.unSoloDescanso) {
      rel(*this, finSemana[w], IRT_EQ,
          p.diaUnico == TDiaFinSemana::Sabado ? libre[sabado] : libre[domingo]);
    } else {
      rel(*this, finSemana[w], IRT_EQ, completo[w]);
    }
  }
  linear(*this, finSemana, IRT_EQ, numFinesSemana);
  linear(*this, completo, IRT_EQ, numCompletos);
  if (e.finesSemanaMinimos > 0) rel(*this, numFinesSemana, IRT_GQ, e.finesSemanaMinimos);
  if (e.reglas && reglas.finSemanaCadaSemanas > 0 && N > 0) {
    for (int w = 0; w < N; ++w) {
      BoolVarArgs ventana;
      for (int j = 0; j < std::min(reglas.finSemanaCadaSemanas, N); ++j)
        ventana << completo[(w + j) % N];
      linear(*this, ventana, IRT_GQ, 1);
    }
  }
  if (e.reglas && reglas.dosLibresSeguidosPorSemana) {
    for (int w = 0; w < N; ++w) {
      BoolVarArgs pares(*this, 6, 0, 1);
      for (int d = 0; d < 6; ++d)
        rel(*this, libre[7 * w + d], BOT_AND, libre[7 * w + d + 1], pares[d]);
      rel(*this, BOT_OR, pares, 1);
    }
  }
  // The cycle can be turned by whole weeks without changing anything that matters: when there
  // is a rest weekend, let the first week hold one.
  rel(*this, (numFinesSemana >= 1) >> (finSemana[0] == 1));

  // Homogeneous weekly rests: the floor or the ceiling of the budget in every week.
  BoolVarArgs fuera(*this, N, 0, 1);
  if (N > 0) {
    const int total = p.descansosTotales();
    const int suelo = total / N;
    const int techo = suelo + (total % N ? 1 : 0);
    for (int w = 0; w < N; ++w) {
      BoolVarArgs semana;
      for (int d = 0; d < 7; ++d) semana << trabajo[7 * w + d];
      if (e.homogeneo) {
        linear(*this, semana, IRT_GQ, 7 - techo);
        linear(*this, semana, IRT_LQ, 7 - suelo);
        rel(*this, fuera[w], IRT_EQ, 0);
      } else if (p.repartoHomogeneo) {
        BoolVar bajo(*this, 0, 1), alto(*this, 0, 1);
        linear(*this, semana, IRT_LE, 7 - techo, bajo);
        linear(*this, semana, IRT_GR, 7 - suelo, alto);
        rel(*this, bajo, BOT_OR, alto, fuera[w]);
      } else {
        rel(*this, fuera[w], IRT_EQ, 0);
      }
    }
  }

  // The cost, in the order the solver improves the cycle.
  rel(*this, coste[0] == max(0, std::min(p.finesSemanaPedidos, N) - numFinesSemana));
  rel(*this, coste[1] == N - numCompletos);
  linear(*this, cambio, IRT_EQ, coste[2]);
  linear(*this, fuera, IRT_EQ, coste[3]);

  // Search: first which weeks rest at the weekend (as many as possible first), then which days
  // are worked, then the shifts of the worked days, the most constrained first, values at
  // random; the restarts make the search robust and the seed makes it repeatable. Deciding the
  // rest pattern before the shifts lets the weekly and weekend counts fail early.
  Rnd rnd(semilla);
  branch(*this, finSemana, BOOL_VAR_NONE(), BOOL_VAL_MAX());
  if (e.optimizar) branch(*this, completo, BOOL_VAR_NONE(), BOOL_VAL_MAX());
  branch(*this, trabajo, BOOL_VAR_AFC_MAX(0.99), BOOL_VAL_RND(rnd));
  branch(*this, x, INT_VAR_AFC_SIZE_MAX(0.99), INT_VAL_RND(rnd));
}

TModelo::TModelo(TModelo& s) : IntLexMinimizeSpace(s) {
  x.update(*this, s.x);
  trabajo.update(*this, s.trabajo);
  finSemana.update(*this, s.finSemana);
  completo.update(*this, s.completo);
  numFinesSemana.update(*this, s.numFinesSemana);
  coste.update(*this, s.coste);
}

Space* TModelo::copy() {
  return new TModelo(*this);
}

IntVarArgs TModelo::cost() const {
  return IntVarArgs(coste);
}

void TModelo::mejorQue(const std::vector<int>& cota) {
  IntArgs c;
  for (int v : cota) c << v;
  rel(*this, IntVarArgs(coste), IRT_LE, c);
}

std::vector<int> TModelo::dias() const {
  std::vector<int> r(static_cast<std::size_t>(x.size()));
  for (int t = 0; t < x.size(); ++t) r[static_cast<std::size_t>(t)] = x[t].val() - 1;
  return r;
}

std::vector<int> TModelo::valoresCoste() const {
  std::vector<int> r;
  for (int i = 0; i < coste.size(); ++i) r.push_back(coste[i].val());
  return r;
}

}  // namespace turnex::solver
