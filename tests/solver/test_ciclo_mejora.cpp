// The improvement of a found cycle and what the planner may rely on: the same cycle for the same
// input whatever the machine's load or clock, a quality time that follows the time limit instead
// of ending at it, and a budget that figures already at their best pass on.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "solver/CicloExacto.h"
#include "solver/CicloMejora.h"
#include "solver/CicloModelo.h"

namespace turnex::solver {
namespace {

// A workplace of n employees and S shifts (morning, afternoon, night, in turn) needing about three
// quarters of them on weekdays and two thirds at the weekend, spread at random over the shifts.
TProblemaCiclo taller(int n, int S, unsigned semilla) {
  static const TFranja bandas[] = {{6 * 60, 14 * 60}, {14 * 60, 22 * 60}, {22 * 60, 6 * 60}};
  std::mt19937 azar(semilla);
  TProblemaCiclo p;
  p.semanas = n;
  p.maxDiasSeguidos = 6;
  p.reglas.descansoMinimoHoras = 11;
  p.turnos.resize(static_cast<std::size_t>(S));
  for (int k = 0; k < S; ++k) {
    p.turnos[static_cast<std::size_t>(k)].nombre = "T" + std::to_string(k + 1);
    p.turnos[static_cast<std::size_t>(k)].franjas = {bandas[k % 3]};
  }
  for (std::size_t d = 0; d < 7; ++d) {
    const int total = d < 5 ? n * 3 / 4 : n * 2 / 3;
    for (auto& t : p.turnos) t.requeridos[d] = 1;
    for (int i = S; i < total; ++i) ++p.turnos[azar() % static_cast<unsigned>(S)].requeridos[d];
  }
  return p;
}

std::int64_t relojReal() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TControlBusqueda control(std::function<std::int64_t()> reloj, std::int64_t calidadMs) {
  TControlBusqueda c;
  c.relojMs = std::move(reloj);
  c.limiteMs = 600000;
  c.calidadMs = calidadMs;
  return c;
}

const struct {
  int n, S;
  unsigned semilla;
} kTalleres[] = {{9, 3, 1}, {12, 3, 2}, {16, 4, 3}, {21, 5, 4}};

TEST(MejoraCiclo, ElMismoCicloConCualquierCargaYReloj) {
  // A clock that never moves and one at a tenth of real time (never reaching a limit, even under
  // the sanitizers), with the machine idle and with two other searches running beside it: the
  // race for the first cycle and the improvement must hand out the same cycle every time.
  for (const auto& t : kTalleres) {
    SCOPED_TRACE("N " + std::to_string(t.n) + ", S " + std::to_string(t.S));
    const TProblemaCiclo p = taller(t.n, t.S, t.semilla);
    const TResultadoCiclo quieto = resolverCiclo(p, control([] { return 0; }, 500));
    ASSERT_EQ(quieto.estado, TEstadoCiclo::Encontrado);
    EXPECT_FALSE(quieto.calidadPorReloj);
    const auto lento = [] { return relojReal() / 10; };
    std::atomic<bool> alto{false};
    std::vector<std::thread> carga;
    for (int i = 0; i < 2; ++i)
      carga.emplace_back([&, i] {
        const TProblemaCiclo otro = taller(t.n + 3, t.S, t.semilla + 10 + i);
        while (!alto) resolverCiclo(otro, control(lento, 200));
      });
    const TResultadoCiclo conCarga = resolverCiclo(p, control(lento, 500));
    alto = true;
    for (auto& h : carga) h.join();
    const TResultadoCiclo sola = resolverCiclo(p, control(lento, 500));
    EXPECT_EQ(conCarga.dias, quieto.dias);
    EXPECT_EQ(sola.dias, quieto.dias);
    EXPECT_EQ(sola.optimo, quieto.optimo);
  }
}

TEST(MejoraCiclo, LaCalidadSigueAlLimiteYElRelojSoloEsRed) {
  // The clock jumps when the improvement starts. Past the time limit, the improvement still runs
  // its whole budget (the same cycle as with a clock that never moves); past its own safety net,
  // it stops at once with the cycle it has, and says so.
  const TProblemaCiclo p = taller(16, 4, 3);
  const TResultadoCiclo quieto = resolverCiclo(p, control([] { return 0; }, 500));
  ASSERT_EQ(quieto.estado, TEstadoCiclo::Encontrado);
  ASSERT_NE(costeCiclo(p, quieto.dias), costeCiclo(p, [&] {
              TControlBusqueda sin = control([] { return 0; }, 0);
              return resolverCiclo(p, sin).dias;
            }())) << "the case needs a first cycle the improvement betters";
  struct Caso {
    const char* nombre;
    std::int64_t salto;  // milliseconds the clock jumps at the start of the improvement
    bool igual;
  };
  const Caso casos[] = {{"past the time limit", 2000, true},
                        {"past the improvement's safety net", 5 * 500 + 1000 + 2000, false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    std::int64_t ahora = 0;
    TControlBusqueda c = control([&ahora] { return ahora; }, 500);
    c.limiteMs = 1000;
    c.calidad = [&ahora, &caso](const TAvanceCalidad& a) {
      if (a.completos == a.completosPrimero && a.cambios == a.cambiosPrimero)
        ahora = caso.salto;
    };
    const TResultadoCiclo r = resolverCiclo(p, c);
    ASSERT_EQ(r.estado, TEstadoCiclo::Encontrado);
    EXPECT_EQ(r.calidadPorReloj, !caso.igual);
    if (caso.igual) {
      EXPECT_EQ(r.dias, quieto.dias);
      EXPECT_EQ(r.optimo, quieto.optimo);
    } else {
      EXPECT_EQ(r.finesSemanaCompletos, r.finesSemanaCompletosPrimero);
      EXPECT_EQ(r.cambiosTurno, r.cambiosTurnoPrimero);
      EXPECT_FALSE(r.optimo);
    }
  }
}

TEST(MejoraCiclo, ElAvanceCuentaDelPrimerCicloAlUltimo) {
  // What the window shows while it improves: the first cycle's figures, then each better cycle,
  // each better than the one before in the solver's order, the last the cycle handed out.
  const TProblemaCiclo p = taller(21, 5, 4);
  std::vector<TAvanceCalidad> avances;
  TControlBusqueda c = control([] { return 0; }, 1000);
  c.calidad = [&avances](const TAvanceCalidad& a) { avances.push_back(a); };
  const TResultadoCiclo r = resolverCiclo(p, c);
  ASSERT_EQ(r.estado, TEstadoCiclo::Encontrado);
  ASSERT_GE(avances.size(), 2u) << "the case needs a cycle the improvement betters";
  EXPECT_EQ(avances.front().completos, r.finesSemanaCompletosPrimero);
  EXPECT_EQ(avances.front().cambios, r.cambiosTurnoPrimero);
  EXPECT_EQ(avances.back().completos, r.finesSemanaCompletos);
  EXPECT_EQ(avances.back().cambios, r.cambiosTurno);
  for (std::size_t i = 1; i < avances.size(); ++i) {
    const TAvanceCalidad& a = avances[i - 1];
    const TAvanceCalidad& b = avances[i];
    EXPECT_EQ(b.completosPrimero, r.finesSemanaCompletosPrimero);
    EXPECT_EQ(b.semanas, p.semanas);
    EXPECT_TRUE(b.completos > a.completos || (b.completos == a.completos && b.cambios < a.cambios))
        << i;
  }
}

TEST(MejoraCiclo, UnaFiguraEnSuMejorValorCedeSuParte) {
  // Rest weekends not asked and no homogeneous weeks: two of the four figures are at their least
  // value from the start. An improvement that does not end with a proof spends its whole budget
  // on the other two, also where the changes of shift reach none early while the full weekends
  // are still open (the two workplaces of two shifts at the end).
  std::vector<std::remove_cvref_t<decltype(kTalleres[0])>> casos(std::begin(kTalleres),
                                                                   std::end(kTalleres));
  casos.push_back({18, 2, 1});
  casos.push_back({21, 2, 2});
  int sinPrueba = 0;
  for (const auto& t : casos) {
    SCOPED_TRACE("N " + std::to_string(t.n));
    const TProblemaCiclo p = taller(t.n, t.S, t.semilla);
    const TResultadoCiclo primero = resolverCiclo(p, control([] { return 0; }, 0));
    ASSERT_EQ(primero.estado, TEstadoCiclo::Encontrado);
    const std::int64_t presupuesto = 3000;
    const TMejora m = mejorarCiclo(p, primero.dias, presupuesto, 1, {});
    EXPECT_EQ(costeCiclo(p, m.dias), m.coste);
    EXPECT_FALSE(m.parado);
    if (m.optimo) continue;
    ++sinPrueba;
    EXPECT_GE(m.conflictos, presupuesto * 9 / 10);
  }
  EXPECT_GT(sinPrueba, 0) << "no case ran out of its budget";
}

TEST(MejoraCiclo, UnaBusquedaConPresupuestoLoUsaEntero) {
  // Searches of the whole problem under a bound that a cycle meets, with a budget of conflicts
  // that suffices: the solver that searches cycles first finds one without the "night, one day
  // off, morning" succession and only then goes on with it; that first step must not use up the
  // search's budget.
  const struct {
    int n;
    unsigned semilla;
    int figura;  // bounded: 1 one full weekend short of the most possible, 2 no change of shift
  } casos[] = {{12, 1, 1}, {21, 1, 2}, {30, 1, 1}};
  for (const auto& caso : casos) {
    SCOPED_TRACE("N " + std::to_string(caso.n) + ", figure " + std::to_string(caso.figura));
    TProblemaCiclo p = taller(caso.n, 3, caso.semilla);
    p.reglas.sucesionesProhibidas.push_back({2, 0, false, true});
    TExigencias e;
    e.optimizar = true;
    TModelo modelo(p, e, 1);
    std::vector<int> cotas(kFigurasCoste, -1);
    const auto i = static_cast<std::size_t>(caso.figura);
    cotas[i] = caso.figura == 1 ? costeMinimo(p)[i] + 1 : 0;
    ASSERT_EQ(modelo.resolver(cotas, {}, 3000), TRespuesta::Ciclo);
    EXPECT_LE(costeCiclo(p, modelo.dias())[i], cotas[i]);
  }
}

TEST(MejoraCiclo, LaParejaEnDosHilosDaLoMismoVayaCualVayaMasDeprisa) {
  // The improvement's two solvers search at the same time. A stop check that sleeps slows the
  // caller's thread (the solver that searches cycles) many times, so the prover in the other
  // thread runs ahead as far as it is let: every answer, the cycle, the proof and the conflicts
  // spent must still be the same.
  int probados = 0;
  for (const auto& t : {kTalleres[1], kTalleres[2]}) {
    SCOPED_TRACE("N " + std::to_string(t.n));
    const TProblemaCiclo p = taller(t.n, t.S, t.semilla);
    const TResultadoCiclo primero = resolverCiclo(p, control([] { return 0; }, 0));
    ASSERT_EQ(primero.estado, TEstadoCiclo::Encontrado);
    const std::int64_t presupuesto = 8000;
    const TMejora deprisa = mejorarCiclo(p, primero.dias, presupuesto, 1, [] { return false; });
    const TMejora despacio = mejorarCiclo(p, primero.dias, presupuesto, 1, [] {
      std::this_thread::sleep_for(std::chrono::microseconds(20));
      return false;
    });
    EXPECT_TRUE(deprisa.mejorado);
    EXPECT_EQ(despacio.dias, deprisa.dias);
    EXPECT_EQ(despacio.optimo, deprisa.optimo);
    EXPECT_EQ(despacio.conflictos, deprisa.conflictos);
    EXPECT_FALSE(despacio.parado);
    probados += deprisa.optimo;
  }
  EXPECT_GT(probados, 0) << "no case needed a proof";
}

}  // namespace
}  // namespace turnex::solver
