// Natural order of texts: numbers inside a text compare by value ("2" before "10", "A2" before
// "A10"), the rest as text. Used to sort the rest generator's candidate lists and the work
// intervals, both in descending order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/Registros.h"

namespace turnex {

// Sort key of a text: the maximal runs of digits and of other characters, each digit run that fits
// a 32-bit signed integer written in base 32 ("0".."9","A".."V") padded with "0" to 13 characters,
// the runs joined by line breaks. An empty text gives an empty key.
std::string claveOrdenNatural(std::string_view texto);

// Case-sensitive text comparison in the manner of a desktop locale: letters compare regardless of
// case first (so "a" < "B"), then lower case before upper case ("a" < "A"), otherwise by
// character code. Returns -1, 0 or 1. Deterministic: it does not depend on the process locale.
int compararTextos(std::string_view a, std::string_view b);

// Sign of the comparison of the natural-order keys of a and b.
int compararNatural(std::string_view a, std::string_view b);

// Descending natural order of texts, as a "goes before" predicate for std::sort/std::stable_sort:
// true when a compares greater than b. Takes texts or (text, object) pairs, so
//   std::stable_sort(lista.begin(), lista.end(), compararTextosDesc);
// sorts a std::vector<std::pair<std::string, T>> by its texts, greatest first.
struct TCompararTextosDesc {
  bool operator()(std::string_view a, std::string_view b) const {
    return compararNatural(a, b) > 0;
  }
  template <class T>
  bool operator()(const std::pair<std::string, T>& a, const std::pair<std::string, T>& b) const {
    return compararNatural(a.first, b.first) > 0;
  }
};
inline constexpr TCompararTextosDesc compararTextosDesc{};

// Natural-order comparison of the decimal texts of two work lengths (numerically for the
// non-negative lengths intervals have).
int compararLongitudes(int a, int b);

// Descending order of intervals by work length, longest first, as a "goes before" predicate.
// Takes TIntervalo values, pointers, smart pointers, or (text, any of those) pairs:
//   std::stable_sort(intervalos.begin(), intervalos.end(), compararObjetosDesc);
struct TCompararObjetosDesc {
  bool operator()(const TIntervalo& a, const TIntervalo& b) const {
    return compararLongitudes(a.longitud(), b.longitud()) > 0;
  }
  bool operator()(const TIntervalo* a, const TIntervalo* b) const { return (*this)(*a, *b); }
  bool operator()(const std::unique_ptr<TIntervalo>& a,
                  const std::unique_ptr<TIntervalo>& b) const {
    return (*this)(*a, *b);
  }
  bool operator()(const std::shared_ptr<TIntervalo>& a,
                  const std::shared_ptr<TIntervalo>& b) const {
    return (*this)(*a, *b);
  }
  template <class K, class T>
  bool operator()(const std::pair<K, T>& a, const std::pair<K, T>& b) const {
    return (*this)(a.second, b.second);
  }
};
inline constexpr TCompararObjetosDesc compararObjetosDesc{};

}  // namespace turnex
