// Writing a shift onto work intervals of the pattern employee (day marks, cell colours and hints,
// requirement counts, used-up intervals), one pass with its incident, the shifts read from the
// table and the coverage of the requirement grid read back from the calendars.
#include <gtest/gtest.h>

#include "../rest/EntornoCiclo.h"
#include "assignment/AsignacionTurnos.h"
#include "assignment/Cobertura.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

using prueba::TEntornoCiclo;

// 1 January 2024 is a Monday: week 1 starts on it and the cycle of 3 weeks runs from Monday
// 8 January to Sunday 28 January.
constexpr int kAnio = 2024;
const TFecha kLunes8 = fechaDe(2024, 1, 8);

TTurno turno(const TRequerimientos& r, int minDescansos = 0, const std::string& nombre = "Mañana") {
  return TTurno(1, nombre, r, 0, 0, minDescansos, 0, colores::clAqua);
}

TListaIntervalos lista(std::initializer_list<TIntervalo> its) {
  TListaIntervalos l;
  for (const TIntervalo& i : its) l.emplace_back(std::to_string(l.size()), i);
  return l;
}

class Asignacion : public ::testing::Test {
 protected:
  TEntornoCiclo e{kAnio, 3};
  // Shift cell and mark of a date.
  bool conTurno(TFecha f, const std::string& hint) {
    const vDayPanel* c = e.anual->getDia(f);
    return c && c->color == colores::clAqua && c->fontColor == colores::clBlack && c->hint == hint;
  }
  bool marcado(TFecha f) { return e.tabla.getDiaPorFecha(f)->estaMarcado(0); }
};

TEST_F(Asignacion, CruceDeDomingoALunesTomaElLunesDeLaSemanaSiguiente) {
  // Saturday 13, Sunday 14 and Monday 15 January: the mask is Monday, Saturday and Sunday, and
  // the Monday lies after the start.
  TListaIntervalos its = lista({TIntervalo(3, 2, fechaDe(2024, 1, 13))});
  TTurno t = turno({1, 0, 0, 0, 0, 1, 1});
  asignarIntervalos(e.ciclo(), its, {0}, t, 4);
  for (int dia : {13, 14, 15}) {
    EXPECT_TRUE(conTurno(fechaDe(2024, 1, dia), "4")) << dia;
    EXPECT_TRUE(marcado(fechaDe(2024, 1, dia))) << dia;
  }
  EXPECT_FALSE(marcado(kLunes8));
  EXPECT_EQ(t.getRequerimientos(), (TRequerimientos{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(its.empty());  // every weekday of the interval was given
}

TEST_F(Asignacion, MasAllaDelFinDelCicloVuelveASuPrincipio) {
  // Saturday 27 and Sunday 28 are the last cycle days; the Monday after is the cycle's first
  // Monday, 8 January.
  TListaIntervalos its = lista({TIntervalo(3, 1, fechaDe(2024, 1, 27))});
  TTurno t = turno({1, 0, 0, 0, 0, 1, 1});
  asignarIntervalos(e.ciclo(), its, {0}, t, 0);
  EXPECT_TRUE(conTurno(fechaDe(2024, 1, 27), "0"));
  EXPECT_TRUE(conTurno(fechaDe(2024, 1, 28), "0"));
  EXPECT_TRUE(conTurno(kLunes8, "0"));
  EXPECT_TRUE(marcado(kLunes8));
  EXPECT_FALSE(marcado(fechaDe(2024, 1, 29)));
  EXPECT_FALSE(conTurno(fechaDe(2024, 1, 29), "0"));
}

TEST_F(Asignacion, UnIntervaloLargoDaUnDiaPorDiaDeLaSemana) {
  // Nine days from Wednesday 10 to Thursday 18 January (no limit): Monday and Tuesday come from
  // the following week (15, 16); Wednesday 17 and Thursday 18 stay free.
  TListaIntervalos its = lista({TIntervalo(9, 2, fechaDe(2024, 1, 10))});
  TTurno t = turno({1, 1, 1, 1, 1, 1, 1});
  asignarIntervalos(e.ciclo(), its, {0}, t, 2);
  for (int dia = 10; dia <= 16; ++dia) EXPECT_TRUE(marcado(fechaDe(2024, 1, dia))) << dia;
  EXPECT_FALSE(marcado(fechaDe(2024, 1, 17)));
  EXPECT_FALSE(marcado(fechaDe(2024, 1, 18)));
  EXPECT_EQ(t.numDiasRequeridos(), 0);
  EXPECT_TRUE(its.empty());
}

TEST_F(Asignacion, SoloLosDiasQueElTurnoNecesitaYLosAgotadosSeBorranDelUltimoAlPrimero) {
  // Three Monday-to-Friday intervals. The shift needs two on Monday and one on Wednesday: the
  // first interval gives Monday and Wednesday, the third only Monday (Wednesday is covered by
  // then); neither is used up, so both stay listed.
  TListaIntervalos its = lista({TIntervalo(5, 2, kLunes8), TIntervalo(5, 2, fechaDe(2024, 1, 15)),
                                TIntervalo(5, 2, fechaDe(2024, 1, 22))});
  TTurno t = turno({2, 0, 1, 0, 0, 0, 0});
  asignarIntervalos(e.ciclo(), its, {0, 2}, t, 1);
  EXPECT_TRUE(marcado(kLunes8));
  EXPECT_TRUE(marcado(fechaDe(2024, 1, 10)));
  EXPECT_FALSE(marcado(fechaDe(2024, 1, 9)));
  EXPECT_TRUE(marcado(fechaDe(2024, 1, 22)));
  EXPECT_FALSE(marcado(fechaDe(2024, 1, 24)));
  EXPECT_FALSE(marcado(fechaDe(2024, 1, 15)));
  EXPECT_EQ(t.getRequerimientos(), (TRequerimientos{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(its.size(), 3u);

  // Two-day intervals fully given are removed, the untouched one in between stays.
  TListaIntervalos cortos =
      lista({TIntervalo(2, 1, fechaDe(2024, 1, 9)), TIntervalo(2, 1, fechaDe(2024, 1, 16)),
             TIntervalo(2, 1, fechaDe(2024, 1, 25))});
  TTurno t2 = turno({0, 1, 1, 2, 1, 0, 0});
  asignarIntervalos(e.ciclo(), cortos, {0, 2}, t2, 3);
  ASSERT_EQ(cortos.size(), 1u);
  EXPECT_EQ(cortos[0].first, "1");
  EXPECT_EQ(t2.getRequerimientos(), (TRequerimientos{0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(Asignacion, PasadaConIncidenciaSegunLaCasillaDeExigirDescansos) {
  // The shift asks for 2 rests after an interval; the exact interval has 1.
  const TLimitesTurno limites;
  TListaIntervalos its = lista({TIntervalo(2, 1, kLunes8), TIntervalo(4, 3, fechaDe(2024, 1, 15))});
  TTurno t = turno({1, 1, 0, 0, 0, 0, 0}, 2);
  TPasadaTurno p = asignarTurno(e.ciclo(), its, t, 0, limites, {}, "dd/MM/yyyy");
  EXPECT_EQ(p.resultado.paso, TPasoAsignacion::intervaloExacto);
  ASSERT_TRUE(p.incidencia.has_value());
  EXPECT_EQ(*p.incidencia,
            "Se ha asignado al intervalo que empieza el día 08/01/2024 el turno Mañana aunque "
            "sólo hay 1 descansos después del intervalo !");
  EXPECT_TRUE(marcado(kLunes8));

  // Required rests: that interval is passed over and the next one covering Monday and Tuesday,
  // with 3 rests after it, is taken without an incident.
  TEntornoCiclo otro{kAnio, 3};
  TListaIntervalos its2 =
      lista({TIntervalo(2, 1, kLunes8), TIntervalo(4, 3, fechaDe(2024, 1, 15))});
  TTurno t2 = turno({1, 1, 0, 0, 0, 0, 0}, 2);
  TOpcionesBusqueda exigir;
  exigir.exigirDiasDescansoDespues = true;
  p = asignarTurno(otro.ciclo(), its2, t2, 0, limites, exigir, "dd/MM/yyyy");
  EXPECT_EQ(p.resultado.paso, TPasoAsignacion::intervaloExacto);
  EXPECT_EQ(p.resultado.indices, std::vector<int>{1});
  EXPECT_FALSE(p.incidencia.has_value());
  EXPECT_FALSE(otro.tabla.getDiaPorFecha(kLunes8)->estaMarcado(0));
  EXPECT_TRUE(otro.tabla.getDiaPorFecha(fechaDe(2024, 1, 15))->estaMarcado(0));
  EXPECT_EQ(its2[1].second.diasCoincidentes(), 2);
}

TEST_F(Asignacion, PasadaSinCombinacionNoEscribeNada) {
  // Every interval is longer than the shift's own limit and the limits apply: no leaf survives.
  TListaIntervalos its = lista({TIntervalo(4, 2, kLunes8), TIntervalo(4, 2, fechaDe(2024, 1, 15))});
  TTurno t = turno({1, 1, 1, 1, 1, 1, 1});
  TOpcionesBusqueda opciones;
  opciones.limitesPorTurno = true;
  const TPasadaTurno p = asignarTurno(e.ciclo(), its, t, 0, {3, 0}, opciones, "dd/MM/yyyy");
  EXPECT_FALSE(p.exito());
  EXPECT_FALSE(marcado(kLunes8));
  EXPECT_EQ(its.size(), 2u);
  EXPECT_EQ(t.numDiasRequeridos(), 7);
}

TEST(MensajeFinal, CuadradoDeLasCombinacionesAgrupadoEnMiles) {
  struct Caso {
    TContador n;
    char separador;
    const char* cuadrado;
  };
  const Caso casos[] = {
      {150, '.', "22.500"},
      {150, ',', "22,500"},
      {0, '.', "0"},
      {31, '.', "961"},
      // 2^40 squared is 2^80, far past 64 bits.
      {TContador{1} << 40, '.', "1.208.925.819.614.629.174.706.176"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(textoCombinacionesEvaluadas(c.n, c.separador),
              std::string("El proceso ha seleccionado la combinación óptima de entre ") +
                  c.cuadrado + " encontradas.")
        << c.cuadrado;
}

TEST(BuscaTurnos, UnTurnoPorFilaConSusColumnas) {
  TRejilla grd("grdTurnosDiarios", "pnlPaso1");
  configurarColumnasTurnos(grd);
  grd.setNumFilas(3);
  const char* dias[2][7] = {{"2", "2", "", "x", "1", "0", "3"},
                            {"0", "0", "0", "0", "0", "1", "1"}};
  for (int f = 1; f <= 2; ++f)
    for (int d = 1; d <= 7; ++d) grd.texto(d, f) = dias[f - 1][d - 1];
  grd.texto(coltur::kNombre, 1) = "Mañana";
  grd.celda(coltur::kNombre, 1).color = colores::clLime;
  grd.texto(coltur::kNombre, 2) = "Fin de semana";
  grd.celda(coltur::kNombre, 2).color = colores::clFuchsia;
  grd.texto(coltur::kMinDescansos, 2) = "2";
  grd.celda(coltur::kIndependiente, 2).marcada = true;

  const std::vector<TTurno> turnos = buscaTurnos(grd);
  ASSERT_EQ(turnos.size(), 2u);
  EXPECT_EQ(turnos[0].getRequerimientos(), (TRequerimientos{2, 2, 0, 0, 1, 0, 3}));
  EXPECT_EQ(turnos[0].nombre(), "Mañana");
  EXPECT_EQ(turnos[0].color(), colores::clLime);
  EXPECT_EQ(turnos[0].fila(), 1);
  EXPECT_EQ(turnos[1].numDiasRequeridos(), 2);
  EXPECT_EQ(turnos[1].minDescansos(), 2);
  EXPECT_EQ(turnos[1].indicador(), 1);
  EXPECT_EQ(turnos[1].fila(), 2);
}

TEST_F(Asignacion, CoberturaLeidaDeLosCalendariosYTextoDeLoQueFalta) {
  TRejilla grd("grdTurnosDiarios", "pnlPaso1");
  configurarColumnasTurnos(grd);
  grd.setNumFilas(3);
  grd.texto(coltur::kNombre, 1) = "Mañana";
  grd.texto(coltur::kNombre, 2) = "Noche";
  for (int d = 1; d <= 7; ++d) {
    grd.texto(d, 1) = "1";
    grd.texto(d, 2) = d == 1 || d == 6 ? "2" : "0";
  }
  // Shift 0 on every day of the first cycle week; shift 1 on the Monday and Saturday of the
  // second; the Saturday of the third week is a rest whose stale hint does not count.
  TListaIntervalos its = lista({TIntervalo(7, 2, kLunes8), TIntervalo(6, 1, fechaDe(2024, 1, 15))});
  TTurno manana = turno({1, 1, 1, 1, 1, 1, 1});
  TTurno noche = turno({2, 0, 0, 0, 0, 2, 0}, 0, "Noche");
  asignarIntervalos(e.ciclo(), its, {0}, manana, 0);
  asignarIntervalos(e.ciclo(), its, {0}, noche, 1);
  vDayPanel* descanso = e.anual->getDia(fechaDe(2024, 1, 27));
  descanso->setColores(colores::clRed, colores::clWhite);
  descanso->hint = "1";

  const auto cobertura = calcularCobertura(grd, *e.anual, kLunes8, fechaDe(2024, 1, 28));
  ASSERT_EQ(cobertura.size(), 2u);
  EXPECT_EQ(cobertura[0].asignados, (std::array<int, 7>{1, 1, 1, 1, 1, 1, 1}));
  EXPECT_TRUE(cobertura[0].completa());
  EXPECT_EQ(cobertura[1].requeridos, (std::array<int, 7>{2, 0, 0, 0, 0, 2, 0}));
  EXPECT_EQ(cobertura[1].asignados, (std::array<int, 7>{1, 0, 0, 0, 0, 1, 0}));
  EXPECT_FALSE(coberturaCompleta(cobertura));
  EXPECT_EQ(textoFaltasCobertura(cobertura),
            "El ciclo no cubre todos los requerimientos. Faltan empleados en: turno "
            "Noche (1 el lunes, 1 el sábado).");
  EXPECT_EQ(textoFaltasCobertura({cobertura[0]}), "");
}

}  // namespace
}  // namespace turnex
