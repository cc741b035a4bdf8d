// What the rules of the cycle say about a given cycle, apart from any search: the rest between
// two shifts, the short rests and rest weekends of a cycle, the staff a weekday needs.
#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

#include "solver/CicloExacto.h"

namespace turnex::solver {

namespace {

constexpr int kMinutosDia = 24 * 60;
// Start and end of a shift in minutes from the midnight that opens its day; the end may lie on
// the next day (night shifts, split shifts whose second band crosses midnight).
struct THorario {
  int inicio = 0;
  int fin = 0;
};

std::optional<THorario> horario(const TTurnoCiclo& t) {
  std::vector<TFranja> franjas;
  for (const TFranja& f : t.franjas)
    if (f.salida != f.entrada) franjas.push_back(f);  // an empty band works no time
  if (franjas.empty()) return std::nullopt;
  THorario h;
  h.inicio = franjas.front().entrada;
  h.fin = INT_MIN;
  int base = 0;
  int previa = franjas.front().entrada;
  for (const TFranja& f : franjas) {
    // A later band that begins before the previous one began lies after midnight.
    if (f.entrada < previa) base += kMinutosDia;
    previa = f.entrada;
    const int entrada = base + f.entrada;
    int salida = base + f.salida;
    if (salida < entrada) salida += kMinutosDia;
    h.fin = std::max(h.fin, salida);
  }
  return h;
}

}  // namespace

int TProblemaCiclo::plantilla(int d) const {
  int s = 0;
  for (const TTurnoCiclo& t : turnos) s += t.requeridos[static_cast<std::size_t>(d)];
  return s;
}

int TProblemaCiclo::descansosTotales() const {
  int s = 0;
  for (int d = 0; d < 7; ++d) s += semanas - plantilla(d);
  return s;
}

int minutosEntreTurnos(const TTurnoCiclo& a, const TTurnoCiclo& b) {
  const auto ha = horario(a);
  const auto hb = horario(b);
  if (!ha || !hb) return INT_MAX;
  return kMinutosDia + hb->inicio - ha->fin;
}

std::vector<TDescansoCorto> descansosCortos(const TProblemaCiclo& p, const std::vector<int>& dias) {
  std::vector<TDescansoCorto> r;
  if (p.descansoMinimoMinutos() <= 0) return r;
  const int L = static_cast<int>(dias.size());
  const int S = static_cast<int>(p.turnos.size());
  for (int t = 0; t < L; ++t) {
    const int a = dias[static_cast<std::size_t>(t)];
    const int b = dias[static_cast<std::size_t>((t + 1) % L)];
    if (a < 0 || b < 0 || a >= S || b >= S) continue;
    const int m = minutosEntreTurnos(p.turnos[static_cast<std::size_t>(a)],
                                     p.turnos[static_cast<std::size_t>(b)]);
    if (m < p.descansoMinimoMinutos()) r.push_back({t, a, b, m});
  }
  return r;
}

int contarFinesSemanaDescanso(const TProblemaCiclo& p, const std::vector<int>& dias) {
  int n = 0;
  for (int w = 0; 7 * w + 6 < static_cast<int>(dias.size()); ++w) {
    const bool sabado = dias[static_cast<std::size_t>(7 * w + 5)] < 0;
    const bool domingo = dias[static_cast<std::size_t>(7 * w + 6)] < 0;
    if (p.unSoloDescanso) {
      n += (p.diaUnico == TDiaFinSemana::Sabado ? sabado : domingo) ? 1 : 0;
    } else {
      n += sabado && domingo ? 1 : 0;
    }
  }
  return n;
}

namespace {

// Whether the staff of one weekday can go on into the next: `desde[a]` weeks hold value a on the
// first day, `hasta[b]` hold value b on the second (0 a day off, k + 1 shift k), and a week
// holding a then b needs `permitido(a, b)`. A transport problem, solved as a flow through the
// pairs allowed; the largest numbers are the employees, so plain augmenting paths are enough.
bool hayPaso(const std::vector<int>& desde, const std::vector<int>& hasta,
             const std::function<bool(int, int)>& permitido) {
  const int V = static_cast<int>(desde.size());
  int total = 0;
  for (int x : desde) total += x;
  int totalHasta = 0;
  for (int x : hasta) totalHasta += x;
  if (total != totalHasta) return false;
  std::vector<int> queda = desde, falta = hasta;
  // paso[a][b]: weeks sent from a to b so far.
  std::vector<std::vector<int>> paso(static_cast<std::size_t>(V),
                                     std::vector<int>(static_cast<std::size_t>(V), 0));
  auto u = [](int i) { return static_cast<std::size_t>(i); };
  for (int enviado = 0; enviado < total; ++enviado) {
    // A path from a first-day value with weeks left to a second-day value still short, through
    // allowed pairs forward and pairs already used backward.
    std::vector<int> previo(u(V), -2);  // first-day value reached: the second-day value it came from
    std::vector<int> llegada(u(V), -2);  // second-day value reached: the first-day value before
    std::vector<int> cola;
    for (int a = 0; a < V; ++a)
      if (queda[u(a)] > 0) {
        previo[u(a)] = -1;
        cola.push_back(a);
      }
    int fin = -1;
    for (std::size_t i = 0; i < cola.size() && fin < 0; ++i) {
      const int a = cola[i];
      for (int b = 0; b < V && fin < 0; ++b) {
        if (llegada[u(b)] != -2 || !permitido(a, b)) continue;
        llegada[u(b)] = a;
        if (falta[u(b)] > 0) {
          fin = b;
          break;
        }
        for (int a2 = 0; a2 < V; ++a2)
          if (previo[u(a2)] == -2 && paso[u(a2)][u(b)] > 0) {
            previo[u(a2)] = b;
            cola.push_back(a2);
          }
      }
    }
    if (fin < 0) return false;
    --falta[u(fin)];
    for (int b = fin;;) {
      const int a = llegada[u(b)];
      ++paso[u(a)][u(b)];
      const int antes = previo[u(a)];
      if (antes < 0) {
        --queda[u(a)];
        break;
      }
      --paso[u(a)][u(antes)];
      b = antes;
    }
  }
  return true;
}

}  // namespace

int finesSemanaCompletosPosibles(const TProblemaCiclo& p) {
  const int N = p.semanas;
  const int S = static_cast<int>(p.turnos.size());
  auto u = [](int i) { return static_cast<std::size_t>(i); };
  // Pairs of shifts that may not follow each other on consecutive days.
  std::vector<std::vector<bool>> prohibido(u(S), std::vector<bool>(u(S), false));
  for (int a = 0; a < S; ++a)
    for (int b = 0; b < S; ++b)
      prohibido[u(a)][u(b)] =
          p.descansoMinimoMinutos() > 0 &&
          minutosEntreTurnos(p.turnos[u(a)], p.turnos[u(b)]) < p.descansoMinimoMinutos();
  for (const TSucesionProhibida& f : p.reglas.sucesionesProhibidas)
    if (!f.trasUnLibre && f.antes >= 0 && f.antes < S && f.despues >= 0 && f.despues < S)
      prohibido[u(f.antes)][u(f.despues)] = true;
  const auto permitido = [&](int a, int b) {
    return a == 0 || b == 0 || !prohibido[u(a - 1)][u(b - 1)];
  };
  auto valores = [&](int d) {
    std::vector<int> v{N - p.plantilla(d)};
    for (const TTurnoCiclo& t : p.turnos) v.push_back(t.requeridos[u(d)]);
    return v;
  };
  const std::vector<int> sabado = valores(5), domingo = valores(6);
  // Each full weekend takes a Saturday off and a Sunday off out of the rest of the transport.
  // The counts of full weekends that leave it possible are a range from 0 (the transport's
  // solutions are a polytope with whole corners): the most of them, by halving.
  auto caben = [&](int k) {
    std::vector<int> desde = sabado, hasta = domingo;
    desde[0] -= k;
    hasta[0] -= k;
    return hayPaso(desde, hasta, permitido);
  };
  int si = -1, no = std::min(sabado[0], domingo[0]) + 1;  // caben(si), not caben(no)
  if (no <= 0 || !caben(0)) return -1;
  si = 0;
  while (no - si > 1) {
    const int k = si + (no - si) / 2;
    (caben(k) ? si : no) = k;
  }
  return si;
}

const char* nombreEstado(TEstadoCiclo estado) {
  switch (estado) {
    case TEstadoCiclo::Encontrado:
      return "encontrado";
    case TEstadoCiclo::Imposible:
      return "imposible";
    case TEstadoCiclo::Tiempo:
      return "tiempo";
    case TEstadoCiclo::Cancelado:
      return "cancelado";
  }
  return "";
}

}  // namespace turnex::solver
