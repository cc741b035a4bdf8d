// The cycle of the pattern employee as text, read back from the month calendars (the cells are the
// source of truth once the user may have edited them):
// - the cycle sequence, run-length form "M*4+D*2+...": the text the compatible roster product
//   imports (clipboard, workbook);
// - the day sequence, one value per cycle day joined by "+": read by the statistics and the export;
// - the weekend sequence "T*1+D*1+...|N" of the weekend preview, read by the rest generator.
#pragma once

#include <functional>
#include <string>

#include "base/Controles.h"
#include "calendar/CalendarioAnual.h"
#include "model/TablaSemanas.h"

namespace turnex::ciclo {

// Value of a day cell: "D" for a red (rest) cell, otherwise its hint (the 0-based position of the
// shift written on it; empty for a working day without a shift, or for a date not shown).
std::string valorDia(TCalendarioAnual& calendarios, TFecha fecha);

// Code of a value: "D" stays "D"; any other value is a shift position k and gives the "Cód." text
// of row k + 1 of the shift table. Throws std::runtime_error with the conversion message when the
// value is not a whole number; a position the table does not have gives an empty code.
std::string getCodigoTurno(const TRejilla& grdTurnosDiarios, const std::string& valor);

using TCodigoTurnoFn = std::function<std::string(const std::string& valor)>;

// The cycle from `primerDia` to `ultimoDia`. `comprimida`: runs of equal values as "code*run"
// joined by "+" (a day without value counts into the run that follows it and is dropped when none
// follows). Otherwise the values joined by "+" (leading empty values dropped).
std::string getSecuenciaStr(TCalendarioAnual& calendarios, TFecha primerDia, TFecha ultimoDia,
                            bool comprimida, const TCodigoTurnoFn& codigoTurno);

// Cycle days that have neither a rest nor a shift.
int diasSinValor(TCalendarioAnual& calendarios, TFecha primerDia, TFecha ultimoDia);

// The weekend sequence painted in the preview, for the weeks 1..N of the table: "D*1" when the
// week's Saturday or the following Sunday is red, "T*1" otherwise, then "|" and N. A Saturday
// before the calculation year (week 1 starting in December) is read one cycle (7·N days) later.
std::string getSecuenciaCalendario(TCalendarioAnual& calendarios, const TTablaSemanas& tabla,
                                   int numEmpleados);

}  // namespace turnex::ciclo
