/*
 * Finds the runs of working days of one employee in a repeating cycle, marks those over a limit
 * and moves or adds rests to break them. The cycle fills weeks 2 to N + 1 of the table, and
 * propagarDescansos copies its rests into the weeks around it. Detection and extra rests work on
 * the rest flags, whereas the limit check and the repair read the calendar colours, so the cells
 * must be painted and propagated first. The repair looks for the yellow that the check leaves.
 * Extra rests change flags only, so the colours need another painting afterwards.
 */
#include "rest/Intervalos.h"

#include <algorithm>
#include <optional>

#include "model/OrdenNatural.h"

namespace turnex {

namespace {

void pintar(vDayPanel* celda, TColor fondo, TColor fuente) {
  if (celda) celda->setColores(fondo, fuente);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCiclo

TDia* TCiclo::dia(int w, int d) const {
  TSemana* s = tabla.semana(w);
  return s ? s->getDia(d) : nullptr;
}

bool TCiclo::descansa(int w, int d) const {
  const TDia* x = dia(w, d);
  return x && x->esDescanso(empleado);
}

// A date without a cell is not red, so the limit check and the repair take it for a working day.
bool TCiclo::celdaRoja(TFecha f) const {
  const vDayPanel* c = celda(f);
  return c && c->color == colores::clRed;
}

// Dates past the end come back unchanged; reading their colour relies on the propagated weeks.
TFecha TCiclo::antesDelCicloAlFinal(TFecha f) const {
  return f < primerDia() ? tabla.envolverAntesDelCiclo(f) : f;
}

// ---------------------------------------------------------------------------------------------
// Detection

TListaIntervalos detectarIntervalos(const TCiclo& c, bool ciclico) {
  TListaIntervalos lista;
  TDia* primero = c.tabla.getDiaPorFecha(c.primerDia());
  TDia* ultimo = c.tabla.getDiaPorFecha(c.ultimoDia());
  if (!primero || !ultimo || c.semanasCiclo <= 0) return lista;

  // Start at the rest day before the first run of the cycle. When the cycle begins and ends
  // inside one run (wrapping around), that run is reached at the end, so start before the second.
  TDia* d = nullptr;
  if (c.trabaja(*primero) && c.trabaja(*ultimo)) {
    d = primero->diaSiguiente();
    while (d && c.trabaja(*d)) d = d->diaSiguiente();
    while (d && !c.trabaja(*d)) d = d->diaSiguiente();
  } else {
    d = primero;
    while (d && !c.trabaja(*d)) d = d->diaSiguiente();
  }
  if (!d) return lista;
  // Step back to the rest that precedes the run, because the loop measures from one rest to the
  // next.
  d = d->diaAnterior();

  const TFecha fin = c.ultimoDia();
  while (d) {
    TDia* siguiente = nullptr;
    const int cuenta = d->distanciaSiguienteDescanso(c.empleado, ciclico, siguiente, primero, fin);
    if (cuenta < 0 || !siguiente) break;
    // The distance includes the closing rest: from a rest on day 5 to one on day 9 it is 4, which
    // leaves 3 working days. Two rests in a row give 0 and no entry.
    const int longitud = cuenta - 1;
    if (longitud > 0) {
      lista.emplace_back(
          std::to_string(lista.size()),
          TIntervalo(longitud, siguiente->longitudDescanso(c.empleado), d->getFecha() + 1));
    }
    d = siguiente;
    // A run that wraps past the end is listed once, since the search ends at the first rest on or
    // after the last day.
    if (d->getFecha() >= fin) break;
  }
  // The keys were given before the sort, so they still tell the order of detection; entries that
  // compare equal stay in that order.
  std::stable_sort(lista.begin(), lista.end(), compararObjetosDesc);
  return lista;
}

std::vector<std::string> filaIntervalo(int fila, const TIntervalo& i,
                                       const std::string& patronFechaCorta) {
  return {std::to_string(fila), std::to_string(i.longitud()),
          formatearFecha(i.fechaInicio(), patronFechaCorta), std::to_string(i.descansosDespues())};
}

// ---------------------------------------------------------------------------------------------
// Painting

void mostrarLimitesCiclo(const TCiclo& c, bool limpiar) {
  const int N = c.semanasCiclo;
  for (int w = 1; w <= c.tabla.numSemanas(); ++w) {
    for (int d = 1; d <= 7; ++d) {
      TDia* dia = c.dia(w, d);
      if (!dia) continue;
      vDayPanel* celda = c.celda(dia->getFecha());
      if (celda) {
        celda->setColores(colores::clBtnFace, colores::clBlack);
        celda->hint.clear();
      }
      if (w >= 2 && w <= N + 1) {
        // Clearing removes the rest flags of the cycle weeks only; the weeks outside are just
        // repainted here.
        if (limpiar) {
          dia->setDescanso(c.empleado, false);
        } else if (dia->esDescanso(c.empleado)) {
          pintar(celda, colores::clRed, colores::clWhite);
        }
      } else {
        if (celda) celda->marcarFueraCiclo();
      }
    }
  }
}

void propagarDescansos(const TCiclo& c) {
  const int N = c.semanasCiclo;
  if (N <= 0) return;
  for (int w = 1; w <= c.tabla.numSemanas(); ++w) {
    const int origen = c.tabla.semanaDelCiclo(w);
    const bool enCiclo = w >= 2 && w <= N + 1;
    for (int d = 1; d <= 7; ++d) {
      TDia* dia = c.dia(w, d);
      if (!dia) continue;
      vDayPanel* celda = c.celda(dia->getFecha());
      if (c.descansa(origen, d)) {
        dia->setDescanso(c.empleado, true);
        pintar(celda, colores::clRed, colores::clWhite);
      } else {
        dia->setDescanso(c.empleado, false);
        // Working days inside the cycle keep the colour they have, yellow included.
        if (!enCiclo && celda) celda->marcarFueraCiclo();
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Limit check

bool marcarIntervalosLargos(const TCiclo& c, int M) {
  if (M <= 0) return false;
  const TFecha primer = c.primerDia();
  const TFecha ultimo = c.ultimoDia();
  const int diasCiclo = diasEntre(primer, ultimo) + 1;
  if (diasCiclo <= 0) return false;

  // Days past the end are painted on their counterpart in the cycle, so a wrapping run shows at
  // both ends.
  auto amarillo = [&](TFecha desde, TFecha hasta) {
    for (TFecha f = desde; f <= hasta; f = f + 1) {
      const TFecha enCiclo = f > ultimo ? c.tabla.envolverDespuesDelCiclo(f) : f;
      pintar(c.celda(enCiclo), colores::clYellow, colores::clBlack);
    }
  };

  // A cycle without a single rest is one endless run.
  bool algunDescanso = false;
  for (TFecha f = primer; f <= ultimo && !algunDescanso; f = f + 1) algunDescanso = c.celdaRoja(f);
  if (!algunDescanso) {
    amarillo(primer, ultimo);
    return true;
  }

  bool resultado = false;
  std::optional<TFecha> s;
  bool vuelta = false;
  int extra = 0;
  if (!c.celdaRoja(primer)) {
    s = primer;
    vuelta = !c.celdaRoja(ultimo);
  }
  // The run that wraps from the end of the cycle into its start is read on in the propagated copy
  // of the first run; `extra` grows with that run and stops at the rest that closes it. One whole
  // turn past the end is the furthest that can ever be needed.
  const TFecha tope = ultimo + diasCiclo;
  for (TFecha b = primer; b < ultimo + extra && b <= tope; b = b + 1) {
    if (c.celdaRoja(b)) {
      if (vuelta) {
        // In a 28-day cycle whose first rest is day 4 and last rest day 25, extra grows to 3 and
        // here to 5. The loop then reaches day 32, the copy of day 4, and the run from day 26
        // measures 6 days.
        extra += 2;
        vuelta = false;
      }
      if (s && *s < b && diasEntre(*s, b) > M) {
        resultado = true;
        amarillo(*s, b - 1);
      }
      s = b + 1 > ultimo ? primer : b + 1;
    } else if (vuelta) {
      extra += 1;
    }
  }
  const bool primeroRojo = c.celdaRoja(primer);
  const bool ultimoRojo = c.celdaRoja(ultimo);
  // The loop stops short of the last day, so a run that ends on it is measured here, that day
  // included.
  if (primeroRojo && !ultimoRojo && s && diasEntre(*s, ultimo) + 1 > M) {
    resultado = true;
    amarillo(*s, ultimo);
  }
  // Here the last day is the rest that closes the run, so it is neither counted nor painted.
  if (ultimoRojo && s && diasEntre(*s, ultimo) > M) {
    resultado = true;
    amarillo(*s, ultimo - 1);
  }
  return resultado;
}

// ---------------------------------------------------------------------------------------------
// Repair

bool moverDescansoAAmarillo(const TCiclo& c, int w, int diaSemana, int delta) {
  const int N = c.semanasCiclo;
  // The donor week is the one before, and for the first cycle week the last one: with N = 4 and
  // delta 0, w = 2 gives 5 and w = 3 gives 2.
  const int t = w == 2 ? N + 1 + delta : w - 1 + delta;
  if (t <= 0) return false;
  const TDia* diaA = c.dia(w, diaSemana);
  const TDia* diaT = c.dia(t, diaSemana);
  if (!diaA || !diaT) return false;
  const TFecha a = diaA->getFecha();
  const vDayPanel* celdaA = c.celda(a);
  // A day that is not yellow also returns true, which ends the caller's search for this week.
  if (!celdaA || celdaA->color != colores::clYellow) return true;

  const TFecha donante = c.antesDelCicloAlFinal(diaT->getFecha());
  if (!c.celdaRoja(donante)) return false;
  // The donor needs another rest beside it; taking a lone rest would join the runs on both sides.
  if (!c.celdaRoja(c.antesDelCicloAlFinal(donante - 1)) &&
      !c.celdaRoja(c.antesDelCicloAlFinal(donante + 1)))
    return false;

  // Donor and target share the weekday, so the rests per weekday stay the same. Flag and colour
  // change together because later tries read the colours.
  if (TDia* x = c.tabla.getDiaPorFecha(donante)) x->setDescanso(c.empleado, false);
  pintar(c.celda(donante), colores::clBtnFace, colores::clBlack);
  if (TDia* x = c.tabla.getDiaPorFecha(a)) x->setDescanso(c.empleado, true);
  pintar(c.celda(a), colores::clRed, colores::clWhite);
  return true;
}

void corregirIntervalosAmarillos(const TCiclo& c) {
  for (int w = 2; w <= c.semanasCiclo + 1; ++w) {
    bool hecho = false;
    // Nearer donor weeks are tried first, and at most one rest is moved into each week.
    for (int delta = 0; delta >= -3 && !hecho; --delta) {
      for (int d = 1; d <= 4 && !hecho; ++d) hecho = moverDescansoAAmarillo(c, w, d, delta);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Extra rests

std::array<int, 8> descansosRestantes(const TCiclo& c, const TRequeridosSemana& req) {
  std::array<int, 8> restantes{};
  // With N = 4, 2 employees needed and 1 rest already laid, 1 remains. Too many rests give a
  // negative value, which counts as none left when the extra rests are dealt.
  for (int d = 1; d <= 7; ++d) restantes[d] = c.semanasCiclo - req[d];
  for (int w = 2; w <= c.semanasCiclo + 1; ++w) {
    for (int d = 1; d <= 7; ++d) {
      if (c.descansa(w, d)) --restantes[d];
    }
  }
  return restantes;
}

bool colocarDescansoRestante(const TCiclo& c, int d, bool cualquiera,
                             std::array<int, 8>& restantes) {
  for (int w = 2; w <= c.semanasCiclo + 1; ++w) {
    if (c.descansa(w, d)) continue;
    bool colocar = cualquiera;
    if (!cualquiera) {
      // In the strict pass only Saturday and Sunday can qualify, when they would extend a
      // neighbouring rest; Monday to Friday wait for the pass with cualquiera.
      if (d == 6) colocar = c.descansa(w, 7);
      if (d == 7) colocar = c.descansa(w, 6) || c.descansa(w + 1, 1);
    }
    if (!colocar) continue;
    if (TDia* x = c.dia(w, d)) x->setDescanso(c.empleado, true);
    --restantes[d];
    return true;
  }
  return false;
}

void asignarDescansosExtra(const TCiclo& c, const TListaIntervalos& intervalos, int M,
                           std::array<int, 8> restantes) {
  const TFecha ultimo = c.ultimoDia();
  // One rest inside each run over the limit, where both pieces stay within it. With no limit
  // (M = 0) no day qualifies.
  for (const auto& [clave, i] : intervalos) {
    if (i.longitud() <= M) continue;
    const TFecha fi = i.fechaInicio();
    // The first and last day of the run are left out, so work remains on both sides. For 7 days
    // and M = 4 the distances 1/6 and 2/5 fail and 3/4 fits, so the rest goes on fi + 3 if that
    // weekday has one left.
    for (TFecha a = fi + 1; a <= fi + (i.longitud() - 2); a = a + 1) {
      const int d = diaSemanaISO(a);
      if (diasEntre(fi, a) > M || diasEntre(a, fi + i.longitud()) > M || restantes[d] <= 0)
        continue;
      // A day past the cycle belongs to the run that wraps into the first week.
      TDia* x = a > ultimo ? c.dia(2, d) : c.tabla.getDiaPorFecha(a);
      if (x) x->setDescanso(c.empleado, true);
      --restantes[d];
      break;
    }
  }
  // The rests the grid still allows, next to the weekend rests when possible.
  for (int d = 1; d <= 7; ++d) {
    // Taken before the loop because each placement lowers restantes[d]; a negative count places
    // nothing.
    const int veces = restantes[d];
    for (int k = 0; k < veces; ++k) {
      if (!colocarDescansoRestante(c, d, false, restantes)) {
        colocarDescansoRestante(c, d, true, restantes);
      }
    }
  }
}

}  // namespace turnex
