// Which of the planner's choices together leave no cycle, shrunk one member at a time, and the
// first member that, given up alone, gives a cycle.
#include "solver/CicloConflicto.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <optional>
#include <set>

#include "solver/CicloExacto.h"
#include "solver/CicloModelo.h"

namespace turnex::solver {

namespace {

// Conflicts of each search: a proof of Example1370 under every guard takes a few thousand.
constexpr std::int64_t kConflictosBusqueda = 50000;

// Lengths of the runs of days for which `es` holds, around the cycle (the day after the last is
// the first). A cycle where it always holds is one run of its whole length.
template <class F>
std::vector<int> rachas(int L, F es) {
  int inicio = 0;
  while (inicio < L && es(inicio)) ++inicio;
  if (inicio == L) return L > 0 ? std::vector<int>{L} : std::vector<int>{};
  std::vector<int> r;
  int n = 0;
  for (int j = 1; j <= L; ++j) {
    const int t = (inicio + j) % L;
    if (es(t)) {
      ++n;
    } else if (n > 0) {
      r.push_back(n);
      n = 0;
    }
  }
  return r;
}

// The workplace with the bound of choice `e` moved from what the planner set to `cota`, or none
// when the choice has no bound a cycle can come closer to (a larger most, a smaller fewest).
std::optional<TProblemaCiclo> conCota(const TProblemaCiclo& p, const TEleccion& e, int cota) {
  TProblemaCiclo q = p;
  auto mover = [&](int& valor, bool esMaximo) {
    const bool hacia = esMaximo ? cota > valor : cota < valor && cota >= 1;
    if (!hacia) return false;
    valor = cota;
    return true;
  };
  const auto k = static_cast<std::size_t>(std::max(0, e.indice));
  switch (e.tipo) {
    case TTipoEleccion::MaxDiasSeguidos:
      // The shifts' own most days that went with the limit follow it.
      for (TTurnoCiclo& t : q.turnos)
        if (t.maxSeguidos >= p.maxDiasSeguidos) t.maxSeguidos = std::max(t.maxSeguidos, cota);
      if (mover(q.maxDiasSeguidos, true)) return q;
      break;
    case TTipoEleccion::MaxDiasLibres:
      if (mover(q.reglas.maxDiasLibres, true)) return q;
      break;
    case TTipoEleccion::TurnoMaxSeguidos:
      if (mover(q.turnos.at(k).maxSeguidos, true)) return q;
      break;
    case TTipoEleccion::MinDiasTrabajo:
      if (mover(q.reglas.minDiasTrabajo, false)) return q;
      break;
    case TTipoEleccion::MinDiasLibres:
      if (mover(q.reglas.minDiasLibres, false)) return q;
      break;
    case TTipoEleccion::TurnoMinSeguidos:
      if (mover(q.turnos.at(k).minSeguidos, false)) return q;
      break;
    case TTipoEleccion::TurnoDescansosDespues:
      if (mover(q.turnos.at(k).descansosDespues, false)) return q;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// Whether a larger value of the choice is further from the planner's (a most) or closer.
bool esMaximo(TTipoEleccion tipo) {
  return tipo == TTipoEleccion::MaxDiasSeguidos || tipo == TTipoEleccion::MaxDiasLibres ||
         tipo == TTipoEleccion::TurnoMaxSeguidos;
}

int mayor(const std::vector<int>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}
int menor(const std::vector<int>& v) {
  return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

}  // namespace

const char* claveEleccion(TTipoEleccion tipo) {
  switch (tipo) {
    case TTipoEleccion::MaxDiasSeguidos:
      return "maxDiasSeguidos";
    case TTipoEleccion::DescansoMinimo:
      return "descansoMinimoHoras";
    case TTipoEleccion::MinDiasTrabajo:
      return "minDiasTrabajo";
    case TTipoEleccion::MinDiasLibres:
      return "minDiasLibres";
    case TTipoEleccion::MaxDiasLibres:
      return "maxDiasLibres";
    case TTipoEleccion::FinSemanaCada:
      return "finSemanaCadaSemanas";
    case TTipoEleccion::DosLibresSemana:
      return "dosLibresSeguidosPorSemana";
    case TTipoEleccion::Sucesion:
      return "sucesionProhibida";
    case TTipoEleccion::TurnoMinSeguidos:
      return "turnoMinSeguidos";
    case TTipoEleccion::TurnoMaxSeguidos:
      return "turnoMaxSeguidos";
    case TTipoEleccion::TurnoDescansosDespues:
      return "turnoDescansosDespues";
    case TTipoEleccion::Demanda:
      return "demanda";
  }
  return "";
}

int valorEleccion(const TProblemaCiclo& p, const TEleccion& e, const std::vector<int>& dias) {
  const int L = static_cast<int>(dias.size());
  auto dia = [&](int t) { return dias[static_cast<std::size_t>(((t % L) + L) % L)]; };
  auto trabaja = [&](int t) { return dia(t) >= 0; };
  auto libre = [&](int t) { return dia(t) < 0; };
  const int k = e.indice;
  switch (e.tipo) {
    case TTipoEleccion::MaxDiasSeguidos:
      return mayor(rachas(L, trabaja));
    case TTipoEleccion::MinDiasTrabajo:
      return menor(rachas(L, trabaja));
    case TTipoEleccion::MinDiasLibres:
      return menor(rachas(L, libre));
    case TTipoEleccion::MaxDiasLibres:
      return mayor(rachas(L, libre));
    case TTipoEleccion::DescansoMinimo: {
      int m = INT_MAX;
      for (int t = 0; t < L; ++t)
        if (trabaja(t) && trabaja(t + 1))
          m = std::min(m, minutosEntreTurnos(p.turnos[static_cast<std::size_t>(dia(t))],
                                             p.turnos[static_cast<std::size_t>(dia(t + 1))]));
      return m == INT_MAX ? 0 : m;
    }
    case TTipoEleccion::FinSemanaCada: {
      const int N = L / 7;
      return mayor(rachas(N, [&](int w) { return !(libre(7 * w + 5) && libre(7 * w + 6)); }));
    }
    case TTipoEleccion::DosLibresSemana: {
      int n = 0;
      for (int w = 0; w < L / 7; ++w) {
        bool par = false;
        for (int d = 0; d < 6; ++d) par = par || (libre(7 * w + d) && libre(7 * w + d + 1));
        n += par ? 0 : 1;
      }
      return n;
    }
    case TTipoEleccion::Sucesion: {
      const TSucesionProhibida& f = p.reglas.sucesionesProhibidas.at(static_cast<std::size_t>(k));
      int n = 0;
      for (int t = 0; t < L; ++t) {
        if (dia(t) != f.antes) continue;
        if (f.trasUnLibre) {
          n += libre(t + 1) && dia(t + 2) == f.despues ? 1 : 0;
          continue;
        }
        int j = 1;
        while (f.tambienTrasLibres && j < L && libre(t + j)) ++j;
        n += dia(t + j) == f.despues ? 1 : 0;
      }
      return n;
    }
    case TTipoEleccion::TurnoMinSeguidos:
      return menor(rachas(L, [&](int t) { return dia(t) == k; }));
    case TTipoEleccion::TurnoMaxSeguidos:
      return mayor(rachas(L, [&](int t) { return dia(t) == k; }));
    case TTipoEleccion::TurnoDescansosDespues: {
      int m = INT_MAX;
      for (int t = 0; t < L; ++t) {
        if (dia(t) != k || dia(t + 1) == k) continue;
        int n = 0;
        while (n < L && libre(t + 1 + n)) ++n;
        m = std::min(m, n);
      }
      return m == INT_MAX ? 0 : m;
    }
    case TTipoEleccion::Demanda: {
      int faltan = 0;
      for (int d = 0; d < 7; ++d) {
        int hay = 0;
        for (int w = 0; 7 * w + d < L; ++w) hay += dia(7 * w + d) == k ? 1 : 0;
        faltan += std::max(
            0,
            p.turnos.at(static_cast<std::size_t>(k)).requeridos[static_cast<std::size_t>(d)] - hay);
      }
      return faltan;
    }
  }
  return 0;
}

TConflictoCiclo explicarImposible(const TProblemaCiclo& p, unsigned semilla,
                                  const std::function<bool()>& parar) {
  TConflictoCiclo r;
  TExigencias e;
  e.explicar = true;
  TModelo modelo(p, e, semilla, TEstrategia::Pareja);
  const std::vector<TEleccion>& elecciones = modelo.elecciones();
  // The solver's order of the choices: its kinds as listed, then their shift or succession.
  auto antes = [&](std::size_t a, std::size_t b) {
    const TEleccion &x = elecciones[a], &y = elecciones[b];
    return x.tipo != y.tipo ? x.tipo < y.tipo : x.indice < y.indice;
  };
  std::vector<std::size_t> todas(elecciones.size());
  std::iota(todas.begin(), todas.end(), std::size_t{0});
  if (modelo.resolverCon(todas, parar, kConflictosBusqueda) != TRespuesta::Ninguno) return r;
  std::vector<std::size_t> nucleo = modelo.usadas();
  if (nucleo.empty()) return r;  // the staffing alone: the quick counts say why

  // Leave each member out in turn. A member whose absence gives a cycle is needed, in this set and
  // in every smaller one; otherwise the new proof's choices replace the set.
  std::sort(nucleo.begin(), nucleo.end(), antes);
  std::set<std::size_t> necesarias;
  bool minimo = true;
  for (;;) {
    const auto prueba = std::find_if(nucleo.begin(), nucleo.end(),
                                     [&](std::size_t i) { return !necesarias.count(i); });
    if (prueba == nucleo.end()) break;
    const std::size_t fuera = *prueba;
    std::vector<std::size_t> resto;
    for (std::size_t i : nucleo)
      if (i != fuera) resto.push_back(i);
    const TRespuesta t = modelo.resolverCon(resto, parar, kConflictosBusqueda);
    if (t == TRespuesta::Ninguno) {
      nucleo = modelo.usadas();
      std::sort(nucleo.begin(), nucleo.end(), antes);
      continue;
    }
    if (t == TRespuesta::Parada) minimo = false;
    necesarias.insert(fuera);
  }
  for (std::size_t i : nucleo) r.elecciones.push_back(elecciones[i]);
  r.minimo = minimo;

  // Give up each member alone, every other choice kept, until one gives a cycle.
  for (std::size_t j = 0; j < nucleo.size(); ++j) {
    std::vector<std::size_t> resto;
    for (std::size_t i : todas)
      if (i != nucleo[j]) resto.push_back(i);
    const TRespuesta t = modelo.resolverCon(resto, parar, kConflictosBusqueda);
    if (t == TRespuesta::Ciclo) {
      r.relajada = static_cast<int>(j);
      r.cicloRelajado = modelo.dias();
      r.valorRelajado = valorEleccion(p, r.elecciones[j], r.cicloRelajado);
      break;
    }
  }

  // A bound given up need not go far: move it one step back towards the planner's value while a
  // cycle keeps it, so that the cycle said is the one closest to what was asked.
  while (r.relajada >= 0) {
    const TEleccion& x = r.elecciones[static_cast<std::size_t>(r.relajada)];
    const int paso = esMaximo(x.tipo) ? -1 : 1;
    const auto q = conCota(p, x, r.valorRelajado + paso);
    if (!q) break;
    TModelo cerca(*q, e, semilla, TEstrategia::Pareja);
    std::vector<std::size_t> todas2(cerca.elecciones().size());
    std::iota(todas2.begin(), todas2.end(), std::size_t{0});
    if (cerca.resolverCon(todas2, parar, kConflictosBusqueda) != TRespuesta::Ciclo) break;
    r.cicloRelajado = cerca.dias();
    r.valorRelajado = valorEleccion(p, x, r.cicloRelajado);
  }
  return r;
}

}  // namespace turnex::solver
