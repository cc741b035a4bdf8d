// Whole-day dates. Every date of the roster is a std::chrono::sys_days: a count of days, so day
// arithmetic is exact and dates compare as integers.
#pragma once

#include <chrono>
#include <string>

namespace turnex {

using TFecha = std::chrono::sys_days;

inline TFecha fechaDe(int anio, int mes, int dia) {
  return TFecha{std::chrono::year{anio} / std::chrono::month{static_cast<unsigned>(mes)} /
                std::chrono::day{static_cast<unsigned>(dia)}};
}

inline std::chrono::year_month_day ymdDe(TFecha f) {
  return std::chrono::year_month_day{f};
}
inline int anioDe(TFecha f) {
  return static_cast<int>(ymdDe(f).year());
}
inline int mesDe(TFecha f) {
  return static_cast<int>(static_cast<unsigned>(ymdDe(f).month()));
}
inline int diaDe(TFecha f) {
  return static_cast<int>(static_cast<unsigned>(ymdDe(f).day()));
}

// ISO weekday: 1 Monday .. 7 Sunday.
inline int diaSemanaISO(TFecha f) {
  return static_cast<int>(std::chrono::weekday{f}.iso_encoding());
}

inline TFecha operator+(TFecha f, int dias) {
  return f + std::chrono::days{dias};
}
inline TFecha operator-(TFecha f, int dias) {
  return f - std::chrono::days{dias};
}
inline int diasEntre(TFecha desde, TFecha hasta) {
  return static_cast<int>((hasta - desde).count());
}

// Monday on or before the date: the start of its Monday-to-Sunday week.
inline TFecha lunesDe(TFecha f) {
  return f - (diaSemanaISO(f) - 1);
}

inline bool esBisiesto(int anio) {
  return std::chrono::year{anio}.is_leap();
}
inline int diasDelMes(int anio, int mes) {
  return static_cast<int>(static_cast<unsigned>(
      (std::chrono::year{anio} / std::chrono::month{static_cast<unsigned>(mes)} / std::chrono::last)
          .day()));
}

// ISO text "yyyy-mm-dd" (reports and tests).
std::string fechaISO(TFecha f);

// The date written with a locale date pattern ("dd/MM/yyyy", "d/M/yy").
std::string formatearFecha(TFecha f, const std::string& patron);

}  // namespace turnex
