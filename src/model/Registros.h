// The records of the shift assignment: a work interval of the template employee (TIntervalo), a
// shift with the staff it still needs on each weekday (TTurno) and a candidate set of intervals for
// one shift (TCombinacion).
//
// Weekday data are indexed 0 Monday .. 6 Sunday. The shift search evaluates very many
// combinations, so each interval keeps its weekdays as a 7-bit mask (bit k = weekday k) computed
// once, each shift keeps the mask of the weekdays it still needs, and scoring a combination is a
// few bit operations per interval.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Controles.h"
#include "model/Fecha.h"

namespace turnex {

// Set of weekdays: bit k (0 Monday .. 6 Sunday).
using TMascaraSemana = std::uint8_t;
constexpr TMascaraSemana kSemanaCompleta = 0x7F;

// Number of weekdays in a mask.
int numDiasMascara(TMascaraSemana m);
// The mask as seven 0/1 values, Monday first.
std::array<int, 7> valoresMascara(TMascaraSemana m);
// Weekdays touched by a run of `longitud` days starting on ISO weekday `diaSemanaIso`, wrapping
// from Sunday to Monday; seven days or more touch every weekday.
TMascaraSemana mascaraSemana(int longitud, int diaSemanaIso);

class TIntervalo {
 public:
  TIntervalo(int longitud, int descansosDespues, TFecha fechaInicio);

  // Scratch value of the shift search: on how many of the interval's weekdays the shift being
  // placed still needs staff.
  int diasCoincidentes() const { return diasCoincidentes_; }
  void setDiasCoincidentes(int v) { diasCoincidentes_ = v; }
  // Number of consecutive working days.
  int longitud() const { return longitud_; }
  TFecha fechaInicio() const { return fechaInicio_; }
  // Length of the rest run that follows the interval.
  int descansosDespues() const { return descansosDespues_; }

  // Weekdays the interval covers: from the weekday of fechaInicio on for `longitud` days, Sunday
  // followed by Monday; seven days or more cover the whole week.
  TMascaraSemana mascara() const { return mascara_; }
  std::array<int, 7> getMascaraSemana() const { return valoresMascara(mascara_); }

 private:
  int diasCoincidentes_ = 0;
  int longitud_ = 0;
  TFecha fechaInicio_{};
  int descansosDespues_ = 0;
  TMascaraSemana mascara_ = 0;
};

// The interval list of the search: each entry is the text key of the interval (its insertion index
// "0", "1", ...) and the interval itself.
using TListaIntervalos = std::vector<std::pair<std::string, TIntervalo>>;

// Staff needed on each weekday, Monday first.
using TRequerimientos = std::array<int, 7>;

class TTurno {
 public:
  // Negative counts are taken as 0.
  TTurno(int fila, std::string nombre, const TRequerimientos& requerimientos, int minimo,
         int maximo, int minDescansos, std::uint8_t indicador, TColor color);
  // From the grid's texts (up to seven, Monday first): an empty or unreadable text, or a missing
  // one, counts as 0.
  TTurno(int fila, std::string nombre, const std::vector<std::string>& requerimientos, int minimo,
         int maximo, int minDescansos, std::uint8_t indicador, TColor color);

  TRequerimientos getRequerimientos() const { return requerimientos_; }
  // The counts as decimal texts, to copy back into the grid.
  std::vector<std::string> getRequerimientosTexto() const;
  // Staff still needed on weekday k (0..6); 0 outside that range.
  int requerimiento(int k) const {
    return k >= 0 && k < 7 ? requerimientos_[static_cast<std::size_t>(k)] : 0;
  }
  // One employee fewer needed on weekday k; nothing happens when none is needed or k is not 0..6.
  void decrementarRequerimiento(int k);
  // Number of weekdays that still need staff.
  int numDiasRequeridos() const { return numDiasMascara(necesarios_); }
  // Weekdays that still need staff.
  TMascaraSemana mascaraRequerida() const { return necesarios_; }

  TColor color() const { return color_; }
  int fila() const { return fila_; }
  const std::string& nombre() const { return nombre_; }
  int minimo() const { return minimo_; }
  int maximo() const { return maximo_; }
  int minDescansos() const { return minDescansos_; }
  std::uint8_t indicador() const { return indicador_; }

 private:
  void calcularMascara();

  TRequerimientos requerimientos_{};
  TColor color_ = 0;
  int fila_ = 0;
  std::string nombre_;
  int minimo_ = 0;
  int maximo_ = 0;
  int minDescansos_ = 0;
  std::uint8_t indicador_ = 0;
  TMascaraSemana necesarios_ = 0;
};

// Score of a sequence of interval masks against the weekdays a shift needs: an interval is clean
// when every weekday it covers is still needed; each interval, clean or not, then removes the
// needed weekdays it covers. Returns the number of clean intervals. The building block of
// TCombinacion::puntuacion for callers that keep masks of their own.
inline int puntuarMascaras(TMascaraSemana necesarios, std::span<const TMascaraSemana> mascaras) {
  int limpios = 0;
  for (TMascaraSemana m : mascaras) {
    limpios += (m & ~necesarios & kSemanaCompleta) == 0;
    necesarios &= static_cast<TMascaraSemana>(~m);
  }
  return limpios;
}

class TCombinacion {
 public:
  // `turno` and `intervalos` are referenced, not copied: both must outlive the combination.
  // `indices` are positions in `intervalos`, in increasing order; `extra`, when not negative, is
  // appended to them. Throws std::out_of_range when an index is not a position of `intervalos`.
  TCombinacion(const TTurno& turno, int extra, std::vector<int> indices,
               const TListaIntervalos& intervalos);
  TCombinacion(const TTurno& turno, std::vector<int> indices, const TListaIntervalos& intervalos)
      : TCombinacion(turno, -1, std::move(indices), intervalos) {}

  // Number of clean intervals against the weekdays the shift needs now (see puntuarMascaras).
  int puntuacion() const;
  // Smallest rest run after the chosen intervals; -1 when there are none.
  int minDescansosDespues() const;
  int numIntervalos() const { return static_cast<int>(indices_.size()); }
  // Some chosen interval is longer than `limite` days.
  bool superaMaxDias(int limite) const;
  // Some chosen interval is followed by fewer than `minimo` rest days.
  bool incumpleMinDescansos(int minimo) const;

  const std::vector<int>& getIndices() const { return indices_; }
  // The indices as decimal texts.
  std::vector<std::string> getIndicesTexto() const;
  const TTurno& getTurno() const { return *turno_; }
  const TListaIntervalos& getIntervalos() const { return *intervalos_; }
  const TIntervalo& intervalo(int i) const {
    return (*intervalos_)[static_cast<std::size_t>(indices_[static_cast<std::size_t>(i)])].second;
  }

 private:
  const TListaIntervalos* intervalos_;
  std::vector<int> indices_;
  const TTurno* turno_;
};

}  // namespace turnex
