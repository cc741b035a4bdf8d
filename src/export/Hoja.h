// A workbook held in memory as a grid of cells with values and formats, and written in one go as an
// Office Open XML file (.xlsx). The operations are the ones a spreadsheet's automation interface
// offers on a range — value, column width, font, alignment, merge, interior colour, borders,
// used range, pictures, save — so the export and the compatibility test read like the sequence
// of calls they make. A format applied to a range is merged into the format each of its cells
// already has, as a spreadsheet does; on saving, every cell is written once with a shared format.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace turnex {

// Column letters of a 1-based column number: 1 "A", 26 "Z", 27 "AA".
std::string letraColumna(int columna);
// "B6" -> row 6, column 2. Throws std::invalid_argument for a text that is not a cell address.
void leerReferencia(std::string_view referencia, int& fila, int& columna);

enum class TAlineacion : std::uint8_t { General, Izquierda, Centro, Derecha };
enum class TGrosorBorde : std::uint8_t { Ninguno, Fino, Medio };

struct TFormatoCelda {
  double tamanoFuente = 0.0;  // 0: the workbook's default size
  bool negrita = false;
  TAlineacion alineacion = TAlineacion::General;
  bool conInterior = false;
  std::uint32_t colorInterior = 0;             // 0x00BBGGRR, as the program's colours
  TGrosorBorde borde = TGrosorBorde::Ninguno;  // the four sides of the cell
  std::string formatoNumero;                   // "" = General
  bool ajustarTexto = false;  // a text wider than the cell wraps onto more lines, top-aligned

  auto clave() const {
    return std::tie(tamanoFuente, negrita, alineacion, conInterior, colorInterior, borde,
                    formatoNumero, ajustarTexto);
  }
  bool operator<(const TFormatoCelda& o) const { return clave() < o.clave(); }
  bool operator==(const TFormatoCelda& o) const { return clave() == o.clave(); }
};

struct TCeldaHoja {
  enum class Tipo : std::uint8_t { Vacia, Numero, Texto };
  Tipo tipo = Tipo::Vacia;
  double numero = 0.0;
  std::string texto;
  int formato = 0;  // index into the workbook's format table; 0 is the default format
};

// A rectangle of cells, 1-based and inclusive.
struct TRango {
  int fila1 = 1, columna1 = 1, fila2 = 1, columna2 = 1;
};
// "B6:AF1000" or "B2" (a single cell).
TRango rango(std::string_view texto);
TRango rango(int fila1, int columna1, int fila2, int columna2);

struct TImagenHoja {
  int fila = 1, columna = 1;  // top-left corner at this cell's top-left corner
  std::string fichero;
  double anchoPuntos = 0.0, altoPuntos = 0.0;
  int anchoPixeles = 0, altoPixeles = 0;
  double pppX = 96, pppY = 96;  // dots per inch of the file
  // The picture's bytes, read when it is placed: the workbook shows the picture as it was then,
  // even if another run replaces or removes the file before the workbook is saved.
  std::string datos;
};

// How a sheet prints. Nothing here changes a cell; all of it is off by default.
struct TImpresionHoja {
  bool horizontal = false;
  int papel = 0;         // 0: the printer's default; 9: A4
  int paginasAncho = 0;  // fit to that many pages wide (0: no fitting)
  int paginasAlto = 0;   // with paginasAncho: that many pages high (0: as many as needed)
  int filaTitulo1 = 0;   // rows repeated at the top of every page, 1-based (0: none)
  int filaTitulo2 = 0;
  std::vector<int> saltos;  // a page starts at each of these rows (1-based, ascending)
  std::string pie;          // footer, with the spreadsheet's codes (&P page, &N pages)
  int ultimaFilaArea = 0;   // with ultimaColumnaArea: print A1 to that cell only (0: all)
  int ultimaColumnaArea = 0;
};

class TLibro;

class THoja {
 public:
  std::string nombre;
  int zoom = 100;
  TImpresionHoja impresion;

  // Typed input: a text that reads as a number in the user's locale (an optional minus sign,
  // digits, and decimals after the locale's separator) becomes that number; anything else stays
  // text; an empty text empties the cell.
  void setValor(const TRango& r, const std::string& texto);
  // The cell's value as text: the text itself, or the number in its shortest form.
  std::string valor2(int fila, int columna) const;
  const TCeldaHoja* celda(int fila, int columna) const;
  const TFormatoCelda& formato(int fila, int columna) const;

  void setAnchoColumna(const TRango& r, double ancho);
  double anchoColumna(int columna) const;  // 0 when not set
  void setTamanoFuente(const TRango& r, double tamano);
  void setNegrita(const TRango& r, bool negrita);
  void setAlineacion(const TRango& r, TAlineacion a);
  void setColorInterior(const TRango& r, std::uint32_t color);
  void setBordes(const TRango& r, TGrosorBorde grosor);
  void setFormatoNumero(const TRango& r, const std::string& formato);
  void setAjustarTexto(const TRango& r, bool ajustar);
  // Height of a row in points (0: the spreadsheet's own); a row with a wrapped text needs room
  // for its lines, which a spreadsheet does not make by itself in a merged cell.
  void setAltoFila(int fila, double puntos);
  double altoFila(int fila) const;
  void combinar(const TRango& r);
  const std::vector<TRango>& combinadas() const { return combinadas_; }

  // Rows of the used range: from the first to the last row holding a value or a format.
  int filasRangoUsado() const;

  // Embeds a picture (JPEG) with its top-left corner at the cell's top-left corner, scaled to the
  // size in points. Throws std::runtime_error when the file cannot be read as a picture.
  void insertarImagen(int fila, int columna, const std::string& fichero, double anchoPuntos,
                      double altoPuntos);
  const std::vector<TImagenHoja>& imagenes() const { return imagenes_; }

  int ultimaFila() const { return static_cast<int>(filas_.size()); }
  int ultimaColumna(int fila) const;

 private:
  friend class TLibro;
  explicit THoja(TLibro& libro, std::string nombre) : nombre(std::move(nombre)), libro_(&libro) {}
  TCeldaHoja& celdaEscritura(int fila, int columna);
  template <class F>
  void cambiarFormato(const TRango& r, F&& cambio);

  TLibro* libro_;
  std::vector<std::vector<TCeldaHoja>> filas_;  // [fila - 1][columna - 1]
  std::map<int, double> anchos_;
  std::map<int, double> altos_;
  std::vector<TRango> combinadas_;
  std::vector<TImagenHoja> imagenes_;
};

class TLibro {
 public:
  // A new workbook with that many empty sheets, named "Hoja1", "Hoja2", ...
  explicit TLibro(int hojas = 1, char separadorDecimal = ',');
  TLibro(const TLibro&) = delete;
  TLibro& operator=(const TLibro&) = delete;

  int numHojas() const { return static_cast<int>(hojas_.size()); }
  void agregarHojas(int cuantas);
  THoja& hoja(int numero);  // 1-based
  const THoja& hoja(int numero) const;
  char separadorDecimal() const { return separadorDecimal_; }

  const TFormatoCelda& formato(int indice) const { return formatos_.at(indice); }
  int internar(const TFormatoCelda& f);

  // Writes the workbook to `ruta`: first into a new temporary file of its own in the same folder
  // (never through a link), renamed at the end, so a failure never leaves a half-written file
  // under the final name; a file already there is replaced atomically. Throws
  // std::runtime_error with the reason.
  void guardar(const std::string& ruta) const;
  // The same, but never replacing a file: when `ruta` exists (another run's workbook of the same
  // second), the workbook takes "<name>-2.xlsx", "<name>-3.xlsx", … Returns the name it took.
  std::string guardarNuevo(const std::string& ruta) const;

 private:
  // Writes the workbook through `destino` (a name of the temporary file); `ruta` names it in
  // the messages.
  void escribir(const std::string& destino, const std::string& ruta) const;

  char separadorDecimal_;
  std::vector<std::unique_ptr<THoja>> hojas_;
  std::vector<TFormatoCelda> formatos_;
  std::map<TFormatoCelda, int> indices_;
};

}  // namespace turnex
