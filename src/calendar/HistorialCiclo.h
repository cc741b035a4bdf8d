// Undo and redo of the cycle on the calendars. Every change of the cycle (rests generated, shifts
// generated, an exact cycle loaded, a move or a swap by hand) leaves a picture of the cycle as it
// stands after it; undo puts the one before back, redo the one after. The pictures hold what the
// calendars, the coverage line and the totals are drawn from (the week table's rests and marks, the
// shift of every cycle day, the phase and the working data of the rest generation), not the
// drawing itself: the wizard paints a restored picture the way it paints a cycle it has just made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace turnex {

class TTablaSemanas;

// What made a picture of the cycle: the tooltips and the status line name the change undone.
enum class TCambioCiclo {
  Descansos,     // "Generar Descansos"
  Turnos,        // "Generar Turnos"
  Exacto,        // "Ciclo Exacto"
  Calendario,    // a move or a swap on the calendars
  Distribucion,  // another weekend distribution chosen: the rests and shifts are gone
};

struct TInstantaneaCiclo {
  int fase = 0;
  // Every day of the week table, every employee: bit 0 a rest, bit 1 marked with a shift.
  std::vector<std::uint8_t> tabla;
  // The shift of each cycle day as the calendars show it (-1: a rest or no shift yet).
  std::vector<int> turnos;
  // Working data of the rest generation that the later steps read.
  int semanasCiclo = 0;
  int descansosCiclo = 0;
  int descansosEnteros = 0;
  int maxDiasSeguidos = 0;
  std::vector<int> cupoSemanal;
  std::string empleadoPatron;
  std::vector<std::string> secuencias;
  int distribucion = -1;  // the weekend distribution chosen in the list
  bool cambiosManuales = false;

  // The same cycle on the calendars: whether the planner has touched it is not part of it.
  bool mismoCiclo(const TInstantaneaCiclo& o) const {
    return fase == o.fase && tabla == o.tabla && turnos == o.turnos;
  }
};

// The rests and marks of every employee on every day of the table, in table order.
std::vector<std::uint8_t> estadoTabla(const TTablaSemanas& tabla);
// Puts them back; false (nothing changed) when the table no longer has that many days and
// employees.
bool ponerEstadoTabla(TTablaSemanas& tabla, const std::vector<std::uint8_t>& estado);

// A bounded line of pictures with the present one in it. The oldest pictures go first when the
// line is full; the first picture kept is where undo stops.
class THistorialCiclo {
 public:
  explicit THistorialCiclo(std::size_t maximo = 100) : maximo_(maximo < 2 ? 2 : maximo) {}

  // Forgets everything (the cycle is gone: back to step one, a new entry into the stage).
  void vaciar();
  // The present picture; none before the first change.
  const TInstantaneaCiclo* actual() const;
  // A change made `nueva` the present: the present goes to the undo side and the redo side is
  // forgotten. The very first picture is the starting point. A picture of the same cycle as the
  // present one changes nothing (a pick without a move); false then.
  bool anotar(TInstantaneaCiclo nueva, TCambioCiclo cambio);

  bool puedeDeshacer() const { return presente_ > 0; }
  bool puedeRehacer() const { return presente_ + 1 < lineas_.size(); }
  // The change that undo would undo, and the one redo would make again.
  std::optional<TCambioCiclo> cambioDeshacer() const;
  std::optional<TCambioCiclo> cambioRehacer() const;
  // Steps back or forward and gives the picture that is present now; nullptr when there is
  // nothing on that side.
  const TInstantaneaCiclo* deshacer();
  const TInstantaneaCiclo* rehacer();

  std::size_t pasosDeshacer() const { return presente_; }
  std::size_t pasosRehacer() const { return lineas_.empty() ? 0 : lineas_.size() - presente_ - 1; }

 private:
  struct TLinea {
    TInstantaneaCiclo ciclo;
    TCambioCiclo cambio;  // what brought this picture
  };
  std::size_t maximo_;
  std::deque<TLinea> lineas_;
  std::size_t presente_ = 0;
};

}  // namespace turnex
