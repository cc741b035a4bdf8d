// Work intervals: detection, painting of the cycle, the limit check, the repair and extra rests.
#include <gtest/gtest.h>

#include <set>

#include "EntornoCiclo.h"
#include "rest/GeneradorDescansos.h"
#include "rest/Intervalos.h"
#include "rest/SecuenciaFinesSemana.h"

namespace turnex {
namespace {

using prueba::TEntornoCiclo;

// The pattern of the worked cycle sequence: N = 3, four runs of 4, 3, 3 and 4 working days.
const char* const kPatron3 =
    "....DD."
    "..DD..."
    "DD....D";

TEST(Intervalos, DeteccionOrdenadaDeMayorAMenor) {
  TEntornoCiclo e(2024, 3);
  e.ponerPatron(kPatron3);
  const TFecha p = e.tabla.getPrimerDiaCiclo();
  const TListaIntervalos l = detectarIntervalos(e.ciclo(), false);
  ASSERT_EQ(l.size(), 4u);
  struct Esperado {
    const char* clave;
    int longitud, inicio, despues;
  };
  const Esperado esperados[] = {{"0", 4, 0, 2}, {"3", 4, 16, 1}, {"1", 3, 6, 2}, {"2", 3, 11, 2}};
  for (std::size_t i = 0; i < l.size(); ++i) {
    EXPECT_EQ(l[i].first, esperados[i].clave) << i;
    EXPECT_EQ(l[i].second.longitud(), esperados[i].longitud) << i;
    EXPECT_EQ(l[i].second.fechaInicio(), p + esperados[i].inicio) << i;
    EXPECT_EQ(l[i].second.descansosDespues(), esperados[i].despues) << i;
  }
  EXPECT_EQ(filaIntervalo(1, l[0].second, "dd/MM/yyyy"),
            (std::vector<std::string>{"1", "4", "08/01/2024", "2"}));
}

TEST(Intervalos, RachaQueDaLaVuelta) {
  // Work on the first and the last cycle day: the run wraps from week 4 into week 2.
  const char* patron =
      "..DD..."
      "D......"
      "..D....";  // runs: 2 (wrap part), 3, 8, 4 + 2 wrapping
  {
    // Before propagation nothing follows the cycle: the last run yields no interval.
    TEntornoCiclo e(2024, 3);
    e.ponerPatron(patron);
    const TListaIntervalos l = detectarIntervalos(e.ciclo(), false);
    std::multiset<int> longitudes;
    for (const auto& [k, i] : l) longitudes.insert(i.longitud());
    EXPECT_EQ(longitudes, (std::multiset<int>{3, 8}));
  }
  {
    // Cyclically the wrapping run is one interval of 4 + 2 days.
    TEntornoCiclo e(2024, 3);
    e.ponerPatron(patron);
    const TListaIntervalos l = detectarIntervalos(e.ciclo(), true);
    std::multiset<int> longitudes;
    for (const auto& [k, i] : l) longitudes.insert(i.longitud());
    EXPECT_EQ(longitudes, (std::multiset<int>{3, 8, 6}));
  }
}

// Longest cyclic run through each day, by brute force.
std::vector<int> rachaCiclica(const std::string& p) {
  const int n = static_cast<int>(p.size());
  std::vector<int> r(static_cast<std::size_t>(n), 0);
  for (int i = 0; i < n; ++i) {
    if (p[static_cast<std::size_t>(i)] == 'D') continue;
    int a = 0, b = 0;
    while (a < n && p[static_cast<std::size_t>(((i - a - 1) % n + n) % n)] != 'D') ++a;
    while (b < n && p[static_cast<std::size_t>((i + b + 1) % n)] != 'D') ++b;
    r[static_cast<std::size_t>(i)] = std::min(n, a + b + 1);
  }
  return r;
}

void pintarCiclo(TEntornoCiclo& e) {
  mostrarLimitesCiclo(e.ciclo(), false);
  propagarDescansos(e.ciclo());
}

// The limit check paints yellow exactly the days of the runs (wrapping around the cycle) longer
// than the limit.
TEST(Intervalos, ChequeoPintaLasRachasLargas) {
  std::uint32_t semilla = 12345;
  auto azar = [&semilla](int n) {
    semilla = semilla * 1103515245u + 12345u;
    return static_cast<int>((semilla >> 16) % static_cast<std::uint32_t>(n));
  };
  std::vector<std::string> patrones = {kPatron3, "..DD...D........D....", "D....................",
                                       "....................D", "DD..........DD......."};
  for (int k = 0; k < 40; ++k) {
    std::string p(21, '.');
    for (int j = 0; j < 3 + azar(4); ++j) p[static_cast<std::size_t>(azar(21))] = 'D';
    patrones.push_back(p);
  }
  for (const std::string& p : patrones) {
    for (int M : {2, 3, 4, 6}) {
      TEntornoCiclo e(2024, 3);
      e.ponerPatron(p);
      pintarCiclo(e);
      const bool largo = marcarIntervalosLargos(e.ciclo(), M);
      const std::vector<int> r = rachaCiclica(p);
      bool alguno = false;
      for (int i = 0; i < 21; ++i) {
        const bool amarillo = r[static_cast<std::size_t>(i)] > M;
        alguno = alguno || amarillo;
        ASSERT_EQ(e.colorDia(i) == colores::clYellow, amarillo) << p << " M=" << M << " dia " << i;
      }
      EXPECT_EQ(largo, alguno) << p << " M=" << M;
    }
  }
}

TEST(Intervalos, CicloSinDescansosTerminaYEsLargo) {
  TEntornoCiclo e(2024, 3);
  e.ponerPatron(std::string(21, '.'));
  pintarCiclo(e);
  EXPECT_TRUE(marcarIntervalosLargos(e.ciclo(), 6));
  EXPECT_EQ(e.colorDia(0), colores::clYellow);
  EXPECT_FALSE(marcarIntervalosLargos(e.ciclo(), 0));
}

TEST(Intervalos, PropagacionRepiteElCiclo) {
  TEntornoCiclo e(2024, 3);
  e.ponerPatron(kPatron3);
  pintarCiclo(e);
  for (int w = 1; w <= e.tabla.numSemanas(); ++w) {
    const int origen = ((w - 2) % 3 + 3) % 3 + 2;
    for (int d = 1; d <= 7; ++d) {
      const TDia& dia = e.tabla.semana(w)->dia(d);
      ASSERT_EQ(dia.esDescanso(0), e.tabla.semana(origen)->dia(d).esDescanso(0)) << w << " " << d;
      vDayPanel* c = e.anual->getDia(dia.getFecha());
      if (!c) continue;
      const bool enCiclo = w >= 2 && w <= 4;
      const TColor esperado = dia.esDescanso(0) ? colores::clRed
                              : enCiclo         ? colores::clBtnFace
                                                : colores::clGray;
      ASSERT_EQ(c->color, esperado) << w << " " << d;
    }
  }
}

TEST(Intervalos, LimitesConLimpiezaBorranLosDescansosDelCiclo) {
  TEntornoCiclo e(2024, 3);
  e.ponerPatron(kPatron3);
  mostrarLimitesCiclo(e.ciclo(), true);
  EXPECT_EQ(e.patron(), std::string(21, '.'));
  EXPECT_EQ(e.colorDia(4), colores::clBtnFace);
  EXPECT_EQ(e.anual->getDia(e.tabla.getPrimerDiaCiclo() - 1)->color, colores::clGray);
}

TEST(Intervalos, ReparacionTraeUnDescansoDeLaSemanaAnterior) {
  // Week 3 works Monday..Sunday and week 4 Monday..Thursday: a run of 11. Week 2 rests on Monday
  // and Tuesday; the Monday rest moves to the yellow Monday of week 3.
  TEntornoCiclo e(2024, 3);
  e.ponerPatron(
      "DD..DDD"
      "......."
      "....DDD");
  pintarCiclo(e);
  ASSERT_TRUE(marcarIntervalosLargos(e.ciclo(), 6));
  EXPECT_TRUE(moverDescansoAAmarillo(e.ciclo(), 3, 1, 0));
  EXPECT_EQ(e.patron(),
            ".D..DDD"
            "D......"
            "....DDD");
  EXPECT_EQ(e.colorDia(7), colores::clRed);
  EXPECT_EQ(e.colorDia(0), colores::clBtnFace);
  // A day that is not yellow: nothing to repair there.
  EXPECT_TRUE(moverDescansoAAmarillo(e.ciclo(), 2, 3, 0));
  // Donor week before the table: not done.
  EXPECT_FALSE(moverDescansoAAmarillo(e.ciclo(), 3, 1, -2));
}

TEST(Intervalos, DescansosRestantesJuntoAlFinDeSemana) {
  TEntornoCiclo e(2024, 3);
  e.ponerPatron(
      "......D"
      "......."
      ".....DD");
  TRequeridosSemana req{0, 2, 2, 2, 2, 2, 1, 1};
  std::array<int, 8> r = descansosRestantes(e.ciclo(), req);
  EXPECT_EQ(r[6], 1);
  EXPECT_EQ(r[7], 0);
  EXPECT_EQ(r[1], 1);
  // Saturday beside the resting Sunday of week 2.
  EXPECT_TRUE(colocarDescansoRestante(e.ciclo(), 6, false, r));
  EXPECT_EQ(e.patron().substr(0, 7), ".....DD");
  EXPECT_EQ(r[6], 0);
  // Weekdays are only placed anywhere.
  EXPECT_FALSE(colocarDescansoRestante(e.ciclo(), 1, false, r));
  EXPECT_TRUE(colocarDescansoRestante(e.ciclo(), 1, true, r));
  EXPECT_EQ(e.patron()[0], 'D');
}

// Generator, extra rests, painting and repair together: no weekday rests more often than the grid
// allows, and with no yellow left no run of the cycle is longer than the limit.
TEST(Intervalos, GeneracionCompletaRespetaLimites) {
  struct Caso {
    int n;
    TRequeridosSemana req;
    bool finesSemana;
    int M;
  };
  const Caso casos[] = {
      {4, {0, 2, 2, 2, 2, 2, 2, 2}, false, 6},        {5, {0, 3, 3, 3, 3, 3, 3, 3}, true, 5},
      {10, {0, 6, 6, 6, 6, 6, 6, 6}, true, 6},        {7, {0, 6, 6, 6, 6, 6, 6, 6}, true, 6},
      {8, {0, 6, 6, 5, 5, 6, 3, 2}, true, 4},         {12, {0, 9, 9, 9, 9, 9, 4, 4}, false, 5},
      {30, {0, 20, 20, 20, 20, 20, 12, 12}, true, 6}, {3, {0, 2, 2, 2, 2, 2, 2, 2}, false, 3},
  };
  for (const Caso& c : casos) {
    TEntornoCiclo e(2025, c.n);
    TParametrosDescansos p;
    p.numEmpleados = c.n;
    int demanda = 0;
    for (int d = 1; d <= 7; ++d) demanda += c.req[static_cast<std::size_t>(d)];
    p.diasDescansoSemana = (7.0 * c.n - demanda) / c.n;
    p.requeridos = c.req;
    p.gestionarFinesSemana = c.finesSemana;
    const int t = std::max(c.req[6], c.req[7]);
    p.secuenciaFinesSemana = generarSecuenciaFinesSemana(c.n, t);
    TGeneradorDescansos g(e.tabla, p);
    g.generarDescansos();
    const TCiclo ciclo = e.ciclo();
    asignarDescansosExtra(ciclo, detectarIntervalos(ciclo, false), c.M,
                          descansosRestantes(ciclo, c.req));
    pintarCiclo(e);
    marcarIntervalosLargos(ciclo, c.M);
    corregirIntervalosAmarillos(ciclo);
    pintarCiclo(e);
    const bool largo = marcarIntervalosLargos(ciclo, c.M);

    const std::string patron = e.patron();
    for (int d = 1; d <= 7; ++d) {
      int n = 0;
      for (int w = 0; w < c.n; ++w) n += patron[static_cast<std::size_t>(w * 7 + d - 1)] == 'D';
      EXPECT_LE(n, c.n - c.req[static_cast<std::size_t>(d)]) << "N=" << c.n << " dia " << d;
    }
    if (!largo) {
      for (int r : rachaCiclica(patron)) EXPECT_LE(r, c.M) << "N=" << c.n << " " << patron;
    }
  }
}

}  // namespace
}  // namespace turnex
