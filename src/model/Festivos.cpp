/*
 * Computes a year's holidays, reads typed dates and answers which days are holidays. The TFestivos
 * constructor merges the planner's entries and the national ones into a single vector sorted by
 * date, and the lookups bisect it, so that order must hold. comprobarFestivos is a separate check
 * that returns a message: the constructor does not call it, and just skips entries of another year
 * and repeated dates. Names from msg are fetched when a list is built, so a TFestivos keeps the
 * texts it was built with.
 */
#include "model/Festivos.h"

#include <algorithm>
#include <cctype>

#include "i18n/Mensajes.h"

namespace turnex {

namespace {

// Characters of a UTF-8 text: its bytes that do not continue a sequence.
std::size_t caracteres(const std::string& t) {
  return static_cast<std::size_t>(std::count_if(
      t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string nombreFestivoRecortado(const std::string& nombre) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < nombre.size(); ++i) {
    // Only bytes that start a character are counted, and the cut falls just before the start of
    // the first character over the limit, so no UTF-8 sequence is split.
    if ((static_cast<unsigned char>(nombre[i]) & 0xC0) != 0x80 && n++ == kMaxNombreFestivo)
      return nombre.substr(0, i);
  }
  return nombre;
}

TFecha domingoDePascua(int anio) {
  // All divisions here are integer divisions that drop the remainder, and the steps depend on it.
  // For 2024: a=10, b=20, c=24, d=5, e=0, f=1, g=6, h=4, i=6, k=0, l=5, m=0.
  const int a = anio % 19, b = anio / 100, c = anio % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  // Continuing with 2024, the sum is 4+5-0+114 = 123; 123/31 gives month 3 and 123%31+1 gives day
  // 31, so Easter is 31 March.
  const int mes = (h + l - 7 * m + 114) / 31;
  const int dia = (h + l - 7 * m + 114) % 31 + 1;
  return fechaDe(anio, mes, dia);
}

std::vector<TFestivo> festivosNacionales(int anio) {
  // Fixed dates, then Good Friday, two days before Easter Sunday.
  struct TFijo {
    int mes, dia;
    const char* clave;
  };
  static constexpr TFijo kFijos[] = {{1, 1, "s0850"},  {1, 6, "s0851"},   {5, 1, "s0853"},
                                     {8, 15, "s0854"}, {10, 12, "s0855"}, {11, 1, "s0856"},
                                     {12, 6, "s0857"}, {12, 8, "s0858"},  {12, 25, "s0859"}};
  std::vector<TFestivo> r;
  for (const TFijo& f : kFijos) r.push_back({fechaDe(anio, f.mes, f.dia), msg(f.clave)});
  r.push_back({domingoDePascua(anio) - 2, msg("s0852")});
  // Good Friday was appended last but falls between 6 January and 1 May, so the list needs sorting
  // to keep its promised date order.
  std::sort(r.begin(), r.end(),
            [](const TFestivo& a, const TFestivo& b) { return a.fecha < b.fecha; });
  return r;
}

bool leerFechaISO(std::string_view t, TFecha& fecha) {
  // Checking the length first keeps the fixed positions read below inside the text.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  int v[3] = {0, 0, 0};
  const int inicio[3] = {0, 5, 8}, largo[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = inicio[p]; i < inicio[p] + largo[p]; ++i) {
      const char c = t[static_cast<std::size_t>(i)];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      v[p] = v[p] * 10 + (c - '0');
    }
  }
  const std::chrono::year_month_day ymd{std::chrono::year{v[0]},
                                        std::chrono::month{static_cast<unsigned>(v[1])},
                                        std::chrono::day{static_cast<unsigned>(v[2])}};
  // Digits alone do not make a date: 2023-02-29 gets this far and is refused here, before `fecha`
  // is written.
  if (!ymd.ok()) return false;
  fecha = TFecha{ymd};
  return true;
}

bool leerFechaTecleada(std::string_view texto, const std::string& patron, TFecha& fecha) {
  while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
  // ISO goes first, so "2024-05-01" means the same day whatever the pattern's order.
  if (leerFechaISO(texto, fecha)) return true;
  // Three runs of digits with one separator between each.
  std::vector<std::string_view> partes;
  std::size_t inicio = 0;
  // Runs one position past the end, so the end of the text closes the last run just as a separator
  // would.
  for (std::size_t i = 0; i <= texto.size(); ++i) {
    if (i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i]))) continue;
    if (i < texto.size() && texto[i] != '/' && texto[i] != '-' && texto[i] != '.') return false;
    // Refuses an empty run, as in "1//24", and one of more than four digits, which also keeps
    // numero far from overflow.
    if (i == inicio || i - inicio > 4) return false;
    partes.push_back(texto.substr(inicio, i - inicio));
    inicio = i + 1;
  }
  if (partes.size() != 3) return false;
  // The order of day, month and year is the order their letters first appear in the pattern.
  const std::size_t pd = patron.find('d'), pm = patron.find('M'), py = patron.find('y');
  if (pd == std::string::npos || pm == std::string::npos || py == std::string::npos) return false;
  // The place of a field is the number of letters found before its own. With "M/d/yy" the
  // positions are 0, 2 and 5, so month is part 0, day part 1 and year part 2.
  auto puesto = [&](std::size_t p) { return static_cast<int>((p > pd) + (p > pm) + (p > py)); };
  auto numero = [](std::string_view t) {
    int v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
  };
  const std::string_view textoAnio = partes[static_cast<std::size_t>(puesto(py))];
  if (textoAnio.size() != 2 && textoAnio.size() != 4) return false;
  int anio = numero(textoAnio);
  // Goes by the digits typed, not by the value: "24" is 2024, while "0024" stays year 24.
  if (textoAnio.size() == 2) anio += 2000;
  const int mes = numero(partes[static_cast<std::size_t>(puesto(pm))]);
  const int dia = numero(partes[static_cast<std::size_t>(puesto(pd))]);
  if (partes[static_cast<std::size_t>(puesto(pm))].size() > 2 ||
      partes[static_cast<std::size_t>(puesto(pd))].size() > 2)
    return false;
  const std::chrono::year_month_day ymd{std::chrono::year{anio},
                                        std::chrono::month{static_cast<unsigned>(mes)},
                                        std::chrono::day{static_cast<unsigned>(dia)}};
  if (!ymd.ok()) return false;
  fecha = TFecha{ymd};
  return true;
}

// Entries are checked in list order, and each for length, then year, then repetition, so only the
// first problem is reported. Of two entries with the same date, the later one triggers the
// message.
std::string comprobarFestivos(const TConfigFestivos& config, int anio) {
  for (std::size_t i = 0; i < config.propios.size(); ++i) {
    const TFestivo& f = config.propios[i];
    const std::string nombre = f.nombre.empty() ? msg("s0860") : f.nombre;
    if (caracteres(f.nombre) > kMaxNombreFestivo) {
      return formatear(msg("s0874"), {fechaISO(f.fecha), std::to_string(caracteres(f.nombre)),
                                      std::to_string(kMaxNombreFestivo)});
    }
    if (anioDe(f.fecha) != anio) {
      return formatear(msg("s0864"), {fechaISO(f.fecha), nombre, std::to_string(anio)});
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (config.propios[j].fecha == f.fecha) return formatear(msg("s0865"), {fechaISO(f.fecha)});
    }
  }
  return {};
}

TFestivos::TFestivos(int anio, const TConfigFestivos& config) : anio_(anio) {
  // Kept in date order, each date once: the first name a date gets stays.
  auto agregar = [this](TFecha fecha, const std::string& nombre) {
    // Finds the first holiday not earlier than the date: either the date is already there, or this
    // is the spot where inserting keeps the order.
    const auto it = std::lower_bound(lista_.begin(), lista_.end(), fecha,
                                     [](const TFestivo& a, TFecha f) { return a.fecha < f; });
    if (it != lista_.end() && it->fecha == fecha) return;
    lista_.insert(it, {fecha, nombre});
  };
  // The planner's own first.
  for (const TFestivo& f : config.propios) {
    if (anioDe(f.fecha) == anio) agregar(f.fecha, f.nombre.empty() ? msg("s0860") : f.nombre);
  }
  if (config.nacionales) {
    for (const TFestivo& f : festivosNacionales(anio)) agregar(f.fecha, f.nombre);
  }
}

bool TFestivos::esFestivo(TFecha fecha) const {
  // An entry with an empty name would not count as a holiday, which is why the constructor
  // replaces an empty name with a text from msg.
  return !nombre(fecha).empty();
}

std::string TFestivos::nombre(TFecha fecha) const {
  const auto it = std::lower_bound(lista_.begin(), lista_.end(), fecha,
                                   [](const TFestivo& a, TFecha f) { return a.fecha < f; });
  // For a date that is not in the list the search stops at the next later holiday or at the end,
  // so both tests are needed.
  return it != lista_.end() && it->fecha == fecha ? it->nombre : std::string();
}

}  // namespace turnex
