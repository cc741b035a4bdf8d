// Why no cycle: the set of the planner's choices the solver names must leave no cycle by itself,
// each member must be needed, and the choice it says to give up must give a cycle that breaks
// that choice and keeps every other one. Checked on workplaces whose reason is known by hand and
// on random small ones, with the cycles read by checkers that share nothing with the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "comun/CicloAlAzar.h"
#include "model/ReglasCiclo.h"
#include "solver/CicloConflicto.h"
#include "solver/CicloExacto.h"

namespace turnex::solver {
namespace {

using T = TTipoEleccion;

TTurnoCiclo turno(std::array<int, 7> req, int entrada, int salida) {
  TTurnoCiclo t;
  t.requeridos = req;
  t.franjas = {{entrada, salida}};
  return t;
}

bool tiene(const std::vector<TEleccion>& v, T tipo, int indice = -1) {
  return std::find(v.begin(), v.end(), TEleccion{tipo, indice}) != v.end();
}

// The workplace keeping, of the planner's rules, only those in `con`; every staff need stays.
TProblemaCiclo soloCon(const TProblemaCiclo& p, const std::vector<TEleccion>& con) {
  TProblemaCiclo q = p;
  q.finesSemanaPedidos = 0;
  q.repartoHomogeneo = false;
  TReglasCiclo& r = q.reglas;
  // A shift's most days at or above the limit go with the limit.
  auto conLimite = [&](const TTurnoCiclo& t) {
    return p.maxDiasSeguidos > 0 && t.maxSeguidos >= p.maxDiasSeguidos;
  };
  for (TTurnoCiclo& t : q.turnos)
    if (conLimite(t) && !tiene(con, T::MaxDiasSeguidos)) t.maxSeguidos = 0;
  if (!tiene(con, T::MaxDiasSeguidos)) q.maxDiasSeguidos = 0;
  if (!tiene(con, T::DescansoMinimo)) r.descansoMinimoHoras = 0;
  if (!tiene(con, T::MinDiasTrabajo)) r.minDiasTrabajo = 0;
  if (!tiene(con, T::MinDiasLibres)) r.minDiasLibres = 0;
  if (!tiene(con, T::MaxDiasLibres)) r.maxDiasLibres = 0;
  if (!tiene(con, T::FinSemanaCada)) r.finSemanaCadaSemanas = 0;
  if (!tiene(con, T::DosLibresSemana)) r.dosLibresSeguidosPorSemana = false;
  r.sucesionesProhibidas.clear();
  for (std::size_t i = 0; i < p.reglas.sucesionesProhibidas.size(); ++i)
    if (tiene(con, T::Sucesion, static_cast<int>(i)))
      r.sucesionesProhibidas.push_back(p.reglas.sucesionesProhibidas[i]);
  for (int k = 0; k < static_cast<int>(q.turnos.size()); ++k) {
    TTurnoCiclo& t = q.turnos[static_cast<std::size_t>(k)];
    if (!tiene(con, T::TurnoMinSeguidos, k)) t.minSeguidos = 0;
    if (!conLimite(p.turnos[static_cast<std::size_t>(k)]) && !tiene(con, T::TurnoMaxSeguidos, k))
      t.maxSeguidos = 0;
    if (!tiene(con, T::TurnoDescansosDespues, k)) t.descansosDespues = 0;
  }
  return q;
}

// The choices a cycle breaks, read off the cycle with the rules' own counter and plain loops.
// A shift staffed above its needs breaks everything: no choice allows it.
std::vector<TEleccion> rotas(const TProblemaCiclo& p, const std::vector<int>& dias) {
  std::vector<TEleccion> r;
  const int L = static_cast<int>(dias.size()), S = static_cast<int>(p.turnos.size());
  auto en = [&](int t) { return dias[static_cast<std::size_t>(((t % L) + L) % L)]; };
  for (int k = 0; k < S; ++k) {
    bool corto = false;
    for (int d = 0; d < 7; ++d) {
      int n = 0;
      for (int w = 0; w < p.semanas; ++w) n += en(7 * w + d) == k ? 1 : 0;
      const int req = p.turnos[static_cast<std::size_t>(k)].requeridos[static_cast<std::size_t>(d)];
      if (n > req) return {{T::Demanda, -2}};
      corto = corto || n < req;
    }
    if (corto) r.push_back({T::Demanda, k});
  }
  if (p.maxDiasSeguidos > 0) {
    bool largo = true;
    for (int t = 0; t < L && largo; ++t) largo = en(t) >= 0;  // no rest at all
    for (int t = 0; t < L; ++t) {
      int n = 0;
      while (n <= L && en(t + n) >= 0) ++n;
      largo = largo || n > p.maxDiasSeguidos;
    }
    if (largo && L > p.maxDiasSeguidos) r.push_back({T::MaxDiasSeguidos, -1});
  }
  if (!descansosCortos(p, dias).empty()) r.push_back({T::DescansoMinimo, -1});
  auto reglasSolo = [&](auto ajustar) {
    TReglasCiclo q;
    q.descansoMinimoHoras = 0;
    ajustar(q);
    return infraccionesReglas(q, {}, dias).total() > 0;
  };
  const TReglasCiclo& g = p.reglas;
  if (reglasSolo([&](TReglasCiclo& q) { q.minDiasTrabajo = g.minDiasTrabajo; }))
    r.push_back({T::MinDiasTrabajo, -1});
  if (reglasSolo([&](TReglasCiclo& q) { q.minDiasLibres = g.minDiasLibres; }))
    r.push_back({T::MinDiasLibres, -1});
  if (reglasSolo([&](TReglasCiclo& q) { q.maxDiasLibres = g.maxDiasLibres; }))
    r.push_back({T::MaxDiasLibres, -1});
  if (reglasSolo([&](TReglasCiclo& q) { q.finSemanaCadaSemanas = g.finSemanaCadaSemanas; }))
    r.push_back({T::FinSemanaCada, -1});
  if (reglasSolo(
          [&](TReglasCiclo& q) { q.dosLibresSeguidosPorSemana = g.dosLibresSeguidosPorSemana; }))
    r.push_back({T::DosLibresSemana, -1});
  for (std::size_t i = 0; i < g.sucesionesProhibidas.size(); ++i)
    if (reglasSolo([&](TReglasCiclo& q) { q.sucesionesProhibidas = {g.sucesionesProhibidas[i]}; }))
      r.push_back({T::Sucesion, static_cast<int>(i)});
  for (int k = 0; k < S; ++k) {
    const TTurnoCiclo& t = p.turnos[static_cast<std::size_t>(k)];
    std::vector<TLimitesBloqueTurno> minimo(static_cast<std::size_t>(S)), maximo = minimo;
    minimo[static_cast<std::size_t>(k)].minSeguidos = t.minSeguidos;
    maximo[static_cast<std::size_t>(k)].maxSeguidos = t.maxSeguidos;
    TReglasCiclo nada;
    nada.descansoMinimoHoras = 0;
    if (infraccionesReglas(nada, minimo, dias).total() > 0) r.push_back({T::TurnoMinSeguidos, k});
    if (infraccionesReglas(nada, maximo, dias).total() > 0) {
      // At or above the limit it goes with the limit.
      const bool conLimite = p.maxDiasSeguidos > 0 && t.maxSeguidos >= p.maxDiasSeguidos;
      if (!conLimite) {
        r.push_back({T::TurnoMaxSeguidos, k});
      } else if (!tiene(r, T::MaxDiasSeguidos)) {
        r.push_back({T::MaxDiasSeguidos, -1});
      }
    }
    bool pocos = false;
    for (int x = 0; x < L; ++x) {
      if (en(x) != k || en(x + 1) == k) continue;
      for (int j = 1; j <= std::min(t.descansosDespues, L - 1); ++j)
        pocos = pocos || en(x + j) >= 0;
    }
    if (pocos) r.push_back({T::TurnoDescansosDespues, k});
  }
  return r;
}

// What every "no cycle" answer must keep: the set leaves no cycle on its own; where every staff
// need is in the set (so that leaving a rule out is a workplace of its own), each rule in it is
// needed; the choice given up gives a cycle that breaks only that choice.
void comprobarConflicto(const TProblemaCiclo& p, const TResultadoCiclo& r) {
  const TConflictoCiclo& c = r.conflicto;
  ASSERT_FALSE(c.elecciones.empty());
  EXPECT_EQ(resolverCiclo(soloCon(p, c.elecciones)).estado, TEstadoCiclo::Imposible);
  bool todaLaDemanda = true;
  for (int k = 0; k < static_cast<int>(p.turnos.size()); ++k) {
    const auto& req = p.turnos[static_cast<std::size_t>(k)].requeridos;
    if (std::any_of(req.begin(), req.end(), [](int n) { return n > 0; }))
      todaLaDemanda = todaLaDemanda && tiene(c.elecciones, T::Demanda, k);
  }
  if (todaLaDemanda && c.minimo) {
    for (std::size_t i = 0; i < c.elecciones.size(); ++i) {
      if (c.elecciones[i].tipo == T::Demanda) continue;
      std::vector<TEleccion> sin = c.elecciones;
      sin.erase(sin.begin() + static_cast<std::ptrdiff_t>(i));
      EXPECT_EQ(resolverCiclo(soloCon(p, sin)).estado, TEstadoCiclo::Encontrado)
          << "member " << i << " is not needed";
    }
  }
  if (c.relajada >= 0) {
    const TEleccion e = c.elecciones[static_cast<std::size_t>(c.relajada)];
    EXPECT_EQ(rotas(p, c.cicloRelajado), std::vector<TEleccion>{e});
    EXPECT_EQ(c.valorRelajado, valorEleccion(p, e, c.cicloRelajado));
  }
}

TEST(ConflictoCiclo, CasosConocidos) {
  struct Caso {
    const char* nombre;
    TProblemaCiclo p;
    std::vector<TEleccion> conjunto;
    int relajada;
    // What the cycle closest to the planner's choice reaches of the choice given up, from .. to.
    int valorMinimo, valorMaximo;
  };
  std::vector<Caso> casos;
  {
    // 21 working days and 7 days off in 28: runs of at most 3 need 7 blocks of days off, blocks
    // of at least 2 allow 3. The most days off in a row and the rest between two shifts of the
    // same 8-hour shift play no part. Without the limit, runs of 7 are the shortest that fit:
    // 3 runs need only 3 blocks of days off (2 + 2 + 3).
    TProblemaCiclo p;
    p.semanas = 4;
    p.turnos = {turno({3, 3, 3, 3, 3, 3, 3}, 7 * 60, 15 * 60)};
    p.maxDiasSeguidos = 3;
    p.reglas.minDiasLibres = 2;
    p.reglas.maxDiasLibres = 4;
    casos.push_back({"4 employees, limit 3, days off at least 2",
                     p,
                     {{T::MaxDiasSeguidos, -1}, {T::MinDiasLibres, -1}, {T::Demanda, 0}},
                     0,
                     7,
                     7});
  }
  {
    // 14 working days in 21, in runs of exactly 5: 14 is no multiple of 5. Without the limit,
    // two runs of 7.
    TProblemaCiclo p;
    p.semanas = 3;
    p.turnos = {turno({2, 2, 2, 2, 2, 2, 2}, 7 * 60, 15 * 60)};
    p.maxDiasSeguidos = 5;
    p.reglas.minDiasTrabajo = 5;
    casos.push_back({"3 employees whose runs of 5 cannot fit",
                     p,
                     {{T::MaxDiasSeguidos, -1}, {T::MinDiasTrabajo, -1}, {T::Demanda, 0}},
                     0,
                     7,
                     7});
  }
  {
    // Both employees work every day, one the morning and one the night: a night may not be
    // followed by a morning, and there is no day off to go back through. The other succession
    // forbidden (a morning, a day off, a night) never meets a day off. Without the succession,
    // the cycle goes from nights to mornings, once or a few times.
    TProblemaCiclo p;
    p.semanas = 2;
    p.turnos = {turno({1, 1, 1, 1, 1, 1, 1}, 6 * 60, 14 * 60),
                turno({1, 1, 1, 1, 1, 1, 1}, 22 * 60, 6 * 60)};
    p.reglas.descansoMinimoHoras = 0;
    p.reglas.sucesionesProhibidas = {{0, 1, false, true}, {1, 0, false, false}};
    casos.push_back({"a forbidden succession closes the only way back",
                     p,
                     {{T::Sucesion, 1}, {T::Demanda, 0}, {T::Demanda, 1}},
                     0,
                     1,
                     7});
  }
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const TResultadoCiclo r = resolverCiclo(caso.p);
    ASSERT_EQ(r.estado, TEstadoCiclo::Imposible);
    EXPECT_EQ(r.conflicto.elecciones, caso.conjunto);
    EXPECT_TRUE(r.conflicto.minimo);
    ASSERT_EQ(r.conflicto.relajada, caso.relajada);
    EXPECT_GE(r.conflicto.valorRelajado, caso.valorMinimo);
    EXPECT_LE(r.conflicto.valorRelajado, caso.valorMaximo);
    comprobarConflicto(caso.p, r);
    // The same answer for the same seed.
    const TResultadoCiclo otra = resolverCiclo(caso.p);
    EXPECT_EQ(otra.conflicto.elecciones, r.conflicto.elecciones);
    EXPECT_EQ(otra.conflicto.cicloRelajado, r.conflicto.cicloRelajado);
  }
}

TEST(ConflictoCiclo, AlAzarElConjuntoBastaYCadaMiembroHaceFalta) {
  // Random small workplaces with every kind of choice; most have no cycle.
  std::mt19937 rnd(3131);
  int explicados = 0, relajados = 0;
  for (int caso = 0; caso < 120; ++caso) {
    TRangosAlAzar g;
    g.semanasDosTurnos = 3;
    g.entradaSegundo = 22 * 60;
    g.salidaSegundo = 6 * 60;
    g.descansosDespues = true;
    g.limiteSorteo = 3;
    g.limiteEnCero = false;
    g.limiteDesde = 2;
    g.descansoMinimo = true;
    g.trabajoMinimo = 3;
    g.libresMinimo = 2;
    const TProblemaCiclo p = cicloAlAzar(rnd, g);
    const TResultadoCiclo res = resolverCiclo(p);
    if (res.estado != TEstadoCiclo::Imposible || res.conflicto.elecciones.empty()) continue;
    SCOPED_TRACE("case " + std::to_string(caso));
    comprobarConflicto(p, res);
    ++explicados;
    relajados += res.conflicto.relajada >= 0 ? 1 : 0;
  }
  std::printf("%d explained, %d with a choice to give up\n", explicados, relajados);
  EXPECT_GT(explicados, 30);
  EXPECT_GT(relajados, 20);
}

}  // namespace
}  // namespace turnex::solver
