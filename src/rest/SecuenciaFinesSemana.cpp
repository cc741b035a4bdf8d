#include "rest/SecuenciaFinesSemana.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <stdexcept>

namespace turnex {

namespace {

// The last calendar the preview paints: cldNoviembreNext. The weekend of the last row of
// December of the next year would belong to a third year the layout does not show.
constexpr int kUltimoCalendarioPintado = kNumCalendarios - 2;
// Rows of a month that can hold a Saturday or a Sunday.
constexpr int kFilasFinSemana = 5;

vDayPanel& celdaSabado(vCalendar& c, int fila) {
  return c.dia(5 + 7 * fila);
}
vDayPanel& celdaDomingo(vCalendar& c, int fila) {
  return c.dia(6 + 7 * fila);
}

void pintarDescanso(vDayPanel& celda) {
  celda.setColores(colores::clRed, colores::clWhite);
}

bool esRojo(const vDayPanel* celda) {
  return celda && celda->color == colores::clRed;
}

}  // namespace

std::string generarSecuenciaFinesSemana(int numEmpleados, int requeridosFinSemana) {
  const int N = numEmpleados;
  const int T = requeridosFinSemana;
  if (N == T) return "-1";
  // More staff needed than employees cannot reach here (the step-one checks refuse it); read it
  // as "nobody can rest" rather than dividing by a negative count.
  if (N < T || N <= 0) return "-1";
  const int R = N - T;
  const int paso = std::max(1, N / R);
  int colocados = 0;
  std::string resultado;
  for (int j = 1; j <= N; ++j) {
    const bool descanso = j % paso == 0 && colocados < R;
    if (descanso) ++colocados;
    if (j > 1) resultado += '+';
    resultado += descanso ? "D*1" : "T*1";
  }
  return resultado;
}

std::vector<std::string> calcularCandidatosFinesSemana(int numEmpleados, int requeridosFinSemana) {
  std::vector<std::string> lineas;
  if (requeridosFinSemana == 0) {
    lineas.push_back("D*1|1");
    return lineas;
  }
  const std::string linea = generarSecuenciaFinesSemana(numEmpleados, requeridosFinSemana) + "|" +
                            std::to_string(numEmpleados);
  if (textoSecuencia(linea) != "-1") lineas.push_back(linea);
  return lineas;
}

std::string textoSecuencia(std::string_view linea) {
  return std::string(linea.substr(0, linea.find('|')));
}

std::vector<TTramoSecuencia> leerSecuenciaFinesSemana(std::string_view secuencia) {
  std::vector<TTramoSecuencia> tramos;
  if (secuencia.empty()) return tramos;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t mas = secuencia.find('+', inicio);
    const std::string_view token = secuencia.substr(
        inicio, mas == std::string_view::npos ? std::string_view::npos : mas - inicio);
    // A token without "*" has no count: that reads as an empty, invalid number.
    const std::size_t estrella = token.find('*');
    TTramoSecuencia t;
    t.tipo = std::string(token.substr(0, estrella));
    t.semanas = leerEnteroEstricto(estrella == std::string_view::npos ? std::string_view{}
                                                                      : token.substr(estrella + 1));
    tramos.push_back(std::move(t));
    if (mas == std::string_view::npos) break;
    inicio = mas + 1;
  }
  return tramos;
}

void pintarFinSemana(vDayPanel* sabado, vDayPanel* domingo, const TOpcionesFinSemana& opciones) {
  const bool sabadoEnMes = sabado && !sabado->caption.empty();
  const bool domingoEnMes = domingo && !domingo->caption.empty();
  if (opciones.unSoloDescanso) {
    if (sabadoEnMes && opciones.sabado) pintarDescanso(*sabado);
    if (domingoEnMes && opciones.domingo) pintarDescanso(*domingo);
  } else {
    if (sabadoEnMes) pintarDescanso(*sabado);
    if (domingoEnMes) pintarDescanso(*domingo);
  }
}

void pintarSecuencia(TCalendarioAnual& calendarios, std::string_view secuencia,
                     int primerCalendario, const TOpcionesFinSemana& opciones) {
  const std::vector<TTramoSecuencia> tramos = leerSecuenciaFinesSemana(secuencia);
  // Tokens with no week to cover would make the walk below spin without ever leaving a month.
  bool algunaSemana = false;
  for (const TTramoSecuencia& t : tramos) algunaSemana = algunaSemana || t.semanas >= 1;
  if (!algunaSemana) return;

  int indice = primerCalendario;
  if (indice < 0 || indice > kUltimoCalendarioPintado) return;
  int fila = 0;
  while (true) {
    for (const TTramoSecuencia& t : tramos) {
      const bool descanso = t.tipo == "D";
      for (int k = 0; k < t.semanas; ++k) {
        // Find the next row of the current month that holds a weekend day.
        while (true) {
          vCalendar& cal = calendarios.calendario(indice);
          if (!celdaSabado(cal, fila).caption.empty() || !celdaDomingo(cal, fila).caption.empty())
            break;
          if (++indice > kUltimoCalendarioPintado) return;
          fila = 0;
        }
        vCalendar& cal = calendarios.calendario(indice);
        vDayPanel& sabado = celdaSabado(cal, fila);
        vDayPanel& domingo = celdaDomingo(cal, fila);
        if (descanso) pintarFinSemana(&sabado, &domingo, opciones);
        if (fila == kFilasFinSemana - 1) {
          if (++indice > kUltimoCalendarioPintado) return;
          vCalendar& siguiente = calendarios.calendario(indice);
          if (domingo.caption.empty() && !sabado.caption.empty()) {
            // The weekend straddles the month end: its Sunday is the first row of the next month,
            // which therefore goes on from its second row.
            if (descanso) pintarFinSemana(nullptr, &celdaDomingo(siguiente, 0), opciones);
            fila = 1;
          } else {
            fila = 0;
          }
        } else {
          ++fila;
        }
      }
    }
  }
}

void moverDescansoFinSemana(TCalendarioAnual& calendarios, vDayPanel& origen, vDayPanel& destino) {
  // The partner of a weekend day is the other day of its weekend.
  auto pareja = [&calendarios](const vDayPanel& celda) -> vDayPanel* {
    const std::optional<TFecha> f = celda.getFecha();
    if (!f) return nullptr;
    return calendarios.getDia(diaSemanaISO(*f) == 7 ? *f - 1 : *f + 1);
  };
  vDayPanel* parejaOrigen = pareja(origen);
  vDayPanel* parejaDestino = pareja(destino);

  origen.setColores(colores::clBtnFace, colores::clBlack);
  const bool moverPareja = esRojo(parejaOrigen);
  if (moverPareja) parejaOrigen->setColores(colores::clBtnFace, colores::clBlack);
  destino.setColores(colores::clRed, colores::clWhite);
  destino.cursor = TCursor::Normal;
  if (moverPareja && parejaDestino) {
    parejaDestino->setColores(colores::clRed, colores::clWhite);
    parejaDestino->cursor = TCursor::Normal;
  }
}

}  // namespace turnex
