// The improvement of a found cycle. Each figure of the cost in turn, the earlier ones held at their
// best: a search of the whole problem asks for one less of the figure than the best cycle so far
// (its "none" proves the figure's best), with a budget of conflicts that doubles each round; between
// those rounds, searches that fix the best cycle but for a few weeks and ask the same. Freeing whole
// weeks keeps every weekday's staffing open to a swap between the freed weeks, so such a search
// often finds a better cycle in a few hundred conflicts where the whole problem needs many
// thousands. Which weeks are freed comes from a generator seeded by the caller: the same input
// and seed give the same searches in the same order.
#include "solver/CicloMejora.h"

#include <algorithm>
#include <random>

#include "solver/CicloModelo.h"

namespace turnex::solver {

namespace {

// Conflicts of the first search of the whole problem for one figure; each round doubles it.
constexpr std::int64_t kGlobalInicial = 1000;
// Searches in neighbourhoods per round, and the conflicts of each.
constexpr int kVecindadesPorRonda = 8;
constexpr std::int64_t kConflictosVecindad = 400;

bool mejor(const std::vector<int>& a, const std::vector<int>& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

std::int64_t conflictosCalidad(const TProblemaCiclo& p, std::int64_t calidadMs) {
  // A search's conflicts per millisecond fall about in proportion to the values of the cycle
  // (days × (shifts + 1)). Measured with bench_mejora on the rotating-workforce instances that
  // spend their budget, on a 2-core machine under load, counting the busier of the pair's two
  // threads (the wall time with a core for each): 11,700 to 22,200 conflicts per ms at one value,
  // the fewest on the largest workplaces (80 to 100 employees), the median 16,000. An idle
  // machine is faster, so the quality time is rather spent short of than past.
  const std::int64_t valores =
      std::max<std::int64_t>(1, static_cast<std::int64_t>(p.dias()) *
                                    (static_cast<std::int64_t>(p.turnos.size()) + 1));
  constexpr std::int64_t kConflictosPorMsYValor = 16000;  // conflicts per ms at one value
  const std::int64_t ms = std::max<std::int64_t>(0, calidadMs);
  return std::max(2 * ms, ms * kConflictosPorMsYValor / valores);
}

TMejora mejorarCiclo(
    const TProblemaCiclo& p, const std::vector<int>& dias, std::int64_t presupuesto,
    unsigned semilla, const std::function<bool()>& parar,
    const std::function<void(const std::vector<int>&, const std::vector<int>&)>& alMejorar,
    const TAjustesMejora& ajustes) {
  TMejora r;
  r.dias = dias;
  r.coste = costeCiclo(p, dias);
  const std::vector<int> minimo = costeMinimo(p);
  TExigencias e;
  e.optimizar = true;
  TModelo modelo(p, e, semilla);
  bool parado = false;
  auto pararAqui = [&] {
    parado = parado || (parar && parar());
    return parado;
  };
  auto gastado = [&] { return modelo.conflictos(); };
  std::mt19937 azar(semilla);
  const int N = p.semanas;
  const int L = p.dias();
  // Weeks freed by a neighbourhood: grows when a neighbourhood holds nothing better.
  int tam = std::min(N, 2);
  bool todasProbadas = true;

  auto tomar = [&] {
    std::vector<int> nuevo = modelo.dias();
    std::vector<int> c = costeCiclo(p, nuevo);
    if (!mejor(c, r.coste)) return false;
    r.dias = std::move(nuevo);
    r.coste = std::move(c);
    r.mejorado = true;
    if (alMejorar) alMejorar(r.dias, r.coste);
    return true;
  };

  for (int i = 0; i < kFigurasCoste && !parado; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    if (r.coste[ii] <= minimo[ii]) continue;
    int abiertas = 0;
    for (std::size_t j = ii; j < r.coste.size(); ++j) abiertas += r.coste[j] > minimo[j];
    const std::int64_t fin = gastado() + std::max<std::int64_t>(0, presupuesto - gastado()) /
                                             std::max(1, abiertas);
    std::int64_t global = kGlobalInicial;
    bool probada = false;
    while (r.coste[ii] > minimo[ii] && gastado() < fin && !parado) {
      std::vector<int> cotas(kFigurasCoste, -1);
      for (std::size_t j = 0; j < ii; ++j) cotas[j] = r.coste[j];
      cotas[ii] = r.coste[ii] - 1;
      const TRespuesta t =
          modelo.resolver(cotas, pararAqui, std::min(global, fin - gastado()));
      if (t == TRespuesta::Ninguno) {
        probada = true;
        break;
      }
      if (t == TRespuesta::Ciclo) {
        if (!tomar()) break;  // the bound did not hold: never loop on it
        continue;
      }
      global *= 2;
      if (!ajustes.vecindades || N < 3) continue;
      for (int k = 0; k < kVecindadesPorRonda && gastado() < fin && !parado; ++k) {
        // Every other neighbourhood is a run of consecutive weeks (changes of shift around the
        // freed days), the others weeks from anywhere in the cycle (swaps of whole weeks).
        std::vector<bool> libre(static_cast<std::size_t>(N), false);
        if (k % 2 == 0) {
          const int w0 = static_cast<int>(azar() % static_cast<unsigned>(N));
          for (int j = 0; j < tam; ++j) libre[static_cast<std::size_t>((w0 + j) % N)] = true;
        } else {
          for (int j = 0; j < tam;) {
            const auto w = static_cast<std::size_t>(azar() % static_cast<unsigned>(N));
            if (!libre[w]) {
              libre[w] = true;
              ++j;
            }
          }
        }
        std::vector<int> fijos;
        for (int d = 0; d < L; ++d)
          if (!libre[static_cast<std::size_t>(d / 7)])
            fijos.push_back(modelo.literalDia(d, r.dias[static_cast<std::size_t>(d)] + 1));
        if (ajustes.guiada) modelo.guiarHacia(r.dias);
        const TRespuesta v = modelo.resolverBuscador(
            cotas, fijos, pararAqui, std::min(kConflictosVecindad, fin - gastado()));
        if (ajustes.guiada) modelo.guiarHacia({});
        if (v == TRespuesta::Ciclo && tomar()) break;
        // Nothing better this close: look further next time; too far to search: closer.
        if (v == TRespuesta::Ninguno)
          tam = std::min(N - 1, tam + 1);
        else if (v == TRespuesta::Parada && tam > 2)
          --tam;
      }
    }
    // The later figures are still improved, under the best found of this one.
    if (!probada && r.coste[ii] > minimo[ii]) todasProbadas = false;
  }
  r.optimo = todasProbadas && !parado;
  r.parado = parado;
  r.conflictos = modelo.conflictos();
  return r;
}

}  // namespace turnex::solver
