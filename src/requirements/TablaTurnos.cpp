/*
 * Lays out the shift table and its floating-staff twin, keeps their rows in step, and answers
 * questions about a shift from the cells. The grid itself is the store: row 0 holds the headings,
 * shift k (from 0) sits on row k + 1, and numbers are kept as text in the planner's decimal
 * separator. Columns are configured before rows are filled. Hours go through two passes,
 * calcularHorasTurno for the hidden columns and calculartotalturno for the visible one, and the
 * getters return what the last pass left there.
 */
#include "requirements/TablaTurnos.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"

namespace turnex {

namespace {

// Default shift colours, by row; written here as the usual red, green, blue.
// Kept apart from the rest red: no default is a red a planner could take for a day off (the
// yellow, grey and white ones are told from the states by the figures the calendars draw).
constexpr std::array<TColor, 22> kPaleta = {
    rgb(0xFF, 0xC0, 0x80), rgb(0xFF, 0xFF, 0x80), rgb(0xB0, 0xFF, 0xB0), rgb(0x00, 0xFF, 0xFF),
    rgb(0x80, 0x80, 0xC0), rgb(0x80, 0x40, 0x40), rgb(0x00, 0x00, 0xFF), rgb(0x00, 0x80, 0x80),
    rgb(0x80, 0x00, 0x40), rgb(0xC0, 0x80, 0xFF), rgb(0x00, 0x80, 0x00), rgb(0x00, 0x00, 0xA0),
    rgb(0x80, 0x00, 0x80), rgb(0x80, 0x40, 0x00), rgb(0x40, 0x00, 0x80), rgb(0x80, 0x80, 0x00),
    rgb(0x80, 0x80, 0x80), rgb(0x40, 0x80, 0x80), rgb(0xC0, 0xC0, 0xC0), rgb(0xFF, 0xFF, 0xFF),
    rgb(0x00, 0x80, 0xFF), rgb(0xFF, 0x00, 0xFF)};

constexpr int kMinutosDia = 24 * 60;

// The heading is kept twice, in the column and in the cell of row 0. The configuring functions
// make sure that row exists before they call this.
void ponerCabecera(TRejilla& g, int col, const std::string& texto) {
  g.columna(col).cabecera = texto;
  if (g.numFilas() > 0) g.texto(col, 0) = texto;
}

// Turns a shift index from 0 into its grid row, past the heading: index 0 is row 1. In a grid of 4
// rows, index 3 would be row 4, which does not exist, so the answer is -1.
int filaDeTurno(const TRejilla& grd, int k) {
  int fila = k + 1;
  return (k >= 0 && fila < grd.numFilas()) ? fila : -1;
}

// An empty cell gives no value rather than midnight, which lets the callers leave out a band that
// lacks one of its ends.
std::optional<int> hora(const TRejilla& g, int col, int fila) {
  const std::string& t = g.texto(col, fila);
  if (horaVacia(t)) return std::nullopt;
  return minutosDeHora(t);
}

// Minutes shared by two intervals: 1320–1800 and 1440–1800 share 360. Intervals that do not meet
// give a negative difference, which is raised to 0.
int solape(int a0, int a1, int b0, int b1) {
  return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

}  // namespace

// The token is "D" or a shift index written as text. Other text would be read by convertirAEntero
// as 0, the first shift, so callers must not pass shift codes here.
int filaDeToken(const TRejilla& grd, std::string_view token) {
  if (token == "D") return -1;
  return filaDeTurno(grd, convertirAEntero(token));
}

// Counts from 1, like the grid rows, and starts again after the last palette entry: with 22
// colours, row 23 gets the colour of row 1. Values below 1 are taken as 1.
TColor colorTurnoPorDefecto(int k) {
  if (k < 1) k = 1;
  return kPaleta[static_cast<std::size_t>((k - 1) % static_cast<int>(kPaleta.size()))];
}

namespace {
// Weekday names (Monday first) and the hints of the four time columns, by catalogue key.
const char* const kDiasSemana[] = {"s0170", "s0171", "s0172", "s0173", "s0174", "s0175", "s0176"};
// Indexed by the distance from kEntrada1, so the keys must follow the order of the time columns.
const char* const kHintsHoras[] = {"s0366", "s0367", "s0368", "s0369"};
}  // namespace

void configurarColumnasTurnos(TRejilla& grd) {
  grd.setNumColumnas(coltur::kNumColumnas);
  if (grd.numFilas() < 1) grd.setNumFilas(1);
  grd.filasFijas = 1;
  grd.columnasFijas = 1;
  // One heading key per column, in column order; a null entry leaves the heading blank. A column
  // inserted in the middle shifts the keys after it.
  static const char* kClaves[coltur::kNumColumnas] = {
      nullptr, "s0026", "s0027", "s0028", "s0029", "s0030", "s0031", "s0032", "s0033",
      "s0034", "s0035", "s0036", "s0037", "s0038", "s0134", "s0135", "s0136", "s0137",
      "s0138", nullptr, nullptr, "s0165", "s0139", "s0140", "s0340"};
  for (int c = 0; c < coltur::kNumColumnas; ++c) {
    ponerCabecera(grd, c, kClaves[c] ? msg(kClaves[c]) : std::string());
    TColumna& col = grd.columna(c);
    col.visible = true;
    // Every column goes back to these basics before its own branch runs, so a repeated call leaves
    // nothing of earlier settings. That includes the read-only state of kMaxSeguidos, so
    // aplicarMaximoDiasTrabajados has to run again after this function.
    col.soloLectura = false;
    col.centrada = false;
    col.fontColor = colores::clBlack;
    col.hint.clear();
    if (c == 0) {
      col.ancho = 12;
      col.soloLectura = true;
    } else if (c <= coltur::kDomingo) {
      col.ancho = 35;
      col.hint = formatear(msg("s0363"), {msg(kDiasSemana[c - coltur::kLunes])});
    } else if (c == coltur::kNombre) {
      col.ancho = 97;
      col.hint = msg("s0364");
    } else if ((c >= coltur::kAsignados && c <= coltur::kIndependiente) || c == coltur::kHoras ||
               c == coltur::kHorasNocturnas) {
      // Working store of the program: never shown, never edited.
      col.ancho = 0;
      col.visible = false;
      col.soloLectura = true;
    } else if (c == coltur::kCodigo) {
      col.ancho = 35;
      col.hint = msg("s0365");
    } else if (c >= coltur::kEntrada1 && c <= coltur::kSalida2) {
      // Wide enough for "hh:mm" and the heading, so that the whole table fits the smallest
      // window without scrolling sideways.
      col.ancho = 54;
      col.hint = msg(kHintsHoras[c - coltur::kEntrada1]);
    } else if (c == coltur::kJornada) {
      // Computed, not typed: read-only, in the table's own text colour (a colour of its own
      // would suggest a meaning it does not have).
      col.ancho = 30;
      col.soloLectura = true;
      col.centrada = true;
      col.hint = msg("s0370");
    } else if (c == coltur::kMinSeguidos) {
      col.ancho = 34;
      col.hint = msg("s0358");
    } else {
      col.ancho = 29;
      if (c == coltur::kMaxSeguidos) col.hint = msg("s0371");
      if (c == coltur::kDescansosMin) col.hint = msg("s0372");
    }
  }
}

void configurarColumnasVolantes(TRejilla& vol) {
  vol.setNumColumnas(colvol::kNumColumnas);
  if (vol.numFilas() < 1) vol.setNumFilas(1);
  vol.filasFijas = 1;
  vol.columnasFijas = 1;
  ponerCabecera(vol, 0, "");
  vol.columna(0).ancho = 12;
  vol.columna(0).soloLectura = true;
  for (int d = 1; d <= 7; ++d) {
    // Builds the same weekday heading keys as the main table: d = 1 gives "s0026" and d = 7 gives
    // "s0032".
    ponerCabecera(vol, d, msg("s00" + std::to_string(25 + d)));
    vol.columna(d).ancho = 35;
  }
  ponerCabecera(vol, colvol::kNombre, msg("s0033"));
  vol.columna(colvol::kNombre).ancho = 97;
  vol.columna(colvol::kNombre).soloLectura = true;
  ponerCabecera(vol, colvol::kCodigo, msg("s0134"));
  vol.columna(colvol::kCodigo).ancho = 35;
  vol.columna(colvol::kCodigo).soloLectura = true;
}

// Gives a row its starting values. The row number ends the default name and code, and
// traducirValoresPorDefecto later relies on that pattern to tell a default from a text the planner
// typed. The hidden working columns other than kIndependiente are left alone.
void ponerValoresNuevaFila(TRejilla& grd, TRejilla* vol, int fila, const std::string& maxDias) {
  const std::string nombre = msg("s0033") + std::to_string(fila);
  const std::string codigo = msg("s0039") + std::to_string(fila);
  const TColor color = colorTurnoPorDefecto(fila);
  for (int d = coltur::kLunes; d <= coltur::kDomingo; ++d) grd.texto(d, fila) = "1";
  grd.texto(coltur::kNombre, fila) = nombre;
  grd.celda(coltur::kNombre, fila).color = color;
  grd.texto(coltur::kCodigo, fila) = codigo;
  grd.texto(coltur::kEntrada1, fila) = "00:00";
  grd.texto(coltur::kSalida1, fila) = "00:00";
  grd.texto(coltur::kEntrada2, fila).clear();
  grd.texto(coltur::kSalida2, fila).clear();
  grd.celda(coltur::kIndependiente, fila).marcada = false;
  grd.texto(coltur::kMaxSeguidos, fila) = maxDias;
  grd.texto(coltur::kDescansosMin, fila) = "0";
  grd.texto(coltur::kMinSeguidos, fila) = "1";
  // The twin is optional and may have fewer rows or columns. Its weekday cells start at "0" where
  // the main table starts at "1"; name, colour and code are the same in both.
  if (vol && fila < vol->numFilas() && vol->numColumnas() >= colvol::kNumColumnas) {
    for (int d = 1; d <= 7; ++d) vol->texto(d, fila) = "0";
    vol->texto(colvol::kNombre, fila) = nombre;
    vol->celda(colvol::kNombre, fila).color = color;
    vol->texto(colvol::kCodigo, fila) = codigo;
  }
}

// Resizes both grids and fills just the rows that were added; rows that stay keep their values.
// Going from 2 shifts to 4, filasAntes is 3, so rows 3 and 4 get defaults. When the table shrinks
// the loop does not run.
void cambiarNumeroTurnos(TRejilla& grd, TRejilla* vol, int M, const std::string& maxDias) {
  M = std::clamp(M, 0, kMaxTurnos);
  const int filasAntes = grd.numFilas();
  grd.setNumFilas(M + 1);
  // The twin is resized before the loop, because ponerValoresNuevaFila skips a row the twin does
  // not have yet.
  if (vol) vol->setNumFilas(M + 1);
  for (int fila = std::max(1, filasAntes); fila <= M; ++fila) {
    ponerValoresNuevaFila(grd, vol, fila, maxDias);
  }
}

// Overwrites the limit of every shift, including one set by hand. Both arguments must stand for
// the same limit, as text and as number; with 0 the column is locked, since
// getTurnoMaxDiasTrabajoSeguidos then ignores its cells.
void aplicarMaximoDiasTrabajados(TRejilla& grd, const std::string& maxDias, int valorMaxDias) {
  for (int fila = 1; fila < grd.numFilas(); ++fila) grd.texto(coltur::kMaxSeguidos, fila) = maxDias;
  grd.columna(coltur::kMaxSeguidos).soloLectura = valorMaxDias == 0;
}

// Runs once the catalogue already gives the new language, with the old prefixes as arguments. If
// the name prefix goes from "Turno" to "Shift", "Turno2" on row 2 becomes "Shift2", while "Turno2"
// on row 3 or a typed name stays. The returned pairs list the codes that changed, old and new.
std::vector<TCodigoTraducido> traducirValoresPorDefecto(TRejilla& grd, TRejilla* vol,
                                                        std::string_view nombreAntes,
                                                        std::string_view codigoAntes) {
  std::vector<TCodigoTraducido> cambiados;
  const bool conEspejo = vol && vol->numColumnas() >= colvol::kNumColumnas;
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    const std::string k = std::to_string(fila);
    std::string& nombre = grd.texto(coltur::kNombre, fila);
    if (nombre == std::string(nombreAntes) + k) nombre = msg("s0033") + k;
    std::string& codigo = grd.texto(coltur::kCodigo, fila);
    const std::string codigoNuevo = msg("s0039") + k;
    // A code the planner already gave another row is not taken twice.
    bool ocupado = false;
    // Looks at the whole table, including rows below that still await their own translation.
    for (int otra = 1; otra < grd.numFilas(); ++otra)
      ocupado = ocupado || (otra != fila && grd.texto(coltur::kCodigo, otra) == codigoNuevo);
    if (codigo == std::string(codigoAntes) + k && codigo != codigoNuevo && !ocupado) {
      cambiados.push_back({codigo, codigoNuevo});
      codigo = codigoNuevo;
    }
    // Copied even when nothing changed on this row, which brings the twin's name and code back in
    // line with the main table.
    if (conEspejo && fila < vol->numFilas()) {
      vol->texto(colvol::kNombre, fila) = nombre;
      vol->texto(colvol::kCodigo, fila) = codigo;
    }
  }
  return cambiados;
}

bool celdaEditable(const TRejilla& grd, int col, int fila) {
  if (fila < grd.filasFijas || fila >= grd.numFilas()) return false;
  if (col < grd.columnasFijas || col >= grd.numColumnas()) return false;
  const TColumna& c = grd.columna(col);
  return c.visible && !c.soloLectura;
}

// The four time columns share one editor and each of the three per-shift day rules has its own;
// weekday demands take the default.
std::string editorDeColumna(int col) {
  switch (col) {
    case coltur::kNombre:
    case coltur::kCodigo:
      return "";
    case coltur::kEntrada1:
    case coltur::kSalida1:
    case coltur::kEntrada2:
    case coltur::kSalida2:
      return "SCalEdit1";
    case coltur::kMaxSeguidos:
      return "txtMaximoDiasTrabajadosTurno";
    case coltur::kDescansosMin:
      return "txtMaximoDiasDescansosTurno";
    case coltur::kMinSeguidos:
      return "txtMinimoDiasTrabajadosTurno";
    default:
      return "spinturnos";
  }
}

// Delete puts the cell back to its neutral value and returns true. The arrows only place the
// cursor on the last hidden column before the next stop and return false; the ordinary one-column
// step, as in moverCursorTurnos, then lands on a visible cell.
bool teclaEnTablaTurnos(TRejilla& grd, TTeclaTurnos tecla) {
  int& col = grd.colActual;
  switch (tecla) {
    case TTeclaTurnos::Supr: {
      if (!celdaEditable(grd, col, grd.filaActual)) return false;
      std::string& t = grd.texto(col, grd.filaActual);
      if ((col >= coltur::kLunes && col <= coltur::kDomingo) || col == coltur::kMaxSeguidos ||
          col == coltur::kDescansosMin) {
        t = "0";
      } else if (col == coltur::kMinSeguidos) {
        t = "1";  // a block of one day: no rule
      } else if (col == coltur::kEntrada1 || col == coltur::kSalida1) {
        t = "00:00";
      } else if (col == coltur::kNombre || col == coltur::kCodigo || col == coltur::kEntrada2 ||
                 col == coltur::kSalida2) {
        t.clear();
      }
      return true;
    }
    case TTeclaTurnos::Derecha:
      // From the name, the jump to kIndependiente plus one step reaches the code; from kSalida2,
      // kHorasNocturnas plus one step reaches kJornada.
      if (col == coltur::kNombre)
        col = coltur::kIndependiente;
      else if (col == coltur::kSalida2)
        col = coltur::kHorasNocturnas;
      return false;
    case TTeclaTurnos::Izquierda:
      // The way back: from the code, kAsignados less one step is the name. From kMaxSeguidos,
      // kHoras less one step is kSalida2, which passes over the computed kJornada.
      if (col == coltur::kCodigo)
        col = coltur::kAsignados;
      else if (col == coltur::kMaxSeguidos)
        col = coltur::kHoras;
      return false;
    case TTeclaTurnos::Otra:
      return false;
  }
  return false;
}

// One plain step, held between the first column that is not fixed and the last one. It knows
// nothing of hidden columns, so teclaEnTablaTurnos must have run first.
void moverCursorTurnos(TRejilla& grd, TTeclaTurnos tecla) {
  const int primera = grd.columnasFijas, ultima = grd.numColumnas() - 1;
  if (tecla == TTeclaTurnos::Derecha) grd.colActual = std::min(ultima, grd.colActual + 1);
  if (tecla == TTeclaTurnos::Izquierda) grd.colActual = std::max(primera, grd.colActual - 1);
}

// An end earlier than the start belongs to the next day: 22:00 to 06:00 is 360 + 1440 − 1320 = 480
// minutes, 8 hours. Equal times count as 0 hours, not 24.
double duracionFranja(int entradaMin, int salidaMin) {
  int minutos =
      salidaMin >= entradaMin ? salidaMin - entradaMin : salidaMin + kMinutosDia - entradaMin;
  return minutos / 60.0;
}

// Adds up the overlaps of one band with the night window. For a band from 20:00 to 04:00 and a
// window from 22:00 to 06:00, the band is 1200–1680; it shares 120 minutes with the first evening
// and 240 with the next early morning, 360 in all.
int minutosNocturnos(int entradaMin, int salidaMin, int inicioNoctMin, int finNoctMin) {
  if (salidaMin == entradaMin) return 0;
  // The band on a two-day line: it starts on the first day and may end on the next.
  const int b0 = entradaMin, b1 = salidaMin > entradaMin ? salidaMin : salidaMin + kMinutosDia;
  // An end at midnight means the end of the day: a window from 22:00 to 00:00 becomes 1320–1440
  // and is not treated as crossing midnight.
  const int fin = finNoctMin == 0 ? kMinutosDia : finNoctMin;
  int total = 0;
  // Two days are enough, because a band starts on the first day and lasts less than 24 hours. A
  // window whose two ends are equal and not midnight matches neither branch and adds nothing.
  for (int dia = 0; dia < 2; ++dia) {
    const int o = dia * kMinutosDia;
    if (fin > inicioNoctMin) {
      total += solape(b0, b1, o + inicioNoctMin, o + fin);
    } else if (fin < inicioNoctMin) {
      // The window crosses midnight: its early-morning and its late-evening part of each day.
      total += solape(b0, b1, o, o + fin);
      total += solape(b0, b1, o + inicioNoctMin, o + kMinutosDia);
    }
  }
  return total;
}

// Each band counts only with both ends: 09:00–13:00 and 15:00–19:00 give 8 hours, and without the
// second band the result is 4.
double horasFila(const TRejilla& grd, int fila) {
  double horas = 0.0;
  auto e1 = hora(grd, coltur::kEntrada1, fila), s1 = hora(grd, coltur::kSalida1, fila);
  if (e1 && s1) horas += duracionFranja(*e1, *s1);
  auto e2 = hora(grd, coltur::kEntrada2, fila), s2 = hora(grd, coltur::kSalida2, fila);
  if (e2 && s2) horas += duracionFranja(*e2, *s2);
  return horas;
}

double cargarTurnosHorarioNocturno(const TRejilla& grd, int fila, const THorarioNocturno& noche) {
  auto ini = minutosDeHora(noche.inicio), fin = minutosDeHora(noche.fin);
  // Without a readable night window there are no night hours.
  if (!ini || !fin) return 0.0;
  int minutos = 0;
  auto e1 = hora(grd, coltur::kEntrada1, fila), s1 = hora(grd, coltur::kSalida1, fila);
  if (e1 && s1) minutos += minutosNocturnos(*e1, *s1, *ini, *fin);
  auto e2 = hora(grd, coltur::kEntrada2, fila), s2 = hora(grd, coltur::kSalida2, fila);
  if (e2 && s2) minutos += minutosNocturnos(*e2, *s2, *ini, *fin);
  return minutos / 60.0;
}

// Has to run again after a change of times or of the night window, since getNumHorasTurno and
// getNumHorasNocturnoTurno return these stored texts without recomputing them. They must be given
// the same separator.
void calcularHorasTurno(TRejilla& grd, const THorarioNocturno& noche, char separadorDecimal) {
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    grd.texto(coltur::kHoras, fila) = formatearReal(horasFila(grd, fila), separadorDecimal);
    grd.texto(coltur::kHorasNocturnas, fila) =
        formatearReal(cargarTurnosHorarioNocturno(grd, fila, noche), separadorDecimal);
  }
}

// Fills the visible column with one decimal; getDuracionJornada therefore returns that shortened
// figure, while getNumHorasTurno reads the separate kHoras cell.
void calculartotalturno(TRejilla& grd, char separadorDecimal) {
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    grd.texto(coltur::kJornada, fila) =
        formatearDecimales(horasFila(grd, fila), 1, separadorDecimal);
  }
}

int numeroTurnos(const TRejilla& grd) {
  return std::max(0, grd.numFilas() - 1);
}

double getDuracionJornada(const TRejilla& grd, int k, char separadorDecimal) {
  int fila = filaDeTurno(grd, k);
  return fila < 0 ? 0.0 : convertirAReal(grd.texto(coltur::kJornada, fila), separadorDecimal);
}

std::string getCodigoTurno(const TRejilla& grd, std::string_view token) {
  // Answered before the row lookup, which gives -1 for a rest day and would end in the empty text
  // of an unknown shift.
  if (token == "D") return "D";
  int fila = filaDeToken(grd, token);
  return fila < 0 ? std::string() : grd.texto(coltur::kCodigo, fila);
}

double getNumHorasTurno(const TRejilla& grd, std::string_view token, char separadorDecimal) {
  int fila = filaDeToken(grd, token);
  return fila < 0 ? 0.0 : convertirAReal(grd.texto(coltur::kHoras, fila), separadorDecimal);
}

double getNumHorasNocturnoTurno(const TRejilla& grd, std::string_view token,
                                char separadorDecimal) {
  int fila = filaDeToken(grd, token);
  return fila < 0 ? 0.0
                  : convertirAReal(grd.texto(coltur::kHorasNocturnas, fila), separadorDecimal);
}

// With no general limit the row's own cell is not consulted and the answer is 30, even for an
// index without a row.
int getTurnoMaxDiasTrabajoSeguidos(const TRejilla& grd, int k, int maxDiasTrabajados) {
  if (maxDiasTrabajados == 0) return 30;
  int fila = filaDeTurno(grd, k);
  return fila < 0 ? 0 : convertirAEntero(grd.texto(coltur::kMaxSeguidos, fila));
}

int getTurnoMaxDiasTrabajoDescanso(const TRejilla& grd, int k) {
  int fila = filaDeTurno(grd, k);
  return fila < 0 ? 0 : convertirAEntero(grd.texto(coltur::kDescansosMin, fila));
}

// Never below 1: an empty cell, a 0 or an unknown index all mean a block of one day, which
// restricts nothing.
int getTurnoMinDiasTrabajoSeguidos(const TRejilla& grd, int k) {
  int fila = filaDeTurno(grd, k);
  return fila < 0 ? 1 : std::max(1, convertirAEntero(grd.texto(coltur::kMinSeguidos, fila)));
}

// Compares texts, not numbers, so maxDias must be written exactly as it was put in the cells: "06"
// against "6" counts as modified.
bool isMaxDiasSeguidosODescansosMinModificado(const TRejilla& grd, const std::string& maxDias) {
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    if (grd.texto(coltur::kMaxSeguidos, fila) != maxDias) return true;
    if (grd.texto(coltur::kDescansosMin, fila) != "0") return true;
  }
  return false;
}

// Takes a grid row and a weekday from 0 (Monday) to 6, unlike getTurnosDiarios, whose days run
// from 1 to 7.
int requeridosTurno(const TRejilla& grd, int fila, int d) {
  return std::max(0, convertirAEntero(grd.texto(coltur::kLunes + d, fila)));
}

int getTurnosDiarios(const TRejilla& grd, int d) {
  if (d < 1 || d > 7) return 0;
  // Cells can hold any whole number the user pasted; the sum is kept wide and pulled into int
  // range, so that huge values make the "more than the employees" check fail instead of wrapping.
  long long total = 0;
  for (int fila = 1; fila < grd.numFilas(); ++fila) total += convertirAEntero(grd.texto(d, fila));
  return static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Comparing each day with the next is enough, as six equal pairs make all seven equal. Totals are
// compared, so days with a different mix of shifts but the same sum count as equal.
bool getNumeroTurnosDiferente(const TRejilla& grd) {
  for (int d = 1; d < 7; ++d) {
    if (getTurnosDiarios(grd, d) != getTurnosDiarios(grd, d + 1)) return true;
  }
  return false;
}

void cargarturnos(TRejilla& grd, int numEmpleados, char separadorDecimal) {
  const int M = numeroTurnos(grd);
  const double N = numEmpleados;
  // The same figure goes to every row: 10 employees and 3 shifts give 70 − 21 = 49. The test for 0
  // avoids dividing by an empty staff.
  const double asignados = N == 0 ? 0.0 : (7.0 * N - 7.0 * M) / N * N;
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    grd.texto(coltur::kAsignados, fila) = formatearReal(asignados, separadorDecimal);
    grd.texto(coltur::kMinimo, fila) = "1";
    grd.texto(coltur::kMaximo, fila) = grd.texto(2, fila);
    grd.texto(coltur::kMinDescansos, fila) = "0";
  }
}

}  // namespace turnex
