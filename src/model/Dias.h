// One calendar day of the roster (TDia) and one Monday-to-Sunday week (TSemana).
//
// A day keeps, for every employee, whether the employee rests that day and whether the shift
// assignment has already written a shift onto it. The maps are compact: one byte per employee,
// indexed by employee number (see Empleados.h); every operation also takes the employee's name.
// A name that is not in the maps reads as "not set", and writing it changes nothing, so the maps
// always hold exactly the employees the table was built for.
//
// Weeks are linked to their neighbours and days move to the next or previous day through those
// links, never by searching a date. Days and weeks live inside the week table (TTablaSemanas) and
// keep pointers to each other, so they are neither copied nor moved.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Fecha.h"

namespace turnex {

class TSemana;
class TTablaSemanas;

class TDia {
 public:
  TDia(const TDia&) = delete;
  TDia& operator=(const TDia&) = delete;

  TFecha getFecha() const { return fecha_; }
  // The date in a locale short-date pattern ("dd/MM/yyyy", "M/d/yyyy"...).
  std::string fechaTexto(const std::string& patronFechaCorta = "dd/MM/yyyy") const;
  TSemana* getSemana() const { return semana_; }
  // ISO weekday of the day: 1 Monday .. 7 Sunday (its slot in the week).
  int diaSemana() const { return diaSemana_; }
  // Number of employees in the maps and number of shifts when the day was created.
  int numEmpleados() const { return static_cast<int>(estado_.size()); }
  int numTurnos() const { return numTurnos_; }

  bool esDescanso(int empleado) const { return (estado(empleado) & kDescanso) != 0; }
  bool esDescanso(std::string_view empleado) const;
  bool esDescanso(char) const = delete;  // a char would silently read as an employee number
  void setDescanso(int empleado, bool valor) { poner(empleado, kDescanso, valor); }
  void setDescanso(std::string_view empleado, bool valor);
  void setDescanso(char, bool) = delete;

  bool estaMarcado(int empleado) const { return (estado(empleado) & kMarca) != 0; }
  bool estaMarcado(std::string_view empleado) const;
  bool estaMarcado(char) const = delete;
  // Records that a shift was written onto this day for the employee; the shift itself lives in
  // the calendar cell, so its number is not kept here.
  void marcar(int empleado, int turno = 0) { poner(empleado, kMarca, true); }
  void marcar(std::string_view empleado, int turno = 0);
  void marcar(char, int = 0) = delete;
  void desmarcar(int empleado) { poner(empleado, kMarca, false); }

  // Neither resting nor marked.
  bool estaLibre(int empleado) const { return estado(empleado) == 0; }
  bool estaLibre(std::string_view empleado) const;
  bool estaLibre(char) const = delete;

  // Number of employees resting this day.
  int numDescansos() const;

  // Neighbouring day of the table; nullptr at the two ends.
  inline TDia* diaAnterior() const;
  inline TDia* diaSiguiente() const;

  // 0 when the employee works this day; otherwise the length of the run of rest days ending here.
  int longitudDescanso(int empleado) const;
  int longitudDescanso(std::string_view empleado) const;

  // Steps forward to the next day on which the employee rests or is marked, and reports in
  // `ultimo` the last day of that run. With `ciclico`, passing `fechaLimite` (the cycle's last
  // day) continues at `diaVuelta` (the cycle's first day) and `ultimo` is then the first day after
  // the cycle's end, extended through its run. Returns -1 with `ultimo` = nullptr when the walk
  // runs off the end of the table, or, cyclically, when a whole cycle has no rest or mark.
  int distanciaSiguienteDescanso(int empleado, bool ciclico, TDia*& ultimo, const TDia* diaVuelta,
                                 TFecha fechaLimite) const;
  int distanciaSiguienteDescanso(std::string_view empleado, bool ciclico, TDia*& ultimo,
                                 const TDia* diaVuelta, TFecha fechaLimite) const;

  // First day of the run of work days that contains this day, walking backwards around the cycle:
  // the day before `primerDia` is the corresponding day at the end of the cycle (`ultimoDia`), so
  // a rest on the cycle's last day ends the interval that starts on its first day, whatever the
  // weeks before the cycle hold. When the whole cycle is work (no rest to stop at) the run is the
  // whole cycle: the day of `primerDia`. Without a table to wrap in, the walk stops at its start.
  TDia* inicioIntervalo(int empleado, TFecha primerDia, TFecha ultimoDia);
  TDia* inicioIntervalo(std::string_view empleado, TFecha primerDia, TFecha ultimoDia);

  // Clears every rest and mark.
  void reiniciar();

  // The maps as name=value lines ("A=1"), in employee order (logs and debugging).
  std::string descansosTexto() const;
  std::string marcasTexto() const;

 private:
  friend class TSemana;
  static constexpr std::uint8_t kDescanso = 1;
  static constexpr std::uint8_t kMarca = 2;

  TDia() = default;
  void iniciar(int numEmpleados, int numTurnos, TSemana* semana, TFecha fecha, int diaSemana);
  std::uint8_t estado(int empleado) const {
    return static_cast<unsigned>(empleado) < estado_.size() ? estado_[empleado] : 0;
  }
  void poner(int empleado, std::uint8_t bit, bool valor) {
    if (static_cast<unsigned>(empleado) >= estado_.size()) return;
    if (valor)
      estado_[empleado] |= bit;
    else
      estado_[empleado] &= static_cast<std::uint8_t>(~bit);
  }
  std::string mapaTexto(std::uint8_t bit) const;

  TFecha fecha_{};
  std::vector<std::uint8_t> estado_;  // per employee: kDescanso | kMarca
  TSemana* semana_ = nullptr;
  int numTurnos_ = 0;
  int diaSemana_ = 1;
};

class TSemana {
 public:
  // Seven new days from the Monday on or before `fecha`. `tabla` is the owning table (needed by
  // numeroSemana and by the wrap of inicioIntervalo); a loose week may pass nullptr.
  TSemana(int numEmpleados, int numTurnos, TFecha fecha, TTablaSemanas* tabla = nullptr);
  TSemana(const TSemana&) = delete;
  TSemana& operator=(const TSemana&) = delete;

  // Day k of the week, 1 Monday .. 7 Sunday; nullptr outside 1..7.
  TDia* getDia(int k) { return k >= 1 && k <= 7 ? &dias_[k - 1] : nullptr; }
  const TDia* getDia(int k) const { return k >= 1 && k <= 7 ? &dias_[k - 1] : nullptr; }
  TDia& dia(int k) { return dias_[k - 1]; }  // k must be 1..7
  const TDia& dia(int k) const { return dias_[k - 1]; }
  TFecha lunes() const { return dias_[0].getFecha(); }
  TTablaSemanas* getTabla() const { return tabla_; }

  // The employee rests on both Saturday and Sunday.
  bool finDeSemanaDescanso(int empleado) const;
  bool finDeSemanaDescanso(std::string_view empleado) const;
  TDia* diaAnterior(const TDia& d) const { return d.diaAnterior(); }
  TDia* diaSiguiente(const TDia& d) const { return d.diaSiguiente(); }
  // Table number of the week (0 for a week outside any table).
  int numeroSemana() const;
  // Days of the week on which the employee rests.
  int numDescansos(int empleado) const;
  int numDescansos(std::string_view empleado) const;

  TSemana* getSemanaAnterior() const { return anterior_; }
  void setSemanaAnterior(TSemana* s) { anterior_ = s; }
  TSemana* getSemanaSiguiente() const { return siguiente_; }
  void setSemanaSiguiente(TSemana* s) { siguiente_ = s; }

  // Clears every rest and mark of the seven days.
  void reiniciar();

 private:
  TDia dias_[7];
  TSemana* anterior_ = nullptr;
  TSemana* siguiente_ = nullptr;
  TTablaSemanas* tabla_ = nullptr;
};

// The day-to-day moves are the inner loop of every walk over the roster: kept inline.
inline TDia* TDia::diaAnterior() const {
  if (!semana_) return nullptr;
  if (diaSemana_ > 1) return &semana_->dia(diaSemana_ - 1);
  TSemana* s = semana_->getSemanaAnterior();
  return s ? &s->dia(7) : nullptr;
}

inline TDia* TDia::diaSiguiente() const {
  if (!semana_) return nullptr;
  if (diaSemana_ < 7) return &semana_->dia(diaSemana_ + 1);
  TSemana* s = semana_->getSemanaSiguiente();
  return s ? &s->dia(1) : nullptr;
}

}  // namespace turnex
