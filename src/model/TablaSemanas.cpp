#include "model/TablaSemanas.h"

#include "i18n/Mensajes.h"
#include "model/Empleados.h"

namespace turnex {

namespace {
int divSuelo(int a, int b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int modSuelo(int a, int b) {
  return a - b * divSuelo(a, b);
}
}  // namespace

// Counted from the Monday of week 1 with a floor division. For dates from 1 January on this is
// exactly "(days from 1 January) div 7, plus one when the weekday is earlier than that of
// 1 January, plus one"; unlike that form it also gives week 1 for the December days of week 1.
int TTablaSemanas::numeroSemanaDe(TFecha fecha) const {
  return divSuelo(diasEntre(lunesSemana1(), fecha), 7) + 1;
}

void TTablaSemanas::cambiarAnio(int anio) {
  hayEmpleados_ = false;
  empleados_.clear();
  lstEmpleados_.clear();
  // The weeks of the previous year would answer dates of the new one with the wrong days.
  for (auto& s : semanas_) s.reset();
  anioCalculo_ = anio;
  const int n = numeroSemanaDe(fechaDe(anio + 1, 12, 31));
  numSemanas_ = static_cast<std::uint16_t>(n < 0 ? 0 : (n > kMaxSemanas ? kMaxSemanas : n));
}

void TTablaSemanas::generarSemanas(int anio, int numEmpleados, int numTurnos,
                                   const TFuncionLog& log) {
  if (numEmpleados < 0) numEmpleados = 0;
  if (numEmpleados > kMaxNombresEmpleado) numEmpleados = kMaxNombresEmpleado;
  if (anio != anioCalculo_) cambiarAnio(anio);
  const bool reutilizable = hayEmpleados_ && getCiclo() == numEmpleados && semanas_[1] != nullptr;
  if (reutilizable) {
    if (log) log(msg("s0045"));
    for (int w = 1; w <= numSemanas_; ++w) semanas_[static_cast<std::size_t>(w)]->reiniciar();
  } else {
    if (log) log(msg("s0044"));
    construir(numEmpleados, numTurnos);
  }
  primerDiaCiclo_ = getPrimerDiaCiclo();
  ultimoDiaCiclo_ = getUltimoDiaCiclo();
}

void TTablaSemanas::construir(int numEmpleados, int numTurnos) {
  empleados_.clear();
  lstEmpleados_.clear();
  for (int i = 0; i < numEmpleados; ++i) {
    std::string nombre = nombreEmpleado(i);
    empleados_.push_back(nombre + "=0");
    lstEmpleados_.push_back(std::move(nombre));
  }
  hayEmpleados_ = true;

  for (auto& s : semanas_) s.reset();
  TFecha lunes = lunesSemana1();
  for (int w = 1; w <= numSemanas_; ++w, lunes = lunes + 7)
    semanas_[static_cast<std::size_t>(w)] =
        std::make_unique<TSemana>(numEmpleados, numTurnos, lunes, this);
  for (int w = 1; w <= numSemanas_; ++w) {
    TSemana* s = semanas_[static_cast<std::size_t>(w)].get();
    s->setSemanaAnterior(w > 1 ? semanas_[static_cast<std::size_t>(w - 1)].get() : nullptr);
    s->setSemanaSiguiente(w < numSemanas_ ? semanas_[static_cast<std::size_t>(w + 1)].get()
                                          : nullptr);
  }
}

TDia* TTablaSemanas::getDiaPorFecha(TFecha fecha) const {
  TSemana* s = semana(numeroSemanaDe(fecha));
  return s ? s->getDia(turnex::diaSemanaISO(fecha)) : nullptr;
}

TFecha TTablaSemanas::fechaEnCiclo(TFecha d) const {
  const int longitud = diasCiclo();
  if (longitud <= 0) return d;
  return primerDiaCiclo_ + modSuelo(diasEntre(primerDiaCiclo_, d), longitud);
}

int TTablaSemanas::semanaDelCiclo(int w) const {
  const int n = getCiclo();
  if (n <= 0) return w;
  return modSuelo(w - 2, n) + 2;
}

}  // namespace turnex
