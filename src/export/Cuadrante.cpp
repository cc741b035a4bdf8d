#include "export/Cuadrante.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "calendar/Calendario.h"
#include "i18n/Mensajes.h"
#include "model/Fecha.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// Columns of the month totals and of the summary.
constexpr int kColAE = 31, kColAF = 32, kColAG = 33, kColAH = 34, kColAI = 35, kColAJ = 36;
constexpr int kUltimaFilaFormatos = 1000;

TRango celda(int fila, int columna) {
  return rango(fila, columna, fila, columna);
}

std::string mayusculasAscii(std::string t) {
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

std::size_t caracteres(const std::string& t) {
  return static_cast<std::size_t>(std::count_if(
      t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A text that may be longer than the columns it has, written whole: merged over those columns,
// wrapped, and its row as tall as its lines (a spreadsheet does not grow a merged cell's row).
// `porLinea` is how many characters a line of the merged width holds, with room to spare.
void escribirAjustado(THoja& hoja, int fila, int columna1, int columna2, const std::string& texto,
                      std::size_t porLinea) {
  const TRango r = rango(fila, columna1, fila, columna2);
  hoja.setValor(celda(fila, columna1), texto);
  hoja.combinar(r);
  hoja.setAjustarTexto(r, true);
  hoja.setAlineacion(r, TAlineacion::Izquierda);
  const std::size_t lineas =
      std::max<std::size_t>(1, (caracteres(texto) + porLinea - 1) / porLinea);
  // 15 points a line of the default font; a spreadsheet's rows end at 409 points.
  if (lineas > 1) hoja.setAltoFila(fila, std::min(409.0, 15.0 * static_cast<double>(lineas)));
}

// Hours are written as typed with two decimals and the locale's separator, and read as the plain
// number a spreadsheet makes of typed text: shown in the General format, a total of a hundred
// employees' year fits the 7 characters of its column, where "0.00" would show "###".
void escribirHoras(THoja& hoja, int fila, int columna, double horas, char separador) {
  hoja.setValor(celda(fila, columna), formatearDecimales(horas, 2, separador));
}

// Rows of a printed page below the title rows. The room of a page is reckoned from the widths
// the sheet sets (columns A..AJ, one page wide), so that the breaks come before the page would
// end, whatever the spreadsheet rounds.
int filasPorPagina(const THoja& hoja) {
  // Width of columns A..AJ in points (pixels of the default font's digits, 7 to a character
  // plus 5 of padding, at 3/4 of a point each).
  double anchoPuntos = 0;
  for (int c = 1; c <= kColAJ; ++c) {
    const double w = hoja.anchoColumna(c) > 0 ? hoja.anchoColumna(c) : 8.43;
    anchoPuntos += std::floor(w * 7 + 5) * 0.75;
  }
  // A4 landscape (842 x 595 points) less the default margins (0.7 and 0.75 inches); 3 % to
  // spare for the spreadsheet's own rounding of the widths.
  const double escala = std::min(1.0, (842.0 - 2 * 0.7 * 72) / (anchoPuntos * 0.97));
  const double altoFila = 15.0, altoTitulos = 2 * 21.0 + 2 * altoFila;
  return std::max(
      1, static_cast<int>(((595.0 - 2 * 0.75 * 72) / escala - altoTitulos) / altoFila) - 1);
}

// Print layout of the roster: A4 landscape, one page wide, the title rows on every page and
// "page n of m" below, and a new page where the layout of the rows starts one.
void prepararImpresion(THoja& hoja, const TDisposicionCuadrante& disposicion, int ultimaFila,
                       std::size_t largoSecuencia) {
  TImpresionHoja& p = hoja.impresion;
  p.horizontal = true;
  p.papel = 9;  // A4
  p.paginasAncho = 1;
  p.paginasAlto = 0;
  p.filaTitulo1 = 2;
  p.filaTitulo2 = 5;
  p.pie = "&C" + formatear(msg("s0223"), {"&P", "&N"});
  // The cycle sequence runs on to the right of the table in one cell. A spreadsheet fits a page
  // to the text that overflows as well, so a sequence much wider than the table would shrink
  // every page to illegible; then the print stops at the table's last column (the cell keeps
  // the whole sequence).
  constexpr std::size_t kLetrasTabla = 200;
  if (largoSecuencia > kLetrasTabla) {
    p.ultimaFilaArea = ultimaFila;
    p.ultimaColumnaArea = kColAJ;
  }
  p.saltos = disposicion.saltos;
}

// The four totals of a row: night hours, days worked, hours worked, rest days.
void escribirTotales(THoja& hoja, int fila, const pTotales& t, char separador) {
  escribirHoras(hoja, fila, kColAG, t.horasNocturnas, separador);
  hoja.setValor(celda(fila, kColAH), std::to_string(t.diasTrabajados));
  escribirHoras(hoja, fila, kColAI, t.horasTrabajadas, separador);
  hoja.setValor(celda(fila, kColAJ), std::to_string(t.diasDescanso));
}

void escribirCabeceraTotales(THoja& hoja, int fila) {
  const char* claves[] = {"s0082", "s0083", "s0084", "s0085"};
  for (int i = 0; i < 4; ++i) {
    hoja.setValor(celda(fila, kColAG + i), msg(claves[i]));
    hoja.setAlineacion(celda(fila, kColAG + i), TAlineacion::Centro);
  }
}

// The two heading rows of a month block from row r: the day numbers with the month's name at the
// left and over the totals, the weekday initials (weekends in silver) with the totals' heading.
void escribirCabeceraMes(THoja& hoja, int r, int anio, int mes, const std::string& nombreMes,
                         const std::vector<TFestivo>& festivos) {
  hoja.setValor(celda(r, kColAG), mayusculasAscii(nombreMes));
  // Also at the left, where a reader of a printed page looks first (A r is free: the employees'
  // names start a row lower).
  hoja.setValor(celda(r, 1), mayusculasAscii(nombreMes));
  const TRango cabecera = rango(r, kColAG, r, kColAJ);
  hoja.combinar(cabecera);
  hoja.setAlineacion(cabecera, TAlineacion::Centro);
  escribirCabeceraTotales(hoja, r + 1);
  const std::string sabado = msg("m0558"), domingo = msg("m0559");
  for (int dia = 1; dia <= diasDelMes(anio, mes); ++dia) {
    const int col = columnaDia(dia);
    hoja.setValor(celda(r, col), std::to_string(dia));
    std::string inicial;
    getInicialDiaSemana(diaSemanaISO(fechaDe(anio, mes, dia)), inicial);
    hoja.setValor(celda(r + 1, col), inicial);
    const std::string leido = hoja.valor2(r + 1, col);
    if (leido == sabado || leido == domingo) {
      hoja.setColorInterior(celda(r + 1, col), colores::clSilver);
    }
  }
  // A holiday's day number in white on dark red: no other heading cell wears a fill.
  for (const TFestivo& f : festivos) {
    if (anioDe(f.fecha) == anio && mesDe(f.fecha) == mes)
      hoja.setColorInterior(celda(r, columnaDia(diaDe(f.fecha))), kColorFestivoLibro);
  }
}

// Copies columns 1..8 of every row of a requirement grid from `filaInicial` on; the shift name
// column keeps its colour, the heading row is bold.
void copiarRejilla(THoja& hoja, const TRejilla& grd, int filaInicial) {
  const int ultimaCol = std::min(8, grd.numColumnas() - 1);
  for (int j = 0; j < grd.numFilas(); ++j) {
    const int fila = filaInicial + j;
    for (int c = 1; c <= ultimaCol; ++c) {
      const int col = c + 1;  // grid column 1 is B
      hoja.setValor(celda(fila, col), grd.texto(c, j));
      if (c <= 7) {
        hoja.setAnchoColumna(celda(fila, col), 7);
        hoja.setAlineacion(celda(fila, col), TAlineacion::Centro);
      } else if (j >= 1) {
        hoja.setColorInterior(celda(fila, col), grd.celda(c, j).color);
      }
      if (j == 0) hoja.setNegrita(celda(fila, col), true);
    }
  }
}

}  // namespace

std::string textoLeyendaTurno(const TRejilla& t, int fila) {
  std::string texto = " [" + t.texto(coltur::kCodigo, fila) + "] " +
                      t.texto(coltur::kNombre, fila) + " (" + t.texto(coltur::kEntrada1, fila) +
                      " - " + t.texto(coltur::kSalida1, fila);
  if (!t.texto(coltur::kEntrada2, fila).empty()) {
    texto += " , " + t.texto(coltur::kEntrada2, fila) + " - " + t.texto(coltur::kSalida2, fila);
  }
  return texto + ")";
}

std::vector<std::string> lineasLeyendaFestivos(const std::vector<TFestivo>& festivos,
                                               std::size_t porLinea) {
  std::vector<std::string> lineas;
  if (festivos.empty()) return lineas;
  lineas.push_back(" " + formatear(msg("s0867"), {""}));
  bool primero = true;
  for (const TFestivo& f : festivos) {
    const std::string texto = formatearFecha(f.fecha, "dd/MM") + " " + f.nombre;
    const std::string separador = primero ? "" : ", ";
    if (!primero && caracteres(lineas.back() + separador + texto) > porLinea) {
      lineas.back() += ",";
      lineas.push_back("   " + texto);
    } else {
      lineas.back() += separador + texto;
    }
    primero = false;
  }
  return lineas;
}

TDisposicionCuadrante disponerCuadrante(int N, int S, int filasPagina) {
  TDisposicionCuadrante r;
  // A page holds at least a heading and one employee.
  const int P = std::max(3, filasPagina);
  int usadas = 0, finAnterior = 5;  // rows on the current page, below the titles
  // A block that does not fit on what is left of the page starts the next one. One taller than a
  // page is cut all the same: it starts where it is while its heading and a few rows still fit,
  // rather than leave most of a page empty.
  constexpr int kFilasMinimas = 5;
  auto bloque = [&](int inicio, int alto) {
    const int hueco = inicio - finAnterior - 1;
    const bool cabe =
        usadas + hueco + alto <= P || (alto > P && usadas + hueco + 2 + kFilasMinimas <= P);
    if (usadas > 0 && !cabe) {
      r.saltos.push_back(inicio);
      usadas = 0;
    } else {
      usadas += hueco;
    }
  };
  int fila = 6;
  for (TDisposicionCuadrante::TMes& mes : r.meses) {
    bloque(fila, N + 2);
    mes.cabecera = fila;
    fila += 2;
    usadas += 2;
    for (int e = 1; e <= N; ++e) {
      if (usadas >= P) {
        // The page is full: the rest of the month goes on the next under its heading again.
        r.saltos.push_back(fila);
        mes.cabecerasRepetidas.push_back(fila);
        fila += 2;
        usadas = 2;
      }
      mes.filaEmpleado.push_back(fila++);
      ++usadas;
    }
    finAnterior = fila - 1;
    fila += 1;  // the empty row after the block
  }
  r.finMeses = fila;
  // The summary, the legend and the sequence below it, as one more block.
  const int T = r.finMeses, L = T + 2;
  const int Q = N >= 2 * S ? L + N : L + 2 * (S + 1);
  bloque(T + 3, std::max(Q + 6, T + 3) - (T + 3) + 1);
  return r;
}

std::vector<pTotales> escribirHojaCuadrante(THoja& hoja, const TDatosCuadrante& d) {
  const int N = d.numEmpleados;
  const char sep = d.separadorDecimal;
  auto log = [&d](const std::string& t) {
    if (d.log) d.log(t);
  };
  if (N <= 0 || d.secuencia.size() != static_cast<std::size_t>(7 * N)) {
    // Every row of the roster would be shifted: refuse rather than write a wrong roster.
    throw std::invalid_argument("la secuencia de días tiene " + std::to_string(d.secuencia.size()) +
                                " elementos y el ciclo " + std::to_string(7 * N) + " días");
  }

  hoja.setAnchoColumna(rango("A1:A1000"), 27);
  hoja.setValor(rango("B2"), msg("s0077"));
  hoja.setTamanoFuente(rango("B2"), 16);
  hoja.setNegrita(rango("B2"), true);
  hoja.setValor(rango("B3"), msg("s0078") + " " + std::to_string(d.anio));
  hoja.setTamanoFuente(rango("B3"), 16);
  hoja.setNegrita(rango("B3"), true);
  hoja.setValor(rango("B4"), msg("s0063") + " " + d.fechaExportacion);
  log(msg("s0079") + " " + d.fechaExportacion);
  log(msg("s0080"));
  const TRango dias = rango("B6:AF1000");
  hoja.setAnchoColumna(dias, 3.43);
  hoja.setNegrita(dias, true);
  hoja.setAlineacion(dias, TAlineacion::Centro);
  const TRango totalesMes = rango(1, kColAG, kUltimaFilaFormatos, kColAJ);
  // The widths of every column are known before the first row: the rows follow the pages.
  hoja.setAnchoColumna(totalesMes, 7);
  const int S = d.turnos ? d.turnos->numFilas() - 1 : 0;
  // Entries of the legend after the rest's, two rows each: one per shift, and the holidays' lines
  // two to an entry.
  constexpr std::size_t kLetrasLeyenda = 80;
  const std::vector<std::string> festivos = lineasLeyendaFestivos(d.festivos, kLetrasLeyenda);
  const int lineasLeyenda = S + (static_cast<int>(festivos.size()) + 1) / 2;
  const TDisposicionCuadrante disposicion =
      disponerCuadrante(N, lineasLeyenda, filasPorPagina(hoja));

  const auto recorrido = recorridoAnio(d.anio, d.secuencia, N);
  std::vector<pTotales> totales(static_cast<std::size_t>(N));

  for (int mes = 1; mes <= 12; ++mes) {
    std::string nombreMes;
    getNombreMesNumero(mes, nombreMes);
    log(msg("s0081") + " " + nombreMes);
    if (d.alEmpezarMes) d.alEmpezarMes(mes, nombreMes);
    const TDisposicionCuadrante::TMes& filas = disposicion.meses[static_cast<std::size_t>(mes - 1)];
    const int D = diasDelMes(d.anio, mes);
    escribirCabeceraMes(hoja, filas.cabecera, d.anio, mes, nombreMes, d.festivos);
    for (int r : filas.cabecerasRepetidas)
      escribirCabeceraMes(hoja, r, d.anio, mes, nombreMes, d.festivos);

    for (int e = 1; e <= N; ++e) {
      const int fila = filas.filaEmpleado[static_cast<std::size_t>(e - 1)];
      log(msg("s0086") + " " + std::to_string(e));
      hoja.setValor(celda(fila, 1), msg("s0087") + std::to_string(e));
      pTotales delMes;
      log(msg("s0088"));
      pTotales& delAnio = totales[static_cast<std::size_t>(e - 1)];
      const std::vector<std::size_t>& delEmpleado = recorrido[static_cast<std::size_t>(e - 1)];
      const int primero = primerDiaDelMes(d.anio, mes);
      for (int dia = 1; dia <= D; ++dia) {
        const std::string& item =
            d.secuencia[delEmpleado[static_cast<std::size_t>(primero + dia - 1)]];
        const int col = columnaDia(dia);
        hoja.setValor(celda(fila, col), d.valores.codigo(item));
        hoja.setColorInterior(celda(fila, col), d.color(item));
        // The cell as the sheet reads it back decides between a rest and a working day.
        const std::string leido = hoja.valor2(fila, col) == "D" ? "D" : item;
        acumularDia(delMes, leido, d.valores);
        acumularDia(delAnio, leido, d.valores);
      }
      log(msg("s0089"));
      escribirTotales(hoja, fila, delMes, sep);
    }
  }

  const int T = disposicion.finMeses;
  log(msg("s0080"));
  hoja.setAlineacion(totalesMes, TAlineacion::Centro);
  hoja.setAnchoColumna(totalesMes, 7);
  log(msg("s0090"));
  hoja.setBordes(rango(6, 2, T + 3, kColAJ), TGrosorBorde::Fino);
  hoja.setNegrita(rango(3, 1, hoja.filasRangoUsado(), kColAJ), true);

  escribirCabeceraTotales(hoja, T + 3);
  log(msg("s0091"));
  pTotales total;
  for (int k = 0; k < N; ++k) {
    const int fila = T + 4 + k;
    const pTotales& t = totales[static_cast<std::size_t>(k)];
    hoja.setValor(celda(fila, kColAE), msg("s0087") + std::to_string(k + 1));
    hoja.setAlineacion(celda(fila, kColAE), TAlineacion::Derecha);
    escribirTotales(hoja, fila, t, sep);
    total.horasNocturnas += t.horasNocturnas;
    total.horasTrabajadas += t.horasTrabajadas;
    total.diasTrabajados += t.diasTrabajados;
    total.diasDescanso += t.diasDescanso;
  }
  const int filaTotal = T + N + 5;
  hoja.setValor(celda(filaTotal, kColAE), "TOTAL");
  hoja.setAlineacion(celda(filaTotal, kColAE), TAlineacion::Derecha);
  escribirTotales(hoja, filaTotal, total, sep);

  log(msg("s0092"));
  const int L = T + 2;
  auto texto = [&hoja](int fila, const std::string& t) {
    // Columns D..Z: a long name wraps there instead of running under the summary, whose
    // employees' names reach left from AE over AA..AD.
    escribirAjustado(hoja, fila, 4, 26, t, kLetrasLeyenda);
    hoja.setNegrita(rango(fila, 4, fila, 26), true);
  };
  auto leyenda = [&hoja, &texto](int fila, TColor color, const std::string& t) {
    hoja.setColorInterior(celda(fila, 3), color);
    hoja.setBordes(celda(fila, 3), TGrosorBorde::Medio);
    texto(fila, t);
  };
  leyenda(L + 3, colores::clRed, " " + msg("s0093"));
  for (int k = 1; k <= S; ++k) {
    leyenda(L + 3 + 2 * k, d.turnos->celda(coltur::kNombre, k).color,
            textoLeyendaTurno(*d.turnos, k));
  }
  for (std::size_t i = 0; i < festivos.size(); ++i) {
    const int fila = L + 3 + 2 * (S + 1) + static_cast<int>(i);
    if (i == 0) {
      leyenda(fila, kColorFestivoLibro, festivos[i]);
    } else {
      texto(fila, festivos[i]);
    }
  }

  const int Q = N >= 2 * lineasLeyenda ? L + N : L + 2 * (lineasLeyenda + 1);
  hoja.setValor(celda(Q + 5, 2), msg("s0161"));
  hoja.setAlineacion(celda(Q + 5, 2), TAlineacion::Izquierda);
  // The whole sequence on the printed page: wrapped over B..AJ, the print area's width (the cell
  // still holds it whole for the programs that read it).
  escribirAjustado(hoja, Q + 6, 2, kColAJ, d.secuenciaCiclo, 110);
  prepararImpresion(hoja, disposicion, Q + 6, d.secuenciaCiclo.size());
  return totales;
}

void escribirHojaRequerimientos(THoja& hoja, const TRejilla& turnos, const TRejilla* volantes) {
  hoja.setValor(rango("B4"), msg("s0155"));
  copiarRejilla(hoja, turnos, 5);
  const int S = turnos.numFilas() - 1;
  hoja.setBordes(rango(5, 2, S + 5, 9), TGrosorBorde::Fino);
  const bool conVolantes = volantes && volantes->numFilas() > 1;
  const int V = (S + 1) + 5 + 3;
  if (conVolantes) {
    hoja.setValor(celda(V - 1, 2), msg("s0156"));
    copiarRejilla(hoja, *volantes, V);
    hoja.setBordes(rango(V, 2, V + volantes->numFilas() - 1, 9), TGrosorBorde::Fino);
  }
  // The shift names in column I, the last one printed on the page: as wide as the longest
  // name, up to a width past which a name wraps onto more lines of a taller row.
  constexpr double kAnchoMaximo = 60;
  std::size_t largo = 0;
  for (int j = 1; j < turnos.numFilas(); ++j)
    largo = std::max(largo, caracteres(turnos.texto(8, j)));
  if (conVolantes)
    for (int j = 1; j < volantes->numFilas(); ++j)
      largo = std::max(largo, caracteres(volantes->texto(8, j)));
  hoja.setAnchoColumna(rango(1, 9, 1, 9),
                       std::clamp(static_cast<double>(largo) * 1.15 + 2, 8.43, kAnchoMaximo));
  const auto porLinea = static_cast<std::size_t>((kAnchoMaximo - 2) / 1.15);
  auto ajustar = [&](const TRejilla& g, int inicio) {
    for (int j = 1; j < g.numFilas(); ++j) {
      const std::size_t n = caracteres(g.texto(8, j));
      if (n <= porLinea) continue;
      hoja.setAjustarTexto(celda(inicio + j, 9), true);
      hoja.setAltoFila(inicio + j, 15.0 * static_cast<double>((n + porLinea - 1) / porLinea));
    }
  };
  ajustar(turnos, 5);
  if (conVolantes) ajustar(*volantes, V);
}

void escribirHojaImagenes(THoja& hoja, const std::array<std::string, 3>& imagenes) {
  const int columnas[] = {2, 8, 14};  // B, H, N
  for (std::size_t i = 0; i < imagenes.size(); ++i) {
    if (!imagenes[i].empty()) hoja.insertarImagen(2, columnas[i], imagenes[i], 279, 201);
  }
}

void construirCuadrante(TLibro& libro, const TDatosCuadrante& d) {
  if (libro.numHojas() < 3) libro.agregarHojas(3 - libro.numHojas());
  libro.hoja(1).zoom = 75;
  THoja& cuadrante = libro.hoja(1);
  cuadrante.nombre = msg("s0160");
  escribirHojaCuadrante(cuadrante, d);
  THoja& requerimientos = libro.hoja(2);
  requerimientos.nombre = msg("s0157");
  if (d.turnos) escribirHojaRequerimientos(requerimientos, *d.turnos, d.volantes);
  // The requirement tables print on one landscape page.
  requerimientos.impresion.horizontal = true;
  requerimientos.impresion.papel = 9;
  requerimientos.impresion.paginasAncho = 1;
  requerimientos.impresion.paginasAlto = 1;
  requerimientos.impresion.pie = cuadrante.impresion.pie;
  THoja& imagenes = libro.hoja(3);
  imagenes.nombre = msg("s0158");
  escribirHojaImagenes(imagenes, d.imagenes);
}

}  // namespace turnex
