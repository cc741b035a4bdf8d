/*
 * Holds a workbook in memory and writes it out as an xlsx file through libxlsxwriter. Rows and
 * columns count from 1 in this code and become 0-based only in the calls to the library. A cell
 * stores its value and the index of a format in a table that the book shares among its sheets, so
 * the setters pick a new index rather than edit a format in place. Saving goes through a temporary
 * file: the whole book is written there first, and the final name is touched only after the
 * library has closed it without error.
 */
#include "export/Hoja.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/ColorTexto.h"
#include "base/FicheroNuevo.h"
#include "export/Jpeg.h"
#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"

namespace turnex {

namespace fs = std::filesystem;

// Column letters are a base 26 without a zero digit, hence the n - 1 in both the digit and the
// division. For 28, 27 % 26 = 1 gives "B", 27 / 26 = 1 goes round again and gives "A": "AB". A
// column of 0 or less gives an empty string.
std::string letraColumna(int columna) {
  std::string r;
  for (int n = columna; n > 0; n = (n - 1) / 26)
    r.insert(r.begin(), static_cast<char>('A' + (n - 1) % 26));
  return r;
}

// The inverse of letraColumna plus the row: "AB12" gives column 1 * 26 + 2 = 28 and row 12.
// Lower-case letters are accepted.
void leerReferencia(std::string_view ref, int& fila, int& columna) {
  std::size_t i = 0;
  columna = 0;
  while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
    columna = columna * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
    ++i;
  }
  fila = 0;
  const std::size_t inicioFila = i;
  while (i < ref.size() && std::isdigit(static_cast<unsigned char>(ref[i]))) {
    fila = fila * 10 + (ref[i] - '0');
    ++i;
  }
  // Letters alone, digits alone, anything after the digits ("B3x", "$B$3") and row 0 are refused.
  // fila and columna have already been overwritten by then, so a caller that catches the exception
  // can't count on their old values.
  if (columna == 0 || i == inicioFila || i != ref.size() || fila == 0) {
    throw std::invalid_argument("referencia de celda no válida: " + std::string(ref));
  }
}

// "B3" gives a range of one cell. "D5:B2" gives the same range as "B2:D5", because the corners are
// put in order at the end.
TRango rango(std::string_view texto) {
  TRango r;
  const auto dos = texto.find(':');
  // With no colon, dos is npos and substr takes the whole text, so one call serves both forms.
  leerReferencia(texto.substr(0, dos), r.fila1, r.columna1);
  if (dos == std::string_view::npos) {
    r.fila2 = r.fila1;
    r.columna2 = r.columna1;
  } else {
    leerReferencia(texto.substr(dos + 1), r.fila2, r.columna2);
  }
  return rango(r.fila1, r.columna1, r.fila2, r.columna2);
}

// The loops over a range run from fila1 to fila2 and from columna1 to columna2. With the corners
// the wrong way round they would do nothing, so ranges should be built here rather than field by
// field.
TRango rango(int fila1, int columna1, int fila2, int columna2) {
  return {std::min(fila1, fila2), std::min(columna1, columna2), std::max(fila1, fila2),
          std::max(columna1, columna2)};
}

namespace {

// A number as typed into a cell: optional minus sign, digits, and optional decimals after the
// locale's decimal separator.
bool leerNumeroTecleado(const std::string& t, char separador, double& valor) {
  // With ',' as separator, "-3,5" and "007" are numbers, while "+3", ",5", "3.5" and " 3" are not
  // and stay text.
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  std::size_t digitos = 0, decimales = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digitos;
  if (i < t.size() && t[i] == separador) {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++decimales;
    // A separator with no digit after it, as in "3,", leaves the entry as text.
    if (decimales == 0) return false;
  }
  if (i != t.size() || digitos == 0) return false;
  // valor is written only on success; the caller's initial value survives a refusal.
  valor = convertirAReal(t, separador);
  return true;
}

}  // namespace

// Grows the sheet up to the asked cell, filling the gap with default cells. Use the reference
// before asking for another cell: lengthening the same row may move its cells.
TCeldaHoja& THoja::celdaEscritura(int fila, int columna) {
  if (fila < 1 || columna < 1) throw std::out_of_range("celda fuera de la hoja");
  if (static_cast<int>(filas_.size()) < fila) filas_.resize(static_cast<std::size_t>(fila));
  auto& f = filas_[static_cast<std::size_t>(fila - 1)];
  if (static_cast<int>(f.size()) < columna) f.resize(static_cast<std::size_t>(columna));
  return f[static_cast<std::size_t>(columna - 1)];
}

// The reading counterpart of celdaEscritura: it doesn't grow the sheet, and gives nullptr for a
// cell that was not stored. A non-null result may still be an empty cell, since rows are filled up
// to the furthest column written.
const TCeldaHoja* THoja::celda(int fila, int columna) const {
  if (fila < 1 || columna < 1 || fila > static_cast<int>(filas_.size())) return nullptr;
  const auto& f = filas_[static_cast<std::size_t>(fila - 1)];
  if (columna > static_cast<int>(f.size())) return nullptr;
  return &f[static_cast<std::size_t>(columna - 1)];
}

// A cell that was not stored has format 0, the default one.
const TFormatoCelda& THoja::formato(int fila, int columna) const {
  const TCeldaHoja* c = celda(fila, columna);
  return libro_->formato(c ? c->formato : 0);
}

// The stored length of the row, not its last filled cell: formatting an empty cell lengthens the
// row too.
int THoja::ultimaColumna(int fila) const {
  if (fila < 1 || fila > static_cast<int>(filas_.size())) return 0;
  return static_cast<int>(filas_[static_cast<std::size_t>(fila - 1)].size());
}

// The text is parsed once and the result goes to every cell of the range; formats are not touched.
// With ',' as separator, "12" is stored as a number and "12.5" as text.
void THoja::setValor(const TRango& r, const std::string& texto) {
  double numero = 0;
  const bool esNumero = leerNumeroTecleado(texto, libro_->separadorDecimal(), numero);
  for (int f = r.fila1; f <= r.fila2; ++f) {
    for (int c = r.columna1; c <= r.columna2; ++c) {
      TCeldaHoja& celda = celdaEscritura(f, c);
      if (texto.empty()) {
        celda.tipo = TCeldaHoja::Tipo::Vacia;
        celda.texto.clear();
      } else if (esNumero) {
        celda.tipo = TCeldaHoja::Tipo::Numero;
        celda.numero = numero;
        celda.texto.clear();
      } else {
        // numero keeps whatever it held before, so readers must look at tipo first.
        celda.tipo = TCeldaHoja::Tipo::Texto;
        celda.texto = texto;
      }
    }
  }
}

// Numbers come back written with the book's decimal separator, the one setValor parses with. An
// empty cell and one that was not stored both read as an empty string.
std::string THoja::valor2(int fila, int columna) const {
  const TCeldaHoja* c = celda(fila, columna);
  if (!c) return {};
  switch (c->tipo) {
    case TCeldaHoja::Tipo::Texto:
      return c->texto;
    case TCeldaHoja::Tipo::Numero:
      return formatearReal(c->numero, libro_->separadorDecimal());
    case TCeldaHoja::Tipo::Vacia:
      break;
  }
  return {};
}

// Common path of the format setters: cambio alters one property and the others stay as each cell
// had them. It goes through celdaEscritura, so formatting a range also creates its cells. Thirty
// cells sharing two formats call cambio twice.
template <class F>
void THoja::cambiarFormato(const TRango& r, F&& cambio) {
  // Few distinct formats meet in one range: remember each one's result once.
  std::map<int, int> hechos;
  for (int f = r.fila1; f <= r.fila2; ++f) {
    for (int c = r.columna1; c <= r.columna2; ++c) {
      TCeldaHoja& celda = celdaEscritura(f, c);
      auto it = hechos.find(celda.formato);
      if (it == hechos.end()) {
        // The change is made on a copy, because the format in the table may be in use by cells
        // outside the range.
        TFormatoCelda nuevo = libro_->formato(celda.formato);
        cambio(nuevo);
        it = hechos.emplace(celda.formato, libro_->internar(nuevo)).first;
      }
      celda.formato = it->second;
    }
  }
}

// Widths belong to whole columns, so the rows of the range play no part.
void THoja::setAnchoColumna(const TRango& r, double ancho) {
  for (int c = r.columna1; c <= r.columna2; ++c) anchos_[c] = ancho;
}

// 0 means that no width was set.
double THoja::anchoColumna(int columna) const {
  auto it = anchos_.find(columna);
  return it == anchos_.end() ? 0.0 : it->second;
}

void THoja::setTamanoFuente(const TRango& r, double tamano) {
  cambiarFormato(r, [tamano](TFormatoCelda& f) { f.tamanoFuente = tamano; });
}
void THoja::setNegrita(const TRango& r, bool negrita) {
  cambiarFormato(r, [negrita](TFormatoCelda& f) { f.negrita = negrita; });
}
void THoja::setAlineacion(const TRango& r, TAlineacion a) {
  cambiarFormato(r, [a](TFormatoCelda& f) { f.alineacion = a; });
}
// The flag tells a black fill (colour 0) from no fill. The mask drops the top byte, so that two
// values of the same colour don't end up as two formats.
void THoja::setColorInterior(const TRango& r, std::uint32_t color) {
  cambiarFormato(r, [color](TFormatoCelda& f) {
    f.conInterior = true;
    f.colorInterior = color & 0xFFFFFF;
  });
}
void THoja::setBordes(const TRango& r, TGrosorBorde grosor) {
  cambiarFormato(r, [grosor](TFormatoCelda& f) { f.borde = grosor; });
}
void THoja::setFormatoNumero(const TRango& r, const std::string& formato) {
  cambiarFormato(r, [&formato](TFormatoCelda& f) { f.formatoNumero = formato; });
}

void THoja::setAjustarTexto(const TRango& r, bool ajustar) {
  cambiarFormato(r, [ajustar](TFormatoCelda& f) { f.ajustarTexto = ajustar; });
}

// A minimum rather than a fixed height: when saving, a larger font in the row can still make it
// taller.
void THoja::setAltoFila(int fila, double puntos) {
  altos_[fila] = puntos;
}

double THoja::altoFila(int fila) const {
  auto it = altos_.find(fila);
  return it == altos_.end() ? 0.0 : it->second;
}

void THoja::combinar(const TRango& r) {
  // The library refuses to merge a single cell, which would make the whole save fail. Merges
  // already there stay as they are in this case.
  if (r.fila1 == r.fila2 && r.columna1 == r.columna2) return;
  // A spreadsheet keeps only one merge over a cell: the new one replaces those it overlaps.
  std::erase_if(combinadas_, [&r](const TRango& o) {
    // Two ranges are apart when one ends before the other begins, by rows or by columns; otherwise
    // they overlap. B2:D2 and D2:E3 share D2, so merging the second drops the first.
    return !(o.fila2 < r.fila1 || r.fila2 < o.fila1 || o.columna2 < r.columna1 ||
             r.columna2 < o.columna1);
  });
  combinadas_.push_back(r);
}

// The span from the first used row to the last, counting the empty rows between: with rows 3 and 7
// used it gives 5, not 7. A cell with a format counts as used even when it has no value.
int THoja::filasRangoUsado() const {
  int primera = 0, ultima = 0;
  for (std::size_t i = 0; i < filas_.size(); ++i) {
    const bool usada = std::any_of(filas_[i].begin(), filas_[i].end(), [](const TCeldaHoja& c) {
      return c.tipo != TCeldaHoja::Tipo::Vacia || c.formato != 0;
    });
    if (!usada) continue;
    if (primera == 0) primera = static_cast<int>(i) + 1;
    ultima = static_cast<int>(i) + 1;
  }
  // An empty sheet still reports its first cell.
  return primera == 0 ? 1 : ultima - primera + 1;
}

// The picture's bytes are read here and kept, so saving doesn't go back to the file.
void THoja::insertarImagen(int fila, int columna, const std::string& fichero, double anchoPuntos,
                           double altoPuntos) {
  TImagenHoja im{fila, columna, fichero, anchoPuntos, altoPuntos, 0, 0, 96, 96, {}};
  TDimensionesJpeg d;
  // The order matters: the dimensions are taken from the bytes that the first call loads. A
  // failure throws before the picture is added, leaving the sheet unchanged.
  if (!leerFicheroJpeg(fichero, im.datos) || !leerDimensionesJpegDatos(im.datos, d))
    throw std::runtime_error(formatear(msg("s0186"), {fichero}));
  im.anchoPixeles = d.ancho;
  im.altoPixeles = d.alto;
  im.pppX = d.pppX;
  im.pppY = d.pppY;
  imagenes_.push_back(std::move(im));
}

// ---------------------------------------------------------------------------------------------

TLibro::TLibro(int hojas, char separadorDecimal) : separadorDecimal_(separadorDecimal) {
  // The default format must sit at index 0 in both the list and the map: cells without a format
  // refer to it, and saving treats 0 as "no format".
  formatos_.push_back(TFormatoCelda{});
  indices_.emplace(TFormatoCelda{}, 0);
  agregarHojas(std::max(hojas, 1));
}

// Names go on from the sheets already there: after three sheets the next one is "Hoja4". Each
// sheet is tied to this book, whose formats and separator it uses.
void TLibro::agregarHojas(int cuantas) {
  for (int i = 0; i < cuantas; ++i) {
    hojas_.push_back(
        std::unique_ptr<THoja>(new THoja(*this, "Hoja" + std::to_string(hojas_.size() + 1))));
  }
}

// Sheets are numbered from 1. Number 0 or one past the last makes at() throw std::out_of_range.
THoja& TLibro::hoja(int numero) {
  return *hojas_.at(static_cast<std::size_t>(numero - 1));
}
const THoja& TLibro::hoja(int numero) const {
  return *hojas_.at(static_cast<std::size_t>(numero - 1));
}

// Equal formats share one index. Formats are only appended, so the indices held by cells stay
// valid; the list and the map have to grow together.
int TLibro::internar(const TFormatoCelda& f) {
  auto it = indices_.find(f);
  if (it != indices_.end()) return it->second;
  formatos_.push_back(f);
  const int i = static_cast<int>(formatos_.size()) - 1;
  indices_.emplace(f, i);
  return i;
}

namespace {

// The program's colours are 0x00BBGGRR; the file stores RGB. Black is the library's own value,
// because 0 means "no colour" to it.
lxw_color_t colorArchivo(std::uint32_t bgr) {
  // For example 0x1C1C9C, with red in the low byte, becomes 0x9C1C1C.
  const lxw_color_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

constexpr double kTamanoFuentePorDefecto = 11.0;

// The system's reason of a file failure ("<path>: <reason>").
std::string motivoDe(const std::exception& e) {
  const std::string texto = e.what();
  // The search runs from the end because the path may itself contain ": ". A message without that
  // separator is used whole.
  const std::size_t sep = texto.rfind(": ");
  return sep == std::string::npos ? texto : texto.substr(sep + 2);
}

// The workbook's own temporary file beside its final name.
TFicheroTemporal temporalDe(const std::string& ruta) try {
  return TFicheroTemporal(ruta);
} catch (const std::exception& e) {
  throw std::runtime_error(formatear(msg("s0187"), {ruta, motivoDe(e)}));
}

// The text a cell stores so that it reads back as it was typed and the workbook stays a
// well-formed document:
// - a literal "_xHHHH_" would be read as the escape of character HHHH: its underscore is written
//   as the escape "_x005F_" itself;
// - U+FFFE, U+FFFF, a NUL (which would end the text early) and bytes that are no UTF-8 have no
//   place in an XML document: they become U+FFFD, the replacement character. The library writes
//   the other control characters as escapes, which read back as typed.
std::string textoCelda(const std::string& t) {
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::string r;
  r.reserve(t.size());
  for (std::size_t i = 0; i < t.size();) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    // Only the first underscore is escaped and the scan goes on at the "x": "_x0041_" becomes
    // "_x005F_x0041_". The closing underscore is therefore still examined, as it may open a second
    // sequence in "_x0041_x0042_".
    if (c == '_' && i + 6 < t.size() && t[i + 1] == 'x' && hex(t[i + 2]) && hex(t[i + 3]) &&
        hex(t[i + 4]) && hex(t[i + 5]) && t[i + 6] == '_') {
      r += "_x005F_";
      ++i;
      continue;
    }
    if (c == 0) {
      r += "\xEF\xBF\xBD";
      ++i;
      continue;
    }
    if (c < 0x80) {
      r += static_cast<char>(c);
      ++i;
      continue;
    }
    // n stays 0 for a byte that can't start a sequence. 0xC0 and 0xC1 are among them, since they
    // could only begin overlong forms of ASCII characters.
    std::size_t n = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      n = 2;
      cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 3;
      cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 4;
      cp = c & 0x07u;
    }
    bool valida = n > 0 && i + n <= t.size();
    for (std::size_t k = 1; valida && k < n; ++k) {
      const unsigned char d = static_cast<unsigned char>(t[i + k]);
      valida = (d & 0xC0) == 0x80;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    // Well-formed bytes can still encode something forbidden: E0 80 AF is an overlong "/", ED A0
    // 80 is the surrogate D800, and F4 90 80 80 lies beyond 10FFFF.
    valida = valida && !(n == 3 && cp < 0x800) && !(n == 4 && cp < 0x10000) &&
             !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF && cp != 0xFFFE && cp != 0xFFFF;
    if (valida) {
      r.append(t, i, n);
      i += n;
    } else {
      r += "\xEF\xBF\xBD";
      // U+FFFE and U+FFFF are replaced as one character. For the bytes E2 82 41, going on one byte
      // at a time gives two replacement characters and keeps the "A".
      i += n > 0 && i + n <= t.size() && (cp == 0xFFFE || cp == 0xFFFF) ? n : 1;
    }
  }
  return r;
}

// The library keeps its handles until the workbook is closed; this closes it on every path.
struct TCierreLibro {
  lxw_workbook* libro;
  bool cerrado = false;
  lxw_error cerrar() {
    // Set before the call because workbook_close frees the workbook even when it fails; closing it
    // again would use freed memory.
    cerrado = true;
    return workbook_close(libro);
  }
  // Reached with the book open only when an exception is on its way, so the result of closing is
  // dropped and the first error is the one reported.
  ~TCierreLibro() {
    if (!cerrado) workbook_close(libro);
  }
};

// Zero or empty fields leave the library's own setting in place.
void aplicarImpresion(lxw_worksheet* ws, const TImpresionHoja& p) {
  if (p.horizontal) worksheet_set_landscape(ws);
  if (p.papel > 0) worksheet_set_paper(ws, static_cast<uint8_t>(p.papel));
  if (p.paginasAncho > 0) {
    // A height of 0 pages tells the library to use as many as the rows need.
    worksheet_fit_to_pages(ws, static_cast<uint16_t>(p.paginasAncho),
                           static_cast<uint16_t>(p.paginasAlto));
  }
  if (p.filaTitulo1 > 0 && p.filaTitulo2 >= p.filaTitulo1) {
    worksheet_repeat_rows(ws, static_cast<lxw_row_t>(p.filaTitulo1 - 1),
                          static_cast<lxw_row_t>(p.filaTitulo2 - 1));
  }
  if (!p.saltos.empty()) {
    // The library takes the 0-based row that starts the new page, and a 0 at the end; row 1
    // starts the first page anyway.
    std::vector<lxw_row_t> filas;
    // Row 1 would become a 0 in the list and end it there, losing the breaks after it.
    for (int f : p.saltos)
      if (f > 1) filas.push_back(static_cast<lxw_row_t>(f - 1));
    filas.push_back(0);
    worksheet_set_h_pagebreaks(ws, filas.data());
  }
  if (!p.pie.empty()) worksheet_set_footer(ws, p.pie.c_str());
  if (p.ultimaFilaArea > 0 && p.ultimaColumnaArea > 0) {
    worksheet_print_area(ws, 0, 0, static_cast<lxw_row_t>(p.ultimaFilaArea - 1),
                         static_cast<lxw_col_t>(p.ultimaColumnaArea - 1));
  }
}

}  // namespace

// destino is the file written and ruta the name the user asked for, which serves only for the
// error messages.
void TLibro::escribir(const std::string& destino, const std::string& ruta) const {
  lxw_workbook* wb = workbook_new(destino.c_str());
  if (!wb) throw std::runtime_error(formatear(msg("s0187"), {ruta, "workbook_new"}));
  // From here on the code may throw freely: the destructor releases the workbook and everything it
  // owns.
  TCierreLibro cierre{wb};

  // Runs parallel to formatos_, so a cell's index serves for both. Entry 0 stays null, which the
  // library takes as its default format.
  std::vector<lxw_format*> formatos(formatos_.size(), nullptr);
  for (std::size_t i = 1; i < formatos_.size(); ++i) {
    const TFormatoCelda& f = formatos_[i];
    lxw_format* x = workbook_add_format(wb);
    if (!x)
      throw std::runtime_error(
          formatear(msg("s0187"), {ruta, lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED)}));
    if (f.tamanoFuente > 0) format_set_font_size(x, f.tamanoFuente);
    if (f.negrita) format_set_bold(x);
    switch (f.alineacion) {
      case TAlineacion::Izquierda:
        format_set_align(x, LXW_ALIGN_LEFT);
        break;
      case TAlineacion::Centro:
        format_set_align(x, LXW_ALIGN_CENTER);
        break;
      case TAlineacion::Derecha:
        format_set_align(x, LXW_ALIGN_RIGHT);
        break;
      case TAlineacion::General:
        break;
    }
    if (f.conInterior) {
      format_set_pattern(x, LXW_PATTERN_SOLID);
      format_set_bg_color(x, colorArchivo(f.colorInterior));
      // Whatever the colour of a shift, its code reads on it.
      format_set_font_color(x, colorArchivo(colorTextoLegible(f.colorInterior)));
    }
    if (f.borde != TGrosorBorde::Ninguno) {
      format_set_border(x, f.borde == TGrosorBorde::Fino ? LXW_BORDER_THIN : LXW_BORDER_MEDIUM);
    }
    if (!f.formatoNumero.empty()) format_set_num_format(x, f.formatoNumero.c_str());
    if (f.ajustarTexto) {
      format_set_text_wrap(x);
      // Vertical alignment is separate from the horizontal one in the library, so this doesn't
      // undo the alignment set above.
      format_set_align(x, LXW_ALIGN_VERTICAL_TOP);
    }
    formatos[i] = x;
  }

  for (const auto& h : hojas_) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, h->nombre.c_str());
    if (!ws) throw std::runtime_error(formatear(msg("s0187"), {ruta, h->nombre}));
    if (h->zoom != 100) worksheet_set_zoom(ws, static_cast<uint16_t>(h->zoom));
    aplicarImpresion(ws, h->impresion);
    // Every call's result is checked: a cell the library refuses (a text longer than a cell
    // holds, a row or column beyond the sheet) fails the export with its own text rather than
    // leaving the cell empty.
    auto comprobar = [&](lxw_error e, int fila, int columna) {
      if (e == LXW_NO_ERROR) return;
      throw std::runtime_error(
          formatear(msg("s0243"),
                    {letraColumna(columna) + std::to_string(fila), h->nombre, lxw_strerror(e)}));
    };
    for (const auto& [col, ancho] : h->anchos_) {
      comprobar(worksheet_set_column(ws, static_cast<lxw_col_t>(col - 1),
                                     static_cast<lxw_col_t>(col - 1), ancho, nullptr),
                1, col);
    }
    // Merges go before the cells: worksheet_merge_range writes an empty first cell and blanks over
    // the rest, which would wipe out values written earlier. The loop below then puts the first
    // cell's value back.
    for (const TRango& m : h->combinadas_) {
      const TCeldaHoja* c = h->celda(m.fila1, m.columna1);
      comprobar(worksheet_merge_range(
                    ws, static_cast<lxw_row_t>(m.fila1 - 1), static_cast<lxw_col_t>(m.columna1 - 1),
                    static_cast<lxw_row_t>(m.fila2 - 1), static_cast<lxw_col_t>(m.columna2 - 1), "",
                    formatos[static_cast<std::size_t>(c ? c->formato : 0)]),
                m.fila1, m.columna1);
    }
    for (std::size_t i = 0; i < h->filas_.size(); ++i) {
      const auto fila = static_cast<lxw_row_t>(i);
      double mayorFuente = 0;
      for (std::size_t j = 0; j < h->filas_[i].size(); ++j) {
        const TCeldaHoja& c = h->filas_[i][j];
        const auto col = static_cast<lxw_col_t>(j);
        lxw_format* fmt = formatos[static_cast<std::size_t>(c.formato)];
        // Empty cells count too, so a large font set on a blank cell also raises its row.
        mayorFuente =
            std::max(mayorFuente, formatos_[static_cast<std::size_t>(c.formato)].tamanoFuente);
        lxw_error e = LXW_NO_ERROR;
        switch (c.tipo) {
          case TCeldaHoja::Tipo::Numero:
            e = worksheet_write_number(ws, fila, col, c.numero, fmt);
            break;
          case TCeldaHoja::Tipo::Texto:
            e = worksheet_write_string(ws, fila, col, textoCelda(c.texto).c_str(), fmt);
            break;
          case TCeldaHoja::Tipo::Vacia:
            // A blank is written so that the fill and borders of an empty cell show; without a
            // format there is nothing to write.
            if (fmt) e = worksheet_write_blank(ws, fila, col, fmt);
            break;
        }
        comprobar(e, static_cast<int>(i) + 1, static_cast<int>(j) + 1);
      }
      // A spreadsheet makes a row taller when a larger font is typed into it; a row given a
      // height keeps the larger of the two.
      const double alto =
          std::max(mayorFuente > kTamanoFuentePorDefecto ? std::ceil(mayorFuente * 1.3) : 0.0,
                   h->altoFila(static_cast<int>(i) + 1));
      // A 14-point font asks for ceil(18.2) = 19 points; if the row was given 30, it gets 30. At
      // 11 points or less, and with no height given, the row keeps the default.
      if (alto > 0) {
        comprobar(worksheet_set_row(ws, fila, alto, nullptr), static_cast<int>(i) + 1, 1);
      }
    }
    for (const TImagenHoja& im : h->imagenes_) {
      // The library sizes a picture from its pixels and its dots per inch; scale it so that it
      // covers exactly the asked size in points (72 to the inch).
      lxw_image_options o{};
      // A picture 744 pixels wide at 96 dots per inch, asked to cover 279 points, gets 279 * 96 /
      // (72 * 744) = 0.5.
      o.x_scale = im.anchoPuntos * im.pppX / (72.0 * im.anchoPixeles);
      o.y_scale = im.altoPuntos * im.pppY / (72.0 * im.altoPixeles);
      const lxw_error e = worksheet_insert_image_buffer_opt(
          ws, static_cast<lxw_row_t>(im.fila - 1), static_cast<lxw_col_t>(im.columna - 1),
          reinterpret_cast<const unsigned char*>(im.datos.data()), im.datos.size(), &o);
      if (e != LXW_NO_ERROR) throw std::runtime_error(formatear(msg("s0186"), {im.fichero}));
    }
  }
  // The library builds the file on closing, so write failures such as a full disk appear here.
  // Leaving it to the destructor would lose them.
  const lxw_error e = cierre.cerrar();
  if (e != LXW_NO_ERROR) throw std::runtime_error(formatear(msg("s0187"), {ruta, lxw_strerror(e)}));
}

// An exception in escribir leaves before the publishing step, so a file already at ruta is not
// replaced by an incomplete one. Its messages are complete already, which is why only the
// publishing is wrapped.
void TLibro::guardar(const std::string& ruta) const {
  TFicheroTemporal temporal = temporalDe(ruta);
  escribir(temporal.rutaEscritura(), ruta);
  try {
    temporal.publicarReemplazando(ruta);
  } catch (const std::exception& e) {
    throw std::runtime_error(formatear(msg("s0187"), {ruta, motivoDe(e)}));
  }
}

// Same steps as guardar up to the publishing. Callers should use the returned path, which
// publicarConNombreLibre decides, rather than assume ruta.
std::string TLibro::guardarNuevo(const std::string& ruta) const {
  TFicheroTemporal temporal = temporalDe(ruta);
  escribir(temporal.rutaEscritura(), ruta);
  try {
    return publicarConNombreLibre(temporal, ruta);
  } catch (const std::exception& e) {
    throw std::runtime_error(formatear(msg("s0187"), {ruta, motivoDe(e)}));
  }
}

}  // namespace turnex
