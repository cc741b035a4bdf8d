// Lenient conversions between the texts of grid cells and numbers. Every grid cell is text; the
// user can paste anything into it, so a cell read as a number never fails: what does not read as
// a number counts as 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace turnex {

// Whole number of a cell: optional sign and digits, surrounding blanks allowed. Empty or
// unreadable text (letters, decimals, overflow) gives 0.
int convertirAEntero(std::string_view texto);

// Message of a text that should be a whole number and is not.
std::string mensajeEnteroNoValido(std::string_view texto);

// Strict whole-number reading (optional sign, digits, surrounding blanks), for texts the user
// must not have mistyped; throws with mensajeEnteroNoValido otherwise.
int leerEnteroEstricto(std::string_view texto);

// Shift index held by a day cell's hint, as the shift search writes it: the decimal digits of k
// (at most three). Nothing for an empty hint, and for any other text.
std::optional<int> turnoDeHint(std::string_view hint);

// Real number of a cell written with the locale's decimal separator (no thousands separator).
// Empty or unreadable text gives 0.
double convertirAReal(std::string_view texto, char separadorDecimal);

// A real number with all its significant digits (up to 15) and the locale's decimal separator:
// 8 -> "8", 7.5 -> "7,5".
std::string formatearReal(double valor, char separadorDecimal);

// A real number with a fixed number of decimals: the "0.0" and "0.00" patterns, halves rounded
// away from zero (7.25 -> "7,3", 2.125 -> "2,13", -0.05 -> "-0,1"). Every number the program
// shows with a fixed number of decimals goes through here.
std::string formatearDecimales(double valor, int decimales, char separadorDecimal);

// A time cell is empty when its text is empty or ":" (the empty time of the time editor).
bool horaVacia(std::string_view texto);

// Minutes after midnight of a "hh:mm" or "h:mm" time (24-hour clock, surrounding blanks
// allowed), from 0 to 1440: "24:00" is midnight at the end of the day, so a band 16:00-24:00
// lasts 8 hours. Nothing when the text is empty or is not a time of day ("25:00", "9.00", "8",
// "08:00am"). Every reading of a time cell goes through here, so that what the hours count and
// what the checks accept can never differ.
std::optional<int> minutosDeHora(std::string_view texto);

// A time cell the program can use: empty (an optional band left out) or a time of day.
bool horaLegible(std::string_view texto);

}  // namespace turnex
