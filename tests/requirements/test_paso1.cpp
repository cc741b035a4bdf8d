#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "i18n/Mensajes.h"
#include "requirements/Paso1.h"

namespace turnex {
namespace {

// A shift table whose shifts all need `demanda` employees every day, with 8-hour bands.
TRejilla tabla(int M, int demanda, const char* entrada = "06:00", const char* salida = "14:00") {
  TRejilla grd("grdTurnosDiarios", "pnlPaso1");
  configurarColumnasTurnos(grd);
  cambiarNumeroTurnos(grd, nullptr, M, "6");
  for (int fila = 1; fila <= M; ++fila) {
    for (int d = 1; d <= 7; ++d) grd.texto(d, fila) = std::to_string(demanda);
    grd.texto(coltur::kEntrada1, fila) = entrada;
    grd.texto(coltur::kSalida1, fila) = salida;
  }
  return grd;
}

std::string fallo(TRejilla& grd, int N) {
  try {
    comprobarRequerimientos(grd, N);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(Paso1, EjemplosDelPresupuestoSemanal) {
  struct Caso {
    int N, M, demanda;
    char separador;
    double dias;
    const char* textoDias;
    const char* textoHoras;
    bool homogeneo, unSolo, aviso;
  } casos[] = {
      {10, 2, 3, ',', 2.8, "2,80", "1752 (Aprox.)", true, false, false},
      {10, 2, 3, '.', 2.8, "2.80", "1752 (Aprox.)", true, false, false},
      {7, 1, 6, ',', 1.0, "1,00", "2503 (Aprox.)", false, true, false},
      {5, 1, 5, ',', 0.0, "0,00", "2920 (Aprox.)", false, false, true},
  };
  for (const auto& c : casos) {
    TRejilla grd = tabla(c.M, c.demanda);
    TParametrosPaso1 p;
    p.numEmpleados = c.N;
    p.separadorDecimal = c.separador;
    TResultadoPaso1 r = comprobarPaso1(grd, p);
    SCOPED_TRACE(c.textoDias);
    EXPECT_DOUBLE_EQ(r.diasDescansoSemana, c.dias);
    EXPECT_EQ(r.textoDescansos, c.textoDias);
    EXPECT_EQ(r.textoHoras, c.textoHoras);
    EXPECT_EQ(r.repartoHomogeneoVisible, c.homogeneo);
    EXPECT_EQ(r.unSoloDescansoVisible, c.unSolo);
    EXPECT_EQ(r.avisoSinDescanso, c.aviso);
    EXPECT_EQ(grd.texto(coltur::kHoras, 1), "8");  // hours recomputed on the way
  }
}

TEST(Paso1, GrupoDeUnSoloDescansoSigueLaOpcionDeFinesDeSemana) {
  EXPECT_TRUE(grupoUnSoloDescansoVisible(1.0, true));
  EXPECT_TRUE(grupoUnSoloDescansoVisible(1.75, true));
  EXPECT_FALSE(grupoUnSoloDescansoVisible(1.0, false));
  EXPECT_FALSE(grupoUnSoloDescansoVisible(2.0, true));
  EXPECT_FALSE(grupoUnSoloDescansoVisible(0.5, true));
}

TEST(Paso1, HorasAnualesRedondeanLasMitadesAlPar) {
  // One shift needing 1 employee every day, N = 7: H / 7 / 7 * 365 with H = 7 * hours.
  struct Caso {
    const char *entrada, *salida;
    long long horas;
  } casos[] = {
      // 0.5 h a day: 3.5 / 7 / 7 * 365 = 26.07...; 8.4 h: 438.
      {"08:00", "08:30", 26},
      {"00:00", "08:24", 438},
  };
  for (const auto& c : casos) {
    TRejilla grd = tabla(1, 1, c.entrada, c.salida);
    TParametrosPaso1 p;
    p.numEmpleados = 7;
    EXPECT_EQ(comprobarPaso1(grd, p).horasAnuales, c.horas) << c.salida;
  }
  // Exact halves: 3.5 hours a week over 1 employee ... 365 / 2 = 182.5 -> 182; 547.5 -> 548.
  TRejilla grd = tabla(1, 0);
  grd.texto(1, 1) = "1";
  grd.texto(coltur::kHoras, 1) = "3,5";
  EXPECT_EQ(calcularHorasAnuales(grd, 1, ','), 182);
  grd.texto(coltur::kHoras, 1) = "10,5";
  EXPECT_EQ(calcularHorasAnuales(grd, 1, ','), 548);
}

TEST(Paso1, CeldaDeDiaQueNoEsUnNumeroEnteroCuentaCero) {
  TRejilla grd = tabla(2, 3);
  grd.texto(4, 1) = "3,5";
  grd.texto(5, 2) = "x";
  TParametrosPaso1 p;
  p.numEmpleados = 10;
  TResultadoPaso1 r = comprobarPaso1(grd, p);
  EXPECT_EQ(getTurnosDiarios(grd, 4), 3);
  EXPECT_DOUBLE_EQ(r.diasDescansoSemana, (70.0 - 36.0) / 10.0);
  // 8 h x (18 + 18) shift-days, as the demand sums read them.
  EXPECT_EQ(r.horasAnuales, 1502);  // 288 / 10 / 7 * 365 = 1501.71
}

TEST(Paso1, OrdenDeLasComprobaciones) {
  struct Caso {
    const char* descripcion;
    void (*preparar)(TRejilla&);
    int N;
    const char* clave;
  } casos[] = {
      {"more demand than employees, before any row",
       [](TRejilla& g) {
         g.texto(coltur::kNombre, 1) = "";
         g.texto(6, 2) = "6";
       },
       5, "s0004"},
      {"two empty codes: duplicate first",
       [](TRejilla& g) {
         g.texto(coltur::kCodigo, 1) = "";
         g.texto(coltur::kCodigo, 2) = "";
       },
       10, "s0146"},
      {"duplicate found from the first row against a later one",
       [](TRejilla& g) {
         g.texto(coltur::kNombre, 1) = "";
         g.texto(coltur::kCodigo, 3) = "T1";
       },
       10, "s0146"},
      {"codes compare case-sensitively",
       [](TRejilla& g) {
         g.texto(coltur::kCodigo, 2) = "t1";
         g.texto(coltur::kNombre, 3) = "";
       },
       10, "s0005"},
      {"empty name", [](TRejilla& g) { g.texto(coltur::kNombre, 2) = ""; }, 10, "s0005"},
      {"one empty code", [](TRejilla& g) { g.texto(coltur::kCodigo, 3) = ""; }, 10, "s0006"},
      {"empty entry", [](TRejilla& g) { g.texto(coltur::kEntrada1, 1) = ":"; }, 10, "s0007"},
      {"empty exit", [](TRejilla& g) { g.texto(coltur::kSalida1, 1) = ""; }, 10, "s0008"},
      {"second band with exit only", [](TRejilla& g) { g.texto(coltur::kSalida2, 2) = "20:00"; },
       10, "s0009"},
      {"second band with entry only",
       [](TRejilla& g) {
         g.texto(coltur::kEntrada2, 2) = "16:00";
         g.texto(coltur::kSalida2, 2) = ":";
       },
       10, "s0010"},
      {"second band complete",
       [](TRejilla& g) {
         g.texto(coltur::kEntrada2, 2) = "16:00";
         g.texto(coltur::kSalida2, 2) = "20:00";
       },
       10, nullptr},
      {"exactly as many employees as demand", [](TRejilla& g) { g.texto(6, 1) = "3"; }, 5, nullptr},
      // Values near the int limits must not wrap the sum round to a small or negative number.
      {"two demands near the int limit",
       [](TRejilla& g) {
         g.texto(6, 1) = "2147483647";
         g.texto(6, 2) = "2147483647";
         g.texto(6, 3) = "2";
       },
       10, "s0004"},
  };
  for (const auto& c : casos) {
    TRejilla grd = tabla(3, 1);
    c.preparar(grd);
    EXPECT_EQ(fallo(grd, c.N), c.clave ? msg(c.clave) : "") << c.descripcion;
  }
}

// Texts the later stages cannot use are refused on leaving step 1, each with a red message that
// names the row (and the shift): a time that is no time of day would count 0 hours in silence, a
// code "D" or with "+"/"*" breaks the cycle sequence text, and a shift in the rest red or the
// outside-cycle grey would be read back from the calendars as rest days or as days outside the
// cycle.
TEST(Paso1, TextosQueLasEtapasSiguientesNoPuedenUsar) {
  struct Caso {
    const char* descripcion;
    int col;  // a text column, or -1 for the colour of the name cell
    const char* texto;
    const char* clave;  // nullptr: accepted
    std::vector<std::string> valores;
    TColor color = 0;  // with col -1
  } casos[] = {
      {"hour past the day", coltur::kEntrada1, "25:00", "s0190", {"2 (Turno2)", "25:00"}},
      {"dot instead of colon", coltur::kSalida1, "9.00", "s0190", {"2 (Turno2)", "9.00"}},
      {"hours only", coltur::kSalida1, "8", "s0190", {"2 (Turno2)", "8"}},
      {"twelve-hour clock", coltur::kEntrada1, "08:00am", "s0190", {"2 (Turno2)", "08:00am"}},
      {"minutes past the hour", coltur::kSalida1, "14:60", "s0190", {"2 (Turno2)", "14:60"}},
      {"second band unreadable", coltur::kEntrada2, "16h", "s0190", {"2 (Turno2)", "16h"}},
      {"one-digit hour", coltur::kEntrada1, "6:00", nullptr, {}},
      {"code of the rest day", coltur::kCodigo, "D", "s0191", {"2 (Turno2)", "D"}},
      {"code with a plus", coltur::kCodigo, "M+", "s0191", {"2 (Turno2)", "M+"}},
      {"code with a star", coltur::kCodigo, "N*2", "s0191", {"2 (Turno2)", "N*2"}},
      {"code with a small d", coltur::kCodigo, "d", nullptr, {}},
      {"code beginning with D", coltur::kCodigo, "DS", nullptr, {}},
      {"rest red", -1, nullptr, "s0192", {"2 (Turno2)"}, colores::clRed},
      // The calendars tell a day outside the cycle by its state, not its grey: a grey shift is
      // a shift like any other (row 17's default colour).
      {"grey, the colour of row 17", -1, nullptr, nullptr, {}, colores::clGray},
      {"silver, next to the grey", -1, nullptr, nullptr, {}, colores::clSilver},
      {"maroon, next to the red", -1, nullptr, nullptr, {}, colores::clMaroon},
  };
  for (const auto& c : casos) {
    TRejilla grd = tabla(3, 1);
    if (c.col == coltur::kEntrada2) grd.texto(coltur::kSalida2, 2) = "20:00";
    if (c.col < 0) {
      grd.celda(coltur::kNombre, 2).color = c.color;
    } else {
      grd.texto(c.col, 2) = c.texto;
    }
    EXPECT_EQ(fallo(grd, 10), c.clave ? formatear(msg(c.clave), c.valores) : "") << c.descripcion;
  }
}

// A colour chosen for a shift: the rest red is refused with the checks' message and leaves both
// grids as they were; any other colour reaches the row and its floating-staff twin.
TEST(Paso1, ColorElegidoParaUnTurno) {
  TRejilla grd("grdTurnosDiarios", "pnlPaso1");
  TRejilla vol("grdTurnosDiariosVolantes", "pnlPaso1");
  configurarColumnasTurnos(grd);
  configurarColumnasVolantes(vol);
  cambiarNumeroTurnos(grd, &vol, 3, "6");
  const TColor antes = grd.celda(coltur::kNombre, 2).color;
  try {
    cambiarColorTurno(grd, &vol, 2, colores::clRed);
    ADD_FAILURE() << "the rest red was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), formatear(msg("s0192"), {"2 (Turno2)"}));
  }
  EXPECT_EQ(grd.celda(coltur::kNombre, 2).color, antes);
  EXPECT_EQ(vol.celda(colvol::kNombre, 2).color, antes);
  for (TColor c : {colores::clMaroon, colores::clGray, rgb(0xFE, 0, 0)}) {
    cambiarColorTurno(grd, &vol, 2, c);
    EXPECT_EQ(grd.celda(coltur::kNombre, 2).color, c);
    EXPECT_EQ(vol.celda(colvol::kNombre, 2).color, c);
  }
  EXPECT_EQ(grd.celda(coltur::kNombre, 3).color, colorTurnoPorDefecto(3));  // other rows stay
  // Rows that do not hold a shift are no target.
  cambiarColorTurno(grd, &vol, 0, colores::clNavy);
  cambiarColorTurno(grd, &vol, 4, colores::clNavy);
  EXPECT_NE(grd.celda(coltur::kNombre, 0).color, colores::clNavy);
}

TEST(Paso1, CeldasVaciasPasanACeroHastaElPrimerFallo) {
  TRejilla grd = tabla(3, 1);
  grd.texto(2, 1) = "";
  grd.texto(3, 2) = "";
  grd.texto(coltur::kNombre, 2) = "";
  grd.texto(4, 3) = "";
  EXPECT_EQ(fallo(grd, 10), msg("s0005"));
  EXPECT_EQ(grd.texto(2, 1), "0");
  EXPECT_EQ(grd.texto(3, 2), "0");  // the failing row was cleaned before its name was checked
  EXPECT_EQ(grd.texto(4, 3), "");   // the row after the failure was not examined
}

TEST(Paso1, FinDeSemana) {
  TRejilla grd = tabla(1, 3);
  grd.texto(6, 1) = "5";
  EXPECT_EQ(demandaFinSemana(grd), 5);
  EXPECT_NO_THROW(comprobarRequerimientos(grd, 5));
  try {
    comprobarFinesSemana(grd, 5, true);
    ADD_FAILURE() << "expected s0013";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), msg("s0013"));
  }
  EXPECT_NO_THROW(comprobarFinesSemana(grd, 5, false));
  EXPECT_NO_THROW(comprobarFinesSemana(grd, 6, true));

  TRejilla uniforme = tabla(2, 2);
  EXPECT_EQ(demandaFinSemana(uniforme), 4);
  uniforme.texto(1, 1) = "3";  // Monday differs: the weekend demand is the weekend's
  EXPECT_EQ(demandaFinSemana(uniforme), 4);
  uniforme.texto(7, 2) = "4";
  EXPECT_EQ(demandaFinSemana(uniforme), 6);
}

TEST(Paso1, LimitesDelAnioSiguenAlReloj) {
  TFechaHora hoy;
  hoy.anio = 2031;
  TLimitesAnio l = limitesAnio(hoy);
  EXPECT_EQ(l.minimo, 2009);
  EXPECT_EQ(l.maximo, 2036);
}

}  // namespace
}  // namespace turnex
