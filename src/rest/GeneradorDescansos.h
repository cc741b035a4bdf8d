// The rest generator: on which days of the cycle the pattern employee rests.
//
// Every week of the cycle gets a rest quota; the rest days are then dealt to the weekdays in a
// rotation that always prefers the weekday with the most capacity left, so that on each weekday no
// more pattern weeks rest than the requirement grid leaves free (N - req(d)): on a real day the
// employees who rest are those whose shifted pattern rests on that weekday. With weekend
// management the rest weekends of the chosen weekend sequence are laid first and the rotation
// only deals Monday..Friday.
//
// No randomness: ties are settled by the weekday order, so two runs give the same cycle.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/TablaSemanas.h"
#include "rest/Intervalos.h"

namespace turnex {

struct TParametrosDescansos {
  int numEmpleados = 0;              // N, also the cycle length in weeks
  double diasDescansoSemana = 0.0;   // weekly rest days per employee
  TRequeridosSemana requeridos{};    // req(d), d = 1..7
  bool repartoHomogeneo = true;      // chkRepartoHomogeneo
  bool gestionarFinesSemana = true;  // chkGestionarDescansosFinSemana
  std::string secuenciaFinesSemana;  // the selected weekend sequence (without "|N")
};

// One entry of the rotation: a weekday and how many more pattern weeks may rest on it.
struct TCapacidadDia {
  int libres = 0;
  int diaSemana = 0;
  bool operator==(const TCapacidadDia&) const = default;
};

class TGeneradorDescansos {
 public:
  // Works on the week table (which must hold the employees) for employee `empleado`.
  TGeneradorDescansos(TTablaSemanas& tabla, TParametrosDescansos parametros,
                      int empleado = kEmpleadoPatron);

  // Called with the message of an error the weekend step met (the step then ends).
  std::function<void(const std::string&)> alAvisarError;

  // The whole generation (quotas, days nobody is needed on, weekend step, rotation), without the
  // extra rests of the interval step.
  void generarDescansos();

  // ---- the steps, public so that they can be checked one by one ----
  void calcularCupos();
  // Capacity of the rotation's weekdays: N - req(d).
  void iniciarLibres();
  // Quota of table week w: entry (w - 1) mod N.
  int cupoDeSemana(int w) const;
  // Marks the weekdays nobody is needed on as rests of every employee in every cycle week.
  void marcarDiasSinRequerimiento();
  void crearCapacidadDias();
  // The rotation: the weekday after the current one in the capacity order, or the first one with
  // capacity. Updates `actual` (0 = none); false when no weekday has capacity left.
  bool siguienteDiaDescanso(int& actual) const;
  // One unit less for the weekday, then the capacity order is restored.
  void consumirCapacidad(int diaSemana);
  // Rest weekends of the sequence over weeks primeraSemana..numSemanas-1, repeating it.
  void aplicarSecuenciaFinesSemana(const std::string& secuencia, int empleado, int primeraSemana);
  // Saturday and Sunday, or Sunday only, as far as the week's quota still allows.
  void descansoFinSemana(TSemana& semana, int empleado);
  void repartirDiasSemana();

  int semanasCiclo() const { return semanasCiclo_; }
  int descansosEnteros() const { return descansosEnteros_; }
  int descansosCiclo() const { return descansosCiclo_; }
  const std::vector<int>& cupoSemanal() const { return cupoSemanal_; }
  // Capacity of weekday d (1..7).
  int libres(int d) const { return libres_[static_cast<std::size_t>(d)]; }
  // The rotation order: most capacity first, ties by the later weekday first.
  const std::vector<TCapacidadDia>& capacidadDias() const { return capacidadDias_; }
  // Weekdays the rotation deals: Monday..Friday with weekend management, else Monday..Sunday.
  int ultimoDiaRotacion() const { return p_.gestionarFinesSemana ? 5 : 7; }

 private:
  void ordenarCapacidad();

  TTablaSemanas& tabla_;
  TParametrosDescansos p_;
  int empleado_;
  int semanasCiclo_ = 0;
  int descansosEnteros_ = 0;
  int descansosCiclo_ = 0;
  std::vector<int> cupoSemanal_;
  std::array<int, 8> libres_{};
  std::vector<TCapacidadDia> capacidadDias_;
};

}  // namespace turnex
