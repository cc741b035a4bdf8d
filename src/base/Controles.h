// The form model: every named control of the wizard window as a plain object holding exactly the
// state the program reads and writes (caption, hint, visibility, value, items, cell texts...).
// Handlers change these objects; the Qt window only shows them and forwards input.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/Mensajes.h"

namespace turnex {

// Colour as 0x00BBGGRR (the byte order the configuration files use).
using TColor = std::uint32_t;

namespace colores {
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clWindow = 0xFFFFFF;  // plain background of a cell or field
}  // namespace colores

// Colour from the usual red, green and blue components.
constexpr TColor rgb(int r, int g, int b) {
  return static_cast<TColor>((b & 0xFF) << 16 | (g & 0xFF) << 8 | (r & 0xFF));
}
constexpr int rojoDe(TColor c) {
  return c & 0xFF;
}
constexpr int verdeDe(TColor c) {
  return (c >> 8) & 0xFF;
}
constexpr int azulDe(TColor c) {
  return (c >> 16) & 0xFF;
}

// Arrastrar and Prohibido are the drag and "no" signs of a pending move on the calendars.
enum class TCursor { Normal, Espera, Mano, MoverTodo, Flecha, Arrastrar, Prohibido };

enum class TTipoControl {
  Panel,
  Etiqueta,
  Boton,
  Enlace,
  Edicion,
  Numero,   // spin edit
  Hora,     // time edit
  Casilla,  // check box
  Opcion,   // radio button
  Lista,    // list or combo box
  Memo,
  Progreso,
  Imagen,
  Rejilla,
  Grupo,
  Temporizador,
  Calendario,
};

class TControl {
 public:
  TControl(std::string nombre, TTipoControl tipo, std::string padre)
      : nombre(std::move(nombre)), tipo(tipo), padre(std::move(padre)) {}
  virtual ~TControl() = default;

  const std::string nombre;
  const TTipoControl tipo;
  std::string padre;  // name of the containing panel; empty for the window itself

  std::string caption;
  std::string hint;
  std::string texto;  // text of edits, time edits and memos (lines joined by "\r\n")
  bool visible = true;
  bool enabled = true;
  TColor fontColor = colores::clBlack;
  TColor color = colores::clWindow;
  bool negrita = false;
  bool subrayado = false;
  bool checked = false;
  int valor = 0;  // spin edit value, progress position, timer interval
  int minimo = 0;
  int maximo = 0;
  std::vector<std::string> items;  // list items, memo lines
  int itemIndex = -1;
  int left = 0, top = 0, width = 0, height = 0;
  TCursor cursor = TCursor::Normal;
  int ordenZ = 0;  // larger is in front among siblings

  // Change handler run when the program or the user changes the value, text or check state.
  std::function<void()> alCambiar;

  // Spin edits keep their value inside [minimo, maximo] unless both limits are 0.
  void setValor(int v);
  void setTexto(std::string t);
  void setChecked(bool c);
  void setItemIndex(int i);
  // Sets the limits and pulls the value back inside them.
  void setLimites(int min, int max);
};

// A cell of a grid: text, background and font colour, and the check state of check-box cells.
struct TCelda {
  std::string texto;
  TColor color = colores::clWindow;
  TColor fontColor = colores::clBlack;
  bool marcada = false;
};

struct TColumna {
  std::string cabecera;
  std::string hint;      // the heading's tooltip
  bool casilla = false;  // its cells are check boxes (TCelda::marcada)
  int ancho = 64;
  bool visible = true;
  bool soloLectura = false;
  bool centrada = false;
  TColor fontColor = colores::clBlack;
};

// A grid of text cells. Row 0 is the heading row when `filasFijas` is 1.
class TRejilla : public TControl {
 public:
  TRejilla(std::string nombre, std::string padre)
      : TControl(std::move(nombre), TTipoControl::Rejilla, std::move(padre)) {}

  int numFilas() const { return static_cast<int>(celdas_.size()); }
  int numColumnas() const { return static_cast<int>(columnas_.size()); }
  void setNumFilas(int n);
  void setNumColumnas(int n);

  TCelda& celda(int col, int fila);
  const TCelda& celda(int col, int fila) const;
  std::string& texto(int col, int fila) { return celda(col, fila).texto; }
  const std::string& texto(int col, int fila) const { return celda(col, fila).texto; }

  TColumna& columna(int col) { return columnas_.at(static_cast<std::size_t>(col)); }
  const TColumna& columna(int col) const { return columnas_.at(static_cast<std::size_t>(col)); }

  int filasFijas = 1;
  int columnasFijas = 1;
  int colActual = 1, filaActual = 1;  // the focused cell

 private:
  std::vector<TColumna> columnas_;
  std::vector<std::vector<TCelda>> celdas_;  // [fila][col]
};

// The named controls of the window, found by name without regard to case.
class TFormulario {
 public:
  TControl& crear(const std::string& nombre, TTipoControl tipo, const std::string& padre = "",
                  const std::string& caption = "");
  TRejilla& crearRejilla(const std::string& nombre, const std::string& padre);
  // Adds a control object of a derived kind (calendars, grids) that the form owns from now on.
  TControl& agregar(std::unique_ptr<TControl> control);

  TControl* buscar(std::string_view nombre);
  const TControl* buscar(std::string_view nombre) const;
  // The control of that name; a missing name is a programming error and throws.
  TControl& operator[](std::string_view nombre);
  const TControl& operator[](std::string_view nombre) const;
  TRejilla& rejilla(std::string_view nombre);

  template <class T>
  T& como(std::string_view nombre) {
    return dynamic_cast<T&>((*this)[nombre]);
  }

  // Controls in creation order.
  const std::vector<TControl*>& controles() const { return orden_; }
  std::vector<TControl*> hijos(std::string_view padre) const;

  // Brings a control to the front of its siblings.
  void traerAlFrente(std::string_view nombre);
  // Sends a control behind its siblings.
  void enviarAlFondo(std::string_view nombre);

  std::string foco;  // name of the focused control

 private:
  std::map<std::string, std::unique_ptr<TControl>, TMenorSinMayusculas> controles_;
  std::vector<TControl*> orden_;
  int siguienteZ_ = 1;
};

}  // namespace turnex
