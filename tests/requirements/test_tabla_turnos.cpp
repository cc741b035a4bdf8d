/*
 * Checks the lenient and strict text readers, the number formatters and the shift-table operations
 * built on them. Shift data lives as text in grid cells, so most tests write cells, run a
 * calculation that fills derived columns, and then read the result back through the query
 * functions. The calculations must run before those queries, because editing a time does not
 * refresh the hours. Grid rows count from 1 below the header, while the queries that take a shift
 * number count from 0, so shift "0" is row 1.
 */
#include <gtest/gtest.h>

#include <optional>

#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

// A shift table of M default rows, as step 1 shows it, with its floating-staff mirror.
struct Tabla {
  TRejilla grd{"grdTurnosDiarios", "pnlPaso1"};
  // Row n here mirrors row n of grd, so both grids have to gain and lose rows together; that is
  // why cambiarNumeroTurnos receives the two of them.
  TRejilla vol{"grdTurnosDiariosVolantes", "pnlPaso1"};
  // Columns are configured before the rows are created, since the new rows receive their default
  // texts in those columns. The default limit of "6" ends up in the kMaxSeguidos cell of the new
  // rows.
  explicit Tabla(int M, const std::string& maxDias = "6") {
    configurarColumnasTurnos(grd);
    configurarColumnasVolantes(vol);
    cambiarNumeroTurnos(grd, &vol, M, maxDias);
  }
  // Overwrites all four time cells, so leaving out the last two arguments also clears any second
  // band. Hours and working-day length stay as they were until the calculation functions are
  // called.
  void bandas(int fila, const char* e1, const char* s1, const char* e2 = "", const char* s2 = "") {
    grd.texto(coltur::kEntrada1, fila) = e1;
    grd.texto(coltur::kSalida1, fila) = s1;
    grd.texto(coltur::kEntrada2, fila) = e2;
    grd.texto(coltur::kSalida2, fila) = s2;
  }
};

// Unreadable text gives 0 instead of an error. A fraction read as an integer is not truncated:
// "2,5" gives 0, not 2. The separator is strict too, so "2.5" gives 0 when the comma is in force.
// A value too big for int, such as 99999999999, also gives 0 as an integer yet is read in full as
// a real.
TEST(Conversiones, LecturaIndulgenteDeCeldas) {
  struct Caso {
    const char* texto;
    int entero;
    double real;  // with ',' as decimal separator
  } casos[] = {
      {"", 0, 0.0},       {"7", 7, 7.0},
      {" 12 ", 12, 12.0}, {"-3", -3, -3.0},
      {"abc", 0, 0.0},    {"2,5", 0, 2.5},
      {"2.5", 0, 0.0},    {"3x", 0, 0.0},
      {":", 0, 0.0},      {"99999999999", 0, 99999999999.0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(convertirAEntero(c.texto), c.entero) << c.texto;
    EXPECT_DOUBLE_EQ(convertirAReal(c.texto, ','), c.real) << c.texto;
  }
  EXPECT_DOUBLE_EQ(convertirAReal("2.5", '.'), 2.5);
  // formatearReal drops needless decimals and keeps at most 15 significant digits, so 8 is "8";
  // formatearDecimales pads to the requested count, so 8 with one decimal is "8.0".
  EXPECT_EQ(formatearReal(7.5, ','), "7,5");
  EXPECT_EQ(formatearReal(8, '.'), "8");
  EXPECT_EQ(formatearReal(1.0 / 3.0, '.'), "0.333333333333333");
  EXPECT_EQ(formatearDecimales(2.8, 2, ','), "2,80");
  EXPECT_EQ(formatearDecimales(8, 1, '.'), "8.0");
}

TEST(Conversiones, LecturaDeHoras) {
  // A missing value has two meanings here, and horaLegible tells them apart: "" and ":" are empty
  // cells and acceptable, while "25:00" is an error. Readable times are minutes since midnight, so
  // " 9:05 " is 9 x 60 + 5 = 545. The top of the range is 24:00 = 1440, and 24:01 is already
  // refused. The hour may have one digit, the minutes need two.
  struct Caso {
    const char* texto;
    std::optional<int> minutos;
    bool legible;  // usable in a time cell
  } casos[] = {
      {"06:00", 360, true},
      {" 9:05 ", 545, true},
      {"23:59", 1439, true},
      {"24:00", 1440, true},
      {"", std::nullopt, true},
      {":", std::nullopt, true},
      {"25:00", std::nullopt, false},
      {"24:01", std::nullopt, false},
      {"9.00", std::nullopt, false},
      {"8", std::nullopt, false},
      {"08:00am", std::nullopt, false},
      {"08:60", std::nullopt, false},
      {"-1:00", std::nullopt, false},
      {"008:00", std::nullopt, false},
      {"8:0", std::nullopt, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(minutosDeHora(c.texto), c.minutos) << c.texto;
    EXPECT_EQ(horaLegible(c.texto), c.legible) << c.texto;
  }
}

// The "0.0" and "0.00" patterns round halves away from zero, on the number as it is written:
// a working day of 7 h 15 min is "7,3", a weekly budget of 2,125 is "2,13".
TEST(Conversiones, DecimalesFijosRedondeanLaMitadHaciaFuera) {
  // Several values probe binary storage: 2.675 and 1.005 are held slightly below the written
  // number, so rounding the stored value directly would give 2,67 and 1,00. 7.25 is held exactly,
  // and rounding halves to even would give 7,2. A negative that rounds to zero loses its sign, so
  // -0.04 becomes "0,0", whereas -0.05 reaches "-0,1".
  struct Caso {
    double valor;
    int decimales;
    const char* texto;
  } casos[] = {
      {7.25, 1, "7,3"},   {2.125, 2, "2,13"},  {0.125, 2, "0,13"},    {2.675, 2, "2,68"},
      {1.005, 2, "1,01"}, {9.95, 1, "10,0"},   {99.995, 2, "100,00"}, {-7.25, 1, "-7,3"},
      {-0.04, 1, "0,0"},  {-0.05, 1, "-0,1"},  {7.24, 1, "7,2"},      {2.8, 2, "2,80"},
      {0, 2, "0,00"},     {1752, 1, "1752,0"}, {0.5, 0, "1"},         {1e-7, 2, "0,00"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(formatearDecimales(c.valor, c.decimales, ','), c.texto) << c.valor;
  }
  // The "Dj" column of a 7 h 15 min shift.
  Tabla t(1);
  t.bandas(1, "08:00", "15:15");
  // This call alone fills the "Dj" cell from the times: 08:00 to 15:15 is 7.25 hours, shown as
  // "7,3". The hours columns are not needed for it.
  calculartotalturno(t.grd, ',');
  EXPECT_EQ(t.grd.texto(coltur::kJornada, 1), "7,3");
}

TEST(TablaTurnos, HorasYHorasNocturnasDeUnaFila) {
  // An exit earlier than the entry falls on the next day. For 23:30 to 23:00 that gives 23.5
  // hours, with 6.5 night hours up to 06:00 and one more from 22:00 to 23:00, so 7.5. Equal times
  // mean no work, which is why 00:00 to 00:00 is 0 hours but 00:00 to 24:00 is 24.
  struct Caso {
    const char *e1, *s1, *e2, *s2, *ini, *fin;
    double horas, nocturnas;
    const char* jornada;
  } casos[] = {
      {"06:00", "14:00", "", "", "22:00", "06:00", 8, 0, "8,0"},
      {"22:00", "06:00", "", "", "22:00", "06:00", 8, 8, "8,0"},
      {"20:00", "04:00", "", "", "22:00", "06:00", 8, 6, "8,0"},
      {"08:00", "12:00", "16:00", "20:00", "22:00", "06:00", 8, 0, "8,0"},
      {"00:00", "00:00", "", "", "22:00", "06:00", 0, 0, "0,0"},
      {"20:00", "23:00", "", "", "22:00", "00:00", 3, 1, "3,0"},
      {"23:30", "23:00", "", "", "22:00", "06:00", 23.5, 7.5, "23,5"},
      // A window that does not cross midnight meets a band that does on its second day.
      {"23:00", "03:00", "", "", "01:00", "05:00", 4, 2, "4,0"},
      // A second band with ":" in both cells is absent; with one time only it is left out too.
      {"14:00", "22:00", ":", ":", "22:00", "06:00", 8, 0, "8,0"},
      {"14:00", "22:00", "", "23:00", "22:00", "06:00", 8, 0, "8,0"},
      // Split night shift: both bands count their night minutes.
      {"21:00", "23:00", "05:00", "07:00", "22:00", "06:00", 4, 2, "4,0"},
      // "24:00" is midnight at the end of the day: as an exit, as an entry and in the window.
      {"16:00", "24:00", "", "", "22:00", "06:00", 8, 2, "8,0"},
      {"00:00", "24:00", "", "", "22:00", "06:00", 24, 8, "24,0"},
      {"24:00", "06:00", "", "", "22:00", "06:00", 6, 6, "6,0"},
      {"20:00", "23:00", "", "", "22:00", "24:00", 3, 1, "3,0"},
  };
  for (const auto& c : casos) {
    Tabla t(1);
    t.bandas(1, c.e1, c.s1, c.e2, c.s2);
    // Two calculations feed the checks below: this one supplies the hours and night hours for the
    // given window, and calculartotalturno writes the working-day text.
    calcularHorasTurno(t.grd, {c.ini, c.fin}, ',');
    calculartotalturno(t.grd, ',');
    SCOPED_TRACE(std::string(c.e1) + "-" + c.s1 + " " + c.e2 + "-" + c.s2);
    EXPECT_DOUBLE_EQ(getNumHorasTurno(t.grd, "0", ','), c.horas);
    EXPECT_DOUBLE_EQ(getNumHorasNocturnoTurno(t.grd, "0", ','), c.nocturnas);
    EXPECT_EQ(t.grd.texto(coltur::kJornada, 1), c.jornada);
    // The duration comes back unrounded, so it can be compared with the exact hours even though
    // the "Dj" cell shows one decimal.
    EXPECT_DOUBLE_EQ(getDuracionJornada(t.grd, 0, ','), c.horas);
  }
}

TEST(TablaTurnos, ColumnasOcultasYDeSoloLectura) {
  Tabla t(2);
  // Hidden columns must have zero width and refuse editing as well as being invisible. These are
  // the same gaps the arrow keys jump over, 9 to 13 and 19 to 20, so a change to this list has to
  // be matched in the cursor movement.
  for (int c : {9, 10, 11, 12, 13, 19, 20}) {
    EXPECT_FALSE(t.grd.columna(c).visible) << c;
    EXPECT_EQ(t.grd.columna(c).ancho, 0) << c;
    EXPECT_FALSE(celdaEditable(t.grd, c, 1)) << c;
  }
  // This column is on view but still read-only: its text is derived from the times, and a typed
  // value would contradict them.
  EXPECT_FALSE(celdaEditable(t.grd, coltur::kJornada, 1));
  EXPECT_TRUE(t.grd.columna(coltur::kJornada).centrada);
  // Computed, and read as such: in the table's own colour, with a hint that says what it is.
  EXPECT_EQ(t.grd.columna(coltur::kJornada).fontColor, colores::clBlack);
  EXPECT_EQ(t.grd.texto(coltur::kJornada, 0), "Dj");
  EXPECT_EQ(t.grd.texto(1, 0), "L");
  EXPECT_EQ(t.grd.texto(coltur::kCodigo, 0), "Cód.");
  EXPECT_EQ(editorDeColumna(8), "");
  EXPECT_EQ(editorDeColumna(16), "SCalEdit1");
  EXPECT_EQ(editorDeColumna(22), "txtMaximoDiasTrabajadosTurno");
  EXPECT_EQ(editorDeColumna(23), "txtMaximoDiasDescansosTurno");
  EXPECT_EQ(editorDeColumna(3), "spinturnos");
}

TEST(TablaTurnos, CambiarNumeroDeTurnosAnadeFilasConSusValoresYQuitaLasUltimas) {
  Tabla t(2);
  t.grd.texto(coltur::kNombre, 2) = "Noche";
  cambiarNumeroTurnos(t.grd, &t.vol, 5, "6");
  // The row count includes the header, so five shifts make six rows.
  ASSERT_EQ(t.grd.numFilas(), 6);
  ASSERT_EQ(t.vol.numFilas(), 6);
  EXPECT_EQ(t.grd.texto(coltur::kNombre, 2), "Noche");  // existing rows keep their contents
  for (int fila = 3; fila <= 5; ++fila) {
    SCOPED_TRACE(fila);
    EXPECT_EQ(t.grd.texto(coltur::kNombre, fila), "Turno" + std::to_string(fila));
    EXPECT_EQ(t.grd.texto(coltur::kCodigo, fila), "T" + std::to_string(fila));
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(t.grd.texto(d, fila), "1");
    EXPECT_EQ(t.grd.texto(coltur::kEntrada1, fila), "00:00");
    EXPECT_EQ(t.grd.texto(coltur::kSalida1, fila), "00:00");
    EXPECT_EQ(t.grd.texto(coltur::kEntrada2, fila), "");
    EXPECT_EQ(t.grd.texto(coltur::kMaxSeguidos, fila), "6");
    EXPECT_EQ(t.grd.texto(coltur::kDescansosMin, fila), "0");
    // The floating-staff mirror: zero demand, same name, colour and code.
    EXPECT_EQ(t.vol.texto(1, fila), "0");
    EXPECT_EQ(t.vol.texto(colvol::kNombre, fila), t.grd.texto(coltur::kNombre, fila));
    EXPECT_EQ(t.vol.celda(colvol::kNombre, fila).color, t.grd.celda(coltur::kNombre, fila).color);
    EXPECT_EQ(t.vol.texto(colvol::kCodigo, fila), "T" + std::to_string(fila));
  }
  EXPECT_EQ(t.grd.celda(coltur::kNombre, 3).color, rgb(0xB0, 0xFF, 0xB0));
  EXPECT_EQ(t.grd.celda(coltur::kNombre, 5).color, rgb(0x80, 0x80, 0xC0));

  // Shrinking removes rows from the end and discards their contents. The name "Noche" in row 2 is
  // lost here, and growing again brings "Turno2" rather than the old name.
  cambiarNumeroTurnos(t.grd, &t.vol, 1, "6");
  EXPECT_EQ(t.grd.numFilas(), 2);
  EXPECT_EQ(t.vol.numFilas(), 2);
  cambiarNumeroTurnos(t.grd, &t.vol, 2, "6");  // a row dropped comes back with its defaults
  EXPECT_EQ(t.grd.texto(coltur::kNombre, 2), "Turno2");
}

TEST(TablaTurnos, PaletaDeColores) {
  EXPECT_EQ(colorTurnoPorDefecto(1), rgb(0xFF, 0xC0, 0x80));
  // No default could be taken for the rest red: strong red with little green and blue.
  for (int k = 1; k <= 22; ++k) {
    const TColor c = colorTurnoPorDefecto(k);
    // TColor keeps red in the lowest byte, then green, then blue, the reverse of the usual #RRGGBB
    // reading order.
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    // All three conditions must hold for a colour to count as near the rest red. Row 1 has full
    // red 0xFF, but its green of 0xC0 is above 0x90, so it passes.
    EXPECT_FALSE(r >= 0xC0 && g <= 0x90 && b <= 0x90) << k;
  }
  EXPECT_EQ(colorTurnoPorDefecto(7), colores::clBlue);  // #0000FF
  EXPECT_EQ(colorTurnoPorDefecto(20), colores::clWhite);
  EXPECT_EQ(colorTurnoPorDefecto(22), colores::clFuchsia);
}

TEST(TablaTurnos, MaximoDeDiasSeguidos) {
  Tabla t(2);
  aplicarMaximoDiasTrabajados(t.grd, "5", 5);
  EXPECT_EQ(getTurnoMaxDiasTrabajoSeguidos(t.grd, 1, 5), 5);
  EXPECT_TRUE(celdaEditable(t.grd, coltur::kMaxSeguidos, 1));
  // The comparison is against the general limit passed in. With both rows at "5" and the minimum
  // rests at "0" nothing counts as modified; a single changed row, as below, is enough to turn the
  // answer to true.
  EXPECT_FALSE(isMaxDiasSeguidosODescansosMinModificado(t.grd, "5"));
  t.grd.texto(coltur::kDescansosMin, 2) = "1";
  EXPECT_TRUE(isMaxDiasSeguidosODescansosMinModificado(t.grd, "5"));
  EXPECT_EQ(getTurnoMaxDiasTrabajoDescanso(t.grd, 1), 1);

  // A general limit of 0 switches the limit off: the cells are rewritten to "0", the column stops
  // being editable, and queries answer 30 so that callers still get a usable maximum instead of
  // zero days.
  aplicarMaximoDiasTrabajados(t.grd, "0", 0);
  EXPECT_EQ(t.grd.texto(coltur::kMaxSeguidos, 2), "0");
  EXPECT_EQ(getTurnoMaxDiasTrabajoSeguidos(t.grd, 0, 0), 30);
  EXPECT_EQ(getTurnoMaxDiasTrabajoSeguidos(t.grd, 1, 0), 30);
  EXPECT_FALSE(celdaEditable(t.grd, coltur::kMaxSeguidos, 1));
}

TEST(TablaTurnos, TeclaSuprimirRestableceLaCeldaActual) {
  // The reset value depends on the column. Day demands go to "0", the first band to "00:00"
  // because it is mandatory, and the second band to empty so that it counts as absent. The fewest
  // consecutive days go back to "1", not "0". A read-only cell keeps its text and the key is
  // reported as not consumed.
  struct Caso {
    int col;
    const char* antes;
    const char* despues;
    bool consumida;
  } casos[] = {
      {3, "4", "0", true},
      {coltur::kNombre, "Mañana", "", true},
      {coltur::kCodigo, "M", "", true},
      {coltur::kEntrada1, "06:00", "00:00", true},
      {coltur::kSalida1, "14:00", "00:00", true},
      {coltur::kEntrada2, "16:00", "", true},
      {coltur::kSalida2, "20:00", "", true},
      {coltur::kMaxSeguidos, "6", "0", true},
      {coltur::kDescansosMin, "2", "0", true},
      {coltur::kMinSeguidos, "3", "1", true},
      {coltur::kJornada, "8,0", "8,0", false},
  };
  for (const auto& c : casos) {
    Tabla t(1);
    t.grd.texto(c.col, 1) = c.antes;
    // The key handler takes no cell argument and works on the grid's current column and row, so
    // both have to be set first.
    t.grd.colActual = c.col;
    t.grd.filaActual = 1;
    EXPECT_EQ(teclaEnTablaTurnos(t.grd, TTeclaTurnos::Supr), c.consumida) << c.col;
    EXPECT_EQ(t.grd.texto(c.col, 1), c.despues) << c.col;
  }
  // Column 22 cannot be reset while the limit is switched off.
  Tabla t(1);
  aplicarMaximoDiasTrabajados(t.grd, "0", 0);
  t.grd.colActual = coltur::kMaxSeguidos;
  EXPECT_FALSE(teclaEnTablaTurnos(t.grd, TTeclaTurnos::Supr));
}

TEST(TablaTurnos, FlechasSaltanLasColumnasOcultas) {
  struct Caso {
    int desde;
    TTeclaTurnos tecla;
    int llega;
  } casos[] = {
      {8, TTeclaTurnos::Derecha, 14},   {18, TTeclaTurnos::Derecha, 21},
      {14, TTeclaTurnos::Izquierda, 8}, {22, TTeclaTurnos::Izquierda, 18},
      {3, TTeclaTurnos::Derecha, 4},    {15, TTeclaTurnos::Izquierda, 14},
      {1, TTeclaTurnos::Izquierda, 1},  {23, TTeclaTurnos::Derecha, 24},
      {24, TTeclaTurnos::Derecha, 24},  // the fewest-days column is the last one
  };
  for (const auto& c : casos) {
    Tabla t(1);
    t.grd.colActual = c.desde;
    // Arrows are not consumed by the key handler; the actual move is the separate call that
    // follows. At either end the cursor stays put instead of wrapping, as columns 1 and 24 show.
    EXPECT_FALSE(teclaEnTablaTurnos(t.grd, c.tecla));
    moverCursorTurnos(t.grd, c.tecla);
    EXPECT_EQ(t.grd.colActual, c.llega) << c.desde;
  }
}

TEST(TablaTurnos, ConsultasPorTurno) {
  Tabla t(3);
  // Giving a shift the code "D" creates a clash with the rest-day token. A query for "D" must
  // still mean rest and return 0 hours, while the same shift asked for by its number "1" returns
  // its 8 hours.
  t.grd.texto(coltur::kCodigo, 2) = "D";
  t.bandas(2, "22:00", "06:00");
  calcularHorasTurno(t.grd, {}, '.');
  EXPECT_EQ(getCodigoTurno(t.grd, "D"), "D");
  EXPECT_EQ(getCodigoTurno(t.grd, "0"), "T1");
  EXPECT_EQ(getCodigoTurno(t.grd, "1"), "D");
  EXPECT_EQ(getCodigoTurno(t.grd, "7"), "");  // no such shift
  EXPECT_DOUBLE_EQ(getNumHorasTurno(t.grd, "D", '.'), 0.0);
  EXPECT_DOUBLE_EQ(getNumHorasTurno(t.grd, "1", '.'), 8.0);
  EXPECT_DOUBLE_EQ(getNumHorasNocturnoTurno(t.grd, "1", '.'), 8.0);

  t.grd.texto(3, 1) = "2";
  t.grd.texto(6, 3) = "";
  // Day totals add one column over all the shifts: Monday is 1 + 1 + 1 = 3, Wednesday 2 + 1 + 1 =
  // 4, and Saturday 2 because the emptied cell counts as 0.
  EXPECT_EQ(getTurnosDiarios(t.grd, 1), 3);
  EXPECT_EQ(getTurnosDiarios(t.grd, 3), 4);
  EXPECT_EQ(getTurnosDiarios(t.grd, 6), 2);
  EXPECT_TRUE(getNumeroTurnosDiferente(t.grd));
  Tabla uniforme(2);
  EXPECT_FALSE(getNumeroTurnosDiferente(uniforme.grd));
}

TEST(TablaTurnos, CargarTurnosPreparaLasColumnasDeLaBusqueda) {
  Tabla t(2);
  // Raising one day gives row 1 a range of demand, with minimum 1 and maximum 3, while row 2 stays
  // level at 1.
  t.grd.texto(2, 1) = "3";
  cargarturnos(t.grd, 10, ',');
  EXPECT_EQ(t.grd.texto(coltur::kAsignados, 1), "56");
  EXPECT_EQ(t.grd.texto(coltur::kMinimo, 1), "1");
  EXPECT_EQ(t.grd.texto(coltur::kMaximo, 1), "3");
  EXPECT_EQ(t.grd.texto(coltur::kMaximo, 2), "1");
  EXPECT_EQ(t.grd.texto(coltur::kMinDescansos, 2), "0");
}

// The three readings of a day-cell hint: the coverage count (only the digits the search writes),
// the cycle sequence text (strict, an edited hint is an error) and the lenient row lookup.
TEST(HintDeTurno, LecturasEstrictaYTolerante) {
  struct Caso {
    const char* hint;
    std::optional<int> turno;   // turnoDeHint
    std::optional<int> entero;  // leerEnteroEstricto; nothing = throws
    int fila;                   // filaDeToken on a 3-shift table
  };
  // filaDeToken adds 1 to the number and answers -1 outside the table, so "2" is row 3 and "3" has
  // no row in a three-shift table. Text it cannot read counts as 0 and lands on row 1, except "D",
  // which has no row. turnoDeHint refuses blanks, signs and the four-digit "1000", all of which
  // the strict reader accepts. The strict reader throws where the lookup would quietly choose row
  // 1.
  const Caso casos[] = {
      {"0", 0, 0, 1},         {"2", 2, 2, 3},     {"3", 3, 3, -1},   {"007", 7, 7, -1},
      {"1000", {}, 1000, -1}, {"", {}, {}, 1},    {"D", {}, {}, -1}, {"x", {}, {}, 1},
      {" 1", {}, 1, 2},       {"-1", {}, -1, -1}, {"+1", {}, 1, 2},  {"1.5", {}, {}, 1},
  };
  Tabla t(3);
  for (const Caso& c : casos) {
    EXPECT_EQ(turnoDeHint(c.hint), c.turno) << c.hint;
    if (c.entero) {
      EXPECT_EQ(leerEnteroEstricto(c.hint), *c.entero) << c.hint;
    } else {
      EXPECT_THROW(leerEnteroEstricto(c.hint), std::runtime_error) << c.hint;
    }
    EXPECT_EQ(filaDeToken(t.grd, c.hint), c.fila) << c.hint;
  }
}

}  // namespace
}  // namespace turnex
