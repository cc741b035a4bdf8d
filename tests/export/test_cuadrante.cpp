// The roster workbook over plain data: where each employee stands on 1 January, the month blocks,
// totals, legend and sequence rows of the worked example (N = 3, S = 2), a leap February, the
// requirement sheet, and the saved file read back by openpyxl.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "calendar/CalendarioAnual.h"
#include "calendar/CifrasEmpleado.h"
#include "export/Cuadrante.h"
#include "export/Jpeg.h"
#include "i18n/Mensajes.h"
#include "model/Fecha.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

// The shift table of the example: "M" 07:00-15:00 (8 h), "N" 22:00-06:00 (8 h, 8 night hours),
// the second with a split band when asked.
struct TTablaEjemplo {
  TRejilla grd{"grdTurnosDiarios", "pnlPaso1"};
  TRejilla vol{"grdTurnosDiariosVolantes", "pnlPaso1"};
  explicit TTablaEjemplo(int S, bool partido = false) {
    configurarColumnasTurnos(grd);
    configurarColumnasVolantes(vol);
    cambiarNumeroTurnos(grd, &vol, S, "0");
    for (int k = 1; k <= S; ++k) {
      grd.texto(coltur::kCodigo, k) = k == 1 ? "M" : (k == 2 ? "N" : "T" + std::to_string(k));
      grd.texto(coltur::kNombre, k) = k == 1 ? "Mañana" : "Noche";
      grd.texto(coltur::kEntrada1, k) = k == 1 ? "07:00" : "22:00";
      grd.texto(coltur::kSalida1, k) = k == 1 ? "15:00" : "06:00";
      grd.texto(coltur::kHoras, k) = "8";
      grd.texto(coltur::kHorasNocturnas, k) = k == 1 ? "0" : "8";
    }
    if (partido && S >= 2) {
      grd.texto(coltur::kEntrada1, 2) = "08:00";
      grd.texto(coltur::kSalida1, 2) = "12:00";
      grd.texto(coltur::kEntrada2, 2) = "16:00";
      grd.texto(coltur::kSalida2, 2) = "20:00";
    }
  }
};

// A cycle of N weeks: item i is "D" on the weekdays in `descansos` of week i / 7, else a shift
// index that changes from week to week.
std::vector<std::string> secuenciaEjemplo(int N, int S) {
  std::vector<std::string> s;
  for (int w = 0; w < N; ++w)
    for (int d = 0; d < 7; ++d)
      s.push_back(d >= 5 - (w % 2) && d <= 5 ? "D" : std::to_string((w + d) % S));
  return s;
}

TDatosCuadrante datosEjemplo(const TTablaEjemplo& t, int anio, int N, int S) {
  TDatosCuadrante d;
  d.anio = anio;
  d.numEmpleados = N;
  d.turnos = &t.grd;
  d.secuencia = secuenciaEjemplo(N, S);
  d.secuenciaCiclo = "M*5+D*2";
  d.fechaExportacion = "14/12/2026 09:30:15";
  d.separadorDecimal = ',';
  const TRejilla* g = &t.grd;
  d.valores.codigo = [g](const std::string& i) { return getCodigoTurno(*g, i); };
  d.valores.horas = [g](const std::string& i) { return getNumHorasTurno(*g, i, ','); };
  d.valores.horasNocturnas = [g](const std::string& i) {
    return getNumHorasNocturnoTurno(*g, i, ',');
  };
  d.color = [g](const std::string& i) { return getColorTurno(i, *g); };
  return d;
}

TEST(Cuadrante, CadaEmpleadoEmpiezaElAnioDondeLeTocaYRecorreElCicloSinSaltos) {
  // Start item of employee 1 by the weekday of 1 January, and each next one a week further.
  const struct {
    int anio;
    std::vector<std::size_t> inicios;
  } casos[] = {{2013, {1, 8, 15}},    // Tuesday
               {2012, {20, 6, 13}},   // Sunday
               {2018, {7, 14, 0}},    // Monday
               {2016, {4, 11, 18}}};  // Friday
  const int N = 3, S = 2;
  TTablaEjemplo t(S);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.anio);
    TDatosCuadrante d = datosEjemplo(t, c.anio, N, S);
    EXPECT_EQ(posicionInicial(c.anio, d.secuencia, N), c.inicios);
    TLibro libro;
    const std::vector<pTotales> totales = escribirHojaCuadrante(libro.hoja(1), d);
    const THoja& h = libro.hoja(1);
    // Day by day through the year, every employee's cells follow the cycle from the start item.
    for (int e = 1; e <= N; ++e) {
      std::size_t i = c.inicios[static_cast<std::size_t>(e - 1)];
      int descansos = 0;
      for (int mes = 1; mes <= 12; ++mes) {
        for (int dia = 1; dia <= diasDelMes(c.anio, mes); ++dia) {
          const std::string& item = d.secuencia[i];
          ASSERT_EQ(h.valor2(filaMes(mes, N) + 1 + e, columnaDia(dia)), d.valores.codigo(item))
              << "employee " << e << " " << dia << "/" << mes;
          descansos += item == "D";
          i = (i + 1) % d.secuencia.size();
        }
      }
      const pTotales& tot = totales[static_cast<std::size_t>(e - 1)];
      EXPECT_EQ(tot.diasDescanso, descansos);
      EXPECT_EQ(tot.diasTrabajados + tot.diasDescanso, esBisiesto(c.anio) ? 366 : 365);
      EXPECT_DOUBLE_EQ(tot.horasTrabajadas, 8.0 * tot.diasTrabajados);
    }
  }
}

TEST(Cuadrante, DisposicionDelEjemploTresEmpleadosDosTurnos) {
  const int N = 3, S = 2;
  TTablaEjemplo t(S, true);
  TLibro libro;
  escribirHojaCuadrante(libro.hoja(1), datosEjemplo(t, 2012, N, S));
  const THoja& h = libro.hoja(1);
  auto v = [&h](const char* ref) {
    int f = 0, c = 0;
    leerReferencia(ref, f, c);
    return h.valor2(f, c);
  };
  auto fmt = [&h](const char* ref) -> const TFormatoCelda& {
    int f = 0, c = 0;
    leerReferencia(ref, f, c);
    return h.formato(f, c);
  };

  // Month blocks every N + 3 rows from row 6; month names merged over AG:AJ.
  EXPECT_EQ(v("AG6"), "ENERO");
  EXPECT_EQ(v("A6"), "ENERO");
  EXPECT_EQ(v("A72"), "DICIEMBRE");
  EXPECT_EQ(v("A7"), "");
  EXPECT_EQ(v("AG12"), "FEBRERO");
  EXPECT_EQ(v("AG72"), "DICIEMBRE");
  // Twelve month names, and the legend's three lines and the sequence, each over the columns it
  // wraps in.
  EXPECT_EQ(h.combinadas().size(), 16u);
  EXPECT_EQ(v("AG7"), "H.NO");
  EXPECT_EQ(v("AJ7"), "DES.");
  EXPECT_EQ(v("A8"), "Equipo/Empleado1");
  EXPECT_EQ(v("A10"), "Equipo/Empleado3");
  EXPECT_EQ(v("A11"), "");
  // Leap February: 29 day columns (B..AD); 31-day months reach AF.
  EXPECT_EQ(v("AD12"), "29");
  EXPECT_EQ(v("AE12"), "");
  EXPECT_NE(v("AD14"), "");
  EXPECT_EQ(v("AE14"), "");
  EXPECT_EQ(v("AF6"), "31");
  // 1 January 2012 is a Sunday: its initial on silver; Monday 2 January plain.
  EXPECT_EQ(v("B7"), "D");
  EXPECT_TRUE(fmt("B7").conInterior);
  EXPECT_EQ(fmt("B7").colorInterior, colores::clSilver);
  EXPECT_EQ(v("C7"), "L");
  EXPECT_FALSE(fmt("C7").conInterior);
  // Rest days in red, shifts in their colour.
  for (int fila = 8; fila <= 10; ++fila)
    for (int col = 2; col <= 32; ++col) {
      const std::string codigo = h.valor2(fila, col);
      const TFormatoCelda& f = h.formato(fila, col);
      ASSERT_TRUE(f.conInterior);
      EXPECT_EQ(f.colorInterior, codigo == "D"
                                     ? colores::clRed
                                     : t.grd.celda(coltur::kNombre, codigo == "M" ? 1 : 2).color);
    }
  EXPECT_EQ(fmt("AG8").formatoNumero, "");
  EXPECT_EQ(fmt("AH8").formatoNumero, "");

  // Summary, legend and sequence rows.
  EXPECT_EQ(v("AG81"), "H.NO");
  EXPECT_EQ(v("AE82"), "Equipo/Empleado1");
  EXPECT_EQ(fmt("AE82").alineacion, TAlineacion::Derecha);
  EXPECT_EQ(v("AE84"), "Equipo/Empleado3");
  EXPECT_EQ(v("AE85"), "");
  EXPECT_EQ(v("AE86"), "TOTAL");
  EXPECT_EQ(std::stoi(v("AH86")) + std::stoi(v("AJ86")), 3 * 366);
  EXPECT_EQ(v("D83"), " DIA DESCANSO");
  EXPECT_EQ(fmt("C83").colorInterior, colores::clRed);
  EXPECT_EQ(fmt("C83").borde, TGrosorBorde::Medio);
  EXPECT_EQ(v("D85"), " [M] Mañana (07:00 - 15:00)");
  EXPECT_EQ(v("D87"), " [N] Noche (08:00 - 12:00 , 16:00 - 20:00)");
  EXPECT_TRUE(fmt("D87").negrita);
  EXPECT_EQ(fmt("D87").alineacion, TAlineacion::Izquierda);
  EXPECT_EQ(v("B91"),
            "Secuencia del ciclo calculado que puede ser importada desde el software compatible "
            "Rostiva");
  EXPECT_EQ(v("B92"), "M*5+D*2");
  EXPECT_EQ(fmt("B92").alineacion, TAlineacion::Izquierda);

  // Borders B6:AJ81, bold A3:AJ1000, widths.
  EXPECT_EQ(fmt("B6").borde, TGrosorBorde::Fino);
  EXPECT_EQ(fmt("AJ81").borde, TGrosorBorde::Fino);
  EXPECT_EQ(fmt("AJ82").borde, TGrosorBorde::Ninguno);
  EXPECT_EQ(fmt("A5").borde, TGrosorBorde::Ninguno);
  EXPECT_TRUE(fmt("A3").negrita);
  EXPECT_TRUE(fmt("AJ1000").negrita);
  EXPECT_FALSE(fmt("AJ1001").negrita);
  EXPECT_DOUBLE_EQ(h.anchoColumna(1), 27);
  EXPECT_DOUBLE_EQ(h.anchoColumna(32), 3.43);
  EXPECT_DOUBLE_EQ(h.anchoColumna(33), 7);
}

// The holidays: each one's day number filled in every heading of its month (the copies at page
// breaks included), one legend line naming them all after the shifts', and the sequence below it,
// never on it, whatever the number of employees and shifts.
TEST(Cuadrante, LosFestivosSeMarcanEnCadaCabeceraYEnLaLeyenda) {
  const struct { int N, S; } casos[] = {{3, 2}, {4, 2}, {6, 2}, {100, 20}};
  for (const auto& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.N << " employees, " << c.S << " shifts");
    TTablaEjemplo t(c.S);
    TDatosCuadrante d = datosEjemplo(t, 2012, c.N, c.S);
    TConfigFestivos config;
    config.propios = {{fechaDe(2012, 5, 15), "San Isidro"}};
    d.festivos = TFestivos(2012, config).lista();
    TLibro libro;
    escribirHojaCuadrante(libro.hoja(1), d);
    const THoja& h = libro.hoja(1);
    // Every heading row is found by the month's name at the left.
    int cabeceras = 0, marcadas = 0;
    for (int fila = 6; fila < 6 + 12 * (c.N + 7); ++fila) {
      int mes = 0;
      for (int m = 1; m <= 12; ++m) {
        std::string nombre;
        getNombreMesNumero(m, nombre);
        for (char& ch : nombre)
          ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (h.valor2(fila, 1) == nombre) mes = m;
      }
      if (mes == 0) continue;
      ++cabeceras;
      for (int dia = 1; dia <= diasDelMes(2012, mes); ++dia) {
        const TFormatoCelda& f = h.formato(fila, columnaDia(dia));
        const bool festivo = TFestivos(2012, config).esFestivo(fechaDe(2012, mes, dia));
        EXPECT_EQ(f.conInterior, festivo) << fila << " " << dia;
        if (festivo) {
          EXPECT_EQ(f.colorInterior, kColorFestivoLibro);
          ++marcadas;
        }
      }
    }
    EXPECT_GE(cabeceras, 12);
    EXPECT_GE(marcadas, 11);
    if (c.N == 100) {
      EXPECT_GT(cabeceras, 12);  // headings repeated at page breaks
    }

    // The legend: the rest's line, one per shift, then the holidays'.
    int T = 0;
    for (int fila = 6; fila < 2000 && T == 0; ++fila)
      if (h.valor2(fila, 31) == "TOTAL") T = fila - c.N - 5;
    ASSERT_GT(T, 0);
    const int L = T + 2, filaFestivos = L + 3 + 2 * (c.S + 1);
    // Lines of one row each (no row of the summary beside them grows), each holiday whole.
    std::string leyenda;
    int fila = filaFestivos;
    for (; !h.valor2(fila, 4).empty(); ++fila) {
      const std::string linea = h.valor2(fila, 4);
      const auto letras = std::count_if(linea.begin(), linea.end(), [](char ch) {
        return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
      });
      EXPECT_LE(letras, 80) << linea;
      EXPECT_DOUBLE_EQ(h.altoFila(fila), 0) << fila;
      leyenda += linea.substr(fila == filaFestivos ? 0 : 3);
      if (linea.back() == ',') leyenda += " ";
    }
    EXPECT_GT(fila - filaFestivos, 2);
    EXPECT_EQ(leyenda,
              " Festivos (día marcado en la cabecera del mes): 01/01 Año Nuevo, 06/01 Epifanía del "
              "Señor, 06/04 Viernes Santo, 01/05 Fiesta del Trabajo, 15/05 San Isidro, 15/08 "
              "Asunción de la Virgen, 12/10 Fiesta Nacional de España, 01/11 Todos los Santos, "
              "06/12 Día de la Constitución Española, 08/12 Inmaculada Concepción, 25/12 Natividad "
              "del Señor");
    EXPECT_EQ(h.formato(filaFestivos, 3).colorInterior, kColorFestivoLibro);
    EXPECT_EQ(h.formato(filaFestivos, 3).borde, TGrosorBorde::Medio);
    EXPECT_FALSE(h.formato(filaFestivos + 1, 3).conInterior);
    EXPECT_EQ(h.valor2(filaFestivos - 2, 4).rfind(" [", 0), 0u);
    // The sequence's title and the sequence come after it.
    int titulo = 0;
    for (int f = fila; f < fila + c.N + 2 * c.S + 20 && !titulo; ++f)
      if (h.valor2(f, 2).rfind("Secuencia del ciclo", 0) == 0) titulo = f;
    ASSERT_GT(titulo, fila);
    EXPECT_EQ(h.valor2(titulo + 1, 2), "M*5+D*2");
  }
}

// The year of one employee shown in the window is the workbook's rows of that employee: the same
// code and colour every day and the same month totals, also where a month runs over a printed
// page and its rows move down under a repeated heading.
TEST(Cuadrante, ElAnioDeUnEmpleadoEsSuFilaDelLibro) {
  const int S = 2;
  TTablaEjemplo t(S);
  for (const int N : {3, 40}) {
    SCOPED_TRACE("N = " + std::to_string(N));
    const TDatosCuadrante d = datosEjemplo(t, 2024, N, S);
    TLibro libro;
    escribirHojaCuadrante(libro.hoja(1), d);
    const THoja& h = libro.hoja(1);
    TDatosCifras datos;
    datos.anio = d.anio;
    datos.numEmpleados = N;
    datos.secuencia = d.secuencia;
    datos.valores = d.valores;
    datos.color = d.color;
    for (int e : {1, 2, N}) {
      SCOPED_TRACE("employee " + std::to_string(e));
      // The employee's rows, month after month, are those named after the employee in column A.
      std::vector<int> filas;
      for (int f = 1; f <= h.ultimaFila(); ++f)
        if (h.valor2(f, 1) == msg("s0087") + std::to_string(e)) filas.push_back(f);
      ASSERT_EQ(filas.size(), 12u);
      const TAnioEmpleado anio = anioEmpleado(datos, e);
      for (int m = 0; m < 12; ++m) {
        const TMesEmpleado& mes = anio.meses[static_cast<std::size_t>(m)];
        const int fila = filas[static_cast<std::size_t>(m)];
        ASSERT_EQ(static_cast<int>(mes.dias.size()), diasDelMes(2024, m + 1));
        for (std::size_t i = 0; i < mes.dias.size(); ++i) {
          const int col = columnaDia(static_cast<int>(i) + 1);
          ASSERT_EQ(h.valor2(fila, col), mes.dias[i].codigo)
              << "month " << m + 1 << " day " << i + 1;
          ASSERT_EQ(h.formato(fila, col).colorInterior, mes.dias[i].color);
        }
        // The days a month lacks stay empty (day 32 would be the totals' column).
        for (int dia = static_cast<int>(mes.dias.size()) + 1; dia <= 31; ++dia)
          EXPECT_TRUE(h.valor2(fila, columnaDia(dia)).empty());
        EXPECT_DOUBLE_EQ(std::stod(h.valor2(fila, 33)), mes.totales.horasNocturnas);
        EXPECT_EQ(h.valor2(fila, 34), std::to_string(mes.totales.diasTrabajados));
        EXPECT_DOUBLE_EQ(std::stod(h.valor2(fila, 35)), mes.totales.horasTrabajadas);
        EXPECT_EQ(h.valor2(fila, 36), std::to_string(mes.totales.diasDescanso));
      }
    }
  }
}

TEST(Cuadrante, UnaSecuenciaQueNoCubreElCicloNoSeEscribe) {
  TTablaEjemplo t(2);
  TDatosCuadrante d = datosEjemplo(t, 2013, 3, 2);
  d.secuencia.pop_back();
  TLibro libro;
  EXPECT_THROW(escribirHojaCuadrante(libro.hoja(1), d), std::invalid_argument);
}

TEST(Cuadrante, HojaDeRequerimientosConYSinVolantes) {
  const int S = 2;
  TTablaEjemplo t(S);
  for (bool volantes : {false, true}) {
    SCOPED_TRACE(volantes);
    TLibro libro;
    THoja& h = libro.hoja(1);
    escribirHojaRequerimientos(h, t.grd, volantes ? &t.vol : nullptr);
    EXPECT_EQ(h.valor2(4, 2), " Empleados (fijos) necesarios en cada turno y día de la semana ");
    EXPECT_EQ(h.valor2(5, 2), "L");
    EXPECT_EQ(h.valor2(5, 9), t.grd.texto(8, 0));
    EXPECT_TRUE(h.formato(5, 9).negrita);
    EXPECT_EQ(h.valor2(6, 2), "1");
    EXPECT_EQ(h.celda(6, 2)->tipo, TCeldaHoja::Tipo::Numero);
    EXPECT_EQ(h.valor2(7, 9), "Noche");
    EXPECT_EQ(h.formato(7, 9).colorInterior, t.grd.celda(8, 2).color);
    EXPECT_EQ(h.formato(7, 9).borde, TGrosorBorde::Fino);
    EXPECT_EQ(h.formato(8, 9).borde, TGrosorBorde::Ninguno);
    EXPECT_DOUBLE_EQ(h.anchoColumna(8), 7);
    const int V = S + 9;
    EXPECT_EQ(h.valor2(V - 1, 2),
              volantes ? " Empleados (volantes) necesarios en cada turno y día de la semana " : "");
    EXPECT_EQ(h.valor2(V + 1, 9), volantes ? t.vol.texto(8, 1) : "");
    if (volantes) {
      EXPECT_EQ(h.formato(V + 1, 9).colorInterior, t.vol.celda(8, 1).color);
    }
    EXPECT_EQ(h.formato(V + 2, 2).borde, volantes ? TGrosorBorde::Fino : TGrosorBorde::Ninguno);
  }
}

TEST(Cuadrante, UnLibroNuevoTieneSiempreAlMenosTresHojas) {
  const struct { int iniciales, finales; } casos[] = {{1, 3}, {3, 3}, {5, 5}};
  TTablaEjemplo t(2);
  for (const auto& c : casos) {
    TLibro libro(c.iniciales);
    construirCuadrante(libro, datosEjemplo(t, 2013, 3, 2));
    EXPECT_EQ(libro.numHojas(), c.finales);
    EXPECT_EQ(libro.hoja(1).nombre, "Cuadrante");
    EXPECT_EQ(libro.hoja(1).zoom, 75);
    EXPECT_EQ(libro.hoja(2).nombre, "Requerimientos");
    EXPECT_EQ(libro.hoja(3).nombre, "Imágenes");
  }
}

// The printed roster: one landscape page wide with the titles on every page, and a new page only
// where a month block, a copy of its heading or the summary starts, so that no block is cut when
// it fits on a page and every page of a longer one starts with the month's heading.
TEST(Cuadrante, ImpresionApaisadaConMesesEnterosPorPagina) {
  struct Caso {
    int N, S, maxPaginas;
  } casos[] = {{3, 2, 4}, {10, 3, 7}, {12, 4, 7}, {50, 20, 25}, {100, 20, 40}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.N);
    TTablaEjemplo t(c.S);
    TLibro libro;
    construirCuadrante(libro, datosEjemplo(t, 2028, c.N, c.S));
    const TImpresionHoja& p = libro.hoja(1).impresion;
    EXPECT_TRUE(p.horizontal);
    EXPECT_EQ(p.papel, 9);
    EXPECT_EQ(p.paginasAncho, 1);
    EXPECT_EQ(p.paginasAlto, 0);
    EXPECT_EQ(p.filaTitulo1, 2);
    EXPECT_EQ(p.filaTitulo2, 5);
    EXPECT_EQ(p.pie, "&CPágina &P de &N");
    // Each page starts with a month's heading (its name at the left, the days below) or with the
    // summary's.
    const THoja& h = libro.hoja(1);
    const std::set<std::string> meses{"ENERO",      "FEBRERO", "MARZO",     "ABRIL",
                                      "MAYO",       "JUNIO",   "JULIO",     "AGOSTO",
                                      "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    for (int f : p.saltos) {
      SCOPED_TRACE(f);
      if (h.valor2(f, 33) == "H.NO") continue;  // the summary
      EXPECT_TRUE(meses.count(h.valor2(f, 1))) << h.valor2(f, 1);
      EXPECT_EQ(h.valor2(f, columnaDia(1)), "1");
      EXPECT_FALSE(h.valor2(f + 1, columnaDia(1)).empty());
    }
    EXPECT_TRUE(std::is_sorted(p.saltos.begin(), p.saltos.end()));
    EXPECT_LE(static_cast<int>(p.saltos.size()) + 1, c.maxPaginas);
    // Blocks that fit on a page keep the rows they always had.
    if (c.N <= 12) {
      for (int m = 1; m <= 12; ++m) EXPECT_TRUE(meses.count(h.valor2(filaMes(m, c.N), 1))) << m;
    }
    // The requirement tables: one landscape page.
    const TImpresionHoja& r = libro.hoja(2).impresion;
    EXPECT_TRUE(r.horizontal);
    EXPECT_EQ(r.paginasAncho, 1);
    EXPECT_EQ(r.paginasAlto, 1);
    EXPECT_EQ(r.pie, p.pie);
  }
}

// The rows of the sheet for workplaces whose month blocks fit on a page and for ones that run
// over several: every employee row lies on a page below a heading of its own month, no page
// holds more rows than fit, and a block that fits keeps the rows of filaMes.
TEST(Cuadrante, UnMesMasLargoQueUnaPaginaRepiteSuCabeceraEnCadaPagina) {
  struct Caso {
    int N, S, P;
  } casos[] = {{3, 2, 48}, {12, 4, 48}, {46, 20, 48}, {50, 20, 48}, {100, 20, 48}, {10, 3, 5}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.N << " employees, " << c.P << " rows a page");
    const TDisposicionCuadrante d = disponerCuadrante(c.N, c.S, c.P);
    std::vector<int> paginas{6};
    paginas.insert(paginas.end(), d.saltos.begin(), d.saltos.end());
    ASSERT_TRUE(std::is_sorted(paginas.begin(), paginas.end()));
    auto pagina = [&](int fila) {
      return *std::prev(std::upper_bound(paginas.begin(), paginas.end(), fila));
    };
    int anterior = 5;
    for (int m = 1; m <= 12; ++m) {
      const TDisposicionCuadrante::TMes& mes = d.meses[static_cast<std::size_t>(m - 1)];
      std::vector<int> cabeceras{mes.cabecera};
      cabeceras.insert(cabeceras.end(), mes.cabecerasRepetidas.begin(),
                       mes.cabecerasRepetidas.end());
      ASSERT_EQ(mes.filaEmpleado.size(), static_cast<std::size_t>(c.N));
      for (int fila : mes.filaEmpleado) {
        EXPECT_GT(fila, anterior);
        anterior = fila;
        const int inicio = pagina(fila);
        EXPECT_LE(fila - inicio + 1, c.P) << fila;
        // The heading above it on the same page, two rows of its own.
        const bool bajoCabecera = std::any_of(cabeceras.begin(), cabeceras.end(),
                                              [&](int r) { return r >= inicio && r + 1 < fila; });
        EXPECT_TRUE(bajoCabecera) << "month " << m << " row " << fila;
      }
      // Each copy of the heading starts a page.
      for (int r : mes.cabecerasRepetidas) EXPECT_EQ(pagina(r), r);
      if (c.N + 2 <= c.P) {
        EXPECT_EQ(mes.cabecera, filaMes(m, c.N));
        EXPECT_TRUE(mes.cabecerasRepetidas.empty());
        EXPECT_EQ(mes.filaEmpleado.front(), filaMes(m, c.N) + 2);
      } else {
        EXPECT_FALSE(mes.cabecerasRepetidas.empty());
      }
    }
    if (c.N + 2 <= c.P) EXPECT_EQ(d.finMeses, filaFinMeses(c.N));
    EXPECT_GT(d.finMeses, anterior + 1);
  }
}

// The saved files read back with openpyxl by the checker script beside this test.
class CuadranteEnDisco : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("turnex_cuadrante_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
  }
  void TearDown() override { fs::remove_all(carpeta); }

  int comprobar(const fs::path& libro, int N, int S, int anio, int imagenes, bool volantes,
                const std::string& festivos) {
    const std::string orden =
        "/usr/bin/python3 " +
        (fs::path(TURNEX_SOURCE_DIR) / "tests/export/comprobar_libro.py").string() + " '" +
        libro.string() + "' --empleados " + std::to_string(N) + " --turnos " + std::to_string(S) +
        " --anio " + std::to_string(anio) + " --imagenes " + std::to_string(imagenes) +
        (volantes ? " --volantes" : "") + " --festivos '" + festivos + "'";
    return std::system(orden.c_str());
  }
  fs::path carpeta;
};

TEST_F(CuadranteEnDisco, UnLectorRealVeLaDisposicionDelEjemploYLaDeCienEmpleados) {
  const struct {
    int N, S, anio;
    bool volantes;
    bool festivos;
  } casos[] = {{3, 2, 2013, false, false},
               {3, 2, 2012, true, true},
               {100, 20, 2024, false, true},
               {4, 2, 2026, false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.N);
    TTablaEjemplo t(c.S);
    TDatosCuadrante d = datosEjemplo(t, c.anio, c.N, c.S);
    if (c.volantes) d.volantes = &t.vol;
    std::string fechas;
    if (c.festivos) {
      d.festivos =
          TFestivos(c.anio, TConfigFestivos{true, {{fechaDe(c.anio, 9, 9), "Local"}}}).lista();
      for (const TFestivo& f : d.festivos)
        fechas += (fechas.empty() ? "" : ",") + fechaISO(f.fecha);
    }
    for (int i = 0; i < 3; ++i) {
      const std::string jpg = (carpeta / ("captura_imagen" + std::to_string(i) + ".jpg")).string();
      guardarJpeg(imagenLisaVentana(92, 62), jpg);
      d.imagenes[static_cast<std::size_t>(i)] = jpg;
    }
    TLibro libro;
    construirCuadrante(libro, d);
    const fs::path ruta = carpeta / ("turnex_" + std::to_string(c.N) + ".xlsx");
    libro.guardar(ruta.string());
    EXPECT_EQ(comprobar(ruta, c.N, c.S, c.anio, 3, c.volantes, fechas), 0);
  }
}

}  // namespace
}  // namespace turnex
