// Times the shift-assignment search on large synthetic inputs and prints one line per case.
//
// Two kinds of case:
//   - "pasada": one combination search over m random short intervals (every weekday needed), the
//     shape that makes the combination tree explode;
//   - "ciclo": a whole "Generar Turnos" run over a cycle of N weeks with S shifts: the intervals
//   are
//     rebuilt from the still-free working days before every pass, as the wizard does, and the
//     chosen intervals are written back, until every shift is done or a pass changes nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "assignment/BusquedaTurnos.h"

using namespace turnex;

namespace {

using Reloj = std::chrono::steady_clock;

double msDesde(Reloj::time_point inicio) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count();
}

void pasada(int m, int maxSeguidos, int maxDescanso, unsigned semilla) {
  std::mt19937 gen(semilla);
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  std::vector<TIntervaloBusqueda> its;
  for (int j = 0; j < m; ++j)
    its.push_back(
        crearIntervaloBusqueda(entre(1, maxSeguidos), entre(1, 7), entre(1, maxDescanso)));
  std::stable_sort(its.begin(), its.end(),
                   [](const auto& a, const auto& b) { return a.longitud > b.longitud; });
  TTurnoBusqueda turno;
  turno.requerimientos.fill(1);
  const auto inicio = Reloj::now();
  const TResultadoAsignacion r = buscarMejorCombinacion(its, turno, {});
  const double ms = msDesde(inicio);
  std::printf("pasada m=%d maxSeguidos=%d descansos=1..%d: %.2f ms, %s hojas, %zu intervalos\n", m,
              maxSeguidos, maxDescanso, ms, formatearMiles(r.combinacionesEvaluadas, '.').c_str(),
              r.indices.size());
}

// A cycle of 7N days (day 0 is a Monday) whose rest runs follow work runs of 1..maxSeguidos days.
struct TCiclo {
  std::vector<char> trabaja;  // working day of the pattern
  std::vector<int> turno;     // shift placed on the day, -1 none
  int dias() const { return static_cast<int>(trabaja.size()); }
  bool libre(int t) const { return trabaja[t] && turno[t] < 0; }
};

TCiclo crearCiclo(int semanas, int maxSeguidos, std::mt19937& gen) {
  auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  TCiclo c;
  const int n = 7 * semanas;
  while (static_cast<int>(c.trabaja.size()) < n) {
    for (int k = entre(1, maxSeguidos); k > 0; --k) c.trabaja.push_back(1);
    for (int k = entre(1, 2); k > 0; --k) c.trabaja.push_back(0);
  }
  c.trabaja.resize(n);
  c.trabaja[n - 1] = 0;  // keep the wrapped run within the limit
  c.turno.assign(n, -1);
  return c;
}

// Runs of free working days, wrapping from the end of the cycle into its start, longest first.
std::vector<std::pair<int, TIntervaloBusqueda>> buscarIntervalos(const TCiclo& c) {
  const int n = c.dias();
  std::vector<std::pair<int, TIntervaloBusqueda>> its;
  int inicio = 0;
  while (inicio < n && c.libre(inicio)) ++inicio;
  if (inicio == n) return its;
  for (int k = 1; k <= n; ++k) {
    const int t = (inicio + k) % n;
    if (!c.libre(t) || (k > 1 && c.libre((t + n - 1) % n))) continue;
    int largo = 0;
    while (c.libre((t + largo) % n)) ++largo;
    int descansos = 0;
    while (!c.trabaja[(t + largo + descansos) % n] && descansos < n) ++descansos;
    its.push_back({t, crearIntervaloBusqueda(largo, t % 7 + 1, descansos)});
  }
  std::stable_sort(its.begin(), its.end(), [](const auto& a, const auto& b) {
    return a.second.longitud > b.second.longitud;
  });
  return its;
}

void ciclo(int semanas, int numTurnos, int maxSeguidos, unsigned semilla) {
  std::mt19937 gen(semilla);
  TCiclo c = crearCiclo(semanas, maxSeguidos, gen);
  std::vector<std::array<int, 7>> req(numTurnos);
  for (int d = 0; d < 7; ++d) {
    int disponibles = 0;
    for (int t = d; t < c.dias(); t += 7) disponibles += c.trabaja[t];
    for (int k = 0; k < numTurnos; ++k)
      req[k][d] = disponibles / numTurnos + (k < disponibles % numTurnos ? 1 : 0);
  }
  TContador total = 0;
  int pasadas = 0, pasadasC = 0;
  double msMax = 0;
  const auto inicio = Reloj::now();
  for (int k = 0; k < numTurnos;) {
    const auto antes = req[k];
    const auto its = buscarIntervalos(c);
    std::vector<TIntervaloBusqueda> solo;
    for (const auto& p : its) solo.push_back(p.second);
    TTurnoBusqueda turno;
    turno.requerimientos = req[k];
    const auto inicioPasada = Reloj::now();
    const TResultadoAsignacion r = buscarAsignacionTurno(solo, turno, {});
    msMax = std::max(msMax, msDesde(inicioPasada));
    ++pasadas;
    pasadasC += r.paso == TPasoAsignacion::combinacion || r.paso == TPasoAsignacion::sinCombinacion;
    total += r.combinacionesEvaluadas;
    if (!r.exito()) break;
    for (int j : r.indices) {
      const auto& [t0, it] = its[j];
      for (int x = 0; x < std::min(it.longitud, 7); ++x) {
        const int t = (t0 + x) % c.dias();
        if (req[k][t % 7] > 0) {
          c.turno[t] = k;
          --req[k][t % 7];
        }
      }
    }
    const bool cubierto = std::all_of(req[k].begin(), req[k].end(), [](int x) { return x == 0; });
    if (req[k] == antes || cubierto) ++k;
  }
  const double ms = msDesde(inicio);
  int sinTurno = 0;
  for (int t = 0; t < c.dias(); ++t) sinTurno += c.libre(t);
  std::printf(
      "ciclo N=%d turnos=%d maxSeguidos=%d: %.1f ms total, %d pasadas (%d de combinaciones), "
      "pasada mas lenta %.2f ms, %s combinaciones, %d dias sin turno\n",
      semanas, numTurnos, maxSeguidos, ms, pasadas, pasadasC, msMax,
      formatearMiles(total, '.').c_str(), sinTurno);
}

}  // namespace

int main() {
  for (int m : {50, 100, 200, 350, 700})
    for (int maxSeguidos : {1, 2, 3}) pasada(m, maxSeguidos, 3, 1000 + m + maxSeguidos);
  pasada(350, 2, 40, 5);  // many distinct rest lengths
  pasada(350, 1, 350, 6);
  for (int maxSeguidos : {1, 2, 3, 5, 7})
    for (int turnos : {1, 5, 20}) ciclo(100, turnos, maxSeguidos, 77 + maxSeguidos + turnos);
  ciclo(3, 1, 2, 3);
  return 0;
}
