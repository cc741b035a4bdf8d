/*
 * Packs the week table's rests and marks into bytes, writes them back, and keeps a bounded line of
 * cycle pictures with an index to the present one. Undo and redo only move that index and return
 * the picture there; putting it on the table is left to the caller. Reading and writing the table
 * share one walk, so a byte's position means the same day and employee in both.
 */
#include "calendar/HistorialCiclo.h"

#include <utility>

#include "model/TablaSemanas.h"

namespace turnex {

namespace {

constexpr std::uint8_t kBitDescanso = 1;
constexpr std::uint8_t kBitMarca = 2;

// Calls `f(dia)` on every day of the table, week by week, Monday first.
template <class F>
void recorrer(const TTablaSemanas& tabla, F&& f) {
  for (int w = 1; w <= tabla.numSemanas(); ++w) {
    if (TSemana* s = tabla.semana(w))
      for (int d = 1; d <= 7; ++d) f(s->dia(d));
  }
}

}  // namespace

std::vector<std::uint8_t> estadoTabla(const TTablaSemanas& tabla) {
  std::vector<std::uint8_t> estado;
  if (!tabla.hayEmpleados()) return estado;
  recorrer(tabla, [&estado](const TDia& dia) {
    for (int e = 0; e < dia.numEmpleados(); ++e) {
      estado.push_back(static_cast<std::uint8_t>((dia.esDescanso(e) ? kBitDescanso : 0) |
                                                 (dia.estaMarcado(e) ? kBitMarca : 0)));
    }
  });
  return estado;
}

bool ponerEstadoTabla(TTablaSemanas& tabla, const std::vector<std::uint8_t>& estado) {
  if (!tabla.hayEmpleados()) return estado.empty();
  std::size_t total = 0;
  // Counting comes before writing, so a size mismatch leaves the table untouched: 14 days with 3
  // employees need exactly 42 bytes.
  recorrer(tabla,
           [&total](const TDia& dia) { total += static_cast<std::size_t>(dia.numEmpleados()); });
  if (total != estado.size()) return false;
  std::size_t i = 0;
  recorrer(tabla, [&estado, &i](TDia& dia) {
    for (int e = 0; e < dia.numEmpleados(); ++e, ++i) {
      dia.setDescanso(e, (estado[i] & kBitDescanso) != 0);
      if (estado[i] & kBitMarca) {
        dia.marcar(e);
      } else {
        dia.desmarcar(e);
      }
    }
  });
  return true;
}

void THistorialCiclo::vaciar() {
  lineas_.clear();
  presente_ = 0;
}

const TInstantaneaCiclo* THistorialCiclo::actual() const {
  return lineas_.empty() ? nullptr : &lineas_[presente_].ciclo;
}

bool THistorialCiclo::anotar(TInstantaneaCiclo nueva, TCambioCiclo cambio) {
  if (const TInstantaneaCiclo* a = actual(); a && a->mismoCiclo(nueva)) return false;
  // With five pictures and presente_ at 2, those at 3 and 4 go and the new one lands at 3.
  if (!lineas_.empty())
    lineas_.erase(lineas_.begin() + static_cast<std::ptrdiff_t>(presente_) + 1, lineas_.end());
  lineas_.push_back({std::move(nueva), cambio});
  while (lineas_.size() > maximo_) lineas_.pop_front();
  // Set after the trimming, since pop_front shifts the indexes down; the limit of at least 2 keeps
  // the line from emptying.
  presente_ = lineas_.size() - 1;
  return true;
}

std::optional<TCambioCiclo> THistorialCiclo::cambioDeshacer() const {
  if (!puedeDeshacer()) return std::nullopt;
  return lineas_[presente_].cambio;
}

std::optional<TCambioCiclo> THistorialCiclo::cambioRehacer() const {
  if (!puedeRehacer()) return std::nullopt;
  // A picture stores the change that led to it, so redo reads the next one where undo reads the
  // present one.
  return lineas_[presente_ + 1].cambio;
}

const TInstantaneaCiclo* THistorialCiclo::deshacer() {
  if (!puedeDeshacer()) return nullptr;
  --presente_;
  return actual();
}

const TInstantaneaCiclo* THistorialCiclo::rehacer() {
  if (!puedeRehacer()) return nullptr;
  ++presente_;
  return actual();
}

}  // namespace turnex
