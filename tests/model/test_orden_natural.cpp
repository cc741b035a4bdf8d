// Natural order of texts and the two descending sort orders.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/OrdenNatural.h"

namespace turnex {
namespace {

// Each digit run becomes a base 32 number (0-9, then A-V) padded with zeros to 13 places, so plain
// text comparison orders numbers by value: 10 ends in A, 2147483647 in 1VVVVVV. A line break parts
// a digit run from the text beside it.
TEST(OrdenNatural, Claves) {
  EXPECT_EQ(claveOrdenNatural(""), "");
  EXPECT_EQ(claveOrdenNatural("10"), "000000000000A");
  EXPECT_EQ(claveOrdenNatural("A2"), "A\n0000000000002");
  EXPECT_EQ(claveOrdenNatural("2,5"), "0000000000002\n,\n0000000000005");
  EXPECT_EQ(claveOrdenNatural("007"), "0000000000007");
  EXPECT_EQ(claveOrdenNatural("2147483647"), "0000001VVVVVV");
  // A digit run beyond 32 bits stays as it is.
  EXPECT_EQ(claveOrdenNatural("x2147483648"), "x\n2147483648");
}

TEST(OrdenNatural, Comparaciones) {
  const struct {
    const char* a;
    const char* b;
    // Checked for equality, so the result must be exactly -1, 0 or 1. Letters go by alphabet
    // before case (a before B); lower case comes first when only the case differs (a before A).
    int signo;
  } casos[] = {
      {"2", "10", -1},     {"10", "2", 1},     {"A2", "A10", -1}, {"A10", "A10", 0},
      {"2,5", "10,3", -1}, {"2,5", "2,7", -1}, {"2,7", "2,5", 1}, {"07", "7", 0},
      {"a", "B", -1},      {"a", "A", -1},     {"B", "a", 1},     {"", "0", -1},
      {"A", "A2", -1},     {"9", "A", -1},
  };
  for (const auto& c : casos) EXPECT_EQ(compararNatural(c.a, c.b), c.signo) << c.a << " vs " << c.b;
}

TEST(OrdenNatural, TextosDescendente) {
  std::vector<std::string> textos = {"2", "10", "1", "10"};
  std::stable_sort(textos.begin(), textos.end(), compararTextosDesc);
  EXPECT_EQ(textos, (std::vector<std::string>{"10", "10", "2", "1"}));

  // The rest generator's capacity list: free count, separator, weekday; greatest first, ties by
  // weekday descending. Equal texts keep their order.
  std::vector<std::pair<std::string, int>> lista = {
      {"2,5", 0}, {"10,3", 1}, {"2,7", 2}, {"9,1", 3}, {"2,5", 4}};
  // The comparator also takes pairs and looks at the text alone. Entries 0 and 4 tie on "2,5", and
  // only a stable sort guarantees that 0 stays ahead of 4.
  std::stable_sort(lista.begin(), lista.end(), compararTextosDesc);
  std::vector<int> orden;
  for (const auto& e : lista) orden.push_back(e.second);
  EXPECT_EQ(orden, (std::vector<int>{1, 3, 2, 0, 4}));
}

TEST(OrdenNatural, ObjetosDescendentePorLongitud) {
  const TFecha f = fechaDe(2013, 1, 7);
  std::vector<std::pair<std::string, TIntervalo>> intervalos = {{"0", TIntervalo(2, 1, f)},
                                                                {"1", TIntervalo(10, 2, f)},
                                                                {"2", TIntervalo(3, 1, f)},
                                                                {"3", TIntervalo(10, 1, f)}};
  // Lengths 10, 10, 3, 2 decide the order; sorting by the text key would have put "3" first.
  std::stable_sort(intervalos.begin(), intervalos.end(), compararObjetosDesc);
  std::vector<std::string> claves;
  for (const auto& e : intervalos) claves.push_back(e.first);
  EXPECT_EQ(claves, (std::vector<std::string>{"1", "3", "2", "0"}));

  std::vector<std::pair<std::string, std::unique_ptr<TIntervalo>>> punteros;
  punteros.emplace_back("0", std::make_unique<TIntervalo>(2, 1, f));
  punteros.emplace_back("1", std::make_unique<TIntervalo>(12, 1, f));
  // With unique_ptr the sort can only move the pairs, so each interval stays owned by its own
  // entry while the comparison looks through the pointer.
  std::stable_sort(punteros.begin(), punteros.end(), compararObjetosDesc);
  EXPECT_EQ(punteros.front().first, "1");
}

}  // namespace
}  // namespace turnex
