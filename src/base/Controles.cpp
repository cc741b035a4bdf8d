/*
 * Implements the form model: value setters that notify, a resizable cell grid, and a form that
 * owns its controls and finds them by name. The value setters return early when nothing changes,
 * so a handler that writes the same value back does not trigger itself again. The form keeps
 * ownership in controles_ and creation order in orden_; agregar fills both, and the raw pointers
 * in orden_ rely on the objects staying in the map.
 */
#include "base/Controles.h"

#include <algorithm>
#include <stdexcept>

namespace turnex {

void TControl::setValor(int v) {
  // Two limits of 0 mean no limits. std::clamp needs low <= high, so an upper limit below the
  // lower one is raised to it: limits 5 and 3 pin the value to 5.
  if (minimo != 0 || maximo != 0) v = std::clamp(v, minimo, std::max(minimo, maximo));
  if (v == valor) return;
  valor = v;
  // The new value is stored before the handler runs, so the handler reads the updated state.
  if (alCambiar) alCambiar();
}

void TControl::setTexto(std::string t) {
  if (t == texto) return;
  texto = std::move(t);
  if (alCambiar) alCambiar();
}

void TControl::setChecked(bool c) {
  if (c == checked) return;
  checked = c;
  if (alCambiar) alCambiar();
}

void TControl::setItemIndex(int i) {
  // An index outside the list counts as no selection: with 3 items, 3 becomes -1.
  if (i < -1 || i >= static_cast<int>(items.size())) i = -1;
  if (i == itemIndex) return;
  itemIndex = i;
  if (alCambiar) alCambiar();
}

void TControl::setLimites(int min, int max) {
  minimo = min;
  maximo = max;
  if (minimo != 0 || maximo != 0) setValor(valor);
}

void TRejilla::setNumFilas(int n) {
  n = std::max(0, n);
  // Rows that remain keep their cells; added rows get one default cell per column, so the grid
  // stays rectangular.
  celdas_.resize(static_cast<std::size_t>(n), std::vector<TCelda>(columnas_.size()));
}

void TRejilla::setNumColumnas(int n) {
  n = std::max(0, n);
  columnas_.resize(static_cast<std::size_t>(n));
  for (auto& fila : celdas_) fila.resize(static_cast<std::size_t>(n));
}

TCelda& TRejilla::celda(int col, int fila) {
  // at() throws std::out_of_range on a bad index; a negative one turns into a huge unsigned number
  // and is caught as well.
  return celdas_.at(static_cast<std::size_t>(fila)).at(static_cast<std::size_t>(col));
}

const TCelda& TRejilla::celda(int col, int fila) const {
  return celdas_.at(static_cast<std::size_t>(fila)).at(static_cast<std::size_t>(col));
}

TControl& TFormulario::crear(const std::string& nombre, TTipoControl tipo, const std::string& padre,
                             const std::string& caption) {
  TControl& c = agregar(std::make_unique<TControl>(nombre, tipo, padre));
  c.caption = caption;
  return c;
}

TRejilla& TFormulario::crearRejilla(const std::string& nombre, const std::string& padre) {
  return static_cast<TRejilla&>(agregar(std::make_unique<TRejilla>(nombre, padre)));
}

TControl& TFormulario::agregar(std::unique_ptr<TControl> control) {
  TControl* c = control.get();
  c->ordenZ = siguienteZ_++;
  auto [it, nuevo] = controles_.emplace(c->nombre, std::move(control));
  if (!nuevo) throw std::logic_error("control duplicado: " + c->nombre);
  orden_.push_back(c);
  return *c;
}

TControl* TFormulario::buscar(std::string_view nombre) {
  auto it = controles_.find(nombre);
  return it == controles_.end() ? nullptr : it->second.get();
}

const TControl* TFormulario::buscar(std::string_view nombre) const {
  auto it = controles_.find(nombre);
  return it == controles_.end() ? nullptr : it->second.get();
}

TControl& TFormulario::operator[](std::string_view nombre) {
  TControl* c = buscar(nombre);
  if (!c) throw std::logic_error("control desconocido: " + std::string(nombre));
  return *c;
}

const TControl& TFormulario::operator[](std::string_view nombre) const {
  const TControl* c = buscar(nombre);
  if (!c) throw std::logic_error("control desconocido: " + std::string(nombre));
  return *c;
}

TRejilla& TFormulario::rejilla(std::string_view nombre) {
  // Throws std::logic_error for an unknown name and std::bad_cast when the control is not a grid.
  return como<TRejilla>(nombre);
}

std::vector<TControl*> TFormulario::hijos(std::string_view padre) const {
  std::vector<TControl*> r;
  for (TControl* c : orden_) {
    if (c->padre == padre) r.push_back(c);
  }
  return r;
}

void TFormulario::traerAlFrente(std::string_view nombre) {
  (*this)[nombre].ordenZ = siguienteZ_++;
}

void TFormulario::enviarAlFondo(std::string_view nombre) {
  TControl& c = (*this)[nombre];
  int menor = c.ordenZ;
  for (TControl* h : hijos(c.padre)) menor = std::min(menor, h->ordenZ);
  // With siblings at 4, 7 and 9, sending the last one back gives it 3. Repeated calls can take the
  // order below zero, which still compares correctly.
  c.ordenZ = menor - 1;
}

}  // namespace turnex
