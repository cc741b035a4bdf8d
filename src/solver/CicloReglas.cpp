// What the rules of the cycle say about a given cycle, apart from any search: the rest between
// two shifts, the short rests and rest weekends of a cycle, the staff a weekday needs.
#include <algorithm>
#include <climits>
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
