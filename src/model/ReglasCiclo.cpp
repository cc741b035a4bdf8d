#include "model/ReglasCiclo.h"

#include <algorithm>

namespace turnex {

bool TReglasCiclo::sinReglasDeBloques() const {
  return minDiasTrabajo <= 1 && minDiasLibres <= 1 && maxDiasLibres == 0 &&
         finSemanaCadaSemanas == 0 && !dosLibresSeguidosPorSemana && sucesionesProhibidas.empty();
}

int TInfraccionesReglas::total() const {
  return bloquesTurnoCortos + bloquesTurnoLargos + bloquesTrabajoCortos + bloquesLibresCortos +
         bloquesLibresLargos + sucesiones + ventanasSinFinSemana + semanasSinDosLibres;
}

namespace {

// The maximal runs of days that `mismo` puts together, around the cycle: each as its first day
// and length. A cycle where every day belongs together is one run of the whole length.
template <class Mismo>
std::vector<std::pair<int, int>> bloquesCiclicos(const std::vector<int>& dias, Mismo mismo) {
  const int L = static_cast<int>(dias.size());
  std::vector<std::pair<int, int>> bloques;
  if (L == 0) return bloques;
  int inicio = -1;  // a day that opens a run: it does not continue the day before it
  for (int t = 0; t < L && inicio < 0; ++t)
    if (!mismo(dias[(t + L - 1) % L], dias[t])) inicio = t;
  if (inicio < 0) return {{0, L}};
  for (int k = 0; k < L;) {
    const int t = (inicio + k) % L;
    int n = 1;
    while (n < L - k && mismo(dias[(t + n - 1) % L], dias[(t + n) % L])) ++n;
    bloques.emplace_back(t, n);
    k += n;
  }
  return bloques;
}

}  // namespace

TInfraccionesReglas infraccionesReglas(const TReglasCiclo& reglas,
                                       const std::vector<TLimitesBloqueTurno>& turnos,
                                       const std::vector<int>& dias) {
  TInfraccionesReglas r;
  const int L = static_cast<int>(dias.size());
  if (L == 0) return r;
  auto libre = [](int d) { return d < 0; };
  std::vector<bool> marcado(static_cast<std::size_t>(L), false);
  auto marcar = [&](int t, int n) {
    for (int i = 0; i < n; ++i) marcado[static_cast<std::size_t>((t + i) % L)] = true;
  };

  // Blocks of one shift, of work and of days off.
  for (auto [t, n] : bloquesCiclicos(dias, [](int a, int b) { return a == b; })) {
    const int k = dias[t];
    if (k < 0 || k >= static_cast<int>(turnos.size())) continue;
    const bool corto = turnos[k].minSeguidos > 1 && n < turnos[k].minSeguidos;
    const bool largo = turnos[k].maxSeguidos > 0 && n > turnos[k].maxSeguidos;
    if (corto) ++r.bloquesTurnoCortos;
    if (largo) ++r.bloquesTurnoLargos;
    if (corto || largo) marcar(t, n);
  }
  for (auto [t, n] : bloquesCiclicos(dias, [&](int a, int b) { return libre(a) == libre(b); })) {
    if (libre(dias[t])) {
      const bool corto = reglas.minDiasLibres > 1 && n < reglas.minDiasLibres;
      const bool largo = reglas.maxDiasLibres > 0 && n > reglas.maxDiasLibres;
      if (corto) ++r.bloquesLibresCortos;
      if (largo) ++r.bloquesLibresLargos;
      if (corto || largo) marcar(t, n);
    } else if (reglas.minDiasTrabajo > 1 && n < reglas.minDiasTrabajo) {
      ++r.bloquesTrabajoCortos;
      marcar(t, n);
    }
  }

  // Successions: shift a on day t, shift b on the next working day (directly, or after days off
  // when the rule says so).
  for (int t = 0; t < L; ++t) {
    const int a = dias[t];
    if (a < 0) continue;
    int u = (t + 1) % L;
    int libres = 0;
    while (libres < L && dias[u] < 0) {
      ++libres;
      u = (u + 1) % L;
    }
    if (libres >= L) continue;
    const int b = dias[u];
    for (const TSucesionProhibida& s : reglas.sucesionesProhibidas) {
      const bool cuenta = s.trasUnLibre ? libres == 1 : libres == 0 || s.tambienTrasLibres;
      if (s.antes == a && s.despues == b && cuenta) {
        ++r.sucesiones;
        marcado[static_cast<std::size_t>(t)] = true;
        marcado[static_cast<std::size_t>(u)] = true;
        break;
      }
    }
  }

  // Weeks: full weekends in every window of k weeks, and two days off in a row inside each week.
  const int N = L / 7;
  std::vector<bool> finSemana(N);
  for (int w = 0; w < N; ++w) finSemana[w] = libre(dias[7 * w + 5]) && libre(dias[7 * w + 6]);
  const int k = reglas.finSemanaCadaSemanas;
  if (k > 0 && N > 0) {
    for (int w = 0; w < N; ++w) {
      bool alguno = false;
      for (int j = 0; j < std::min(k, N) && !alguno; ++j) alguno = finSemana[(w + j) % N];
      if (!alguno) {
        ++r.ventanasSinFinSemana;
        for (int j = 0; j < std::min(k, N); ++j) marcar(7 * ((w + j) % N) + 5, 2);
      }
    }
  }
  if (reglas.dosLibresSeguidosPorSemana) {
    for (int w = 0; w < N; ++w) {
      bool dos = false;
      for (int d = 0; d < 6 && !dos; ++d)
        dos = libre(dias[7 * w + d]) && libre(dias[7 * w + d + 1]);
      if (!dos) {
        ++r.semanasSinDosLibres;
        marcar(7 * w, 7);
      }
    }
  }
  for (int t = 0; t < L; ++t)
    if (marcado[static_cast<std::size_t>(t)]) r.diasMarcados.push_back(t);
  return r;
}

int contarCambiosTurno(const std::vector<int>& dias) {
  const int L = static_cast<int>(dias.size());
  int cambios = 0;
  for (int t = 0; t < L; ++t) {
    const int a = dias[t], b = dias[(t + 1) % L];
    if (a >= 0 && b >= 0 && a != b) ++cambios;
  }
  return cambios;
}

int contarFinesSemanaCompletos(const std::vector<int>& dias) {
  int n = 0;
  for (std::size_t w = 0; 7 * w + 6 < dias.size(); ++w)
    if (dias[7 * w + 5] < 0 && dias[7 * w + 6] < 0) ++n;
  return n;
}

}  // namespace turnex
