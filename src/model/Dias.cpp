#include "model/Dias.h"

#include <algorithm>

#include "model/Empleados.h"
#include "model/TablaSemanas.h"

namespace turnex {

// ---------------------------------------------------------------------------------------------
// TDia

void TDia::iniciar(int numEmpleados, int numTurnos, TSemana* semana, TFecha fecha, int diaSemana) {
  fecha_ = fecha;
  estado_.assign(static_cast<std::size_t>(numEmpleados > 0 ? numEmpleados : 0), 0);
  semana_ = semana;
  numTurnos_ = numTurnos;
  diaSemana_ = diaSemana;
}

std::string TDia::fechaTexto(const std::string& patronFechaCorta) const {
  return formatearFecha(fecha_, patronFechaCorta);
}

bool TDia::esDescanso(std::string_view empleado) const {
  return esDescanso(indiceEmpleado(empleado));
}
void TDia::setDescanso(std::string_view empleado, bool valor) {
  setDescanso(indiceEmpleado(empleado), valor);
}
bool TDia::estaMarcado(std::string_view empleado) const {
  return estaMarcado(indiceEmpleado(empleado));
}
void TDia::marcar(std::string_view empleado, int turno) {
  marcar(indiceEmpleado(empleado), turno);
}
bool TDia::estaLibre(std::string_view empleado) const {
  return estaLibre(indiceEmpleado(empleado));
}

int TDia::numDescansos() const {
  int n = 0;
  for (std::uint8_t e : estado_) n += (e & kDescanso) != 0;
  return n;
}

int TDia::longitudDescanso(int empleado) const {
  int n = 0;
  for (const TDia* d = this; d && d->esDescanso(empleado); d = d->diaAnterior()) ++n;
  return n;
}
int TDia::longitudDescanso(std::string_view empleado) const {
  return longitudDescanso(indiceEmpleado(empleado));
}

int TDia::distanciaSiguienteDescanso(int empleado, bool ciclico, TDia*& ultimo,
                                     const TDia* diaVuelta, TFecha fechaLimite) const {
  const TDia* d = this;
  const TDia* cruce = nullptr;
  int cuenta = 0;
  do {
    d = d->diaSiguiente();
    if (ciclico && d && d->fecha_ > fechaLimite) {
      if (cruce) {
        // A second pass over the cycle's end: the whole cycle has no rest or mark, so there is
        // no next rest to find (walking on would never stop).
        ultimo = nullptr;
        return -1;
      }
      cruce = d;
      d = diaVuelta;
    }
    ++cuenta;
  } while (d && !d->esDescanso(empleado) && !d->estaMarcado(empleado));

  if (cruce) d = cruce;
  if (!d) {
    ultimo = nullptr;
    return -1;
  }
  // Extend through the run of rest or marked days that starts at d.
  for (const TDia* s = d->diaSiguiente();
       s && (s->esDescanso(empleado) || s->estaMarcado(empleado)); s = s->diaSiguiente())
    d = s;
  ultimo = const_cast<TDia*>(d);
  return cuenta;
}

int TDia::distanciaSiguienteDescanso(std::string_view empleado, bool ciclico, TDia*& ultimo,
                                     const TDia* diaVuelta, TFecha fechaLimite) const {
  return distanciaSiguienteDescanso(indiceEmpleado(empleado), ciclico, ultimo, diaVuelta,
                                    fechaLimite);
}

TDia* TDia::inicioIntervalo(int empleado, TFecha primerDia, TFecha ultimoDia) {
  TTablaSemanas* tabla = semana_ ? semana_->getTabla() : nullptr;
  // Walking back from here reaches primerDia after at most (fecha - primerDia) steps; after the
  // wrap one whole cycle more is enough to meet a rest if the cycle has any.
  const int longitudCiclo = diasEntre(primerDia, ultimoDia) + 1;
  const int maxPasos = std::max(0, diasEntre(primerDia, fecha_)) + std::max(0, longitudCiclo) + 1;
  TDia* d = this;
  for (int pasos = 0;; ++pasos) {
    TDia* previo = d->diaAnterior();
    // The day before the cycle's first day is, cyclically, its last day: the rest that ends the
    // previous interval is looked for there, whatever the weeks before the cycle hold.
    if (previo && tabla && previo->fecha_ < primerDia)
      previo = tabla->getDiaPorFecha(ultimoDia - diasEntre(previo->fecha_, primerDia) + 1);
    if (!previo || previo->esDescanso(empleado)) return d;
    if (pasos >= maxPasos) {
      // No rest in the whole cycle: the run is the whole cycle.
      TDia* inicio = tabla ? tabla->getDiaPorFecha(primerDia) : nullptr;
      return inicio ? inicio : d;
    }
    d = previo;
  }
}

TDia* TDia::inicioIntervalo(std::string_view empleado, TFecha primerDia, TFecha ultimoDia) {
  return inicioIntervalo(indiceEmpleado(empleado), primerDia, ultimoDia);
}

void TDia::reiniciar() {
  std::fill(estado_.begin(), estado_.end(), std::uint8_t{0});
}

std::string TDia::mapaTexto(std::uint8_t bit) const {
  std::string s;
  for (std::size_t i = 0; i < estado_.size(); ++i) {
    s += nombreEmpleado(static_cast<int>(i));
    s += (estado_[i] & bit) ? "=1\n" : "=0\n";
  }
  return s;
}

std::string TDia::descansosTexto() const {
  return mapaTexto(kDescanso);
}
std::string TDia::marcasTexto() const {
  return mapaTexto(kMarca);
}

// ---------------------------------------------------------------------------------------------
// TSemana

TSemana::TSemana(int numEmpleados, int numTurnos, TFecha fecha, TTablaSemanas* tabla)
    : tabla_(tabla) {
  const TFecha lunes = lunesDe(fecha);
  for (int k = 1; k <= 7; ++k)
    dias_[k - 1].iniciar(numEmpleados, numTurnos, this, lunes + (k - 1), k);
}

bool TSemana::finDeSemanaDescanso(int empleado) const {
  return dias_[5].esDescanso(empleado) && dias_[6].esDescanso(empleado);
}
bool TSemana::finDeSemanaDescanso(std::string_view empleado) const {
  return finDeSemanaDescanso(indiceEmpleado(empleado));
}

int TSemana::numeroSemana() const {
  return tabla_ ? tabla_->numeroSemanaDe(lunes()) : 0;
}

int TSemana::numDescansos(int empleado) const {
  int n = 0;
  for (const TDia& d : dias_) n += d.esDescanso(empleado);
  return n;
}
int TSemana::numDescansos(std::string_view empleado) const {
  return numDescansos(indiceEmpleado(empleado));
}

void TSemana::reiniciar() {
  for (TDia& d : dias_) d.reiniciar();
}

}  // namespace turnex
