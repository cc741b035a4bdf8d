// The shift table `grdTurnosDiarios`: one row per shift (row k + 1 is shift k), with the employees
// it needs on each weekday, its name and colour, code, time bands, limits, and the hidden columns
// that store its hours and the working data of the shift search. The functions here are the
// table's rules over the grid's text cells; the wizard calls them from its handlers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Controles.h"

namespace turnex {

// Columns of the shift table.
namespace coltur {
constexpr int kLunes = 1;  // 1..7: employees needed Monday .. Sunday
constexpr int kDomingo = 7;
constexpr int kNombre = 8;  // name; the cell's background is the shift colour
constexpr int kAsignados = 9;
constexpr int kMinimo = 10;
constexpr int kMaximo = 11;
constexpr int kMinDescansos = 12;
constexpr int kIndependiente = 13;  // check-box cell
constexpr int kCodigo = 14;
constexpr int kEntrada1 = 15;
constexpr int kSalida1 = 16;
constexpr int kEntrada2 = 17;
constexpr int kSalida2 = 18;
constexpr int kHoras = 19;           // hidden: hours of the shift
constexpr int kHorasNocturnas = 20;  // hidden: night hours of the shift
constexpr int kJornada = 21;         // "Dj": working-day length, read-only
constexpr int kMaxSeguidos = 22;     // maximum consecutive working days of the shift
constexpr int kDescansosMin = 23;    // minimum rest days after the shift's interval
// Fewest consecutive days of a block of the shift (1 = any). The last column of the table, shown
// beside "T" by the window.
constexpr int kMinSeguidos = 24;
constexpr int kNumColumnas = 25;
}  // namespace coltur

// Columns of the floating-staff grid `grdTurnosDiariosVolantes`.
namespace colvol {
constexpr int kNombre = 8;
constexpr int kCodigo = 9;
constexpr int kNumColumnas = 10;
}  // namespace colvol

constexpr int kMaxTurnos = 20;
constexpr int kMinTurnos = 1;

// Default colour of shift row k (1-based); the palette has 22 entries, rows never exceed 20.
TColor colorTurnoPorDefecto(int k);

// Headings (row 0 and the column records), widths, hidden and read-only columns, "Dj" centred in
// maroon. The headings come from the catalogue, so calling it again after a language switch
// retitles the table.
void configurarColumnasTurnos(TRejilla& grd);
void configurarColumnasVolantes(TRejilla& vol);

// Writes the defaults of a new shift row k (1-based) and, when given, of its mirror in the
// floating-staff grid. `maxDias` is the text of `txtMaximoDiasTrabajados`.
void ponerValoresNuevaFila(TRejilla& grd, TRejilla* vol, int fila, const std::string& maxDias);

// Row count handler (`txtNumTurnos2Change`): M shift rows in both grids; a smaller M drops the
// last rows, a larger one adds rows with their defaults and keeps the existing ones.
void cambiarNumeroTurnos(TRejilla& grd, TRejilla* vol, int M, const std::string& maxDias);

// Maximum-days handler, table part: column 22 of every row takes the text of
// `txtMaximoDiasTrabajados`, and the column is read-only exactly when that value is 0.
void aplicarMaximoDiasTrabajados(TRejilla& grd, const std::string& maxDias, int valorMaxDias);

// A code of the table that a language switch renamed, for the rules that name shifts by code.
struct TCodigoTraducido {
  std::string antes;
  std::string despues;
};

// Language switch: a row whose name (or code) is still the default of the language being left,
// `nombreAntes` + k (or `codigoAntes` + k), takes the default of the current catalogue; every
// other cell of the table, typed or chosen by the planner, stays. The floating-staff mirror
// follows. Returns the codes that changed.
std::vector<TCodigoTraducido> traducirValoresPorDefecto(TRejilla& grd, TRejilla* vol,
                                                        std::string_view nombreAntes,
                                                        std::string_view codigoAntes);

// A cell of the table can be edited when its column is shown and not read-only (row 0 never).
bool celdaEditable(const TRejilla& grd, int col, int fila);

// Name of the editor control of a column (`grdTurnosGetEditControl`): "" for the grid's own text
// editor (columns 8 and 14), "SCalEdit1" for times, "txtMaximoDiasTrabajadosTurno" (22),
// "txtMaximoDiasDescansosTurno" (23), "txtMinimoDiasTrabajadosTurno" (24), "spinturnos" for every
// other column.
std::string editorDeColumna(int col);

enum class TTeclaTurnos { Supr, Izquierda, Derecha, Otra };

// `grdTurnosDiariosKeyDown` on the current cell (colActual, filaActual). Delete resets an
// editable cell and is consumed (returns true). The arrows first jump over the hidden columns
// (the caller then applies the key's normal one-column move) and are not consumed.
bool teclaEnTablaTurnos(TRejilla& grd, TTeclaTurnos tecla);

// The normal one-column move of an arrow key inside the editable area (columns 1 .. last).
void moverCursorTurnos(TRejilla& grd, TTeclaTurnos tecla);

// ---- hours ----

// Length in hours of a band; an exit earlier than the entry lies on the next day.
double duracionFranja(int entradaMin, int salidaMin);

// Minutes of the band [entrada, salida) (crossing midnight when salida < entrada) that fall into
// the night window [inicio, fin) (fin 0 meaning midnight at the end of the day; crossing midnight
// when fin < inicio).
int minutosNocturnos(int entradaMin, int salidaMin, int inicioNoctMin, int finNoctMin);

// The night window as typed in `txtHoraIniNocturno` and `txtHoraFinNocturno`.
struct THorarioNocturno {
  std::string inicio = "22:00";
  std::string fin = "06:00";
};

// Hours of a row: first band, plus the second when both its times are present.
double horasFila(const TRejilla& grd, int fila);
// Night hours of a row (`cargarTurnosHorarioNocturno`).
double cargarTurnosHorarioNocturno(const TRejilla& grd, int fila, const THorarioNocturno& noche);
// Writes columns 19 and 20 of every shift row.
void calcularHorasTurno(TRejilla& grd, const THorarioNocturno& noche, char separadorDecimal);
// Writes column 21 ("Dj", pattern "0.0") of every shift row.
void calculartotalturno(TRejilla& grd, char separadorDecimal);

// ---- lookups; k is the 0-based shift index (row k + 1), a token is "D" or the text of k ----

int numeroTurnos(const TRejilla& grd);
// Row of the shift a token names, read leniently (text that is no number names shift 0); -1 for
// "D" and for a shift the table does not have.
int filaDeToken(const TRejilla& grd, std::string_view token);
double getDuracionJornada(const TRejilla& grd, int k, char separadorDecimal);
std::string getCodigoTurno(const TRejilla& grd, std::string_view token);
double getNumHorasTurno(const TRejilla& grd, std::string_view token, char separadorDecimal);
double getNumHorasNocturnoTurno(const TRejilla& grd, std::string_view token, char separadorDecimal);
// `maxDiasTrabajados` is the value of `txtMaximoDiasTrabajados`; 0 switches the limit off (30).
int getTurnoMaxDiasTrabajoSeguidos(const TRejilla& grd, int k, int maxDiasTrabajados);
int getTurnoMaxDiasTrabajoDescanso(const TRejilla& grd, int k);
// Fewest consecutive days of a block of shift k; 1 (no rule) for an empty or unreadable cell.
int getTurnoMinDiasTrabajoSeguidos(const TRejilla& grd, int k);
bool isMaxDiasSeguidosODescansosMinModificado(const TRejilla& grd, const std::string& maxDias);
// Employees needed on weekday d (1 Monday .. 7 Sunday) over all shifts.
int getTurnosDiarios(const TRejilla& grd, int d);
// Employees the shift of row `fila` needs on weekday d (0 Monday .. 6 Sunday); 0 for a negative
// or unreadable cell.
int requeridosTurno(const TRejilla& grd, int fila, int d);
// True when some pair of consecutive weekdays needs a different number of employees.
bool getNumeroTurnosDiferente(const TRejilla& grd);
// Fills the hidden columns 9..12 for the shift search (N employees).
void cargarturnos(TRejilla& grd, int numEmpleados, char separadorDecimal);

}  // namespace turnex
