// The exact cycle solver against an independent checker and, on small cases, against exhaustive
// enumeration: a cycle it returns must keep every rule, and it must say "impossible" exactly when
// no cycle exists, keeping as many rest weekends as any cycle can.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "comun/CicloAlAzar.h"
#include "solver/CicloExacto.h"
#include "solver/CicloModelo.h"

namespace turnex::solver {
namespace {

// ---------------------------------------------------------------------------------------------
// Independent checker: written from the rules, not from the solver's model.

// Absolute minutes [start, end) of every band a shift works when it is worked on day `t`.
std::vector<std::pair<long, long>> bandasAbsolutas(const TTurnoCiclo& turno, long t) {
  std::vector<std::pair<long, long>> r;
  long desplazamiento = t * 1440;
  int anterior = -1;
  for (const TFranja& f : turno.franjas) {
    if (f.salida == f.entrada) continue;                                // an empty band
    if (anterior >= 0 && f.entrada < anterior) desplazamiento += 1440;  // after midnight
    anterior = f.entrada;
    long inicio = desplazamiento + f.entrada;
    long fin = desplazamiento + f.salida;
    if (fin < inicio) fin += 1440;
    r.push_back({inicio, fin});
  }
  return r;
}

// Rest between shift a on one day and shift b on the next: from the last minute a works to the
// first minute b works.
long descanso(const TTurnoCiclo& a, const TTurnoCiclo& b) {
  long finA = LONG_MIN, inicioB = LONG_MAX;
  for (auto [i, f] : bandasAbsolutas(a, 0)) finA = std::max(finA, f);
  for (auto [i, f] : bandasAbsolutas(b, 1)) inicioB = std::min(inicioB, i);
  return inicioB - finA;
}

struct TComprobacion {
  std::string fallo;  // empty when every hard rule holds
  int finesSemana = 0;
  bool homogeneo = true;
};

TComprobacion comprobar(const TProblemaCiclo& p, const std::vector<int>& dias) {
  TComprobacion c;
  const int N = p.semanas, L = 7 * N, S = static_cast<int>(p.turnos.size());
  if (static_cast<int>(dias.size()) != L) {
    c.fallo = "length";
    return c;
  }
  for (int v : dias)
    if (v < -1 || v >= S) c.fallo = "value";
  // Staffing per shift and weekday.
  for (int d = 0; d < 7; ++d) {
    for (int k = 0; k < S; ++k) {
      int n = 0;
      for (int w = 0; w < N; ++w) n += dias[7 * w + d] == k;
      if (n != p.turnos[k].requeridos[d])
        c.fallo = "staff shift " + std::to_string(k) + " day " + std::to_string(d);
    }
  }
  auto en = [&](long t) { return dias[((t % L) + L) % L]; };
  // Runs, around the end of the cycle.
  if (p.maxDiasSeguidos > 0) {
    if (std::none_of(dias.begin(), dias.end(), [](int v) { return v < 0; })) {
      if (L > p.maxDiasSeguidos) c.fallo = "no rest at all";
    } else {
      for (int t = 0; t < L; ++t) {
        if (en(t - 1) >= 0 || en(t) < 0) continue;  // runs start after a rest
        int n = 0;
        while (en(t + n) >= 0) ++n;
        if (n > p.maxDiasSeguidos)
          c.fallo = "run of " + std::to_string(n) + " at " + std::to_string(t);
      }
    }
  }
  // Rest between shifts.
  for (int t = 0; t < L && p.descansoMinimoMinutos() > 0; ++t) {
    const int a = en(t), b = en(t + 1);
    if (a >= 0 && b >= 0 && !bandasAbsolutas(p.turnos[a], 0).empty() &&
        !bandasAbsolutas(p.turnos[b], 0).empty() &&
        descanso(p.turnos[a], p.turnos[b]) < p.descansoMinimoMinutos())
      c.fallo = "short rest at " + std::to_string(t);
  }
  // The shifts' own limits.
  const int general = p.maxDiasSeguidos > 0 ? p.maxDiasSeguidos : L;
  for (int k = 0; k < S; ++k) {
    const TTurnoCiclo& turno = p.turnos[k];
    for (int t = 0; t < L; ++t) {
      if (en(t) != k) continue;
      if (turno.maxSeguidos > 0 && turno.maxSeguidos < general && en(t - 1) != k) {
        int n = 0;
        while (n <= L && en(t + n) == k) ++n;
        if (n > turno.maxSeguidos) c.fallo = "shift run too long";
      }
      if (turno.descansosDespues > 0 && en(t + 1) != k) {
        for (int j = 1; j <= turno.descansosDespues; ++j)
          if (en(t + j) >= 0) c.fallo = "no rest after shift";
      }
    }
  }
  // The cycle rules and each shift's block limits, by the rules' own checker (which also sees a
  // cycle that is one block of a shift all round).
  std::vector<TLimitesBloqueTurno> limites;
  for (const TTurnoCiclo& t : p.turnos) limites.push_back({t.minSeguidos, t.maxSeguidos});
  const TInfraccionesReglas infr = infraccionesReglas(p.reglas, limites, dias);
  if (infr.total() > 0) c.fallo = "cycle rules: " + std::to_string(infr.total());
  // Soft things, counted.
  const int total = p.descansosTotales();
  for (int w = 0; w < N; ++w) {
    const bool sab = dias[7 * w + 5] < 0, dom = dias[7 * w + 6] < 0;
    if (p.unSoloDescanso) {
      c.finesSemana += (p.diaUnico == TDiaFinSemana::Sabado ? sab : dom) ? 1 : 0;
    } else {
      c.finesSemana += sab && dom ? 1 : 0;
    }
    int descansos = 0;
    for (int d = 0; d < 7; ++d) descansos += dias[7 * w + d] < 0;
    if (descansos < total / N || descansos > (total + N - 1) / N) c.homogeneo = false;
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// Exhaustive enumeration: a plain backtracking over the days with only obviously sound cuts
// (staff left per weekday and value, the run so far, the rest after yesterday's shift); every
// complete cycle goes through the checker.

// Staff each value still needs on each weekday: [weekday][value + 1], value -1 a day off.
std::vector<std::vector<int>> plantillaPorDia(const TProblemaCiclo& p) {
  const int S = static_cast<int>(p.turnos.size());
  std::vector<std::vector<int>> quedan(7, std::vector<int>(S + 1, 0));
  for (int d = 0; d < 7; ++d) {
    quedan[d][0] = p.semanas - p.plantilla(d);
    for (int k = 0; k < S; ++k) quedan[d][k + 1] = p.turnos[k].requeridos[d];
  }
  return quedan;
}

// The sound cuts: value v may follow `dias` when its weekday still needs it, it leaves the rest
// after yesterday's shift and it does not make the run too long.
bool cabe(const TProblemaCiclo& p, const std::vector<int>& dias,
          const std::vector<std::vector<int>>& quedan, int v) {
  const int t = static_cast<int>(dias.size());
  if (quedan[t % 7][v + 1] == 0) return false;
  if (t > 0 && v >= 0 && dias[t - 1] >= 0 && p.descansoMinimoMinutos() > 0 &&
      descanso(p.turnos[dias[t - 1]], p.turnos[v]) < p.descansoMinimoMinutos())
    return false;
  if (v >= 0 && p.maxDiasSeguidos > 0) {
    int n = 1;
    while (t - n >= 0 && dias[t - n] >= 0) ++n;
    if (n > p.maxDiasSeguidos) return false;
  }
  return true;
}

struct TEnumeracion {
  const TProblemaCiclo& p;
  bool homogeneo;
  int minFines;
  std::vector<int> dias;
  std::vector<std::vector<int>> quedan;  // [weekday][value + 1]
  long nodos = 0;

  TEnumeracion(const TProblemaCiclo& pr, bool h, int f)
      : p(pr), homogeneo(h), minFines(f), quedan(plantillaPorDia(pr)) {}

  bool existe() {
    dias.clear();
    return paso(0);
  }

  bool paso(int t) {
    ++nodos;
    const int L = 7 * p.semanas, S = static_cast<int>(p.turnos.size());
    if (t == L) {
      const TComprobacion c = comprobar(p, dias);
      return c.fallo.empty() && c.finesSemana >= minFines && (!homogeneo || c.homogeneo);
    }
    const int d = t % 7;
    for (int v = -1; v < S; ++v) {
      if (!cabe(p, dias, quedan, v)) continue;
      --quedan[d][v + 1];
      dias.push_back(v);
      bool ok = true;
      if (d == 6) {
        // Weekend count still reachable, and the week's rests within the homogeneous bounds.
        const int w = t / 7;
        int fines = 0;
        for (int x = 0; x <= w; ++x) {
          const bool sab = dias[7 * x + 5] < 0, dom = dias[7 * x + 6] < 0;
          fines += p.unSoloDescanso ? ((p.diaUnico == TDiaFinSemana::Sabado ? sab : dom) ? 1 : 0)
                                    : (sab && dom ? 1 : 0);
        }
        ok = fines + (p.semanas - 1 - w) >= minFines;
        if (ok && homogeneo) {
          int descansos = 0;
          for (int x = 0; x < 7; ++x) descansos += dias[7 * w + x] < 0;
          const int total = p.descansosTotales();
          ok = descansos >= total / p.semanas && descansos <= (total + p.semanas - 1) / p.semanas;
        }
      }
      if (ok && paso(t + 1)) return true;
      dias.pop_back();
      ++quedan[d][v + 1];
    }
    return false;
  }
};

// What the solver must answer, by enumeration.
struct TEsperado {
  bool existe = false;
  int finesSemana = 0;  // the rest weekends it must keep
  bool relajaFines = false;
  bool relajaHomogeneo = false;
};

TEsperado esperado(const TProblemaCiclo& p) {
  // The homogeneous weeks give way before any rest weekend.
  TEsperado e;
  const int R = std::min(p.finesSemanaPedidos, p.semanas);
  auto existe = [&](bool h, int f) { return TEnumeracion(p, h, f).existe(); };
  if (existe(p.repartoHomogeneo, R)) {
    e.existe = true;
    e.finesSemana = R;
    return e;
  }
  if (p.repartoHomogeneo && existe(false, R)) {
    e.existe = true;
    e.finesSemana = R;
    e.relajaHomogeneo = true;
    return e;
  }
  if (!existe(false, 0)) return e;
  e.existe = true;
  int k = 0;
  while (k < p.semanas && existe(false, k + 1)) ++k;
  e.finesSemana = k;
  e.relajaFines = true;
  e.relajaHomogeneo = p.repartoHomogeneo;
  return e;
}

TTurnoCiclo turno(std::array<int, 7> req, int entrada, int salida) {
  TTurnoCiclo t;
  t.requeridos = req;
  t.franjas = {{entrada, salida}};
  return t;
}

// Staff needed Monday..Sunday, each from 0 to `maximo`.
std::array<int, 7> demandaAlAzar(std::mt19937& rnd, int maximo) {
  std::array<int, 7> req{};
  for (int& r : req) r = static_cast<int>(rnd() % (maximo + 1));
  return req;
}

// The wall clock, as the window and the batch tool give it: with a clock a search for a first
// cycle races the solver's two ways of searching.
TControlBusqueda conReloj(std::int64_t limiteMs, std::int64_t calidadMs) {
  TControlBusqueda control;
  control.relojMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  control.limiteMs = limiteMs;
  control.calidadMs = calidadMs;
  return control;
}

bool contiene(const std::vector<std::string>& v, const char* x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// ---------------------------------------------------------------------------------------------

TEST(CicloExacto, CasosPequenosComoLaEnumeracion) {
  // Random small workplaces: 3 to 5 employees, one or two shifts (a morning and a night shift
  // that may not be followed by the morning), limits 0..6, with and without the weekend and
  // homogeneous options. Many have no cycle at all.
  std::mt19937 rnd(20241);
  int encontrados = 0, imposibles = 0, relajados = 0;
  for (int caso = 0; caso < 400; ++caso) {
    TProblemaCiclo p;
    // The enumeration grows fast: two shifts up to 4 employees, one shift up to 5.
    p.semanas = 3 + static_cast<int>(rnd() % 3);
    const int S = p.semanas == 5 ? 1 : 1 + static_cast<int>(rnd() % 2);
    for (int k = 0; k < S; ++k) {
      const std::array<int, 7> req = demandaAlAzar(rnd, p.semanas / S);
      p.turnos.push_back(k == 0 ? turno(req, 6 * 60, 14 * 60) : turno(req, 22 * 60, 6 * 60));
    }
    p.maxDiasSeguidos = static_cast<int>(rnd() % 7);
    p.reglas.descansoMinimoHoras = rnd() % 4 ? 11 : 0;
    if (rnd() % 2) {
      p.finesSemanaPedidos = p.semanas - std::max(p.plantilla(5), p.plantilla(6));
      p.unSoloDescanso = rnd() % 4 == 0;
      p.diaUnico = rnd() % 2 ? TDiaFinSemana::Sabado : TDiaFinSemana::Domingo;
    }
    p.repartoHomogeneo = rnd() % 2;
    if (caso % 8 == 0) {
      // One rest a week, one rest weekend wanted: homogeneous weeks cannot hold it.
      for (auto& t : p.turnos) t.requeridos.fill(0);
      p.turnos[0].requeridos.fill(p.semanas - 1);
      p.finesSemanaPedidos = 1;
      p.unSoloDescanso = false;
      p.repartoHomogeneo = true;
    }
    SCOPED_TRACE("case " + std::to_string(caso) + ": N=" + std::to_string(p.semanas) +
                 " S=" + std::to_string(S) + " M=" + std::to_string(p.maxDiasSeguidos));

    const TEsperado e = esperado(p);
    // Without a clock, and with one (the first cycle raced, then improved for a while).
    for (const bool reloj : {false, true}) {
      SCOPED_TRACE(reloj ? "clock" : "no clock");
      const TResultadoCiclo r = reloj ? resolverCiclo(p, conReloj(60000, 200)) : resolverCiclo(p);
      if (!e.existe) {
        imposibles += !reloj;
        EXPECT_EQ(r.estado, TEstadoCiclo::Imposible);
        EXPECT_NE(r.motivo, TMotivoImposible::Ninguno);
        continue;
      }
      encontrados += !reloj;
      ASSERT_EQ(r.estado, TEstadoCiclo::Encontrado);
      const TComprobacion c = comprobar(p, r.dias);
      EXPECT_EQ(c.fallo, "");
      EXPECT_EQ(c.finesSemana >= e.finesSemana, true) << c.finesSemana << " < " << e.finesSemana;
      EXPECT_EQ(r.finesSemanaConservados, c.finesSemana);
      EXPECT_EQ(contiene(r.relajado, kRelajadoFinesSemana), e.relajaFines);
      // The homogeneous weeks come last in the solver's order: a cycle with more full weekends
      // or fewer changes of shift goes before them. The result says so exactly when they do not
      // hold.
      EXPECT_EQ(contiene(r.relajado, kRelajadoHomogeneo), p.repartoHomogeneo && !c.homogeneo);
      if (!r.relajado.empty()) relajados += !reloj;
    }
  }
  std::printf("%d found, %d impossible, %d relaxed\n", encontrados, imposibles, relajados);
  // The table must exercise every outcome.
  EXPECT_GT(encontrados, 10);
  EXPECT_GT(imposibles, 10);
  EXPECT_GT(relajados, 0);
}

TEST(CicloExacto, FinesDeSemanaCompletosPosiblesComoLaEnumeracion) {
  // The bound must never fall below the full weekends of a cycle that keeps the hard rules: the
  // search trusts it to ask for no more. Random small workplaces of mornings and nights (a night
  // may not be followed by a morning) and with the cycle rules; it must also bite on some (below
  // the days off of the Saturday or the Sunday) and be reached on some.
  std::mt19937 rnd(777);
  int conCiclo = 0, pordebajo = 0, alcanzada = 0;
  for (int caso = 0; caso < 160; ++caso) {
    TProblemaCiclo p;
    if (caso % 2 == 0) {
      p.semanas = 3 + static_cast<int>(rnd() % 2);
      p.turnos = {turno(demandaAlAzar(rnd, 1), 6 * 60, 14 * 60),
                  turno(demandaAlAzar(rnd, 2), 22 * 60, 6 * 60)};
      p.maxDiasSeguidos = 4 + static_cast<int>(rnd() % 3);
      p.reglas.descansoMinimoHoras = 11;
    } else {
      p = cicloAlAzar(rnd, TRangosAlAzar{});
    }
    SCOPED_TRACE("case " + std::to_string(caso) + ": N=" + std::to_string(p.semanas));
    const int cota = finesSemanaCompletosPosibles(p);
    const int libres = std::min(p.semanas - p.plantilla(5), p.semanas - p.plantilla(6));
    EXPECT_LE(cota, libres);
    if (p.plantilla(5) > p.semanas || p.plantilla(6) > p.semanas) continue;
    if (!TEnumeracion(p, false, 0).existe()) continue;
    ++conCiclo;
    int mas = 0;
    while (mas < p.semanas && TEnumeracion(p, false, mas + 1).existe()) ++mas;
    EXPECT_GE(cota, mas);
    pordebajo += cota < libres;
    alcanzada += cota == mas;
  }
  std::printf("%d with a cycle, bound below the days off on %d, reached on %d\n", conCiclo,
              pordebajo, alcanzada);
  EXPECT_GT(conCiclo, 30);
  EXPECT_GT(pordebajo, 3);
  EXPECT_GT(alcanzada, conCiclo / 2);
}

TEST(CicloExacto, MasFinesDeSemanaDeLosQueCabenSeRelajanConPrueba) {
  // Saturday needs two nights, Sunday one night and one morning; after a night only a night or
  // a day off may come. One Saturday night goes on into a Sunday off, so of the two Saturdays
  // and two Sundays off only one pair can make a full weekend. Asked for two, the solver keeps
  // one and says the rest weekends were given up, proven.
  TProblemaCiclo p;
  p.semanas = 4;
  p.turnos = {turno({1, 1, 1, 1, 1, 0, 1}, 6 * 60, 14 * 60),
              turno({1, 1, 1, 1, 1, 2, 1}, 22 * 60, 6 * 60)};
  p.maxDiasSeguidos = 6;
  p.reglas.descansoMinimoHoras = 11;
  p.finesSemanaPedidos = 2;
  EXPECT_EQ(finesSemanaCompletosPosibles(p), 1);
  ASSERT_TRUE(TEnumeracion(p, false, 1).existe());
  ASSERT_FALSE(TEnumeracion(p, false, 2).existe());
  for (const bool reloj : {false, true}) {
    SCOPED_TRACE(reloj ? "clock" : "no clock");
    TControlBusqueda sinReloj;
    sinReloj.calidadMs = 0;
    const TResultadoCiclo r = resolverCiclo(p, reloj ? conReloj(60000, 0) : sinReloj);
    ASSERT_EQ(r.estado, TEstadoCiclo::Encontrado);
    EXPECT_EQ(comprobar(p, r.dias).fallo, "");
    EXPECT_EQ(r.finesSemanaConservados, 1);
    EXPECT_EQ(r.relajado, std::vector<std::string>{kRelajadoFinesSemana});
    EXPECT_TRUE(r.relajacionProbada);
    EXPECT_TRUE(r.finesSemanaOptimos) << "the weekend's staffing proves one the most";
  }
  // With an afternoon shift every day the first cycle is not the best in every figure (a change
  // of shift), yet the one rest weekend it keeps is still the most that fit.
  TProblemaCiclo tres = p;
  tres.semanas = 5;
  tres.turnos.push_back(turno({1, 1, 1, 1, 1, 1, 1}, 14 * 60, 22 * 60));
  EXPECT_EQ(finesSemanaCompletosPosibles(tres), 1);
  TControlBusqueda sinMejora;
  sinMejora.calidadMs = 0;
  const TResultadoCiclo r = resolverCiclo(tres, sinMejora);
  ASSERT_EQ(r.estado, TEstadoCiclo::Encontrado);
  EXPECT_FALSE(r.optimo);
  EXPECT_EQ(r.finesSemanaConservados, 1);
  EXPECT_TRUE(r.finesSemanaOptimos);
  // Without the minimum rest a Saturday night may go on into the Sunday morning: both fit.
  p.reglas.descansoMinimoHoras = 0;
  EXPECT_EQ(finesSemanaCompletosPosibles(p), 2);
}

// The solver as the tests call it, the race of a clocked search, and the rival model alone (no
// fixed first week; the one-day-off successions added once a cycle without them is found): each
// must answer as the enumeration, with cycles that keep every rule. Says whether a cycle exists.
bool compararConEnumeracion(const TProblemaCiclo& p) {
  const bool existe = TEnumeracion(p, false, 0).existe();
  const TResultadoCiclo res = resolverCiclo(p);
  const TResultadoCiclo carrera = resolverCiclo(p, conReloj(60000, 0));
  TModelo rival(p, TExigencias{}, 1, TEstrategia::Rival);
  const TRespuesta deRival = rival.resolver({}, {});
  if (!existe) {
    EXPECT_EQ(res.estado, TEstadoCiclo::Imposible);
    EXPECT_EQ(carrera.estado, TEstadoCiclo::Imposible);
    EXPECT_EQ(deRival, TRespuesta::Ninguno);
    return false;
  }
  EXPECT_EQ(res.estado, TEstadoCiclo::Encontrado);
  EXPECT_EQ(comprobar(p, res.dias).fallo, "");
  EXPECT_EQ(carrera.estado, TEstadoCiclo::Encontrado);
  EXPECT_EQ(comprobar(p, carrera.dias).fallo, "");
  EXPECT_EQ(deRival, TRespuesta::Ciclo);
  EXPECT_EQ(comprobar(p, rival.dias()).fallo, "");
  return true;
}

TEST(CicloExacto, ReglasDelCicloComoLaEnumeracion) {
  // Random small workplaces with the cycle rules: blocks of work and of days off, each shift's
  // fewest and most days, successions (directly, after days off, after one day off), free
  // weekends every k weeks, two days off in a row every week. The solver's cycles go through
  // the rules' own checker; "impossible" must match the enumeration.
  std::mt19937 rnd(4242);
  int encontrados = 0, imposibles = 0;
  for (int caso = 0; caso < 150; ++caso) {
    const TProblemaCiclo p = cicloAlAzar(rnd, TRangosAlAzar{});
    const auto S = p.turnos.size();
    SCOPED_TRACE("case " + std::to_string(caso) + ": N=" + std::to_string(p.semanas) +
                 " S=" + std::to_string(S));
    (compararConEnumeracion(p) ? encontrados : imposibles)++;
  }
  std::printf("%d found, %d impossible\n", encontrados, imposibles);
  EXPECT_GT(encontrados, 15);
  EXPECT_GT(imposibles, 15);
}

TEST(CicloExacto, SucesionesTrasUnDiaLibreComoLaEnumeracion) {
  // "Shift A, one day off, shift B" forbidden, on small workplaces where single days off are
  // common. The solvers that search cycles look for one without these successions first: a cycle
  // that breaks one, or an answer where only they decide it, would show here.
  std::mt19937 rnd(777);
  int encontrados = 0, imposibles = 0, decididos = 0;
  for (int caso = 0; caso < 120; ++caso) {
    TProblemaCiclo p;
    const int S = 1 + static_cast<int>(rnd() % 2);
    p.semanas = 2 + static_cast<int>(rnd() % (S == 1 ? 3 : 2));
    for (int k = 0; k < S; ++k) {
      const std::array<int, 7> req = demandaAlAzar(rnd, p.semanas / S);
      p.turnos.push_back(turno(req, 6 * 60 + 8 * 60 * k, 14 * 60 + 8 * 60 * k));
    }
    p.maxDiasSeguidos = rnd() % 2 ? 0 : 3 + static_cast<int>(rnd() % 3);
    p.reglas.descansoMinimoHoras = 0;
    for (int a = 0; a < S; ++a)
      for (int b = 0; b < S; ++b)
        if (rnd() % 2 || (a == 0 && b == 0))
          p.reglas.sucesionesProhibidas.push_back({a, b, false, true});
    SCOPED_TRACE("case " + std::to_string(caso) + ": N=" + std::to_string(p.semanas) +
                 " S=" + std::to_string(S));
    const bool existe = compararConEnumeracion(p);
    (existe ? encontrados : imposibles)++;
    TProblemaCiclo sin = p;
    sin.reglas.sucesionesProhibidas.clear();
    if (!existe && TEnumeracion(sin, false, 0).existe()) ++decididos;
  }
  std::printf("%d found, %d impossible, %d only by the successions\n", encontrados, imposibles,
              decididos);
  EXPECT_GT(encontrados, 15);
  EXPECT_GT(decididos, 5);
}

TEST(CicloExacto, CasoDeManualSeisDeSieteConLimiteSeisEsImposible) {
  // Seven employees, one 8-hour shift needing six every day, at most six days in a row: seven
  // rests over 49 days with no run longer than six means a rest every seventh day, always on the
  // same weekday, while each weekday can rest only one employee. The limit alone shows it.
  TProblemaCiclo p;
  p.semanas = 7;
  p.turnos = {turno({6, 6, 6, 6, 6, 6, 6}, 7 * 60, 15 * 60)};
  p.maxDiasSeguidos = 6;
  p.finesSemanaPedidos = 1;
  p.repartoHomogeneo = true;
  const TResultadoCiclo r = resolverCiclo(p);
  EXPECT_EQ(r.estado, TEstadoCiclo::Imposible);
  EXPECT_EQ(r.motivo, TMotivoImposible::Limite);
  EXPECT_TRUE(r.dias.empty());

  // With a limit of seven the same workplace has cycles. One rest a week cannot make a rest
  // weekend: the homogeneous weeks give way (proven) before the weekend does.
  p.maxDiasSeguidos = 7;
  const TResultadoCiclo r7 = resolverCiclo(p);
  ASSERT_EQ(r7.estado, TEstadoCiclo::Encontrado);
  TComprobacion c = comprobar(p, r7.dias);
  EXPECT_EQ(c.fallo, "");
  EXPECT_EQ(c.finesSemana, 1);
  EXPECT_FALSE(c.homogeneo);
  EXPECT_EQ(r7.relajado, std::vector<std::string>{kRelajadoHomogeneo});
  EXPECT_TRUE(r7.relajacionProbada);

  p.repartoHomogeneo = false;
  const TResultadoCiclo libre = resolverCiclo(p);
  ASSERT_EQ(libre.estado, TEstadoCiclo::Encontrado);
  c = comprobar(p, libre.dias);
  EXPECT_EQ(c.fallo, "");
  EXPECT_EQ(c.finesSemana, 1);
  EXPECT_TRUE(libre.relajado.empty());
}

TEST(CicloExacto, MotivosDeUnaSolaRegla) {
  struct Caso {
    const char* nombre;
    std::function<void(TProblemaCiclo&)> preparar;
    TMotivoImposible motivo;
  };
  const Caso casos[] = {
      {"a weekday needs more staff than employees",
       [](TProblemaCiclo& p) { p.turnos[0].requeridos[2] = 5; }, TMotivoImposible::Plantilla},
      {"limit 1 needs a rest every other day", [](TProblemaCiclo& p) { p.maxDiasSeguidos = 1; },
       TMotivoImposible::Limite},
      {"everyone works every day, half of them nights: a night is never followed by a morning",
       [](TProblemaCiclo& p) {
         p.turnos = {turno({2, 2, 2, 2, 2, 2, 2}, 6 * 60, 14 * 60),
                     turno({2, 2, 2, 2, 2, 2, 2}, 22 * 60, 6 * 60)};
         p.maxDiasSeguidos = 0;
       },
       TMotivoImposible::Descanso},
      {"a shift limited to one day in a row, needed by everyone every day",
       [](TProblemaCiclo& p) {
         p.turnos = {turno({3, 3, 3, 3, 3, 3, 3}, 7 * 60, 15 * 60)};
         p.maxDiasSeguidos = 7;
         p.turnos[0].maxSeguidos = 1;
       },
       TMotivoImposible::LimitesTurno},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TProblemaCiclo p;
    p.semanas = 4;
    p.turnos = {turno({3, 3, 3, 3, 3, 3, 3}, 7 * 60, 15 * 60)};
    p.maxDiasSeguidos = 5;
    caso.preparar(p);
    const TResultadoCiclo r = resolverCiclo(p);
    EXPECT_EQ(r.estado, TEstadoCiclo::Imposible);
    EXPECT_EQ(r.motivo, caso.motivo);
  }
}

TEST(CicloExacto, DescansoEntreTurnosDesdeLasHoras) {
  const TTurnoCiclo manana = turno({}, 6 * 60, 14 * 60);
  const TTurnoCiclo tarde = turno({}, 14 * 60, 22 * 60);
  const TTurnoCiclo noche = turno({}, 22 * 60, 6 * 60);
  TTurnoCiclo partido = turno({}, 9 * 60, 13 * 60);
  partido.franjas.push_back({17 * 60, 21 * 60});
  TTurnoCiclo tardio = turno({}, 20 * 60, 23 * 60);
  tardio.franjas.push_back({0, 2 * 60});  // the second band after midnight
  struct Caso {
    const TTurnoCiclo& a;
    const TTurnoCiclo& b;
    int minutos;
  } casos[] = {
      {noche, manana, 0},        {tarde, manana, 8 * 60},   {noche, tarde, 8 * 60},
      {manana, tarde, 24 * 60},  {manana, noche, 32 * 60},  {noche, noche, 16 * 60},
      {partido, manana, 9 * 60}, {tarde, partido, 11 * 60}, {tardio, manana, 4 * 60},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(minutosEntreTurnos(c.a, c.b), c.minutos);
    EXPECT_EQ(descanso(c.a, c.b), c.minutos);  // the checker agrees
  }
  // A shift without times (or with the table's empty "00:00"-"00:00") never counts as too close.
  EXPECT_GE(minutosEntreTurnos(TTurnoCiclo{}, manana), 24 * 60);
  EXPECT_GE(minutosEntreTurnos(turno({}, 0, 0), manana), 24 * 60);

  // The wizard's kind of cycle: a morning straight after a night is reported, around the end.
  TProblemaCiclo p;
  p.semanas = 1;
  p.turnos = {manana, tarde, noche};
  const std::vector<int> dias = {2, 0, -1, 1, 0, 2, -1};
  auto cortos = descansosCortos(p, dias);
  ASSERT_EQ(cortos.size(), 2u);
  EXPECT_EQ(cortos[0].dia, 0);
  EXPECT_EQ(cortos[0].antes, 2);
  EXPECT_EQ(cortos[0].despues, 0);
  EXPECT_EQ(cortos[1].dia, 3);
  EXPECT_EQ(cortos[1].minutos, 8 * 60);
  p.reglas.descansoMinimoHoras = 0;
  EXPECT_TRUE(descansosCortos(p, dias).empty());
}

TEST(CicloExacto, LimitesPropiosDeUnTurno) {
  // Two shifts; the night shift at most two nights in a row and two rests after its nights.
  TProblemaCiclo p;
  p.semanas = 6;
  p.turnos = {turno({2, 2, 2, 2, 2, 2, 2}, 7 * 60, 15 * 60),
              turno({2, 2, 2, 2, 2, 2, 2}, 23 * 60, 7 * 60)};
  p.maxDiasSeguidos = 5;
  p.turnos[1].maxSeguidos = 2;
  p.turnos[1].descansosDespues = 2;
  const TResultadoCiclo r = resolverCiclo(p);
  ASSERT_EQ(r.estado, TEstadoCiclo::Encontrado);
  EXPECT_EQ(comprobar(p, r.dias).fallo, "");
}

TEST(CicloExacto, TiempoYCancelacion) {
  // A search that cannot end at once: many weeks, several shifts. The clock jumps past the limit
  // at the first look; the cancel request stops it likewise.
  TProblemaCiclo p;
  p.semanas = 60;
  for (int k = 0; k < 6; ++k)
    p.turnos.push_back(turno({7, 7, 7, 7, 7, 5, 5}, 60 * (4 * k), 60 * (4 * k + 8)));
  p.maxDiasSeguidos = 5;
  p.finesSemanaPedidos = 60 - 30;
  p.repartoHomogeneo = true;

  std::int64_t ahora = 0;
  TControlBusqueda reloj;
  reloj.relojMs = [&ahora] { return ahora += 1000; };
  reloj.limiteMs = 1500;
  const TResultadoCiclo r = resolverCiclo(p, reloj);
  EXPECT_EQ(r.estado, TEstadoCiclo::Tiempo);
  EXPECT_TRUE(r.dias.empty());

  int llamadas = 0;
  TControlBusqueda cancelar;
  cancelar.cancelar = [&llamadas] { return ++llamadas > 3; };
  const TResultadoCiclo c = resolverCiclo(p, cancelar);
  EXPECT_EQ(c.estado, TEstadoCiclo::Cancelado);
  EXPECT_TRUE(c.dias.empty());
}

TEST(CicloExacto, MismaSemillaMismoCiclo) {
  TProblemaCiclo p;
  p.semanas = 10;
  p.turnos = {turno({3, 3, 3, 3, 3, 2, 2}, 6 * 60, 14 * 60),
              turno({3, 3, 3, 3, 3, 2, 2}, 14 * 60, 22 * 60)};
  p.maxDiasSeguidos = 5;
  p.finesSemanaPedidos = 6;
  const TResultadoCiclo a = resolverCiclo(p), b = resolverCiclo(p);
  ASSERT_EQ(a.estado, TEstadoCiclo::Encontrado);
  EXPECT_EQ(a.dias, b.dias);
  EXPECT_EQ(comprobar(p, a.dias).fallo, "");
  EXPECT_EQ(comprobar(p, a.dias).finesSemana, 6);
}

// ---------------------------------------------------------------------------------------------
// The order in which the solver improves a cycle, against the best of every cycle that keeps the
// hard rules.

// The cost of a cycle in that order, counted here from the days: rest weekends asked and not
// kept, weeks without a full weekend, changes of shift inside work blocks (around the cycle),
// weeks outside the homogeneous distribution (only when it is asked).
std::array<int, 4> costeOrden(const TProblemaCiclo& p, const std::vector<int>& dias) {
  const int N = p.semanas, L = 7 * N;
  const TComprobacion c = comprobar(p, dias);
  int completos = 0, fuera = 0, cambios = 0;
  const int total = p.descansosTotales();
  for (int w = 0; w < N; ++w) {
    completos += dias[7 * w + 5] < 0 && dias[7 * w + 6] < 0;
    int descansos = 0;
    for (int d = 0; d < 7; ++d) descansos += dias[7 * w + d] < 0;
    fuera += descansos < total / N || descansos > (total + N - 1) / N;
  }
  for (int t = 0; t < L; ++t) {
    const int a = dias[t], b = dias[(t + 1) % L];
    cambios += a >= 0 && b >= 0 && a != b;
  }
  return {std::max(0, std::min(p.finesSemanaPedidos, N) - c.finesSemana), N - completos, cambios,
          p.repartoHomogeneo ? fuera : 0};
}

// Every cycle staffed exactly, with the same sound cuts as the enumeration above; the checker
// decides at the end. Returns the least cost, or nothing when no cycle keeps the hard rules.
struct TMejorCiclo {
  const TProblemaCiclo& p;
  std::vector<int> dias;
  std::vector<std::vector<int>> quedan;  // [weekday][value + 1]
  std::optional<std::array<int, 4>> mejor;
  long validos = 0;

  explicit TMejorCiclo(const TProblemaCiclo& pr) : p(pr) {
    quedan = plantillaPorDia(p);
    paso(0);
  }

  void paso(int t) {
    const int L = 7 * p.semanas, S = static_cast<int>(p.turnos.size());
    if (t == L) {
      if (!comprobar(p, dias).fallo.empty()) return;
      ++validos;
      const std::array<int, 4> c = costeOrden(p, dias);
      if (!mejor || c < *mejor) mejor = c;
      return;
    }
    const int d = t % 7;
    for (int v = -1; v < S; ++v) {
      if (!cabe(p, dias, quedan, v)) continue;
      --quedan[d][v + 1];
      dias.push_back(v);
      paso(t + 1);
      dias.pop_back();
      ++quedan[d][v + 1];
    }
  }
};

TEST(CicloExacto, ElMejorCicloEnElOrdenDeLaCalidad) {
  // Tiny workplaces whose cycles can all be listed, most of them with criteria that pull apart
  // (the solver's first cycle is not the best there): full weekends against the homogeneous
  // weeks with one weekly rest, full weekends against changes of shift, a rule of blocks of days
  // off beside them. With time enough the solver must end on the least cost and say it is proven.
  const TTurnoCiclo manana = turno({}, 6 * 60, 14 * 60);
  const TTurnoCiclo noche = turno({}, 22 * 60, 6 * 60);
  auto con = [](TTurnoCiclo t, std::array<int, 7> req) {
    t.requeridos = req;
    return t;
  };
  struct Caso {
    const char* nombre;
    std::function<void(TProblemaCiclo&)> preparar;
  };
  const Caso casos[] = {
      {"one shift, two rest weekends asked, homogeneous weeks of 2 or 3 rests",
       [&](TProblemaCiclo& p) {
         p.semanas = 4;
         p.turnos = {con(manana, {3, 3, 3, 3, 3, 2, 2})};
         p.maxDiasSeguidos = 5;
         p.finesSemanaPedidos = 2;
         p.repartoHomogeneo = true;
       }},
      {"one shift, no weekends asked: full weekends still count",
       [&](TProblemaCiclo& p) {
         p.semanas = 5;
         p.turnos = {con(manana, {4, 4, 4, 4, 4, 4, 3})};
         p.maxDiasSeguidos = 6;
       }},
      {"one weekly rest on Sunday: a lone Sunday is the rest weekend, a full one is better",
       [&](TProblemaCiclo& p) {
         p.semanas = 4;
         p.turnos = {con(manana, {3, 3, 3, 3, 3, 3, 3})};
         p.maxDiasSeguidos = 6;
         p.finesSemanaPedidos = 1;
         p.unSoloDescanso = true;
         p.repartoHomogeneo = true;
       }},
      {"one weekly rest on Saturday, homogeneous weeks of one rest cannot give a full weekend",
       [&](TProblemaCiclo& p) {
         p.semanas = 5;
         p.turnos = {con(manana, {4, 4, 4, 4, 4, 4, 4})};
         p.maxDiasSeguidos = 6;
         p.finesSemanaPedidos = 1;
         p.unSoloDescanso = true;
         p.diaUnico = TDiaFinSemana::Sabado;
         p.repartoHomogeneo = true;
       }},
      {"mornings and nights, no morning right after a night, a weekend asked",
       [&](TProblemaCiclo& p) {
         p.semanas = 3;
         p.turnos = {con(manana, {1, 1, 1, 1, 1, 1, 1}), con(noche, {1, 1, 1, 1, 1, 0, 0})};
         p.maxDiasSeguidos = 5;
         p.reglas.descansoMinimoHoras = 11;
         p.finesSemanaPedidos = 1;
       }},
      {"mornings and nights without weekends asked: the fewest changes of shift",
       [&](TProblemaCiclo& p) {
         p.semanas = 3;
         p.turnos = {con(manana, {1, 1, 1, 1, 1, 1, 0}), con(noche, {1, 1, 1, 1, 1, 1, 1})};
         p.maxDiasSeguidos = 6;
         p.reglas.descansoMinimoHoras = 0;
       }},
      {"mornings and afternoons: two full weekends cost a change of shift that one avoids",
       [&](TProblemaCiclo& p) {
         p.semanas = 3;
         p.turnos = {con(manana, {0, 0, 0, 1, 0, 1, 0}),
                     con(turno({}, 14 * 60, 22 * 60), {1, 0, 1, 0, 1, 0, 1})};
         p.maxDiasSeguidos = 4;
       }},
      {"mornings and nights with blocks of two days off at least",
       [&](TProblemaCiclo& p) {
         p.semanas = 3;
         p.turnos = {con(manana, {1, 1, 1, 1, 1, 1, 1}), con(noche, {1, 1, 1, 1, 0, 0, 0})};
         p.maxDiasSeguidos = 5;
         p.reglas.descansoMinimoHoras = 11;
         p.reglas.minDiasLibres = 2;
         p.finesSemanaPedidos = 1;
         p.repartoHomogeneo = true;
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    TProblemaCiclo p;
    p.reglas.descansoMinimoHoras = 0;
    caso.preparar(p);
    const TMejorCiclo todos(p);
    ASSERT_TRUE(todos.mejor) << "the case needs a cycle";
    const std::array<int, 4> mejor = *todos.mejor;

    const TResultadoCiclo r = resolverCiclo(p, conReloj(60000, 60000));
    ASSERT_EQ(r.estado, TEstadoCiclo::Encontrado);
    EXPECT_EQ(comprobar(p, r.dias).fallo, "");
    EXPECT_EQ(costeOrden(p, r.dias), mejor)
        << "best " << mejor[0] << " " << mejor[1] << " " << mejor[2] << " " << mejor[3] << " of "
        << todos.validos << " cycles";
    EXPECT_TRUE(r.optimo);
    // The report's figures are the cycle's.
    EXPECT_EQ(r.finesSemanaCompletos, p.semanas - mejor[1]);
    EXPECT_EQ(r.cambiosTurno, mejor[2]);
  }
}

}  // namespace
}  // namespace turnex::solver
