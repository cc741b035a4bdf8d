// The legend of the cycle calendars lists every shift with the colour, code and name the table
// gives it, then the state colours and marks the calendars paint.
#include <gtest/gtest.h>

#include "calendar/Calendario.h"
#include "calendar/Leyenda.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

TEST(Leyenda, CadaTurnoYCadaEstadoConSuColor) {
  TRejilla grd{"grdTurnosDiarios", "pnlPaso1"};
  configurarColumnasTurnos(grd);
  cambiarNumeroTurnos(grd, nullptr, 3, "6");
  grd.texto(coltur::kNombre, 2) = "Tarde";
  grd.texto(coltur::kCodigo, 2) = "TA";
  grd.texto(coltur::kEntrada1, 2) = "14:00";
  grd.texto(coltur::kSalida1, 2) = "22:00";
  grd.celda(coltur::kNombre, 3).color = colores::clGray;  // a shift may wear grey too

  const auto l = leyendaCiclo(grd);
  ASSERT_EQ(l.size(), 9u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(l[k].color, grd.celda(coltur::kNombre, k + 1).color) << k;
    EXPECT_EQ(l[k].texto, grd.texto(coltur::kCodigo, k + 1)) << k;
    EXPECT_EQ(l[k].hint.rfind(grd.texto(coltur::kNombre, k + 1), 0), 0u) << l[k].hint;
  }
  EXPECT_EQ(l[1].hint, "Tarde (14:00-22:00)");
  EXPECT_EQ(l[2].color, colores::clGray);

  // The states as the day cells wear them: a rest, a run over the limit, a day outside.
  vCalendar cal("cld", "pnl", 2027);
  vDayPanel& dia = cal.dia(10);
  dia.marcarFueraCiclo();
  EXPECT_EQ(l[5].color, dia.color);
  EXPECT_EQ(l[3].color, colores::clRed);
  EXPECT_EQ(l[4].color, colores::clYellow);
  for (std::size_t i = 3; i < l.size(); ++i) EXPECT_FALSE(l[i].texto.empty() || l[i].hint.empty());
  // The swatches of the states wear the figures the days wear.
  EXPECT_EQ(l[4].trazo, TTrazoDia::Exceso);
  EXPECT_EQ(l[5].trazo, TTrazoDia::FueraCiclo);
  EXPECT_EQ(l[6].trazo, TTrazoDia::SinTurno);
  EXPECT_EQ(l[7].trazo, TTrazoDia::Aviso);
  // A holiday's mark, drawn over whatever the day shows, as the warning's is.
  EXPECT_EQ(l[8].trazo, TTrazoDia::Festivo);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(l[k].trazo, TTrazoDia::Ninguno) << k;
}

// A state is told by the figure, not by the colour: a shift's day in the yellow, grey or
// near-white of a state wears no figure; the states wear theirs whatever colour they show.
TEST(Leyenda, ElTrazoDiceElEstadoNoElColor) {
  const struct {
    const char* caso;
    TColor color;
    const char* hint;
    bool fuera;
    TTrazoDia trazo;
  } casos[] = {
      {"run over the limit", colores::clYellow, "", false, TTrazoDia::Exceso},
      {"yellow shift", colores::clYellow, "1", false, TTrazoDia::Ninguno},
      {"outside the cycle", colores::clGray, "", true, TTrazoDia::FueraCiclo},
      {"grey shift", colores::clGray, "16", false, TTrazoDia::Ninguno},
      {"working day without a shift", colores::clBtnFace, "", false, TTrazoDia::SinTurno},
      {"white shift", colores::clWhite, "19", false, TTrazoDia::Ninguno},
      {"near-white shift", colores::clBtnFace, "2", false, TTrazoDia::Ninguno},
      {"rest", colores::clRed, "D", false, TTrazoDia::Ninguno},
  };
  for (const auto& c : casos) {
    vCalendar cal("cld", "pnl", 2027);
    cal.cargar(vmMarzo);
    vDayPanel& dia = cal.dia(10);
    ASSERT_FALSE(dia.numeroDia.empty());
    dia.setColores(c.color, colores::clBlack);
    if (c.fuera) dia.marcarFueraCiclo();
    dia.hint = c.hint;
    EXPECT_EQ(trazoDia(dia), c.trazo) << c.caso;
  }
  // A cell that holds no day of the month wears nothing.
  vCalendar cal("cld", "pnl", 2027);
  cal.cargar(vmMarzo);
  vDayPanel& sinDia = cal.dia(vCalendar::kNumDias - 1);  // 42 cells, no month fills them
  ASSERT_TRUE(sinDia.numeroDia.empty());
  EXPECT_EQ(trazoDia(sinDia), TTrazoDia::Ninguno);
}

}  // namespace
}  // namespace turnex
