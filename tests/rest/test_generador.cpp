// The rest generator: quotas, the capacity rotation, the weekend step and the days nobody is
// needed on.
#include <gtest/gtest.h>

#include <algorithm>

#include "EntornoCiclo.h"
#include "rest/GeneradorDescansos.h"

namespace turnex {
namespace {

using prueba::TEntornoCiclo;

TRequeridosSemana todosLosDias(int r) {
  return {0, r, r, r, r, r, r, r};
}

TParametrosDescansos parametros(int n, TRequeridosSemana req, bool finesSemana,
                                std::string secuencia = "", bool homogeneo = true) {
  TParametrosDescansos p;
  p.numEmpleados = n;
  int demanda = 0;
  for (int d = 1; d <= 7; ++d) demanda += req[static_cast<std::size_t>(d)];
  p.diasDescansoSemana = (7.0 * n - demanda) / n;
  p.requeridos = req;
  p.repartoHomogeneo = homogeneo;
  p.gestionarFinesSemana = finesSemana;
  p.secuenciaFinesSemana = std::move(secuencia);
  return p;
}

// The two worked examples, week by week (Monday first, 'D' rest).
TEST(GeneradorDescansos, EjemplosResueltos) {
  {
    TEntornoCiclo e(2024, 4);
    TGeneradorDescansos g(e.tabla, parametros(4, todosLosDias(2), false));
    g.generarDescansos();
    EXPECT_EQ(g.cupoSemanal(), (std::vector<int>{4, 4, 3, 3}));
    EXPECT_EQ(g.descansosCiclo(), 14);
    EXPECT_EQ(e.patron(),
              "...DDDD"    // week 2: Thursday..Sunday
              "DDD...."    // week 3: Monday..Wednesday
              "....DDD"    // week 4: Friday..Sunday
              "DDDD...");  // week 5: Monday..Thursday
  }
  {
    TEntornoCiclo e(2024, 5);
    TGeneradorDescansos g(e.tabla, parametros(5, todosLosDias(3), true, "T*1+D*1+T*1+D*1+T*1"));
    g.generarDescansos();
    EXPECT_EQ(g.cupoSemanal(), (std::vector<int>{3, 3, 3, 3, 2}));
    EXPECT_EQ(e.patron(),
              "....DDD"    // week 2: weekend step, then Friday
              ".DDD..."    // week 3: Thursday, Wednesday, Tuesday
              "D....DD"    // week 4: weekend step, then Monday
              "...DD.."    // week 5: Friday, Thursday
              "DDD....");  // week 6: Wednesday, Tuesday, Monday
    // Weeks outside the cycle get the weekend rests of the sequence too (week 7 is a "D" week).
    EXPECT_TRUE(e.tabla.semana(7)->finDeSemanaDescanso(0));
    EXPECT_FALSE(e.tabla.semana(6)->dia(6).esDescanso(0));
  }
}

TEST(GeneradorDescansos, Rotacion) {
  // Free counts Friday 5, Thursday 3, Wednesday 1: Friday, then Thursday, then Wednesday although
  // Friday still has more capacity; after the last with capacity it starts again at the top.
  TEntornoCiclo e(2024, 6);
  TGeneradorDescansos g(e.tabla, parametros(6, TRequeridosSemana{0, 6, 6, 5, 3, 1, 6, 6}, true));
  g.calcularCupos();
  g.iniciarLibres();
  g.crearCapacidadDias();
  EXPECT_EQ(g.capacidadDias().front(), (TCapacidadDia{5, 5}));
  std::vector<int> elegidos;
  int actual = 0;
  for (int k = 0; k < 6 && g.siguienteDiaDescanso(actual); ++k) {
    elegidos.push_back(actual);
    g.consumirCapacidad(actual);
  }
  EXPECT_EQ(elegidos, (std::vector<int>{5, 4, 3, 5, 4, 5}));
  // Capacity left: Friday 2, Thursday 1; nothing on Monday and Tuesday ever.
  EXPECT_EQ(g.libres(5), 2);
  EXPECT_EQ(g.libres(4), 1);
  EXPECT_EQ(g.libres(3), 0);
  int sinCapacidad = 0;
  TGeneradorDescansos vacio(e.tabla,
                            parametros(6, TRequeridosSemana{0, 6, 6, 6, 6, 6, 6, 6}, true));
  vacio.calcularCupos();
  vacio.iniciarLibres();
  vacio.crearCapacidadDias();
  EXPECT_FALSE(vacio.siguienteDiaDescanso(sinCapacidad));
  EXPECT_EQ(sinCapacidad, 0);
}

TEST(GeneradorDescansos, CuposNoHomogeneos) {
  TEntornoCiclo e(2024, 10);
  // 2.8 rest days a week: 28 over the cycle; nine weeks of 2, the last entry 10.
  TRequeridosSemana req{0, 6, 6, 6, 6, 6, 6, 6};
  TGeneradorDescansos g(e.tabla, parametros(10, req, false, "", false));
  g.calcularCupos();
  EXPECT_EQ(g.descansosEnteros(), 2);
  EXPECT_EQ(g.descansosCiclo(), 28);
  EXPECT_EQ(g.cupoSemanal(), (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 10}));
  EXPECT_EQ(g.cupoDeSemana(10), 10);  // table week N uses entry N-1
  EXPECT_EQ(g.cupoDeSemana(11), 2);   // the cycle's last week N+1 uses entry 0
  TGeneradorDescansos h(e.tabla, parametros(10, req, false, "", true));
  h.calcularCupos();
  EXPECT_EQ(h.cupoSemanal(), (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 2, 2}));
}

TEST(GeneradorDescansos, DiaSinRequerimientoEsDescansoDeTodos) {
  TEntornoCiclo e(2024, 4);
  TRequeridosSemana req{0, 3, 3, 3, 3, 3, 3, 0};  // nobody on Sunday
  TGeneradorDescansos g(e.tabla, parametros(4, req, false));
  g.generarDescansos();
  for (int w = 2; w <= 5; ++w) {
    EXPECT_EQ(e.tabla.semana(w)->dia(7).numDescansos(), 4) << w;
  }
  EXPECT_EQ(g.libres(7), 0);
  // The rest of the budget went to the other weekdays, one week each.
  for (int d = 1; d <= 6; ++d) {
    int n = 0;
    for (int w = 2; w <= 5; ++w) n += e.tabla.semana(w)->dia(d).esDescanso(0);
    EXPECT_EQ(n, 1) << d;
  }
}

TEST(GeneradorDescansos, FinSemanaConUnSoloHuecoEsDomingo) {
  TEntornoCiclo e(2024, 7);
  // One rest a week: a rest weekend only has room for Sunday.
  TGeneradorDescansos g(e.tabla,
                        parametros(7, todosLosDias(6), true, "T*1+T*1+T*1+T*1+T*1+T*1+D*1"));
  g.generarDescansos();
  const std::string p = e.patron();
  // Cycle week 7 (table week 7) is the "D" week of the sequence.
  EXPECT_EQ(p.substr(5 * 7, 7), "......D");
  // Monday..Friday have one free week each, so one of the other six weeks stays short (the extra
  // rests of the interval step fill it with the free Saturday).
  EXPECT_EQ(std::count(p.begin(), p.end(), 'D'), 6);
}

TEST(GeneradorDescansos, SecuenciaIlegibleAvisaYSigueConLosDiasDeDiario) {
  TEntornoCiclo e(2024, 5);
  TGeneradorDescansos g(e.tabla, parametros(5, todosLosDias(3), true, "T*1+D*z"));
  std::string aviso;
  g.alAvisarError = [&](const std::string& m) { aviso = m; };
  g.generarDescansos();
  EXPECT_EQ(aviso, "'z' no es un valor entero válido");
  // No weekend rests; Monday..Friday still got their two rests each.
  const std::string p = e.patron();
  for (int d = 0; d < 7; ++d) {
    int n = 0;
    for (int w = 0; w < 5; ++w) n += p[static_cast<std::size_t>(w * 7 + d)] == 'D';
    EXPECT_EQ(n, d < 5 ? 2 : 0) << d;
  }
}

TEST(GeneradorDescansos, DosEjecucionesIguales) {
  for (bool fs : {false, true}) {
    TEntornoCiclo a(2023, 9), b(2023, 9);
    TRequeridosSemana req{0, 4, 5, 5, 5, 6, 3, 2};
    TGeneradorDescansos ga(a.tabla, parametros(9, req, fs, "T*1+D*1+T*1+D*1+T*1+D*1+T*1+D*1+T*1"));
    TGeneradorDescansos gb(b.tabla, parametros(9, req, fs, "T*1+D*1+T*1+D*1+T*1+D*1+T*1+D*1+T*1"));
    ga.generarDescansos();
    gb.generarDescansos();
    EXPECT_EQ(a.patron(), b.patron());
  }
}

}  // namespace
}  // namespace turnex
