// The year layout: 24 calendars in search order, paging and maximising, weekly hour totals and the
// recolouring of shifts.
#include <gtest/gtest.h>

#include "calendar/CalendarioAnual.h"

namespace turnex {
namespace {

// Checks the year layout through a form that holds the real panels, buttons and 24 calendars. The
// fixture creates the controls first, then builds the year object over the form and moves it from
// 2030 to 2023, so each test starts from calendars that have already changed year. Tests act on
// the year object and read the outcome from the same form's controls, or from day cells, whose
// colour and hint carry the state of a day. The weekly totals and the repainting both work on
// cells painted beforehand, so painting has to come before the call under test.
class CalendarioAnualTest : public ::testing::Test {
 protected:
  CalendarioAnualTest() {
    TControl& main = form.crear("pnlMain", TTipoControl::Panel);
    main.width = 900;
    main.height = 520;
    form.crear("pnlPaso1", TTipoControl::Panel, "pnlMain").height = 340;
    TControl& paso3 = form.crear("pnlPaso3", TTipoControl::Panel, "pnlMain");
    paso3.height = 340;
    for (const char* n : {"btnArriba", "btnAbajo", "btnMaximizarPanelCicloTurnos",
                          "btnRestaurarPanelCicloTurnos"}) {
      form.crear(n, TTipoControl::Boton, "pnlMain");
    }
    form.crear("lblMostrarRequerimientos", TTipoControl::Enlace, "pnlMain");
    form.crear("lblEstadisticaPromedioAnual", TTipoControl::Etiqueta, "pnlMain");
    // Created for 2030 on purpose: the weekdays differ from 2023 and 2024, so a cell that the next
    // change of year failed to rewrite would show a wrong day.
    crearCalendarios(form, "pnlPaso3", 2030);
    anual = std::make_unique<TCalendarioAnual>(form);
    anual->cambiarAnio(2023);
  }

  // Returns the indexes of the rows whose four calendars are all visible. A row shown in part
  // fails the expectation and is left out of the result.
  std::vector<int> filasVisibles() {
    std::vector<int> filas;
    for (int fila = 0; fila < 6; ++fila) {
      bool todas = true, alguna = false;
      for (int c = 0; c < 4; ++c) {
        const bool v = anual->calendario(fila * 4 + c).visible;
        todas = todas && v;
        alguna = alguna || v;
      }
      // The two flags agree only when the four calendars of the row share the same visibility.
      EXPECT_EQ(todas, alguna) << "fila " << fila << " a medias";
      if (todas) filas.push_back(fila);
    }
    return filas;
  }
  int arribaFila(int fila) { return anual->calendario(fila * 4).top; }

  // Declared before the year object, which is built from it, so that the form is destroyed last.
  TFormulario form;
  std::unique_ptr<TCalendarioAnual> anual;
};

TEST_F(CalendarioAnualTest, CambiarAnioDaMesesYAniosEnOrdenDeBusqueda) {
  for (int i = 0; i < 24; ++i) {
    const vCalendar& cal = anual->calendario(i);
    EXPECT_EQ(cal.nombre, kNombresCalendarios[static_cast<std::size_t>(i)]);
    EXPECT_EQ(cal.year(), i < 12 ? 2023 : 2024);
    EXPECT_EQ(static_cast<int>(cal.month()), i % 12 + 1);
    // The index runs along rows of four and through the months of two years: calendar 13 is
    // February 2024 in column 1.
    EXPECT_EQ(cal.left, kIzquierdaColumna[static_cast<std::size_t>(i % 4)]);
    EXPECT_TRUE(cal.mostrartotales());
    EXPECT_EQ(cal.width, 220);
    EXPECT_EQ(cal.height, 152);
  }
  // The days follow the new year: 2024-02-01 is a Thursday, 2030-02-01 was a Friday.
  EXPECT_EQ(anual->calendario(13).dia(3).caption, "1");
  EXPECT_EQ(anual->calendario(13).dia(4).caption, "2");
  EXPECT_EQ(form.como<vCalendar>("cldDiciembreNext").etiqueta.caption, "Diciembre 2024");
}

TEST_F(CalendarioAnualTest, GetDiaBuscaEnLosDosAnios) {
  // Compares addresses: the search must give the calendar's own cell, not an equal one. 1 January
  // 2023 is a Sunday, so it sits in cell 6 of a week that starts on Monday at cell 0.
  EXPECT_EQ(anual->getDia(fechaDe(2023, 1, 1)), &anual->calendario(0).dia(6));
  // 1 December 2024 is a Sunday in cell 6, so day 31 is in cell 6 + 30 = 36.
  EXPECT_EQ(anual->getDia(fechaDe(2024, 12, 31)), &anual->calendario(23).dia(36));
  EXPECT_EQ(anual->getDia(fechaDe(2024, 2, 29))->getFecha(), fechaDe(2024, 2, 29));
  // The days just before and just after the two years shown belong to no calendar.
  EXPECT_EQ(anual->getDia(fechaDe(2022, 12, 31)), nullptr);
  EXPECT_EQ(anual->getDia(fechaDe(2025, 1, 1)), nullptr);
}

TEST_F(CalendarioAnualTest, RotularConservaElAnioPropioDeCadaCalendario) {
  anual->cambiarAnio(2009);
  for (int i = 0; i < 24; ++i) {
    std::string nombre;
    int n = 0;
    getNombreMes(anual->calendario(i).month(), nombre, n);
    // Only the month text is passed in. The year in the caption has to come from the calendar
    // itself, which is why calendars 12 to 23 must say 2010.
    TCalendarioAnual::rotularCalendario(anual->calendario(i), "Month" + std::to_string(n));
  }
  EXPECT_EQ(anual->calendario(0).etiqueta.caption, "Month1 2009");
  EXPECT_EQ(anual->calendario(12).etiqueta.caption, "Month1 2010");
  EXPECT_EQ(anual->calendario(23).etiqueta.caption, "Month12 2010");
}

// One button press and the whole state expected after it.
struct PasoPagina {
  enum Accion { Arriba, Abajo, Maximizar, Restaurar } accion;
  // In every step of the table this equals the first visible row.
  int posicion;
  std::vector<int> filas;
  bool arribaHabilitado, abajoHabilitado;
  const char* hintArriba;  // catalogue key or ""
  const char* hintAbajo;
};

// An empty key means no hint and skips the catalogue. The pointer is dereferenced, so it must not
// be null.
std::string texto(const char* clave) {
  return *clave ? msg(clave) : std::string();
}

TEST_F(CalendarioAnualTest, TablaDePaginacion) {
  using P = PasoPagina;
  // The steps run on one object with no reset, so each starts where the previous one ended, and
  // inserting or removing one changes what the later ones must expect. With six rows the last
  // position is 6 - 2 = 4 when restored and 6 - 3 = 3 when maximised.
  const std::vector<PasoPagina> recorrido = {
      // Restored: two rows, positions 0..4.
      {P::Abajo, 1, {1, 2}, true, true, "s0131", "s0132"},
      {P::Abajo, 2, {2, 3}, true, true, "s0131", "s0132"},
      {P::Abajo, 3, {3, 4}, true, true, "s0131", "s0132"},
      {P::Abajo, 4, {4, 5}, true, false, "s0130", ""},
      {P::Abajo, 4, {4, 5}, true, false, "s0130", ""},  // a stray press stays put
      // Maximising at 4 shows the last three rows at position 3, with Abajo still disabled.
      {P::Maximizar, 3, {3, 4, 5}, true, false, "s0130", ""},
      {P::Arriba, 2, {2, 3, 4}, true, true, "s0130", ""},
      {P::Arriba, 1, {1, 2, 3}, true, true, "s0131", "s0132"},
      {P::Arriba, 0, {0, 1, 2}, false, true, "", "s0130"},
      {P::Abajo, 1, {1, 2, 3}, true, true, "s0131", "s0132"},
      {P::Abajo, 2, {2, 3, 4}, true, true, "s0130", ""},
      // From 2 to 3 maximised Abajo stays enabled; pressing it again shows the same rows and
      // disables it.
      {P::Abajo, 3, {3, 4, 5}, true, true, "s0130", ""},
      {P::Abajo, 3, {3, 4, 5}, true, false, "s0130", ""},
      {P::Restaurar, 3, {3, 4}, true, true, "s0131", "s0132"},
      {P::Arriba, 2, {2, 3}, true, true, "s0131", "s0132"},
      {P::Arriba, 1, {1, 2}, true, true, "s0131", "s0132"},
      {P::Arriba, 0, {0, 1}, false, true, "", "s0130"},
      {P::Arriba, 0, {0, 1}, false, true, "", "s0130"},
  };
  // Lays out the starting page, rows 0 and 1, from which the first press moves on to rows 1 and 2.
  anual->ajustarPanelesCalendarios();
  EXPECT_EQ(filasVisibles(), (std::vector<int>{0, 1}));
  EXPECT_FALSE(form["btnArriba"].enabled);

  int paso = 0;
  for (const PasoPagina& p : recorrido) {
    // Numbers the steps from 0 in failure messages: "paso 5" is the press that maximises.
    SCOPED_TRACE("paso " + std::to_string(paso++));
    switch (p.accion) {
      case P::Arriba:
        anual->btnArribaClick();
        break;
      case P::Abajo:
        anual->btnAbajoClick();
        break;
      case P::Maximizar:
        anual->btnMaximizarPanelCicloTurnosClick();
        break;
      case P::Restaurar:
        anual->btnRestaurarPanelCicloTurnosClick();
        break;
    }
    EXPECT_EQ(anual->posicionPagina, p.posicion);
    const std::vector<int> filas = filasVisibles();
    EXPECT_EQ(filas, p.filas);
    for (std::size_t k = 0; k < filas.size(); ++k) {
      // Tops go by place on the page, not by row number: with rows 3, 4 and 5 visible, row 3 takes
      // the first top.
      EXPECT_EQ(arribaFila(filas[k]), kArribaFilaVisible[k]) << "fila " << filas[k];
    }
    EXPECT_EQ(form["btnArriba"].enabled, p.arribaHabilitado);
    EXPECT_EQ(form["btnAbajo"].enabled, p.abajoHabilitado);
    EXPECT_EQ(form["btnArriba"].hint, texto(p.hintArriba));
    EXPECT_EQ(form["btnAbajo"].hint, texto(p.hintAbajo));
  }
}

TEST_F(CalendarioAnualTest, MaximizarYRestaurarColocanElPanelYLosControles) {
  anual->btnMaximizarPanelCicloTurnosClick();
  // A reference to the live control, so the checks after restoring read its new position.
  const TControl& panel = form["pnlPaso3"];
  EXPECT_EQ(panel.left, 4);
  EXPECT_EQ(panel.top, 18);
  EXPECT_EQ(panel.width, 894);
  EXPECT_EQ(panel.height, 470);
  EXPECT_TRUE(anual->maximizado());
  // The controls above the panel travel with it: top 2 over a panel at 18 when maximised, 102 over
  // a panel at 120 when restored.
  EXPECT_EQ(form["lblEstadisticaPromedioAnual"].top, 2);
  EXPECT_EQ(form["btnArriba"].top, 2);
  EXPECT_FALSE(form["btnMaximizarPanelCicloTurnos"].enabled);
  EXPECT_TRUE(form["btnRestaurarPanelCicloTurnos"].enabled);

  anual->btnRestaurarPanelCicloTurnosClick();
  EXPECT_EQ(panel.top, 120);
  // The height the fixture gave the panel at the start.
  EXPECT_EQ(panel.height, 340);
  EXPECT_FALSE(anual->maximizado());
  EXPECT_EQ(form["lblMostrarRequerimientos"].top, 102);
  EXPECT_EQ(form["btnMaximizarPanelCicloTurnos"].top, 102);
  EXPECT_TRUE(form["btnMaximizarPanelCicloTurnos"].enabled);
  EXPECT_FALSE(form["btnRestaurarPanelCicloTurnos"].enabled);
}

// ---- weekly totals ----

// Hours of one working day: shift 0 is 8 h, shift 1 is 7.5 h.
double jornada(int k) {
  return k == 0 ? 8.0 : k == 1 ? 7.5 : 0.0;
}

// Puts a cell in one of the states the weekly pass tells apart. Only the shift branch writes the
// hint.
void pintar(vDayPanel& d, const std::string& estado) {
  if (estado == "G") {
    d.marcarFueraCiclo();
  } else if (estado == "R") {
    d.setColores(colores::clRed, colores::clWhite);
  } else if (estado == ".") {
    d.setColores(colores::clBtnFace, colores::clBlack);
  } else {
    // All shifts get the same green, so the 8 h and 7.5 h of the expected totals can only be told
    // apart by the hint.
    d.setColores(rgb(0, 200, 0), colores::clBlack);
    d.hint = estado;
  }
}

// Paints the days of a month (cells with a day number, in order) from a list of states:
// "G" gray, "R" rest, "." plain, a number: that shift. Missing days stay plain.
void pintarMes(vCalendar& cal, const std::vector<std::string>& estados) {
  std::size_t k = 0;
  for (int i = 0; i < vCalendar::kNumDias; ++i) {
    // Blank cells use up no state, so the list follows day numbers: in January 2023 the first
    // state goes to cell 6. States beyond the month's last day are ignored.
    if (cal.dia(i).caption.empty()) continue;
    pintar(cal.dia(i), k < estados.size() ? estados[k++] : ".");
  }
}

// Captions of week rows 1 to 6, so element 0 of the result is row 1.
std::vector<std::string> totales(const vCalendar& cal) {
  std::vector<std::string> r;
  for (int f = 1; f <= 6; ++f) r.push_back(cal.total(f).caption);
  return r;
}

struct CasoTotales {
  // Becomes part of the test name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* nombre;
  std::vector<std::string> estados;  // from day 1; January 2023 starts on a Sunday (cell 6)
  // False when the cycle ends within the month, true when the pass may go on to the next one.
  bool resultado;
  std::vector<std::string> totales;
};

class TotalesSemana : public CalendarioAnualTest,
                      public ::testing::WithParamInterface<CasoTotales> {};

TEST_P(TotalesSemana, SumaLaJornadaDeCadaDiaConTurnoPorFila) {
  const CasoTotales& c = GetParam();
  vCalendar& enero = anual->calendario(0);
  pintarMes(enero, c.estados);
  // Fills the total captions as it goes, so it must run before they are read on the next line.
  EXPECT_EQ(anual->calcularHorasSemanaMes(enero, jornada, ','), c.resultado);
  EXPECT_EQ(totales(enero), c.totales);
}

// In the last case days 2 and 3 give 7.5 + 7.5 = 15,0 in row 2. The gray day 4 ends the pass, so
// the shift on day 5 is not added, which would make 23,0. A row without shift days keeps an empty
// caption rather than a zero.
INSTANTIATE_TEST_SUITE_P(
    Casos, TotalesSemana,
    ::testing::Values(
        // Day 1 is alone in row 1; the first shift day (2 January) is in row 2.
        CasoTotales{"PrimerTurnoEnLaSegundaFila",
                    {"G", "0", "0", "0", "0", "0", "R", "R", "1"},
                    true,
                    {"", "40,0", "7,5", "", "", ""}},
        CasoTotales{"SoloGrisYRojo",
                    {"G", "G", "G", "R", "R", "G", "G"},
                    true,
                    {"", "", "", "", "", ""}},
        CasoTotales{"CincoDiasDeOchoHoras",
                    {"R", "0", "0", "0", "0", "0", "R"},
                    true,
                    {"", "40,0", "", "", "", ""}},
        // A gray day after a shift day is the end of the cycle: the pass stops there.
        CasoTotales{"FinDelCicloEnElMes",
                    {"R", "1", "1", "G", "0"},
                    false,
                    {"", "15,0", "", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CalendarioAnualTest, LasHorasSemanalesSeDetienenEnElMesDondeAcabaElCiclo) {
  anual->limpiar(true);
  // 31 states cover the longest month, and shorter ones leave the surplus unused.
  for (int i = 0; i < 24; ++i) pintarMes(anual->calendario(i), std::vector<std::string>(31, "G"));
  // 1 February 2023 is a Wednesday, so both shift days fall in row 1: 8 + 8 = 16.0.
  pintarMes(anual->calendario(1), {"0", "0", "G"});  // February: cycle ends on the 3rd
  // Would total 8.0 in row 1 if the pass went on past February, so an empty caption proves that it
  // stopped.
  pintarMes(anual->calendario(2), {"0"});
  EXPECT_FALSE(anual->calcularHorasSemana(jornada, '.'));
  EXPECT_EQ(anual->calendario(0).total(1).caption, "");  // only gray: the pass goes on
  EXPECT_EQ(anual->calendario(1).total(1).caption, "16.0");
  EXPECT_EQ(anual->calendario(2).total(1).caption, "");  // not reached
}

TEST(FormatoHoras, TresCifrasConUnDecimalYElSeparadorDelUsuario) {
  EXPECT_EQ(formatearHorasSemana(0, ','), "0,0");
  EXPECT_EQ(formatearHorasSemana(40, ','), "40,0");
  // Halves round away from zero, as every "0.0" number of the program does.
  EXPECT_EQ(formatearHorasSemana(37.25, '.'), "37.3");
  // 7.25 is exact in binary, so this is a true half; rounding halves to even would give 7,2.
  EXPECT_EQ(formatearHorasSemana(7.25, ','), "7,3");
  EXPECT_EQ(formatearHorasSemana(112.5, ','), "112,5");
}

// ---- shift colours ----

TRejilla tablaTurnos() {
  TRejilla grd("grdTurnosDiarios", "pnlPaso1");
  grd.setNumColumnas(24);
  grd.setNumFilas(3);  // heading + shifts 0 and 1
  // Cells are addressed by column, then row. Row 0 is the heading, so shift k has its colour in
  // row k + 1.
  grd.celda(8, 1).color = rgb(255, 128, 0);
  grd.celda(8, 2).color = rgb(0, 128, 255);
  return grd;
}

TEST(Turnos, ElColorSaleDeLaCeldaDelNombreDelTurno) {
  TRejilla grd = tablaTurnos();
  EXPECT_EQ(getColorTurno("D", grd), colores::clRed);
  EXPECT_EQ(getColorTurno("0", grd), rgb(255, 128, 0));
  EXPECT_EQ(getColorTurno("1", grd), rgb(0, 128, 255));
  // Shift 7 would need row 8 of a table with three rows, so the plain face colour is returned.
  EXPECT_EQ(getColorTurno("7", grd), colores::clBtnFace);  // a shift the table lacks
}

TEST_F(CalendarioAnualTest, RepintarTurnosSigueLasPistasYRespetaDescansos) {
  TRejilla grd = tablaTurnos();
  // Cycle of 2023: 2 January to 29 January (four weeks).
  vDayPanel* turno = anual->getDia(fechaDe(2023, 1, 2));
  vDayPanel* descanso = anual->getDia(fechaDe(2023, 1, 3));
  vDayPanel* sinPista = anual->getDia(fechaDe(2023, 1, 4));
  vDayPanel* fuera = anual->getDia(fechaDe(2023, 1, 30));
  // Yellow is no shift's colour in the table, so a repainted cell can be told from an untouched
  // one.
  turno->setColores(colores::clYellow, colores::clBlack);
  turno->hint = "1";
  descanso->setColores(colores::clRed, colores::clWhite);
  descanso->hint = "0";  // a rest keeps red even with a hint
  // Inside the cycle but without a hint, so there is no shift to look up and the colour stays.
  sinPista->setColores(colores::clYellow, colores::clBlack);
  fuera->setColores(colores::clGray, colores::clWhite);
  // The day after the cycle's end carries a valid hint too, so repainting by hint alone would
  // wrongly colour it.
  fuera->hint = "0";
  anual->repintarTurnos(fechaDe(2023, 1, 2), fechaDe(2023, 1, 29),
                        [&](const std::string& h) { return getColorTurno(h, grd); });
  EXPECT_EQ(turno->color, rgb(0, 128, 255));
  EXPECT_EQ(descanso->color, colores::clRed);
  EXPECT_EQ(sinPista->color, colores::clYellow);
  EXPECT_EQ(fuera->color, colores::clGray);
}

TEST_F(CalendarioAnualTest, InicializarCursorDiasYLimpiarRecorrenLos24) {
  for (int i = 0; i < 24; ++i) {
    // Day 1 falls in one of cells 0 to 6, so cell 10 holds a date in every month, between day 5
    // and day 11.
    anual->calendario(i).dia(10).cursor = TCursor::Mano;
    anual->calendario(i).dia(10).bevelInner = TBevel::Bajado;
    anual->calendario(i).dia(10).setColores(colores::clRed, colores::clWhite);
  }
  anual->inicializarCursorDias();
  anual->limpiar(true);
  // Checked in a second loop, after both calls, so a calendar that either of them skipped would
  // still show its altered cell.
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(anual->calendario(i).dia(10).cursor, TCursor::Normal);
    EXPECT_EQ(anual->calendario(i).dia(10).bevelInner, TBevel::Ninguno);
    EXPECT_EQ(anual->calendario(i).dia(10).color, colores::clBtnFace);
  }
}

}  // namespace
}  // namespace turnex
