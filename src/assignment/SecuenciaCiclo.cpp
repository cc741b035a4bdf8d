/*
 * Reads the cycle back from the calendar cells and writes it as text. valorDia reduces a cell to
 * one string, which getSecuenciaStr joins day by day or as runs, and which diasSinValor counts
 * when empty. getSecuenciaCalendario looks at the cell colours directly, two days per week. Runs
 * are compared by cell value and turned into codes afterwards, so two neighbouring shifts that
 * share a code remain separate runs.
 */
#include "assignment/SecuenciaCiclo.h"

#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex::ciclo {

std::string valorDia(TCalendarioAnual& calendarios, TFecha fecha) {
  const vDayPanel* celda = calendarios.getDia(fecha);
  if (!celda) return {};
  // Red wins over the hint, so a rest cell that still holds a shift number reads as D.
  if (celda->color == colores::clRed) return "D";
  return celda->hint;
}

std::string getCodigoTurno(const TRejilla& grd, const std::string& valor) {
  if (valor == "D") return "D";
  // A hint is written by the program as a whole number; anything else was edited elsewhere and
  // must not silently become the first shift.
  const int k = leerEnteroEstricto(valor);
  const int fila = k + 1;
  if (k < 0 || fila >= grd.numFilas() || coltur::kCodigo >= grd.numColumnas()) return {};
  return grd.texto(coltur::kCodigo, fila);
}

std::string getSecuenciaStr(TCalendarioAnual& calendarios, TFecha primerDia, TFecha ultimoDia,
                            bool comprimida, const TCodigoTurnoFn& codigoTurno) {
  std::string resultado;
  if (comprimida) {
    std::string anterior;
    int racha = 0;
    auto anadir = [&] {
      if (!resultado.empty()) resultado += '+';
      resultado += codigoTurno(anterior) + "*" + std::to_string(racha);
    };
    for (TFecha f = primerDia; f <= ultimoDia; f = f + 1) {
      const std::string v = valorDia(calendarios, f);
      // An empty anterior closes no run and racha keeps counting: an empty day followed by two
      // days of shift 0 gives one run of 3.
      if (!anterior.empty() && v != anterior) {
        anadir();
        racha = 0;
      }
      anterior = v;
      ++racha;
    }
    // A run is closed when the value changes, so the last one is still open after the loop.
    if (!anterior.empty()) anadir();
  } else {
    for (TFecha f = primerDia; f <= ultimoDia; f = f + 1) {
      const std::string v = valorDia(calendarios, f);
      // The test looks at resultado, not at v, so an empty day in the middle keeps its place: 0,
      // empty, D gives 0++D.
      if (!resultado.empty()) resultado += '+';
      resultado += v;
    }
  }
  return resultado;
}

int diasSinValor(TCalendarioAnual& calendarios, TFecha primerDia, TFecha ultimoDia) {
  int n = 0;
  for (TFecha f = primerDia; f <= ultimoDia; f = f + 1) n += valorDia(calendarios, f).empty();
  return n;
}

std::string getSecuenciaCalendario(TCalendarioAnual& calendarios, const TTablaSemanas& tabla,
                                   int numEmpleados) {
  const int N = numEmpleados;
  const TFecha inicioAnio = fechaDe(tabla.anioCalculo(), 1, 1);
  std::string resultado;
  for (int w = 1; w <= N; ++w) {
    // Week w of the table starts on the Monday of week 1 plus whole weeks, built or not.
    TFecha sabado = tabla.primerDiaTabla() + (7 * (w - 1) + 5);
    // With N = 4, a Saturday in late December is read 28 days later, at the same week of the next
    // cycle.
    if (sabado < inicioAnio) sabado = sabado + 7 * N;
    auto rojo = [&](TFecha f) {
      const vDayPanel* c = calendarios.getDia(f);
      return c && c->color == colores::clRed;
    };
    if (w > 1) resultado += '+';
    resultado += rojo(sabado) || rojo(sabado + 1) ? "D*1" : "T*1";
  }
  return resultado + "|" + std::to_string(N);
}

}  // namespace turnex::ciclo
