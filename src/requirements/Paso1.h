// Leaving step 1: the checks of the shift table, the weekly rest budget and the annual hours of an
// employee, the options of the weekly-rests stage that depend on them, and the weekend checks made
// when that stage is left. Each function takes what it reads and either throws
// std::runtime_error(message) or returns its results; the wizard writes them into its controls.
#pragma once

#include <string>
#include <string_view>

#include "base/Controles.h"
#include "base/Plataforma.h"
#include "model/Empleados.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

constexpr int kMinEmpleados = 3;
constexpr int kMinMaxDiasTrabajados = 0;
constexpr int kMaxMaxDiasTrabajados = 7;
constexpr int kPrimerAnio = 2009;
constexpr int kAniosPorDelante = 5;

// Limits of the year field: from the first supported year to five years after the current one,
// so that the roster of this year and of the next ones can always be computed.
struct TLimitesAnio {
  int minimo = kPrimerAnio;
  int maximo = kPrimerAnio;
};
TLimitesAnio limitesAnio(const TFechaHora& ahora);

// A shift code the cycle sequence text can carry: not "D" (the rest day's code) and without "+"
// or "*" (the separators of "M*4+D*2+...").
bool codigoTurnoValido(std::string_view codigo);

// Background of a rest day on the calendars. The rests are read back from the calendars by this
// colour, so no shift may wear it. (A day outside the cycle is a state of its cell, not a colour:
// any other colour, grey included, is free for the shifts.)
TColor colorDescanso();

// A colour the planner picks for the shift of a row: the rest red is refused with the same
// message the checks give; any other colour goes into the row and its floating-staff twin.
void cambiarColorTurno(TRejilla& grd, TRejilla* vol, int fila, TColor color);

// The checks of the shift table, in order; the first failure throws its message. After the
// checks of each row's texts come the ones that keep the later stages sound: every time present
// reads as a time of day, the code fits the cycle sequence, the colour is not the rest red. Empty
// weekday cells of the rows examined are set to "0" on the way, and stay so when a later check
// fails.
void comprobarRequerimientos(TRejilla& grd, int numEmpleados);

// Weekly rest days per employee: (7·N − shift-days per week) / N, never negative.
double calcularDiasDescansoSemana(const TRejilla& grd, int numEmpleados);

// Hours an employee works per year, rounded to the nearest integer (halves to even). Reads the
// hours of column 19, so calcularHorasTurno must have run.
long long calcularHorasAnuales(const TRejilla& grd, int numEmpleados, char separadorDecimal);

// The whole part of the budget is 1: one rest day a week.
bool isUnSoloDiaDescanso(double diasDescansoSemana);
// The single-rest group is shown for a budget of one rest a week when weekend rests are managed.
bool grupoUnSoloDescansoVisible(double diasDescansoSemana, bool gestionarFinesSemana);

struct TParametrosPaso1 {
  int numEmpleados = kMinEmpleados;
  THorarioNocturno noche;
  bool gestionarFinesSemana = true;  // chkGestionarDescansosFinSemana
  char separadorDecimal = ',';
  int maxDiasSeguidos = 0;  // txtMaximoDiasTrabajados, 0 = no limit
};

// Days off the cycle of N weeks leaves (7·N − shift-days per week, never negative) and the fewest
// a limit of `maxDiasSeguidos` consecutive working days asks of it (0 without a limit): every run
// of work ends within the limit, so each stretch of limit + 1 days holds at least one day off.
struct TDescansosCiclo {
  long long libres = 0;
  long long necesarios = 0;
};
TDescansosCiclo descansosCiclo(const TRejilla& grd, int numEmpleados, int maxDiasSeguidos);

struct TResultadoPaso1 {
  double diasDescansoSemana = 0.0;
  std::string textoDescansos;  // lblDescansosSemanales, "0.00"
  long long horasAnuales = 0;
  std::string textoHoras;                // lblTotalHorasEmpleadoAnio, "1752 (Aprox.)"
  bool repartoHomogeneoVisible = false;  // chkRepartoHomogeneo
  bool avisoSinDescanso = false;         // warn with s0011
  bool unSoloDescansoVisible = false;    // grpUnSoloDescansoSemanal
};

// Everything "Avanzar" does on step 1: the checks, then the hours of every row (columns 19, 20),
// the budget, the annual hours and the option decisions.
TResultadoPaso1 comprobarPaso1(TRejilla& grd, const TParametrosPaso1& p);

// Employees needed on the weekend day handed to the weekend-rest computation: the larger of the
// Saturday and Sunday demand when the daily demand varies, else Monday's.
int demandaFinSemana(const TRejilla& grd);

// Weekend feasibility when weekend rests are managed: nobody can rest on a weekend whose Saturday
// or Sunday needs every employee (s0013).
void comprobarFinesSemana(const TRejilla& grd, int numEmpleados, bool gestionarFinesSemana);

}  // namespace turnex
