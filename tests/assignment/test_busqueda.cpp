#include <gtest/gtest.h>

#include <random>

#include "ReferenciaBusqueda.h"
#include "assignment/BusquedaTurnos.h"

namespace turnex {
namespace {

// Weekday bits, Monday first.
constexpr TMascaraSemana L = 1, M = 2, X = 4, J = 8, V = 16, S = 32, D = 64;

TIntervaloBusqueda intervalo(TMascaraSemana mascara, int descansos, int longitud = 0) {
  TIntervaloBusqueda it;
  it.mascara = mascara;
  it.longitud = longitud > 0 ? longitud : std::popcount(static_cast<unsigned>(mascara));
  it.descansosDespues = descansos;
  return it;
}

TTurnoBusqueda turnoQueNecesita(TMascaraSemana dias) {
  TTurnoBusqueda t;
  for (int d = 0; d < 7; ++d) t.requerimientos[d] = (dias >> d) & 1 ? 2 : 0;
  return t;
}

TEST(MascaraSemana, RecorreLosDiasDesdeElPrimeroConVuelta) {
  struct Caso {
    int longitud, dia;
    TMascaraSemana esperada;
  };
  const Caso casos[] = {{3, 6, L | S | D}, {1, 1, L},    {2, 7, D | L}, {5, 3, X | J | V | S | D},
                        {7, 4, 0x7F},      {9, 2, 0x7F}, {0, 3, 0}};
  for (const Caso& c : casos)
    EXPECT_EQ(mascaraSemana(c.longitud, c.dia), c.esperada) << c.longitud << " " << c.dia;
}

TEST(PasadaA, TomaElIntervaloExactoAunqueUnaCombinacionPuntueMas) {
  // Three clean one-day intervals would score 3; the five-day interval covers exactly the needed
  // Monday..Wednesday and is taken first.
  const std::vector<TIntervaloBusqueda> its = {intervalo(L, 2), intervalo(M, 2), intervalo(X, 2),
                                               crearIntervaloBusqueda(5, 6, 1)};
  const TTurnoBusqueda turno = turnoQueNecesita(L | M | X);
  const TResultadoAsignacion r = buscarAsignacionTurno(its, turno, {});
  EXPECT_EQ(r.paso, TPasoAsignacion::intervaloExacto);
  EXPECT_EQ(r.indices, std::vector<int>{3});
  EXPECT_FALSE(r.incidencia);
  EXPECT_EQ(r.combinacionesEvaluadas, 0u);
  EXPECT_EQ(buscarMejorCombinacion(its, turno, {}).indices, (std::vector<int>{0, 1, 2}));
}

TEST(PasadaA, DescansosInsuficientesSegunLaCasillaDeExigir) {
  // The first exact interval has 1 rest after it, the shift asks for 2.
  const std::vector<TIntervaloBusqueda> its = {intervalo(L | M, 1), intervalo(L | M, 3)};
  TTurnoBusqueda turno = turnoQueNecesita(L | M);
  turno.minDescansos = 2;
  TOpcionesBusqueda opciones;
  TResultadoAsignacion r = buscarAsignacionTurno(its, turno, opciones);
  EXPECT_EQ(r.indices, std::vector<int>{0});
  EXPECT_TRUE(r.incidencia);
  opciones.exigirDiasDescansoDespues = true;
  r = buscarAsignacionTurno(its, turno, opciones);
  EXPECT_EQ(r.paso, TPasoAsignacion::intervaloExacto);
  EXPECT_EQ(r.indices, std::vector<int>{1});
  EXPECT_FALSE(r.incidencia);
}

TEST(PasadaA, TurnoSinRequerimientosTomaElPrimerIntervalo) {
  const std::vector<TIntervaloBusqueda> its = {intervalo(L | M | X, 1), intervalo(J, 1)};
  const TResultadoAsignacion r = buscarAsignacionTurno(its, TTurnoBusqueda{}, {});
  EXPECT_EQ(r.paso, TPasoAsignacion::intervaloExacto);
  EXPECT_EQ(r.indices, std::vector<int>{0});
}

TEST(PasadaB, ElMasLargoConHolguraYSusLimites) {
  // Needed Monday..Wednesday; no interval covers exactly those. Intervals 1 and 2 are the longest
  // (5 days) and longer than the 3 needed weekdays: the first of them is taken.
  const std::vector<TIntervaloBusqueda> its = {
      crearIntervaloBusqueda(4, 4, 3), crearIntervaloBusqueda(5, 5, 1),
      crearIntervaloBusqueda(5, 4, 4), intervalo(L, 1), intervalo(M, 1)};
  struct Caso {
    int maxSeguidos, minDescansoTurno;
    TPasoAsignacion paso;
  };
  const Caso casos[] = {{30, 0, TPasoAsignacion::intervaloMasLargo},
                        {3, 1, TPasoAsignacion::intervaloMasLargo},
                        // The limit of consecutive days is below the needed weekdays.
                        {2, 0, TPasoAsignacion::combinacion},
                        // The longest interval has too few rests after it: no fallback to the
                        // next longest, the pass goes on to the combinations.
                        {30, 2, TPasoAsignacion::combinacion}};
  for (const Caso& c : casos) {
    TTurnoBusqueda turno = turnoQueNecesita(L | M | X);
    turno.maxDiasTrabajoSeguidos = c.maxSeguidos;
    turno.maxDiasTrabajoDescanso = c.minDescansoTurno;
    const TResultadoAsignacion r = buscarAsignacionTurno(its, turno, {});
    EXPECT_EQ(r.paso, c.paso) << c.maxSeguidos << " " << c.minDescansoTurno;
    if (c.paso == TPasoAsignacion::intervaloMasLargo) {
      EXPECT_EQ(r.indices, std::vector<int>{1});
    }
  }
}

TEST(PasadaB, TomaElMasLargoAunqueNoCubraNingunDiaNecesario) {
  // A weekend shift over a Monday..Friday run: pass B only looks at the length, so it takes the
  // run although it covers neither Saturday nor Sunday (the caller's pass then changes nothing).
  const std::vector<TIntervaloBusqueda> its = {crearIntervaloBusqueda(5, 1, 2), intervalo(S, 1),
                                               intervalo(D, 1)};
  const TResultadoAsignacion r = buscarAsignacionTurno(its, turnoQueNecesita(S | D), {});
  EXPECT_EQ(r.paso, TPasoAsignacion::intervaloMasLargo);
  EXPECT_EQ(r.indices, std::vector<int>{0});
}

TEST(PasadaC, DesempatesDeLaClasificacion) {
  struct Caso {
    const char* nombre;
    TMascaraSemana necesarios;
    std::vector<TIntervaloBusqueda> intervalos;
    std::vector<int> esperado;
  };
  const std::vector<Caso> casos = {
      // {0,1,2}, {0,2,3} and {0,3} all score 2: the two-interval one wins, even with the
      // smallest rest after it.
      {"menos intervalos",
       L | M | X,
       {intervalo(L, 5), intervalo(M | J, 5), intervalo(X, 5), intervalo(M | X, 1)},
       {0, 3}},
      // {0,1} and {0,2} score 2 with two intervals: the larger smallest rest wins.
      {"mayor descanso minimo", L | M, {intervalo(L, 3), intervalo(M, 1), intervalo(M, 2)}, {0, 2}},
      {"empate total: el primero",
       L | M,
       {intervalo(L, 3), intervalo(M, 2), intervalo(M, 2)},
       {0, 1}},
      {"empate con menor descanso",
       L | M,
       {intervalo(L, 3), intervalo(M, 2), intervalo(M, 0)},
       {0, 1}},
      // {0} scores 1 with one interval and a long rest, {1,2} scores 2: the score comes first.
      {"puntuacion primero",
       L | M,
       {intervalo(L | M, 9), intervalo(L, 0), intervalo(M, 0)},
       {1, 2}},
      // Same score 2: {0,1} (rest 1) is replaced by {0,2,3} (rest 4, one more interval), which is
      // replaced in turn by {0,4} (two intervals again, rest 1): the walk order decides.
      {"sin orden total",
       L | M | X,
       {intervalo(L, 4), intervalo(M | X, 1), intervalo(M, 4), intervalo(X | J, 4),
        intervalo(M | X, 1)},
       {0, 4}},
  };
  for (const Caso& c : casos) {
    const TTurnoBusqueda turno = turnoQueNecesita(c.necesarios);
    const TResultadoAsignacion r = buscarMejorCombinacion(c.intervalos, turno, {});
    EXPECT_EQ(r.paso, TPasoAsignacion::combinacion) << c.nombre;
    EXPECT_EQ(r.indices, c.esperado) << c.nombre;
    referencia::TReferencia ref(c.intervalos, turno, {});
    EXPECT_EQ(ref.combinacion().indices, c.esperado) << c.nombre;
  }
}

TEST(PasadaC, CombinacionVaciaCuandoNadaAporta) {
  // Nothing covers Monday and nothing is longer than the one needed weekday: passes A and B find
  // nothing and the tree is only its root, which counts as one (empty) combination.
  const std::vector<TIntervaloBusqueda> its = {intervalo(M, 1), intervalo(X, 1)};
  const TResultadoAsignacion r = buscarAsignacionTurno(its, turnoQueNecesita(L), {});
  EXPECT_EQ(r.paso, TPasoAsignacion::combinacion);
  EXPECT_TRUE(r.exito());
  EXPECT_TRUE(r.indices.empty());
  EXPECT_EQ(r.combinacionesEvaluadas, 1u);
  EXPECT_EQ(r.memoCombinaciones, std::vector<std::string>{"Combinación :"});

  const TResultadoAsignacion sinIntervalos = buscarAsignacionTurno({}, turnoQueNecesita(L), {});
  EXPECT_EQ(sinIntervalos.paso, TPasoAsignacion::combinacion);
  EXPECT_EQ(sinIntervalos.combinacionesEvaluadas, 1u);
}

TEST(PasadaC, TodasRechazadasPorLosLimitesDelTurno) {
  // Every leaf holds interval 0 or 1, each of them breaking one per-shift limit.
  const std::vector<TIntervaloBusqueda> its = {intervalo(L, 1, 3), intervalo(L, 0),
                                               intervalo(M, 0)};
  TTurnoBusqueda turno = turnoQueNecesita(L | M);
  turno.maxDiasTrabajoSeguidos = 2;
  turno.maxDiasTrabajoDescanso = 1;
  TOpcionesBusqueda opciones;
  opciones.limitesPorTurno = true;
  TResultadoAsignacion r = buscarMejorCombinacion(its, turno, opciones);
  EXPECT_EQ(r.paso, TPasoAsignacion::sinCombinacion);
  EXPECT_FALSE(r.exito());
  EXPECT_EQ(r.combinacionesEvaluadas, 3u);  // {0,2}, {1,2}, {2}
  EXPECT_EQ(
      r.memoCombinaciones,
      (std::vector<std::string>{"Combinación :0\n2\n", "Combinación :1\n2\n", "Combinación :2\n"}));
  // Without the per-shift limits the same leaves are all acceptable.
  opciones.limitesPorTurno = false;
  r = buscarMejorCombinacion(its, turno, opciones);
  EXPECT_EQ(r.indices, (std::vector<int>{0, 2}));
}

TEST(PasadaC, CuentaExactaMasAllaDe64Bits) {
  // k one-day intervals per weekday, grouped by weekday Monday first. A leaf can skip weekdays
  // but must end in the Sunday group (a later Sunday would still add something), so it is one
  // interval of each group of any subset of Monday..Saturday plus one Sunday: k (k + 1)^6 leaves,
  // more than 2^64 for k = 600.
  const int k = 600;
  std::vector<TIntervaloBusqueda> its;
  for (int d = 0; d < 7; ++d)
    for (int n = 0; n < k; ++n) its.push_back(intervalo(static_cast<TMascaraSemana>(1 << d), 1));
  TOpcionesBusqueda opciones;
  opciones.maxEntradasMemo = 3;
  const TResultadoAsignacion r = buscarMejorCombinacion(its, turnoQueNecesita(0x7F), opciones);
  EXPECT_EQ(aDecimal(r.combinacionesEvaluadas), "28274704995242160600");
  // All full leaves tie: the first one found stays.
  EXPECT_EQ(r.indices, (std::vector<int>{0, k, 2 * k, 3 * k, 4 * k, 5 * k, 6 * k}));
  EXPECT_EQ(r.memoCombinaciones.size(), 3u);
  EXPECT_EQ(r.memoCombinaciones[1], "Combinación :0\n600\n1200\n1800\n2400\n3000\n3601\n");
}

// Random small cases, fast search against the literal tree walk.
class Aleatorio {
 public:
  explicit Aleatorio(unsigned semilla) : gen_(semilla) {}
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen_); }

  std::vector<TIntervaloBusqueda> intervalos(int maxIntervalos) {
    std::vector<TIntervaloBusqueda> its;
    const int n = entre(0, maxIntervalos);
    const int maxDescanso = entre(0, 4);
    for (int j = 0; j < n; ++j) {
      TIntervaloBusqueda it;
      if (entre(0, 2) == 0) {
        // Any weekday set, with a length that need not match it.
        it.mascara = static_cast<TMascaraSemana>(entre(0, 127));
        it.longitud = entre(1, 9);
      } else {
        it = crearIntervaloBusqueda(entre(1, 8), entre(1, 7), 0);
      }
      it.descansosDespues = entre(0, maxDescanso);
      its.push_back(it);
    }
    return its;
  }

  TTurnoBusqueda turno() {
    TTurnoBusqueda t;
    const int probabilidad = entre(1, 4);
    for (int d = 0; d < 7; ++d) t.requerimientos[d] = entre(0, 4) < probabilidad ? entre(1, 3) : 0;
    t.minDescansos = entre(0, 2);
    t.maxDiasTrabajoSeguidos = entre(0, 3) == 0 ? 30 : entre(1, 7);
    t.maxDiasTrabajoDescanso = entre(0, 2);
    return t;
  }

  TOpcionesBusqueda opciones() {
    TOpcionesBusqueda o;
    o.limitesPorTurno = entre(0, 1) == 1;
    o.exigirDiasDescansoDespues = entre(0, 1) == 1;
    o.maxEntradasMemo = static_cast<std::size_t>(entre(0, 20));
    return o;
  }

 private:
  std::mt19937 gen_;
};

void compararConReferencia(const std::vector<TIntervaloBusqueda>& its, const TTurnoBusqueda& turno,
                           const TOpcionesBusqueda& opciones, int caso) {
  referencia::TReferencia refC(its, turno, opciones);
  const referencia::TResultado esperado = refC.combinacion();
  const TResultadoAsignacion r = buscarMejorCombinacion(its, turno, opciones);
  ASSERT_EQ(r.paso, esperado.paso) << "caso " << caso;
  ASSERT_EQ(r.indices, esperado.indices) << "caso " << caso;
  ASSERT_EQ(aDecimal(r.combinacionesEvaluadas), std::to_string(esperado.combinaciones))
      << "caso " << caso;
  const std::size_t enMemo = std::min(opciones.maxEntradasMemo, esperado.memo.size());
  ASSERT_EQ(r.memoCombinaciones,
            std::vector<std::string>(esperado.memo.begin(), esperado.memo.begin() + enMemo))
      << "caso " << caso;

  referencia::TReferencia refPasada(its, turno, opciones);
  const referencia::TResultado pasada = refPasada.pasada();
  const TResultadoAsignacion rp = buscarAsignacionTurno(its, turno, opciones);
  ASSERT_EQ(rp.paso, pasada.paso) << "caso " << caso;
  ASSERT_EQ(rp.indices, pasada.indices) << "caso " << caso;
  ASSERT_EQ(rp.incidencia, pasada.incidencia) << "caso " << caso;
  ASSERT_EQ(aDecimal(rp.combinacionesEvaluadas), std::to_string(pasada.combinaciones))
      << "caso " << caso;
}

TEST(PasadaC, IgualQueElRecorridoLiteralEnCasosAleatorios) {
  Aleatorio azar(20240611);
  for (int caso = 0; caso < 6000; ++caso) {
    const auto its = azar.intervalos(caso % 3 == 0 ? 14 : 9);
    compararConReferencia(its, azar.turno(), azar.opciones(), caso);
    if (HasFatalFailure()) return;
  }
}

TEST(PasadaC, IgualQueElRecorridoLiteralConIntervalosCortos) {
  // Many one- and two-day intervals, few distinct rests, every weekday needed: deep trees with
  // many ties, where the walk order matters most.
  Aleatorio azar(7);
  for (int caso = 0; caso < 1500; ++caso) {
    std::vector<TIntervaloBusqueda> its;
    const int n = azar.entre(5, 16);
    for (int j = 0; j < n; ++j)
      its.push_back(crearIntervaloBusqueda(azar.entre(1, 2), azar.entre(1, 7), azar.entre(1, 3)));
    TTurnoBusqueda turno;
    for (int d = 0; d < 7; ++d) turno.requerimientos[d] = azar.entre(0, 5) > 0 ? 1 : 0;
    TOpcionesBusqueda opciones;
    opciones.limitesPorTurno = azar.entre(0, 3) == 0;
    turno.maxDiasTrabajoDescanso = opciones.limitesPorTurno ? azar.entre(1, 2) : 0;
    compararConReferencia(its, turno, opciones, caso);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace turnex
