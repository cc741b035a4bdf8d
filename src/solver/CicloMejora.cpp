// The improvement of a found cycle. Each figure of the cost in turn, the earlier ones held at their
// best: a search of the whole problem asks for one less of the figure than the best cycle so far
// (its "none" proves the figure's best), with a budget of conflicts that doubles each round; every
// other one prefers the best cycle's values (it finds, the free one proves). Between those rounds,
// searches that fix the best cycle but for some of its days and ask the same, until a few of them
// in a row find nothing better. What they free comes in kinds that fit the figures: whole weeks
// (in a run or scattered), the weekends of the weeks without a full one, whole weekdays around the
// weekend in every week, and two values swapping within a run of weeks (changes of shift). The
// staffing is per weekday over all weeks, so a freed set of days can only trade values among the
// same weekdays: a better weekend needs the weekends of several weeks free at once. Each kind is
// chosen by how often it has found a better cycle for this figure, and grows when it holds none,
// shrinks when it is too large to search. Such a search often finds a better cycle in a few hundred
// conflicts where the whole problem needs many thousands.
//
// The budget is shared among the figures still open, the full weekends weighing more; a figure
// proven at its best, or at its least possible value, leaves the rest of its share to the next,
// and what is left after the last goes round again to the figures still open.
//
// Everything drawn at random comes from a generator seeded by the caller, and every budget is in
// conflicts: the same input and seed give the same searches in the same order, on any machine.
#include "solver/CicloMejora.h"

#include <algorithm>
#include <array>
#include <random>

#include "solver/CicloModelo.h"

namespace turnex::solver {

namespace {

// Conflicts of the first search of the whole problem for one figure; each round doubles it.
// Measured on the rotating-workforce instances at 2 s: 500 and 1000 over three seeds each miss
// the best known once in 21 (Example1479, one full weekend short, on another seed); 1500 and 2000
// on one seed each missed one. 500 starts the neighbourhoods a little sooner.
constexpr std::int64_t kGlobalInicial = 500;
// Searches in neighbourhoods per round, and the conflicts of each.
constexpr int kVecindadesPorRonda = 8;
constexpr std::int64_t kConflictosVecindad = 400;

// Each figure's weight in the split of the budget among the open ones. Measured on the
// rotating-workforce instances: the weekends, three times the share of the changes of shift, reach
// their best far more often, and the changes of shift, improved mostly in neighbourhoods, lose
// little.
constexpr int kPeso[kFigurasCoste] = {3, 3, 1, 1};

// The kinds of neighbourhood.
enum : int {
  kSemanasSeguidas,
  kSemanasSueltas,
  kFinesSemana,
  kDosValores,
  kColumnas,
  kTiposVecindad
};

bool mejor(const std::vector<int>& a, const std::vector<int>& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// The cycle turned by whole weeks so that its first week holds a rest weekend when any week
// does, as the model's searches of a cycle ask (CicloModelo.cpp): a neighbourhood fixes its days,
// so a cycle that starts elsewhere would leave it none. Turned, every figure of the cost stays.
std::vector<int> conDescansoPrimero(const TProblemaCiclo& p, const std::vector<int>& dias) {
  const int L = p.dias();
  auto libre = [&dias](int t) { return dias[static_cast<std::size_t>(t)] < 0; };
  for (int w = 0; w < p.semanas; ++w) {
    const int sabado = 7 * w + 5, domingo = 7 * w + 6;
    const bool descansa =
        p.unSoloDescanso
            ? libre(p.diaUnico == TDiaFinSemana::Sabado ? sabado : domingo)
            : libre(sabado) && libre(domingo);
    if (!descansa) continue;
    std::vector<int> r(dias.size());
    for (int t = 0; t < L; ++t)
      r[static_cast<std::size_t>(t)] = dias[static_cast<std::size_t>((t + 7 * w) % L)];
    return r;
  }
  return dias;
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
  // The best cycle as the neighbourhoods fix it.
  std::vector<int> base = conDescansoPrimero(p, dias);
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
  const int S = static_cast<int>(p.turnos.size());
  auto alAzar = [&azar](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };

  auto tomar = [&] {
    std::vector<int> nuevo = modelo.dias();
    std::vector<int> c = costeCiclo(p, nuevo);
    if (!mejor(c, r.coste)) return false;
    r.dias = std::move(nuevo);
    r.coste = std::move(c);
    base = conDescansoPrimero(p, r.dias);
    r.mejorado = true;
    if (alMejorar) alMejorar(r.dias, r.coste);
    return true;
  };

  // The neighbourhoods' kinds, each with its size (what it frees) and its record.
  struct TVecindad {
    int tam = 2, tamMin = 1, tamMax = 1;
    int intentos = 0, exitos = 0;
  };
  std::array<TVecindad, kTiposVecindad> inicial;
  inicial[kSemanasSeguidas] = {std::min(N, 2), 2, std::max(2, N - 1)};
  inicial[kSemanasSueltas] = {std::min(N, 2), 2, std::max(2, N - 1)};
  inicial[kFinesSemana] = {std::min(N, 4), 2, N};
  inicial[kDosValores] = {N, 2, N};
  inicial[kColumnas] = {2, 2, 6};

  // The days a neighbourhood of kind `k` frees.
  auto liberar = [&](int k, int tam) {
    std::vector<bool> libre(static_cast<std::size_t>(L), false);
    auto semana = [&](int w) {
      for (int d = 0; d < 7; ++d) libre[static_cast<std::size_t>(7 * w + d)] = true;
    };
    auto sueltas = [&](int n, const std::function<void(int)>& f) {
      std::vector<int> ws(static_cast<std::size_t>(N));
      for (int w = 0; w < N; ++w) ws[static_cast<std::size_t>(w)] = w;
      for (int j = 0; j < n && j < N; ++j) {
        std::swap(ws[static_cast<std::size_t>(j)], ws[static_cast<std::size_t>(j + alAzar(N - j))]);
        f(ws[static_cast<std::size_t>(j)]);
      }
    };
    switch (k) {
      case kSemanasSeguidas: {
        const int w0 = alAzar(N);
        for (int j = 0; j < tam; ++j) semana((w0 + j) % N);
        break;
      }
      case kSemanasSueltas:
        sueltas(tam, semana);
        break;
      case kFinesSemana: {
        // Weeks without a full weekend, those resting one of its days first (two of them can
        // make one full weekend), each from its Tuesday to the next Tuesday: the weekend and the
        // blocks around it.
        std::vector<int> medias, otras;
        for (int w = 0; w < N; ++w) {
          const bool sabado = base[static_cast<std::size_t>(7 * w + 5)] < 0;
          const bool domingo = base[static_cast<std::size_t>(7 * w + 6)] < 0;
          if (sabado != domingo)
            medias.push_back(w);
          else if (!sabado)
            otras.push_back(w);
        }
        std::shuffle(medias.begin(), medias.end(), azar);
        std::shuffle(otras.begin(), otras.end(), azar);
        medias.insert(medias.end(), otras.begin(), otras.end());
        if (medias.empty()) sueltas(tam, [&](int w) { medias.push_back(w); });
        for (int j = 0; j < tam && j < static_cast<int>(medias.size()); ++j)
          for (int d = 1; d <= 8; ++d)
            libre[static_cast<std::size_t>((7 * medias[static_cast<std::size_t>(j)] + d) % L)] =
                true;
        break;
      }
      case kDosValores: {
        // Two of the values (a day off or a shift) swap freely within a run of weeks.
        const int a = alAzar(S + 1);
        const int b = (a + 1 + alAzar(S)) % (S + 1);
        const int w0 = alAzar(N);
        for (int j = 0; j < 7 * tam; ++j) {
          const int t = (7 * w0 + j) % L;
          const int v = base[static_cast<std::size_t>(t)] + 1;
          if (v == a || v == b) libre[static_cast<std::size_t>(t)] = true;
        }
        break;
      }
      case kColumnas: {
        // Whole weekdays in every week, around the weekend: Saturday and Sunday, then Friday,
        // Monday, Thursday, Tuesday.
        static const int orden[] = {5, 6, 4, 7, 3, 8, 2};
        for (int j = 0; j < tam && j < 7; ++j)
          for (int w = 0; w < N; ++w)
            libre[static_cast<std::size_t>((7 * w + orden[j]) % L)] = true;
        break;
      }
      default:
        break;
    }
    return libre;
  };

  // Each figure's search, kept from one pass over the figures to the next.
  struct TFigura {
    std::int64_t global = kGlobalInicial;  // the next search of the whole problem
    int globales = 0;                      // searches of the whole problem so far
    int fallidas = kVecindadesPorRonda;    // neighbourhoods in a row without a better cycle
    bool probada = false;                  // proven at its best under the earlier figures
    std::array<TVecindad, kTiposVecindad> tipos;  // the kinds' sizes and records for it
  };
  std::array<TFigura, kFigurasCoste> figuras;
  for (TFigura& f : figuras) f.tipos = inicial;
  auto cerrada = [&](std::size_t i) { return figuras[i].probada || r.coste[i] <= minimo[i]; };

  // A pass gives each open figure its share of what is left; what a figure leaves, by a proof or
  // by reaching its least value, goes to the next pass, which takes up the figures still open.
  for (bool avanza = true; avanza && !parado && gastado() < presupuesto;) {
    const std::int64_t gastoPasada = gastado();
    const std::vector<int> costePasada = r.coste;
    for (int i = 0; i < kFigurasCoste && !parado; ++i) {
      const auto ii = static_cast<std::size_t>(i);
      if (cerrada(ii)) continue;
      TFigura& fig = figuras[ii];
      std::array<TVecindad, kTiposVecindad>& tipos = fig.tipos;
      int pesos = 0;
      for (std::size_t j = ii; j < r.coste.size(); ++j) pesos += cerrada(j) ? 0 : kPeso[j];
      const std::int64_t fin = gastado() + std::max<std::int64_t>(0, presupuesto - gastado()) *
                                               kPeso[ii] / std::max(1, pesos);
      // The kinds that can better this figure.
      std::vector<int> utiles = {kSemanasSeguidas, kSemanasSueltas};
      if (i <= 1) utiles.insert(utiles.end(), {kFinesSemana, kColumnas});
      if (i == 2 && S >= 1) utiles.push_back(kDosValores);
      const std::vector<int> antes = r.coste;
      while (r.coste[ii] > minimo[ii] && gastado() < fin && !parado) {
        std::vector<int> cotas(kFigurasCoste, -1);
        for (std::size_t j = 0; j < ii; ++j) cotas[j] = r.coste[j];
        cotas[ii] = r.coste[ii] - 1;
        if (fig.fallidas >= kVecindadesPorRonda || !ajustes.vecindades || N < 3) {
          // Every other search of the whole problem prefers the best cycle's values: it finds
          // better cycles near it; the others, free, prove.
          const bool guiarGlobal = ajustes.guiada && fig.globales++ % 2 == 1;
          if (guiarGlobal) modelo.guiarHacia(base);
          const TRespuesta t =
              modelo.resolver(cotas, pararAqui, std::min(fig.global, fin - gastado()));
          if (guiarGlobal) modelo.guiarHacia({});
          if (t == TRespuesta::Ninguno) {
            fig.probada = true;
            break;
          }
          if (t == TRespuesta::Ciclo) {
            if (!tomar()) break;  // the bound did not hold: never loop on it
            continue;
          }
          fig.global *= 2;
          fig.fallidas = 0;
          continue;
        }
        // The kind by its record: successes per try, every kind keeping a chance.
        double total = 0;
        for (int k : utiles) {
          const TVecindad& t = tipos[static_cast<std::size_t>(k)];
          total += (t.exitos + 1.0) / (t.intentos + 2.0);
        }
        double x = total * (azar() / (static_cast<double>(std::mt19937::max()) + 1));
        int k = utiles.back();
        for (int u : utiles) {
          const TVecindad& t = tipos[static_cast<std::size_t>(u)];
          x -= (t.exitos + 1.0) / (t.intentos + 2.0);
          if (x < 0) {
            k = u;
            break;
          }
        }
        TVecindad& tv = tipos[static_cast<std::size_t>(k)];
        const std::vector<bool> libre = liberar(k, tv.tam);
        std::vector<int> fijos;
        for (int d = 0; d < L; ++d)
          if (!libre[static_cast<std::size_t>(d)])
            fijos.push_back(modelo.literalDia(d, base[static_cast<std::size_t>(d)] + 1));
        if (ajustes.guiada) modelo.guiarHacia(base);
        const TRespuesta v = modelo.resolverBuscador(
            cotas, fijos, pararAqui, std::min(kConflictosVecindad, fin - gastado()));
        if (ajustes.guiada) modelo.guiarHacia({});
        ++tv.intentos;
        const bool exito = v == TRespuesta::Ciclo && tomar();
        if (exito) {
          ++tv.exitos;
          fig.fallidas = 0;
          continue;
        }
        ++fig.fallidas;
        // Nothing better this close: look further next time; too far to search: closer.
        if (v == TRespuesta::Ninguno)
          tv.tam = std::min(tv.tamMax, tv.tam + 1);
        else if (v == TRespuesta::Parada)
          tv.tam = std::max(tv.tamMin, tv.tam - 1);
      }
      // A better value of this figure or an earlier one leaves the later ones' proofs behind.
      if (!std::equal(antes.begin(), antes.begin() + i + 1, r.coste.begin()))
        for (std::size_t j = ii + 1; j < figuras.size(); ++j) figuras[j].probada = false;
    }
    avanza = gastado() > gastoPasada || r.coste != costePasada;
  }
  bool todasProbadas = true;
  for (std::size_t i = 0; i < figuras.size(); ++i) todasProbadas = todasProbadas && cerrada(i);
  r.optimo = todasProbadas && !parado;
  r.parado = parado;
  r.conflictos = modelo.conflictos();
  return r;
}

}  // namespace turnex::solver
