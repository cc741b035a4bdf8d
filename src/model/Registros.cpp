/*
 * Implements the records of the shift search, built around weekday masks. A TTurno keeps its mask
 * in step with its counts: calcularMascara builds it, and decrementarRequerimiento clears a bit
 * when a count reaches zero. A TCombinacion points at its shift and interval list, so its score
 * follows later changes to the shift. Its indices are checked only on construction, so the list
 * must not shrink afterwards.
 */
#include "model/Registros.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <stdexcept>

namespace turnex {

namespace {

// Grid cell text as a count: optional blanks and sign, then digits; anything else (an empty cell
// included) counts as 0.
int enteroDeTexto(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negativo = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativo = s[i++] == '-';
  const std::size_t inicio = i;
  long long v = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    v = v * 10 + (s[i] - '0');
    // Tested after each digit, before the next multiplication, so `v` cannot overflow; a count
    // beyond int reads as 0.
    if (v > INT_MAX) return 0;
  }
  if (i == inicio) return 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  // Text left after the number voids all of it: "3x" is 0, not 3.
  if (i != s.size()) return 0;
  return static_cast<int>(negativo ? -v : v);
}

}  // namespace

int numDiasMascara(TMascaraSemana m) {
  return std::popcount(static_cast<unsigned>(m & kSemanaCompleta));
}

std::array<int, 7> valoresMascara(TMascaraSemana m) {
  std::array<int, 7> v{};
  for (int k = 0; k < 7; ++k) v[static_cast<std::size_t>(k)] = (m >> k) & 1;
  return v;
}

// Three days from Saturday (6) set bits 5, 6 and 0, giving 0x61. A length of zero or less gives an
// empty mask.
TMascaraSemana mascaraSemana(int longitud, int diaSemanaIso) {
  if (longitud >= 7) return kSemanaCompleta;
  TMascaraSemana mascara = 0;
  // The second remainder keeps `d` within 0..6 even for a weekday below 1, since % can be negative
  // in C++.
  int d = ((diaSemanaIso - 1) % 7 + 7) % 7;
  for (int k = 0; k < longitud; ++k, d = (d + 1) % 7)
    mascara |= static_cast<TMascaraSemana>(1u << d);
  return mascara;
}

// ---------------------------------------------------------------------------------------------
// TIntervalo

TIntervalo::TIntervalo(int longitud, int descansosDespues, TFecha fechaInicio)
    : longitud_(longitud), fechaInicio_(fechaInicio), descansosDespues_(descansosDespues) {
  // Computed once: no setter changes the length or the start date, so the mask cannot go stale.
  mascara_ = mascaraSemana(longitud, diaSemanaISO(fechaInicio));
}

// ---------------------------------------------------------------------------------------------
// TTurno

TTurno::TTurno(int fila, std::string nombre, const TRequerimientos& requerimientos, int minimo,
               int maximo, int minDescansos, std::uint8_t indicador, TColor color)
    : requerimientos_(requerimientos),
      color_(color),
      fila_(fila),
      nombre_(std::move(nombre)),
      minimo_(minimo),
      maximo_(maximo),
      minDescansos_(minDescansos),
      indicador_(indicador) {
  for (int& r : requerimientos_)
    if (r < 0) r = 0;
  calcularMascara();
}

TTurno::TTurno(int fila, std::string nombre, const std::vector<std::string>& requerimientos,
               int minimo, int maximo, int minDescansos, std::uint8_t indicador, TColor color)
    : TTurno(fila, std::move(nombre), TRequerimientos{}, minimo, maximo, minDescansos, indicador,
             color) {
  for (std::size_t k = 0; k < 7 && k < requerimientos.size(); ++k) {
    const int v = enteroDeTexto(requerimientos[k]);
    requerimientos_[k] = v < 0 ? 0 : v;
  }
  // The delegated constructor built the mask from all-zero counts, so it must be built again from
  // the counts just read.
  calcularMascara();
}

void TTurno::calcularMascara() {
  necesarios_ = 0;
  for (int k = 0; k < 7; ++k)
    if (requerimientos_[static_cast<std::size_t>(k)] > 0)
      necesarios_ |= static_cast<TMascaraSemana>(1u << k);
}

std::vector<std::string> TTurno::getRequerimientosTexto() const {
  std::vector<std::string> v;
  v.reserve(7);
  for (int r : requerimientos_) v.push_back(std::to_string(r));
  return v;
}

void TTurno::decrementarRequerimiento(int k) {
  if (k < 0 || k >= 7) return;
  int& r = requerimientos_[static_cast<std::size_t>(k)];
  if (r <= 0) return;
  // The bit goes only when the count reaches zero; from 2 to 1 the weekday is still needed.
  if (--r == 0) necesarios_ &= static_cast<TMascaraSemana>(~(1u << k));
}

// ---------------------------------------------------------------------------------------------
// TCombinacion

TCombinacion::TCombinacion(const TTurno& turno, int extra, std::vector<int> indices,
                           const TListaIntervalos& intervalos)
    : intervalos_(&intervalos), indices_(std::move(indices)), turno_(&turno) {
  // Appended before the check below, so `extra` is validated too. It also comes last when scoring,
  // where order matters.
  if (extra >= 0) indices_.push_back(extra);
  for (int i : indices_)
    if (i < 0 || static_cast<std::size_t>(i) >= intervalos.size())
      throw std::out_of_range("TCombinacion: index " + std::to_string(i) + " outside the list");
}

// Works on a copy of the shift's mask, so scoring changes nothing. The order of the indices
// counts: with 0x07 needed, masks 0x01, 0x04, 0x07 score 2, but with 0x07 first the score is 1,
// because nothing is left for the others.
int TCombinacion::puntuacion() const {
  TMascaraSemana necesarios = turno_->mascaraRequerida();
  int limpios = 0;
  for (int i : indices_) {
    const TMascaraSemana m = (*intervalos_)[static_cast<std::size_t>(i)].second.mascara();
    limpios += (m & ~necesarios & kSemanaCompleta) == 0;
    necesarios &= static_cast<TMascaraSemana>(~m);
  }
  return limpios;
}

int TCombinacion::minDescansosDespues() const {
  // Without this, an empty combination would return INT_MAX, as if it had a huge rest.
  if (indices_.empty()) return -1;
  int minimo = INT_MAX;
  for (int i : indices_)
    minimo =
        std::min(minimo, (*intervalos_)[static_cast<std::size_t>(i)].second.descansosDespues());
  return minimo;
}

// An interval of exactly `limite` days passes, and an empty combination never exceeds the limit.
bool TCombinacion::superaMaxDias(int limite) const {
  for (int i : indices_)
    if ((*intervalos_)[static_cast<std::size_t>(i)].second.longitud() > limite) return true;
  return false;
}

// Exactly `minimo` rest days are enough; with no intervals the result is false.
bool TCombinacion::incumpleMinDescansos(int minimo) const {
  for (int i : indices_)
    if ((*intervalos_)[static_cast<std::size_t>(i)].second.descansosDespues() < minimo) return true;
  return false;
}

std::vector<std::string> TCombinacion::getIndicesTexto() const {
  std::vector<std::string> v;
  v.reserve(indices_.size());
  for (int i : indices_) v.push_back(std::to_string(i));
  return v;
}

}  // namespace turnex
