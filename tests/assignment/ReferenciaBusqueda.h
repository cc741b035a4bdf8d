// The placement pass done the slow, literal way: the combination tree is built node by node, every
// leaf is walked depth first and ranked with the replacement rule. Only usable on small interval
// lists; the fast search must give exactly its results.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "assignment/BusquedaTurnos.h"

namespace turnex::referencia {

struct TNodo {
  int indice = -1;
  std::vector<std::unique_ptr<TNodo>> hijos;
};

struct TResultado {
  TPasoAsignacion paso = TPasoAsignacion::sinCombinacion;
  std::vector<int> indices;
  bool incidencia = false;
  unsigned long long combinaciones = 0;
  std::vector<std::string> memo;  // every leaf
};

class TReferencia {
 public:
  TReferencia(const std::vector<TIntervaloBusqueda>& intervalos, const TTurnoBusqueda& turno,
              const TOpcionesBusqueda& opciones)
      : intervalos_(intervalos), turno_(turno), opciones_(opciones) {
    for (int d = 0; d < 7; ++d) necesario_[d] = turno.requerimientos[d] != 0;
  }

  TResultado pasada() {
    int necesarios = 0;
    for (int d = 0; d < 7; ++d) necesarios += necesario_[d];
    const int maxSeg = turno_.maxDiasTrabajoSeguidos;
    const int minRest = turno_.maxDiasTrabajoDescanso;
    TResultado r;
    for (std::size_t j = 0; j < intervalos_.size(); ++j) {
      const auto& it = intervalos_[j];
      int coinciden = 0;
      for (int d = 0; d < 7; ++d) coinciden += dia(it, d) && necesario_[d];
      if (coinciden == necesarios && maxSeg >= necesarios && it.descansosDespues >= minRest) {
        if (it.descansosDespues >= turno_.minDescansos || !opciones_.exigirDiasDescansoDespues) {
          r.paso = TPasoAsignacion::intervaloExacto;
          r.indices = {static_cast<int>(j)};
          r.incidencia = it.descansosDespues < turno_.minDescansos;
          return r;
        }
      }
    }
    int largo = -1;
    for (std::size_t j = 0; j < intervalos_.size(); ++j)
      if (intervalos_[j].longitud > necesarios &&
          (largo < 0 || intervalos_[j].longitud > intervalos_[largo].longitud))
        largo = static_cast<int>(j);
    if (largo >= 0 && maxSeg >= necesarios && intervalos_[largo].descansosDespues >= minRest) {
      r.paso = TPasoAsignacion::intervaloMasLargo;
      r.indices = {largo};
      return r;
    }
    return combinacion();
  }

  TResultado combinacion() {
    TNodo raiz;
    const int n = static_cast<int>(intervalos_.size());
    for (int k = 1; k <= n; ++k) construirArbol(raiz, k, n - 1, std::array<bool, 7>{});
    recorrerArbol(raiz, {});
    TResultado r;
    r.combinaciones = evaluadas_;
    r.memo = memo_;
    if (tieneMejor_) {
      r.paso = TPasoAsignacion::combinacion;
      r.indices = mejor_;
    }
    return r;
  }

 private:
  static bool dia(const TIntervaloBusqueda& it, int d) { return (it.mascara >> d) & 1; }

  void construirArbol(TNodo& nodo, int k, int ultimo, std::array<bool, 7> cubiertos) {
    const auto& it = intervalos_[k - 1];
    bool aporta = false;
    for (int d = 0; d < 7; ++d) {
      if (!dia(it, d)) continue;
      if (necesario_[d] && !cubiertos[d]) aporta = true;
      cubiertos[d] = true;
    }
    if (!aporta) return;
    nodo.hijos.push_back(std::make_unique<TNodo>());
    TNodo& hijo = *nodo.hijos.back();
    hijo.indice = k - 1;
    for (int j = k; j <= ultimo; ++j) construirArbol(hijo, j + 1, ultimo, cubiertos);
  }

  void recorrerArbol(const TNodo& nodo, std::vector<int> camino) {
    if (nodo.indice != -1) camino.push_back(nodo.indice);
    if (!nodo.hijos.empty()) {
      for (const auto& hijo : nodo.hijos) recorrerArbol(*hijo, camino);
    } else {
      evaluarCombinacion(camino);
    }
  }

  int puntuacion(const std::vector<int>& c) const {
    std::array<bool, 7> quedan = necesario_;
    int limpios = 0;
    for (int j : c) {
      bool limpio = true;
      for (int d = 0; d < 7; ++d)
        if (dia(intervalos_[j], d) && !quedan[d]) limpio = false;
      limpios += limpio;
      for (int d = 0; d < 7; ++d)
        if (dia(intervalos_[j], d)) quedan[d] = false;
    }
    return limpios;
  }

  int minDescansosDespues(const std::vector<int>& c) const {
    if (c.empty()) return -1;
    int minimo = intervalos_[c[0]].descansosDespues;
    for (int j : c) minimo = std::min(minimo, intervalos_[j].descansosDespues);
    return minimo;
  }

  void evaluarCombinacion(const std::vector<int>& c) {
    std::string entrada = "Combinación :";
    for (int j : c) {
      entrada += std::to_string(j);
      entrada += '\n';
    }
    memo_.push_back(entrada);
    ++evaluadas_;
    if (opciones_.limitesPorTurno) {
      for (int j : c)
        if (intervalos_[j].longitud > turno_.maxDiasTrabajoSeguidos ||
            intervalos_[j].descansosDespues < turno_.maxDiasTrabajoDescanso)
          return;
    }
    if (!tieneMejor_) {
      mejor_ = c;
      tieneMejor_ = true;
      return;
    }
    const int pc = puntuacion(c), pb = puntuacion(mejor_);
    bool reemplaza = false;
    if (pc > pb) {
      reemplaza = true;
    } else if (pc == pb) {
      if (c.size() < mejor_.size())
        reemplaza = true;
      else if (minDescansosDespues(c) > minDescansosDespues(mejor_))
        reemplaza = true;
    }
    if (reemplaza) mejor_ = c;
  }

  // Copies, not references: callers pass temporaries (`{}` for the default options), which end
  // with the constructor's full expression.
  std::vector<TIntervaloBusqueda> intervalos_;
  TTurnoBusqueda turno_;
  TOpcionesBusqueda opciones_;
  std::array<bool, 7> necesario_{};
  std::vector<int> mejor_;
  bool tieneMejor_ = false;
  unsigned long long evaluadas_ = 0;
  std::vector<std::string> memo_;
};

}  // namespace turnex::referencia
