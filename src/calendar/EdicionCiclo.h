// Editing the cycle with the mouse on the month calendars. A move is two releases: the first one
// picks a source day, the second a target day of the same weekday, and what the pair does depends
// on how far the wizard is:
// - weekend preview: a rest weekend moves to another week (only the cells change);
// - rests generated: one rest day of the pattern employee moves to another week;
// - shifts assigned: a rest and a shift trade places, two days trade their shifts, or with Ctrl
//   two equal work intervals trade all their shifts; a right click highlights every work interval
//   equal to the one under the mouse.
//
// The rules read the cells (red is a rest, a cell marked outside the cycle is no day of it, the
// hint holds the shift number) and the rests of the pattern employee in the week table; they write
// both, so that the cells and the model agree after every move. Everything that repaints the cycle
// afterwards belongs to the wizard and is reached through TAccionesEdicion.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "calendar/CalendarioAnual.h"
#include "model/TablaSemanas.h"

namespace turnex {

// Which kind of move the calendars take now.
enum class TFaseEdicion {
  Ninguna,      // nothing is shown that can be edited
  FinesSemana,  // the weekend-rest preview
  Descansos,    // rests generated, no shifts yet
  Turnos,       // shifts assigned
};

// The wizard's side of an edit.
struct TAccionesEdicion {
  // Weekend preview: moves the rest weekend of `origen` to the week of `destino`.
  std::function<void(vDayPanel& origen, vDayPanel& destino)> moverDescansoFinSemana;
  // After a rest moved: paints the cycle from the model, propagates it and checks the runs.
  std::function<void()> volcarAlCalendario;
  // After an edit with shifts assigned: weekly totals, shift colours, propagation, limit check.
  std::function<void()> trasEditarTurnos;
  // Colour of a shift hint.
  std::function<TColor(const std::string& hint)> colorTurno;
  std::function<void(const std::string&)> addlog;
  // A warning message box (the title is the wizard's).
  std::function<void(const std::string&)> aviso;
  // The hourglass over the whole screen.
  std::function<void(bool)> cursorEspera;
  // A line for the planner in the status line: what a pick expects next, why a target was refused.
  std::function<void(const std::string&)> estado;
};

// One edit over the wizard's state. Like TCiclo it is built for each event: the fields it keeps
// between events (the pending source, the hovered day, the highlight flag) belong to the wizard.
class TEdicionCiclo {
 public:
  struct TEstado {
    vDayPanel*& origenMovimiento;  // source of a pending move; nullptr when none
    vDayPanel*& diaBajoRaton;      // day cell last hovered with shifts assigned
    bool& resaltadoActivo;         // the equal-interval highlight is shown
  };

  TEdicionCiclo(TTablaSemanas& tabla, TCalendarioAnual& calendarios, TEstado estado,
                const TAccionesEdicion& acciones, std::string patronFechaCorta, int empleado = 0);

  // A mouse button was released over a day cell.
  void panelMouseUp(TFaseEdicion fase, vDayPanel& celda, TBotonRaton boton, TEstadoTeclas teclas);
  // The mouse moved over a day cell: cursor feedback, and the hovered day with shifts assigned.
  void panelMouseMove(TFaseEdicion fase, vDayPanel& celda);
  // The mouse left a day cell.
  void panelMouseLeave(vDayPanel& celda);

  // Highlights (raised bevels) every work interval that starts on the same weekday and has the
  // same length as the interval of the hovered day.
  void resaltarIntervalosIguales();
  void cancelarResaltadoIntervalosIguales();
  // Escape: the pending move is forgotten.
  void quitarDiaResaltado();

  // The shifts of the two intervals of the source and target days, day by day; false (nothing
  // changed) unless both intervals start on the same weekday and have the same length.
  bool intercambiarIntervalo(vDayPanel& origen, vDayPanel& destino);
  // The two days exchange their shift hints and take the colours of their new shifts.
  void intercambiarTurnosDia(TFecha a, TFecha b);

  // Walking the cycle with its wrap: the day after the last day is the first day and back.
  TFecha siguienteDia(TFecha f) const;
  TFecha diaAnterior(TFecha f) const;
  bool esDescanso(TFecha f) const;
  // First day of the run of work days that holds `f`.
  TFecha inicioIntervalo(TFecha f) const;
  // Work days from `inicio` up to the next rest; 0 when the cycle has no rest at all.
  int longitudIntervalo(TFecha inicio) const;
  bool enCiclo(TFecha f) const;

 private:
  // The date of a cell that shows a day.
  static std::optional<TFecha> fechaDe(const vDayPanel& celda);
  bool mismoDiaSemana(const vDayPanel& a, TFecha b) const;
  // Where a picked source may go: a day of its weekday inside the cycle, not a rest unless
  // shifts are assigned. The cursor and the release both ask this.
  bool destinoValido(bool turnos, const vDayPanel& origen, const vDayPanel& celda, TFecha f) const;
  // Why a target is refused, for the status line; empty when it is valid.
  std::string motivoRechazo(bool turnos, const vDayPanel& origen, const vDayPanel& celda,
                            TFecha f) const;
  // A refused target: the status line says why (the source stays picked).
  void rechazar(bool turnos, const vDayPanel& origen, const vDayPanel& celda, TFecha f);
  // `celda` becomes the picked source: marked, the "no" cursor, and the status line says what
  // to click next.
  void elegirOrigen(vDayPanel& celda, TFecha f);
  // The background of a shift day: its shift's colour.
  TColor colorDe(const std::string& hint) const;
  void registrar(const char* clave, TFecha f);
  void noEncontrado(TFecha f, bool alRegistro);
  void soltarOrigen();
  void soltarFinesSemana(vDayPanel& celda, TFecha f);
  void soltarDescansos(vDayPanel& celda, TFecha f);
  void soltarTurnos(vDayPanel& celda, TFecha f, TBotonRaton boton, TEstadoTeclas teclas);
  // A day of the model becomes a rest of the employee, or a work day with a shift.
  void ponerDescanso(TFecha f, bool descanso);

  TTablaSemanas& tabla_;
  TCalendarioAnual& calendarios_;
  TEstado estado_;
  const TAccionesEdicion& acciones_;
  std::string patronFecha_;
  int empleado_;
};

// What a planner reads over a day cell: for a shift day its code, name and time bands
// ("M - Mañana (06:00-14:00)"), the rest text of the catalogue for a rest, nothing for other cells.
// The cell's hint itself keeps the shift number the rest of the program reads.
std::string textoAyudaDia(const vDayPanel& celda, const TRejilla& grdTurnosDiarios);

}  // namespace turnex
