/*
 * Reads the shifts from the table and runs one placement pass for a shift. The intervals and the
 * shift are reduced to plain search records, the search answers with positions, and those
 * positions are written back to calendar cells, day marks and the shift's remaining requirements.
 * The positions refer to the interval list as it stood when the records were built, so the list
 * must keep its order until the writing ends.
 */
#include "assignment/AsignacionTurnos.h"

#include <algorithm>

#include "base/Plataforma.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// The run crosses from a Sunday into a Monday: Monday and Sunday both worked with a gap between
// them, or a whole week that does not begin on a Monday.
bool cruzaDomingoLunes(const std::array<int, 7>& mascara, int diaSemanaInicio) {
  // Index 0 is Monday and 6 is Sunday. A Friday to Tuesday run has both set and Wednesday clear,
  // so it crosses; a full week starting on Monday does not.
  const bool todos = std::all_of(mascara.begin(), mascara.end(), [](int v) { return v != 0; });
  if (todos) return diaSemanaInicio > 1;
  if (!mascara[0] || !mascara[6]) return false;
  return std::any_of(mascara.begin() + 1, mascara.begin() + 6, [](int v) { return v == 0; });
}

}  // namespace

std::vector<TTurno> buscaTurnos(const TRejilla& grd) {
  std::vector<TTurno> turnos;
  // Row 0 is skipped, so a table with no further rows gives an empty list.
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    std::vector<std::string> requerimientos;
    for (int d = coltur::kLunes; d <= coltur::kDomingo; ++d)
      requerimientos.push_back(grd.texto(d, fila));
    const TCelda& nombre = grd.celda(coltur::kNombre, fila);
    turnos.emplace_back(fila, nombre.texto, requerimientos,
                        convertirAEntero(grd.texto(coltur::kMinimo, fila)),
                        convertirAEntero(grd.texto(coltur::kMaximo, fila)),
                        convertirAEntero(grd.texto(coltur::kMinDescansos, fila)),
                        grd.celda(coltur::kIndependiente, fila).marcada ? 1 : 0, nombre.color);
  }
  return turnos;
}

// The cell and the day are looked up separately and each is skipped when null; the requirement
// goes down in either case.
void asignarDiaTurno(const TCiclo& ciclo, TFecha fecha, TTurno& turno, int k) {
  if (vDayPanel* celda = ciclo.celda(fecha)) {
    celda->setColores(turno.color(), colores::clBlack);
    celda->hint = std::to_string(k);
  }
  if (TDia* dia = ciclo.tabla.getDiaPorFecha(fecha)) dia->marcar(ciclo.empleado, k);
  turno.decrementarRequerimiento(diaSemanaISO(fecha) - 1);
}

void asignarIntervalos(const TCiclo& ciclo, TListaIntervalos& intervalos,
                       const std::vector<int>& indices, TTurno& turno, int k) {
  // Positions are only collected during the loop and erased on leaving the function, so the
  // remaining indices and the interval reference in use stay valid.
  std::vector<std::size_t> agotados;
  // The used-up intervals leave the list whatever happens, so that the next pass does not offer
  // days that already carry a shift.
  struct TBorrarAgotados {
    TListaIntervalos& lista;
    std::vector<std::size_t>& posiciones;
    ~TBorrarAgotados() {
      // Sorted, without duplicates and erased from the back, because each erase shifts what
      // follows: with 1 and 3, erasing 1 first would move the old 3 to position 2.
      std::sort(posiciones.begin(), posiciones.end());
      posiciones.erase(std::unique(posiciones.begin(), posiciones.end()), posiciones.end());
      for (auto p = posiciones.rbegin(); p != posiciones.rend(); ++p)
        if (*p < lista.size()) lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(*p));
    }
  } borrar{intervalos, agotados};

  // A working copy, lowered together with the shift's own count, so that a later interval in the
  // same call does not fill a weekday already satisfied.
  TRequerimientos req = turno.getRequerimientos();
  const TFecha ultimo = ciclo.ultimoDia();

  for (int indice : indices) {
    const TIntervalo& intervalo = intervalos.at(static_cast<std::size_t>(indice)).second;
    std::array<int, 7> mascara = intervalo.getMascaraSemana();
    const TFecha inicio = intervalo.fechaInicio();
    const int diaInicio = diaSemanaISO(inicio);
    const bool cruza = cruzaDomingoLunes(mascara, diaInicio);
    for (int d = 0; d < 7; ++d) {
      if (!mascara[static_cast<std::size_t>(d)] || req[static_cast<std::size_t>(d)] <= 0) continue;
      // For a run starting on Friday (5), Saturday (d = 5) is start + 1, while Monday (d = 0)
      // gives start - 4; the week added below makes it start + 3, the Monday inside the run.
      TFecha fecha = inicio + (d + 1 - diaInicio);
      if (cruza && d + 1 < diaInicio) fecha = fecha + 7;
      // A run that wraps around the end of the cycle continues at its start.
      if (fecha > ultimo) fecha = ciclo.tabla.fechaEnCiclo(fecha);
      asignarDiaTurno(ciclo, fecha, turno, k);
      --req[static_cast<std::size_t>(d)];
      // Clears the day in a local copy of the mask. What remains set afterwards are weekdays the
      // shift did not take, and one of them is enough to keep the interval in the list.
      mascara[static_cast<std::size_t>(d)] = 0;
    }
    if (std::all_of(mascara.begin(), mascara.end(), [](int v) { return v == 0; }))
      agotados.push_back(static_cast<std::size_t>(indice));
  }
}

std::string textoCombinacionesEvaluadas(TContador combinaciones, char separadorMiles) {
  return formatear(msg("s0060"), {formatearCuadradoMiles(combinaciones, separadorMiles)});
}

// One record per interval in the same order, which lets a search index serve as a position in the
// list.
std::vector<TIntervaloBusqueda> intervalosBusqueda(const TListaIntervalos& intervalos) {
  std::vector<TIntervaloBusqueda> r;
  r.reserve(intervalos.size());
  for (const auto& [clave, it] : intervalos)
    r.push_back(
        {it.longitud(), diaSemanaISO(it.fechaInicio()), it.descansosDespues(), it.mascara()});
  return r;
}

TTurnoBusqueda turnoBusqueda(const TTurno& turno, const TLimitesTurno& limites) {
  TTurnoBusqueda t;
  t.requerimientos = turno.getRequerimientos();
  t.minDescansos = turno.minDescansos();
  t.maxDiasTrabajoSeguidos = limites.maxDiasTrabajoSeguidos;
  t.maxDiasTrabajoDescanso = limites.maxDiasTrabajoDescanso;
  return t;
}

// The matching days are stored before the search, so they are set even when the pass fails; a
// failed pass writes nothing to the roster and removes no interval.
TPasadaTurno asignarTurno(const TCiclo& ciclo, TListaIntervalos& intervalos, TTurno& turno, int k,
                          const TLimitesTurno& limites, const TOpcionesBusqueda& opciones,
                          const std::string& patronFechaCorta) {
  const std::vector<TIntervaloBusqueda> candidatos = intervalosBusqueda(intervalos);
  const TTurnoBusqueda buscado = turnoBusqueda(turno, limites);
  for (std::size_t i = 0; i < intervalos.size(); ++i)
    intervalos[i].second.setDiasCoincidentes(diasCoincidentes(candidatos[i], buscado));

  TPasadaTurno pasada;
  pasada.resultado = buscarAsignacionTurno(candidatos, buscado, opciones);
  if (!pasada.exito()) return pasada;
  if (pasada.resultado.incidencia && !pasada.resultado.indices.empty()) {
    const TIntervalo& it =
        intervalos[static_cast<std::size_t>(pasada.resultado.indices.front())].second;
    // Built before the writing, which may remove this interval from the list and leave the index
    // pointing at another one.
    pasada.incidencia =
        formatear(msg("s0056"), {formatearFecha(it.fechaInicio(), patronFechaCorta), turno.nombre(),
                                 std::to_string(it.descansosDespues())});
  }
  asignarIntervalos(ciclo, intervalos, pasada.resultado.indices, turno, k);
  return pasada;
}

}  // namespace turnex
