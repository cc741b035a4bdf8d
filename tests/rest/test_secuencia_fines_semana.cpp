// Weekend sequences: the builder, the candidate list and the preview over the calendars.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EntornoCiclo.h"
#include "rest/SecuenciaFinesSemana.h"

namespace turnex {
namespace {

using prueba::TEntornoCiclo;

TEST(SecuenciaFinesSemana, Constructor) {
  struct Caso {
    int n, t;
    const char* esperada;
  };
  const Caso casos[] = {
      {4, 1, "D*1+D*1+D*1+T*1"},
      {3, 2, "T*1+T*1+D*1"},
      {3, 1, "D*1+D*1+T*1"},
      {5, 3, "T*1+D*1+T*1+D*1+T*1"},
      {10, 7, "T*1+T*1+D*1+T*1+T*1+D*1+T*1+T*1+D*1+T*1"},
      {7, 6, "T*1+T*1+T*1+T*1+T*1+T*1+D*1"},
      {4, 4, "-1"},
      {3, 0, "D*1+D*1+D*1"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(generarSecuenciaFinesSemana(c.n, c.t), c.esperada) << c.n << "," << c.t;
  }
  // Always exactly N - T rest weekends.
  for (int n = 3; n <= 100; ++n) {
    for (int t = 1; t < n; ++t) {
      const std::string s = generarSecuenciaFinesSemana(n, t);
      int d = 0;
      for (const TTramoSecuencia& tr : leerSecuenciaFinesSemana(s)) d += tr.tipo == "D";
      ASSERT_EQ(d, n - t) << n << "," << t;
    }
  }
}

TEST(SecuenciaFinesSemana, Candidatos) {
  EXPECT_EQ(calcularCandidatosFinesSemana(5, 0), std::vector<std::string>{"D*1|1"});
  EXPECT_EQ(calcularCandidatosFinesSemana(5, 3), std::vector<std::string>{"T*1+D*1+T*1+D*1+T*1|5"});
  EXPECT_TRUE(calcularCandidatosFinesSemana(5, 5).empty());
  EXPECT_EQ(textoSecuencia("T*1+D*1|2"), "T*1+D*1");
  EXPECT_EQ(textoSecuencia("D*1"), "D*1");
}

TEST(SecuenciaFinesSemana, LecturaEstricta) {
  auto t = leerSecuenciaFinesSemana("D*2+T*10");
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].tipo, "T");
  EXPECT_EQ(t[1].semanas, 10);
  EXPECT_TRUE(leerSecuenciaFinesSemana("").empty());
  try {
    leerSecuenciaFinesSemana("D*1+T*x");
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "'x' no es un valor entero válido");
  }
  EXPECT_THROW(leerSecuenciaFinesSemana("D"), std::runtime_error);
}

// Every weekend day from January of the year to November of the next is red exactly when the
// token of its table week is a rest; December of the next year is never painted.
void comprobarPreview(int anio, const std::string& secuencia) {
  TEntornoCiclo e(anio, 3);
  pintarSecuencia(*e.anual, secuencia, 0, {});
  const auto tramos = leerSecuenciaFinesSemana(secuencia);
  std::vector<bool> semanas;
  for (const auto& t : tramos)
    for (int k = 0; k < t.semanas; ++k) semanas.push_back(t.tipo == "D");
  for (TFecha f = fechaDe(anio, 1, 1); f <= fechaDe(anio + 1, 12, 31); f = f + 1) {
    vDayPanel* c = e.anual->getDia(f);
    ASSERT_NE(c, nullptr);
    bool esperado = false;
    if (diaSemanaISO(f) >= 6 && f < fechaDe(anio + 1, 12, 1)) {
      const int w = e.tabla.numeroSemanaDe(f);
      esperado = semanas[static_cast<std::size_t>((w - 1) % static_cast<int>(semanas.size()))];
    }
    ASSERT_EQ(c->color == colores::clRed, esperado) << anio << " " << fechaISO(f);
  }
}

TEST(SecuenciaFinesSemana, PreviewSigueLasSemanasDeLaTabla) {
  // 2012 starts on a Sunday; 2024 has August ending on a Saturday in the fifth row (its Sunday is
  // 1 September); 2021 starts on a Friday.
  for (int anio : {2012, 2013, 2021, 2024}) {
    comprobarPreview(anio, "T*1+D*1+T*1+D*1+T*1");
    comprobarPreview(anio, "D*1+T*1+T*1");
    comprobarPreview(anio, "D*2+T*1+T*0+D*1+T*3");
  }
}

TEST(SecuenciaFinesSemana, PreviewVaciaOSinSemanasNoPinta) {
  for (const char* s : {"", "D*0", "D*0+T*0"}) {
    TEntornoCiclo e(2024, 3);
    pintarSecuencia(*e.anual, s, 0, {});
    for (int i = 0; i < kNumCalendarios; ++i)
      for (int k = 0; k < vCalendar::kNumDias; ++k)
        ASSERT_NE(e.anual->calendario(i).dia(k).color, colores::clRed) << s;
  }
}

TEST(SecuenciaFinesSemana, UnSoloDescansoPintaElDiaElegido) {
  TEntornoCiclo e(2024, 3);
  TOpcionesFinSemana sabado{true, true, false};
  pintarSecuencia(*e.anual, "D*1", 0, sabado);
  // Saturday 31 August and the straddling Sunday 1 September.
  EXPECT_EQ(e.anual->getDia(fechaDe(2024, 8, 31))->color, colores::clRed);
  EXPECT_NE(e.anual->getDia(fechaDe(2024, 9, 1))->color, colores::clRed);
  EXPECT_NE(e.anual->getDia(fechaDe(2024, 1, 7))->color, colores::clRed);
  EXPECT_EQ(e.anual->getDia(fechaDe(2024, 1, 6))->color, colores::clRed);

  TEntornoCiclo d(2024, 3);
  pintarSecuencia(*d.anual, "D*1", 0, TOpcionesFinSemana{true, false, true});
  EXPECT_NE(d.anual->getDia(fechaDe(2024, 8, 31))->color, colores::clRed);
  EXPECT_EQ(d.anual->getDia(fechaDe(2024, 9, 1))->color, colores::clRed);
  // More than one rest a week: both days whatever the radio buttons say.
  TEntornoCiclo a(2024, 3);
  pintarSecuencia(*a.anual, "D*1", 0, TOpcionesFinSemana{false, false, false});
  EXPECT_EQ(a.anual->getDia(fechaDe(2024, 8, 31))->color, colores::clRed);
  EXPECT_EQ(a.anual->getDia(fechaDe(2024, 9, 1))->color, colores::clRed);
}

TEST(SecuenciaFinesSemana, MoverDescansoFinSemana) {
  TEntornoCiclo e(2024, 3);
  pintarSecuencia(*e.anual, "D*1+T*1+T*1", 0, {});
  auto celda = [&](int m, int d) { return e.anual->getDia(fechaDe(2024, m, d)); };
  // Sunday 7 January is red with its Saturday; move it to Sunday 14 January.
  moverDescansoFinSemana(*e.anual, *celda(1, 7), *celda(1, 14));
  EXPECT_EQ(celda(1, 6)->color, colores::clBtnFace);
  EXPECT_EQ(celda(1, 7)->color, colores::clBtnFace);
  EXPECT_EQ(celda(1, 13)->color, colores::clRed);
  EXPECT_EQ(celda(1, 14)->color, colores::clRed);
  EXPECT_EQ(celda(1, 14)->fontColor, colores::clWhite);

  // A lone red Saturday moves alone.
  TEntornoCiclo s(2024, 3);
  pintarSecuencia(*s.anual, "D*1+T*1+T*1", 0, TOpcionesFinSemana{true, true, false});
  auto c2 = [&](int m, int d) { return s.anual->getDia(fechaDe(2024, m, d)); };
  moverDescansoFinSemana(*s.anual, *c2(1, 6), *c2(1, 13));
  EXPECT_EQ(c2(1, 13)->color, colores::clRed);
  EXPECT_NE(c2(1, 14)->color, colores::clRed);
  EXPECT_NE(c2(1, 6)->color, colores::clRed);
}

}  // namespace
}  // namespace turnex
