#include "rest/GeneradorDescansos.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "rest/SecuenciaFinesSemana.h"

namespace turnex {

TGeneradorDescansos::TGeneradorDescansos(TTablaSemanas& tabla, TParametrosDescansos parametros,
                                         int empleado)
    : tabla_(tabla), p_(std::move(parametros)), empleado_(empleado) {}

void TGeneradorDescansos::generarDescansos() {
  calcularCupos();
  iniciarLibres();
  marcarDiasSinRequerimiento();
  crearCapacidadDias();
  if (p_.gestionarFinesSemana) {
    try {
      aplicarSecuenciaFinesSemana(p_.secuenciaFinesSemana, empleado_, 1);
    } catch (const std::exception& e) {
      // A weekend sequence that cannot be read leaves the weekends to the rotation's quotas;
      // the user is told and the weekdays are still dealt.
      if (alAvisarError) alAvisarError(e.what());
    }
  }
  repartirDiasSemana();
}

void TGeneradorDescansos::calcularCupos() {
  const int N = p_.numEmpleados;
  semanasCiclo_ = N;
  descansosEnteros_ = static_cast<int>(std::trunc(p_.diasDescansoSemana));
  int demanda = 0;
  for (int d = 1; d <= 7; ++d) demanda += p_.requeridos[static_cast<std::size_t>(d)];
  descansosCiclo_ = N > 0 ? ((7 * N - demanda) * semanasCiclo_) / N : 0;

  cupoSemanal_.assign(static_cast<std::size_t>(std::max(0, semanasCiclo_)), 0);
  if (semanasCiclo_ <= 0) return;
  if (p_.repartoHomogeneo) {
    // Deal the cycle's rest days one by one, so the weeks differ by one day at most and the
    // first weeks of the list take the remainder.
    for (int k = 0; k < descansosCiclo_; ++k) ++cupoSemanal_[static_cast<std::size_t>(k % N)];
  } else {
    for (int k = 0; k < N - 1; ++k) cupoSemanal_[static_cast<std::size_t>(k)] = descansosEnteros_;
    cupoSemanal_[static_cast<std::size_t>(N - 1)] = descansosCiclo_ - descansosEnteros_ * (N - 1);
  }
}

void TGeneradorDescansos::iniciarLibres() {
  libres_.fill(0);
  for (int d = 1; d <= ultimoDiaRotacion(); ++d) {
    libres_[static_cast<std::size_t>(d)] =
        semanasCiclo_ - p_.requeridos[static_cast<std::size_t>(d)];
  }
}

int TGeneradorDescansos::cupoDeSemana(int w) const {
  if (semanasCiclo_ <= 0) return 0;
  const int i = ((w - 1) % semanasCiclo_ + semanasCiclo_) % semanasCiclo_;
  return cupoSemanal_[static_cast<std::size_t>(i)];
}

void TGeneradorDescansos::marcarDiasSinRequerimiento() {
  const int N = semanasCiclo_;
  for (int d = 1; d <= ultimoDiaRotacion(); ++d) {
    if (libres_[static_cast<std::size_t>(d)] < N) continue;
    for (int w = 2; w <= N + 1; ++w) {
      TSemana* s = tabla_.semana(w);
      if (!s) continue;
      for (int e = 0; e < tabla_.getCiclo(); ++e) s->dia(d).setDescanso(e, true);
      --libres_[static_cast<std::size_t>(d)];
    }
  }
}

void TGeneradorDescansos::crearCapacidadDias() {
  capacidadDias_.clear();
  for (int d = 1; d <= ultimoDiaRotacion(); ++d) {
    capacidadDias_.push_back({libres_[static_cast<std::size_t>(d)], d});
  }
  ordenarCapacidad();
}

void TGeneradorDescansos::ordenarCapacidad() {
  std::sort(capacidadDias_.begin(), capacidadDias_.end(),
            [](const TCapacidadDia& a, const TCapacidadDia& b) {
              if (a.libres != b.libres) return a.libres > b.libres;
              return a.diaSemana > b.diaSemana;
            });
}

bool TGeneradorDescansos::siguienteDiaDescanso(int& actual) const {
  const auto& L = capacidadDias_;
  if (actual != 0) {
    for (std::size_t i = 0; i + 1 < L.size(); ++i) {
      if (L[i].diaSemana != actual) continue;
      if (L[i + 1].libres > 0) {
        actual = L[i + 1].diaSemana;
        return true;
      }
      break;
    }
    actual = 0;  // last in the order, or everything after it exhausted: start again at the top
  }
  if (!L.empty() && L[0].libres > 0) {
    actual = L[0].diaSemana;
    return true;
  }
  return false;
}

void TGeneradorDescansos::consumirCapacidad(int diaSemana) {
  if (diaSemana < 1 || diaSemana > 7) return;
  --libres_[static_cast<std::size_t>(diaSemana)];
  for (TCapacidadDia& c : capacidadDias_) {
    if (c.diaSemana == diaSemana) c.libres = libres_[static_cast<std::size_t>(diaSemana)];
  }
  ordenarCapacidad();
}

void TGeneradorDescansos::aplicarSecuenciaFinesSemana(const std::string& secuencia, int empleado,
                                                      int primeraSemana) {
  // Tokens are read as they are reached, so a bad count stops the step where it appears.
  std::vector<std::string> tokens;
  for (std::size_t inicio = 0; !secuencia.empty();) {
    const std::size_t mas = secuencia.find('+', inicio);
    tokens.push_back(secuencia.substr(inicio, mas == std::string::npos ? mas : mas - inicio));
    if (mas == std::string::npos) break;
    inicio = mas + 1;
  }
  if (tokens.empty()) return;

  const int ultimaSemana = tabla_.numSemanas() - 1;  // the table's last week is never handled
  int w = primeraSemana;
  std::size_t sinSemanas = 0;  // consecutive tokens that covered no week
  for (std::size_t k = 0; w <= ultimaSemana; k = (k + 1) % tokens.size()) {
    const TTramoSecuencia t = leerSecuenciaFinesSemana(tokens[k]).front();
    // A whole round of tokens that cover no week would never reach the end of the table.
    sinSemanas = t.semanas >= 1 ? 0 : sinSemanas + 1;
    if (sinSemanas >= tokens.size()) return;
    for (int i = 0; i < t.semanas && w <= ultimaSemana; ++i, ++w) {
      if (t.tipo != "D") continue;
      if (TSemana* s = tabla_.semana(w)) descansoFinSemana(*s, empleado);
    }
  }
}

void TGeneradorDescansos::descansoFinSemana(TSemana& semana, int empleado) {
  const int falta = cupoDeSemana(semana.numeroSemana()) - semana.numDescansos(empleado);
  if (falta >= 2) {
    semana.dia(6).setDescanso(empleado, true);
    semana.dia(7).setDescanso(empleado, true);
  } else if (falta == 1) {
    semana.dia(7).setDescanso(empleado, true);
  }
}

void TGeneradorDescansos::repartirDiasSemana() {
  int actual = 0;
  for (int w = 2; w <= semanasCiclo_ + 1; ++w) {
    TSemana* s = tabla_.semana(w);
    if (!s) continue;
    const int falta = cupoDeSemana(w) - s->numDescansos(empleado_);
    for (int k = 0; k < falta; ++k) {
      if (!siguienteDiaDescanso(actual)) break;
      s->dia(actual).setDescanso(empleado_, true);
      consumirCapacidad(actual);
    }
  }
}

}  // namespace turnex
