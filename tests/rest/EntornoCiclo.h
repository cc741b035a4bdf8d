// A week table and the 24 month calendars of one calculation year: what every step of the rest
// distribution works on.
#pragma once

#include <memory>
#include <string>

#include "calendar/CalendarioAnual.h"
#include "model/TablaSemanas.h"
#include "rest/Intervalos.h"

namespace turnex::prueba {

struct TEntornoCiclo {
  TFormulario form;
  TTablaSemanas tabla;
  std::unique_ptr<TCalendarioAnual> anual;
  int N = 0;

  TEntornoCiclo(int anio, int numEmpleados) : N(numEmpleados) {
    form.crear("pnlMain", TTipoControl::Panel).width = 900;
    form.crear("pnlPaso1", TTipoControl::Panel, "pnlMain").height = 340;
    form.crear("pnlPaso3", TTipoControl::Panel, "pnlMain").height = 340;
    for (const char* n : {"btnArriba", "btnAbajo", "btnMaximizarPanelCicloTurnos",
                          "btnRestaurarPanelCicloTurnos"}) {
      form.crear(n, TTipoControl::Boton, "pnlMain");
    }
    form.crear("lblMostrarRequerimientos", TTipoControl::Enlace, "pnlMain");
    form.crear("lblEstadisticaPromedioAnual", TTipoControl::Etiqueta, "pnlMain");
    crearCalendarios(form, "pnlPaso3", anio);
    anual = std::make_unique<TCalendarioAnual>(form);
    anual->cambiarAnio(anio);
    tabla.cambiarAnio(anio);
    tabla.generarSemanas(anio, numEmpleados, 1);
  }

  TCiclo ciclo() { return TCiclo{tabla, *anual, N, kEmpleadoPatron}; }

  // Rests of "A" in the cycle weeks from a text of 7·N characters, Monday of week 2 first: 'D'
  // rest, anything else work.
  void ponerPatron(const std::string& patron) {
    for (int i = 0; i < static_cast<int>(patron.size()); ++i) {
      tabla.semana(2 + i / 7)->dia(1 + i % 7).setDescanso(
          0, patron[static_cast<std::size_t>(i)] == 'D');
    }
  }
  // The rests of "A" in the cycle weeks in the same form.
  std::string patron() const {
    std::string s;
    for (int w = 2; w <= N + 1; ++w) {
      for (int d = 1; d <= 7; ++d) s += tabla.semana(w)->dia(d).esDescanso(0) ? 'D' : '.';
    }
    return s;
  }
  // Colour of the cell of cycle day i (0-based).
  TColor colorDia(int i) {
    vDayPanel* c = anual->getDia(tabla.getPrimerDiaCiclo() + i);
    return c ? c->color : 0;
  }
};

}  // namespace turnex::prueba
