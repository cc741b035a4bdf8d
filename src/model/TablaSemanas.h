// The week table of the roster: Monday-to-Sunday weeks numbered from 1, from the week that contains
// 1 January of the calculation year to the week that contains 31 December of the next year, plus
// the employee list and the cycle window (the N weeks 2..N+1 that every employee repeats).
//
// The wizard owns one table for the whole run. The table is built on the first generarSemanas and
// later calls only clear rests and marks, unless the year or the number of employees changed since,
// in which case the whole table and the employee list are rebuilt, so that every day always holds
// exactly the current employees.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Dias.h"
#include "model/Fecha.h"

namespace turnex {

class TTablaSemanas {
 public:
  static constexpr int kMaxSemanas = 110;
  using TFuncionLog = std::function<void(const std::string&)>;

  TTablaSemanas() = default;
  TTablaSemanas(const TTablaSemanas&) = delete;
  TTablaSemanas& operator=(const TTablaSemanas&) = delete;

  // Year change (and start-up, and a change of the consecutive-days limit): drops the employee
  // list and the weeks so that the next generarSemanas rebuilds everything, stores the year and
  // the number of weeks the new table will have. Until then no day can be looked up.
  void cambiarAnio(int anio);

  // Builds the table for `anio` and `numEmpleados` (logging "Generando semanas ..."), or, when it
  // already exists for that year and that many employees, clears its rests and marks (logging
  // "Inicializando semanas ..."). Then sets primerDiaCiclo and ultimoDiaCiclo.
  void generarSemanas(int anio, int numEmpleados, int numTurnos, const TFuncionLog& log = {});

  int anioCalculo() const { return anioCalculo_; }
  std::uint16_t numSemanas() const { return numSemanas_; }
  // Whether the employee list exists (the table was generated and not dropped since).
  bool hayEmpleados() const { return hayEmpleados_; }
  // One line per employee, the name followed by "=0", in employee order.
  const std::vector<std::string>& empleados() const { return empleados_; }
  // The names alone, one item per employee (the hidden list box of the window).
  const std::vector<std::string>& lstEmpleados() const { return lstEmpleados_; }
  // Number of employees the table holds: the cycle length N in weeks.
  int getCiclo() const { return static_cast<int>(lstEmpleados_.size()); }

  // Number of the table week that contains the date (week 1 holds 1 January; it may begin in
  // December). Plain arithmetic: it does not depend on the table being built.
  int numeroSemanaDe(TFecha fecha) const;
  static int diaSemanaISO(TFecha fecha) { return turnex::diaSemanaISO(fecha); }
  // Monday of week 1 and Sunday of the last week.
  TFecha primerDiaTabla() const { return lunesSemana1(); }
  TFecha ultimoDiaTabla() const { return lunesSemana1() + (7 * numSemanas_ - 1); }

  // Week w (1..numSemanas); nullptr outside that range or before the table is built.
  TSemana* semana(int w) const {
    return w >= 1 && w <= numSemanas_ ? semanas_[static_cast<std::size_t>(w)].get() : nullptr;
  }
  // The day of a date: week numeroSemanaDe(fecha), slot diaSemanaISO(fecha). nullptr outside the
  // table.
  TDia* getDiaPorFecha(TFecha fecha) const;

  // The cycle window computed now: the Monday of week 2 and the Sunday of week N+1.
  TFecha getPrimerDiaCiclo() const { return lunesSemana1() + 7; }
  TFecha getUltimoDiaCiclo() const { return getUltimoDiaCiclo(getCiclo()); }
  TFecha getUltimoDiaCiclo(int numEmpleados) const {
    return getPrimerDiaCiclo() + (7 * numEmpleados - 1);
  }
  // The cycle window as set by the last generarSemanas.
  TFecha primerDiaCiclo() const { return primerDiaCiclo_; }
  TFecha ultimoDiaCiclo() const { return ultimoDiaCiclo_; }
  int diasCiclo() const { return diasEntre(primerDiaCiclo_, ultimoDiaCiclo_) + 1; }
  bool enCiclo(TFecha fecha) const { return fecha >= primerDiaCiclo_ && fecha <= ultimoDiaCiclo_; }

  // Wrapping into the cycle. A date before the cycle corresponds to
  // ultimoDiaCiclo - (primerDiaCiclo - d) + 1, one after it to d - ultimoDiaCiclo - 1 +
  // primerDiaCiclo; fechaEnCiclo repeats the step as often as needed (whole multiples of 7·N days)
  // and leaves a date inside the cycle as it is.
  TFecha envolverAntesDelCiclo(TFecha d) const {
    return ultimoDiaCiclo_ - diasEntre(d, primerDiaCiclo_) + 1;
  }
  TFecha envolverDespuesDelCiclo(TFecha d) const {
    return primerDiaCiclo_ + (diasEntre(ultimoDiaCiclo_, d) - 1);
  }
  TFecha fechaEnCiclo(TFecha d) const;
  TDia* diaEnCiclo(TFecha d) const { return getDiaPorFecha(fechaEnCiclo(d)); }
  // The cycle week whose rests table week w shows: ((w - 2) mod N) + 2; week 1 shows week N+1.
  int semanaDelCiclo(int w) const;

 private:
  TFecha lunesSemana1() const { return lunesDe(fechaDe(anioCalculo_, 1, 1)); }
  void construir(int numEmpleados, int numTurnos);

  int anioCalculo_ = 0;
  std::uint16_t numSemanas_ = 0;
  bool hayEmpleados_ = false;
  std::vector<std::string> empleados_;
  std::vector<std::string> lstEmpleados_;
  std::array<std::unique_ptr<TSemana>, kMaxSemanas + 1> semanas_;  // slot 0 unused
  TFecha primerDiaCiclo_{};
  TFecha ultimoDiaCiclo_{TFecha{} - std::chrono::days{1}};  // empty window until generated
};

}  // namespace turnex
