// The month calendar model: where the days go, how cells are found by date, the colour rule of
// holidays, selection, and the reset of a month.
#include <gtest/gtest.h>

#include "base/Plataforma.h"
#include "calendar/Calendario.h"
#include "calendar/EnlaceEtiqueta.h"

namespace turnex {
namespace {

// Builds a calendar showing month m (1 to 12) of the given year. The constructor's year 2000 is
// only a placeholder that setYear replaces, and m - 1 indexes kMesesV, so m = 10 reads entry 9 and
// m = 0 would index out of range.
std::unique_ptr<vCalendar> nuevoMes(int anio, int m) {
  auto cal = std::make_unique<vCalendar>("cldPrueba", "", 2000);
  cal->setYear(anio);
  // The month has to be written after the year: setMonth places the days, while setYear alone only
  // changes the title. In the opposite order the days would stay where they fall in 2000.
  cal->setMonth(kMesesV[static_cast<std::size_t>(m - 1)]);
  return cal;
}

// One row of the placement table. Cells count from 0 along weeks that start on Monday, so the
// first cell is the weekday of day 1: October 2023 begins on a Sunday, giving 6, and its last day
// lands in 6 + 31 - 1 = 36.
struct CasoColocacion {
  const char* nombre;
  int anio, mes;
  int primeraCelda, ultimaCelda;  // cells of day 1 and of the last day
};

class ColocacionDias : public ::testing::TestWithParam<CasoColocacion> {};

// Walks the whole grid for each month in the table, so it checks both that days run without gaps
// and that cells before day 1 and after the last day hold no number or caption.
TEST_P(ColocacionDias, LosDiasOcupanCeldasSeguidasDesdeElDiaDeLaSemanaDelUno) {
  const CasoColocacion& c = GetParam();
  auto cal = nuevoMes(c.anio, c.mes);
  const int n = diasDelMes(c.anio, c.mes);
  // Checks the table row itself before the calendar is judged by it: 36 - 6 + 1 = 31 for October
  // 2023. A mistyped row stops here instead of producing a failure per cell.
  ASSERT_EQ(c.ultimaCelda - c.primeraCelda + 1, n);
  for (int i = 0; i < vCalendar::kNumDias; ++i) {
    const vDayPanel& d = cal->dia(i);
    if (i < c.primeraCelda || i > c.ultimaCelda) {
      EXPECT_EQ(d.numeroDia, "") << "celda " << i;
      EXPECT_EQ(d.caption, "") << "celda " << i;
    } else {
      // The day is the distance from the first cell plus one: with day 1 in cell 6, cell 6 gives
      // "1" and cell 36 gives "31".
      const std::string esperado = std::to_string(i - c.primeraCelda + 1);
      EXPECT_EQ(d.numeroDia, esperado) << "celda " << i;
      EXPECT_EQ(d.caption, esperado) << "celda " << i;
      EXPECT_EQ(d.getFecha(), fechaDe(c.anio, c.mes, i - c.primeraCelda + 1));
    }
  }
}

// The months cover the borders of the grid: a Monday start uses cell 0, a Sunday start with 31
// days reaches cell 36, the furthest a month can need, and the two Februaries end at 0 + 28 = 28
// and 2 + 27 = 29.
INSTANTIATE_TEST_SUITE_P(Meses, ColocacionDias,
                         ::testing::Values(CasoColocacion{"EmpiezaEnLunes", 2024, 1, 0, 30},
                                           CasoColocacion{"TreintaYUnoEmpiezaEnDomingo", 2023, 10,
                                                          6, 36},
                                           CasoColocacion{"FebreroBisiestoEnLunes", 2016, 2, 0, 28},
                                           CasoColocacion{"FebreroNoBisiesto", 2023, 2, 2, 29}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Calendario, CambiarDeMesVaciaLasCeldasQueQuedanFueraYTitula) {
  auto cal = nuevoMes(2023, 10);  // day 31 in cell 36
  cal->setMonth(vmFebrero);       // 2023-02-01 is a Wednesday: cells 2..29
  // Cell 36 held day 31 of October, so an empty caption here shows that placing a shorter month
  // also clears what the previous one left behind.
  EXPECT_EQ(cal->dia(36).caption, "");
  EXPECT_EQ(cal->dia(1).caption, "");
  EXPECT_EQ(cal->dia(2).caption, "1");
  EXPECT_EQ(cal->etiqueta.caption, "Febrero 2023");
  // A new year only retitles; the days are placed by the next month write.
  cal->setYear(2024);
  EXPECT_EQ(cal->etiqueta.caption, "Febrero 2024");
  // 1 February 2024 is a Thursday and would belong in cell 3. Day 1 still being in cell 2 proves
  // that setYear did not move the days.
  EXPECT_EQ(cal->dia(2).caption, "1");
}

TEST(Calendario, GetPanelDiaSoloEncuentraFechasDelMesYAnioMostrados) {
  auto cal = nuevoMes(2023, 10);
  // Addresses are compared, so the result must be the calendar's own cell and not a copy; callers
  // can change the cell through it.
  EXPECT_EQ(cal->getPanelDia(fechaDe(2023, 10, 1)), &cal->dia(6));
  EXPECT_EQ(cal->getPanelDia(fechaDe(2023, 10, 31)), &cal->dia(36));
  EXPECT_EQ(cal->getPanelDia(fechaDe(2023, 11, 1)), nullptr);
  EXPECT_EQ(cal->getPanelDia(fechaDe(2023, 9, 30)), nullptr);
  // Same day and month in another year: matching on day and month alone would wrongly find cell 6.
  EXPECT_EQ(cal->getPanelDia(fechaDe(2024, 10, 1)), nullptr);
  // No month has been written to this calendar, so its cells carry no date: the search finds
  // nothing and getFecha returns an empty optional.
  vCalendar sinMes("cld", "", 2023);
  EXPECT_EQ(sinMes.getPanelDia(fechaDe(2023, 10, 1)), nullptr);
  EXPECT_FALSE(sinMes.dia(0).getFecha().has_value());
}

TEST(Calendario, GeometriaDeReferencia) {
  vCalendar cal("cld", "", 2023);
  EXPECT_EQ(cal.width, 191);
  EXPECT_EQ(cal.height, 153);
  EXPECT_FALSE(cal.total(1).visible);
  // Showing the totals adds a column at the right, which widens the calendar from 191 to 220 and
  // makes the total cells visible.
  cal.setMostrartotales(true);
  EXPECT_EQ(cal.width, 220);
  EXPECT_TRUE(cal.total(6).visible);
  // Cell of column c, row r at (2 + 27c, 25 + 18r).
  EXPECT_EQ(cal.cabecera(3).left, 83);
  EXPECT_EQ(cal.cabecera(3).top, 25);
  // Cell 15 is in column 15 % 7 = 1 and week 15 / 7 = 2. The headers take row 0, so the week is
  // drawn in row 3, at left 29 and top 79.
  EXPECT_EQ(cal.dia(15).left, 2 + 27 * 1);
  EXPECT_EQ(cal.dia(15).top, 25 + 18 * 3);
  // Totals sit in column 7, just right of Sunday, and their index is the row itself: total 6 is at
  // left 191 and top 133.
  EXPECT_EQ(cal.total(6).left, 2 + 27 * 7);
  EXPECT_EQ(cal.total(6).top, 25 + 18 * 6);
  EXPECT_EQ(cal.cabecera(0).caption, "lun");
  EXPECT_EQ(cal.cabecera(6).caption, "dom");
  EXPECT_EQ(cal.cabecera(0).color, rgb(13, 82, 180));
  EXPECT_EQ(cal.cabecera(0).fontColor, colores::clWhite);
}

// A row gives the holiday flag and the colours requested, then the font colour and bold expected.
// The background has no expected value of its own because it must come out as requested.
struct CasoColores {
  const char* nombre;
  bool festivo;
  TColor fondo, fuentePedida;
  TColor fuenteEsperada;
  bool negrita;
};

class SetColores : public ::testing::TestWithParam<CasoColores> {};

TEST_P(SetColores, ElFestivoImponeNegritaYUnColorQueDestaca) {
  const CasoColores& c = GetParam();
  vDayPanel celda("dia", nullptr, TTipoCelda::Dia);
  // The flag is set before the colours so that setColores applies the holiday rule to the
  // requested font. The cell has no calendar, so nothing else supplies colours.
  celda.setFestivo(c.festivo);
  celda.setColores(c.fondo, c.fuentePedida);
  EXPECT_EQ(celda.color, c.fondo);
  EXPECT_EQ(celda.fontColor, c.fuenteEsperada);
  EXPECT_EQ(celda.negrita, c.negrita);
}

// Holiday rows request black and expect red or white, so a font passed through unchanged would
// fail. Red is expected on the light backgrounds and white on red, navy and maroon; working days
// keep the font requested and are not bold.
INSTANTIATE_TEST_SUITE_P(
    Casos, SetColores,
    ::testing::Values(CasoColores{"FestivoSobreRojo", true, colores::clRed, colores::clBlack,
                                  colores::clWhite, true},
                      CasoColores{"FestivoSobreLiso", true, colores::clBtnFace, colores::clBlack,
                                  colores::clRed, true},
                      // Red would not read on a dark shift colour.
                      CasoColores{"FestivoSobreAzulMarino", true, colores::clNavy, colores::clBlack,
                                  colores::clWhite, true},
                      CasoColores{"FestivoSobreGranate", true, colores::clMaroon, colores::clBlack,
                                  colores::clWhite, true},
                      CasoColores{"FestivoSobreAmarillo", true, colores::clYellow, colores::clBlack,
                                  colores::clRed, true},
                      CasoColores{"LaborableSobreRojo", false, colores::clRed, colores::clWhite,
                                  colores::clWhite, false},
                      CasoColores{"LaborableTurno", false, rgb(0, 128, 255), colores::clBlack,
                                  colores::clBlack, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Celda, QuitarFestivoDevuelveElColorDeFuenteGuardado) {
  vDayPanel celda("dia", nullptr, TTipoCelda::Dia);
  // The saved font colour is written directly, without selecting the cell, to show that removing
  // the holiday takes the font from this field and not from a fixed default.
  celda.noSelectFontColor = colores::clGreen;
  celda.setFestivo(true);
  EXPECT_TRUE(celda.negrita);
  celda.setFestivo(false);
  EXPECT_FALSE(celda.negrita);
  EXPECT_EQ(celda.fontColor, colores::clGreen);
}

TEST(Celda, SeleccionarGuardaLosColoresYDeseleccionarLosDevuelve) {
  auto cal = nuevoMes(2024, 1);
  // The selection colours belong to the calendar, and black differs from the white used by a cell
  // without one, so the checks can tell the two sources apart.
  cal->selectColor = colores::clNavy;
  cal->selectFontColor = colores::clBlack;
  vDayPanel& d = cal->dia(3);
  d.setColores(colores::clRed, colores::clWhite);
  d.setSelected(true);
  EXPECT_TRUE(d.selected());
  EXPECT_EQ(d.color, colores::clNavy);
  EXPECT_EQ(d.fontColor, colores::clBlack);
  d.setSelected(false);
  EXPECT_EQ(d.color, colores::clRed);
  EXPECT_EQ(d.fontColor, colores::clWhite);

  // Without a calendar the selection is navy on white.
  vDayPanel suelta("dia", nullptr, TTipoCelda::Dia);
  // The number is needed because a cell without a day refuses selection.
  suelta.setNumeroDia("5");
  suelta.setSelected(true);
  EXPECT_EQ(suelta.color, colores::clNavy);
  EXPECT_EQ(suelta.fontColor, colores::clWhite);
}

TEST(Celda, SeleccionarUnaCeldaSinDiaNoCambiaNada) {
  auto cal = nuevoMes(2023, 10);  // cells 0..5 are empty
  vDayPanel& vacia = cal->dia(0);
  vacia.setColores(colores::clGray, colores::clWhite);
  vacia.setSelected(true);
  EXPECT_FALSE(vacia.selected());
  EXPECT_EQ(vacia.color, colores::clGray);
  EXPECT_EQ(vacia.fontColor, colores::clWhite);
}

// A month painted as the roster does it: a rest, a shift with hint, a holiday, bevels, marks.
void ensuciar(vCalendar& cal) {
  cal.horasTurno.push_back("x");
  cal.resaltado = true;
  // The loop also dirties cells outside the month, so limpiar is checked on those as well as on
  // the days.
  for (int i = 0; i < vCalendar::kNumDias; ++i) {
    vDayPanel& d = cal.dia(i);
    d.setColores(colores::clGray, colores::clWhite);
    d.caption = "x";
    d.turnos.push_back("1");
    d.descansos.push_back("A=1");
    d.enabled = false;
    d.hayDiferencia = true;
    d.marcaHorasExtra.visible = true;
    d.bevelInner = TBevel::Bajado;
    d.bevelOuter = TBevel::Subido;
  }
  // In October 2023 cell 10 is day 5. Without a holiday somewhere, the later checks that bold and
  // festivo are off would pass even if limpiar ignored them.
  cal.dia(10).setFestivo(true);
  cal.total(2).caption = "40,0";
}

TEST(Calendario, LimpiarConYSinBevels) {
  // Both values run the same checks because the argument decides only the fate of the bevels; the
  // rest of the reset must be identical.
  for (bool quitarBevels : {false, true}) {
    SCOPED_TRACE(quitarBevels);
    auto cal = nuevoMes(2023, 10);
    cal->setMostrartotales(true);
    ensuciar(*cal);
    cal->limpiar(quitarBevels);
    EXPECT_TRUE(cal->horasTurno.empty());
    EXPECT_FALSE(cal->resaltado);
    for (int i = 0; i < vCalendar::kNumDias; ++i) {
      const vDayPanel& d = cal->dia(i);
      // The "x" painted earlier gives way to the cell's own number: "5" in cell 10, and an empty
      // caption in cells 0 to 5, which precede day 1.
      EXPECT_EQ(d.caption, d.numeroDia);
      EXPECT_EQ(d.color, colores::clBtnFace);
      EXPECT_EQ(d.fontColor, colores::clBlack);
      EXPECT_FALSE(d.negrita);
      EXPECT_FALSE(d.festivo());
      EXPECT_TRUE(d.turnos.empty());
      EXPECT_TRUE(d.descansos.empty());
      EXPECT_TRUE(d.enabled);
      EXPECT_FALSE(d.hayDiferencia);
      EXPECT_FALSE(d.marcaHorasExtra.visible);
      EXPECT_EQ(d.bevelInner, quitarBevels ? TBevel::Ninguno : TBevel::Bajado);
      EXPECT_EQ(d.bevelOuter, quitarBevels ? TBevel::Ninguno : TBevel::Subido);
    }
    EXPECT_EQ(cal->total(2).caption, "");
  }
}

TEST(Calendario, QuitarResaltadoSoloActuaForzadoOConResaltado) {
  struct Caso {
    bool resaltado, forzar, quita;
  };
  // The bevels go when either condition holds, and stay only when the month is neither highlighted
  // nor forced.
  for (Caso c : {Caso{false, false, false}, Caso{true, false, true}, Caso{false, true, true}}) {
    auto cal = nuevoMes(2024, 1);
    cal->resaltado = c.resaltado;
    cal->dia(5).bevelInner = TBevel::Bajado;
    cal->dia(5).bevelOuter = TBevel::Subido;
    cal->quitarResaltado(c.forzar);
    EXPECT_EQ(cal->dia(5).bevelInner == TBevel::Ninguno, c.quita);
    EXPECT_EQ(cal->dia(5).bevelOuter == TBevel::Ninguno, c.quita);
    EXPECT_EQ(cal->resaltado, c.resaltado);  // the flag is the editing code's to clear
  }
}

TEST(Calendario, LosEventosIdentificanLaCelda) {
  auto cal = nuevoMes(2024, 1);
  // Handlers append to one list, so the final comparison checks the order and number of calls as
  // well as their arguments.
  std::vector<std::string> eventos;
  cal->onPanelClick = [&](vDayPanel& d) { eventos.push_back("click " + d.caption); };
  cal->onPanelMouseUp = [&](vDayPanel& d, TBotonRaton b, TEstadoTeclas t, int x, int y) {
    eventos.push_back("up " + d.caption + (b == TBotonRaton::Derecho ? " der" : " izq") +
                      (t.control ? " ctrl" : "") + " " + std::to_string(x) + "," +
                      std::to_string(y));
  };
  cal->onPanelMouseMove = [&](vDayPanel& d, TBotonRaton b, TEstadoTeclas, int, int) {
    eventos.push_back("move " + d.caption + (b == TBotonRaton::Izquierdo ? " izq" : " ?"));
  };
  cal->onPanelMouseLeave = [&](vDayPanel& d) { eventos.push_back("leave " + d.caption); };
  cal->onLabelClick = [&](vCalendar& c) { eventos.push_back("titulo " + c.nombre); };

  cal->panelClick(2);
  // The second key flag is control, which the handler reports as "ctrl"; the position must arrive
  // unchanged as 4,7.
  cal->panelMouseUp(2, TBotonRaton::Derecho, TEstadoTeclas{false, true, false}, 4, 7);
  // panelMouseMove takes no button, yet the handler receives the left one, as the expected "move
  // 10 izq" shows.
  cal->panelMouseMove(9, TEstadoTeclas{}, 1, 1);
  cal->panelMouseLeave(9);
  cal->labelClick();
  // January 2024 starts in cell 0, so the captions are the cell index plus one: cell 2 reports day
  // 3 and cell 9 day 10.
  EXPECT_EQ(eventos, (std::vector<std::string>{"click 3", "up 3 der ctrl 4,7", "move 10 izq",
                                               "leave 10", "titulo cldPrueba"}));
}

TEST(Calendario, ConAllowSelectElClicAlternaLaSeleccion) {
  auto cal = nuevoMes(2024, 1);
  cal->allowSelect = true;
  cal->panelClick(4);
  EXPECT_TRUE(cal->dia(4).selected());
  // lastSelect points at the cell inside the calendar, so it must not be used after the calendar
  // is destroyed.
  EXPECT_EQ(cal->lastSelect, &cal->dia(4));
  cal->panelClick(4);
  EXPECT_FALSE(cal->dia(4).selected());
}

TEST(Calendario, CargarResuelveElMesActualYMarcaElTituloPulsable) {
  vCalendar cal("cld", "", 2025);
  cal.setMostrartotales(true);
  cal.onLabelClick = [](vCalendar&) {};
  // No month was chosen, so the number passed as the current month decides: 3 becomes March. The
  // click handler is already set, and the title then shows the hand cursor.
  cal.cargar(3);
  EXPECT_EQ(cal.month(), vmMarzo);
  EXPECT_EQ(cal.etiqueta.caption, "Marzo 2025");
  EXPECT_EQ(cal.etiqueta.cursor, TCursor::Mano);
  EXPECT_EQ(cal.width, 220);
}

TEST(Ayudantes, NombresDeMesEIniciales) {
  std::string nombre = "sin tocar";
  int numero = -1;
  // vmActual names no particular month, so the call returns false and leaves the name as it was.
  // Callers must check the result before using the outputs.
  EXPECT_FALSE(getNombreMes(vmActual, nombre, numero));
  EXPECT_EQ(nombre, "sin tocar");
  EXPECT_TRUE(getNombreMes(vmDiciembre, nombre, numero));
  EXPECT_EQ(nombre, "Diciembre");
  EXPECT_EQ(numero, 12);

  // 13 is not a month, and nombre still reads "Diciembre" as after the call above.
  getNombreMesNumero(13, nombre);
  EXPECT_EQ(nombre, "Diciembre");
  getNombreMesNumero(1, nombre);
  EXPECT_EQ(nombre, "Enero");

  std::string inicial = "?";
  // Days run from 1 for Monday to 7 for Sunday. 0 is outside that range and leaves the text alone,
  // while 3 gives "X" for Wednesday.
  getInicialDiaSemana(0, inicial);
  EXPECT_EQ(inicial, "?");
  getInicialDiaSemana(3, inicial);
  EXPECT_EQ(inicial, "X");
  getInicialDiaSemana(7, inicial);
  EXPECT_EQ(inicial, "D");
}

// Empty or non-numeric text yields 0.0, so a caller cannot tell it from a typed zero. The decimal
// separator is an argument; 7.5 is exact in binary, which makes plain equality valid here.
TEST(Ayudantes, ConvertirARealEsIndulgente) {
  EXPECT_EQ(convertirAReal("", ','), 0.0);
  EXPECT_EQ(convertirAReal("abc", ','), 0.0);
  EXPECT_EQ(convertirAReal("7,5", ','), 7.5);
  EXPECT_EQ(convertirAReal("7.5", '.'), 7.5);
}

TEST(Enlace, AbreElPrefijoDelTipoMasLaDireccion) {
  TPlataformaSinVentana plataforma;
  TLinkLabel enlace("lnk", "");
  EXPECT_EQ(enlace.LinkType, lthttp);
  EXPECT_TRUE(enlace.subrayado);
  EXPECT_EQ(enlace.cursor, TCursor::Mano);
  enlace.setHyperLink("www.turnex.es");
  EXPECT_EQ(enlace.caption, "www.turnex.es");
  // Only the target changes, because the caption was filled by the first address. The list at the
  // end confirms that the click opens the new one.
  enlace.setHyperLink("www.turnex.es/ayuda");
  EXPECT_EQ(enlace.caption, "www.turnex.es");  // a caption once set stays
  enlace.mouseDown(TBotonRaton::Derecho, plataforma);
  EXPECT_TRUE(plataforma.direccionesAbiertas.empty());
  enlace.mouseDown(TBotonRaton::Izquierdo, plataforma);
  enlace.LinkType = ltmailto;
  enlace.setHyperLink("soporte@turnex.es");
  enlace.mouseDown(TBotonRaton::Izquierdo, plataforma);
  EXPECT_EQ(plataforma.direccionesAbiertas,
            (std::vector<std::string>{"http://www.turnex.es/ayuda", "mailto:soporte@turnex.es"}));
}

}  // namespace
}  // namespace turnex

namespace turnex {
namespace {

// Outside the cycle is the cell's state: a selection keeps it, any painted colour (grey as well)
// ends it, and so does limpiar.
TEST(Celda, FueraDelCicloEsEstadoNoColor) {
  auto cal = nuevoMes(2023, 10);
  vDayPanel& d = cal->dia(10);
  d.marcarFueraCiclo();
  EXPECT_TRUE(d.fueraCiclo());
  EXPECT_EQ(d.color, colores::clGray);
  d.setSelected(true);
  EXPECT_TRUE(d.fueraCiclo());
  d.setSelected(false);
  EXPECT_TRUE(d.fueraCiclo());
  EXPECT_EQ(d.color, colores::clGray);
  // The same grey as the mark is used on purpose: the colour does not change, yet the state ends,
  // so code must ask fueraCiclo and not compare colours.
  d.setColores(colores::clGray, colores::clBlack);  // a shift in grey
  EXPECT_FALSE(d.fueraCiclo());
  // Marked again because setColores has just ended the state; otherwise the check after limpiar
  // would pass without limpiar doing anything.
  d.marcarFueraCiclo();
  cal->limpiar(false);
  EXPECT_FALSE(d.fueraCiclo());
}

}  // namespace
}  // namespace turnex
