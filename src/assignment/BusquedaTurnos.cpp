#include "assignment/BusquedaTurnos.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace turnex {

namespace {

constexpr char kEntradaMemo[] = "Combinación :";

// What the ranking of the walk looks at in a leaf: its number of clean intervals (`puntos`; -1
// marks "no leaf"), its number of intervals and its smallest rest after, the latter as a rank
// among the distinct rest lengths (the top rank standing for "no interval yet").
//
// The same triple also summarises a whole run of leaves: the best score, and among the leaves of
// that score the fewest intervals and the largest smallest rest.
struct TItem {
  int puntos = -1;
  int n = 0;
  int d = 0;
  bool existe() const { return puntos >= 0; }
};

// True when the kept leaf x would turn away every leaf summarised by r: a later leaf replaces the
// best only with a higher score, or with the same score and either fewer intervals or a larger
// smallest rest. This "x stays against all of them" relation is transitive, which is what makes
// the walk computable without visiting it.
bool resiste(const TItem& x, const TItem& r) {
  return x.puntos > r.puntos || (x.puntos == r.puntos && x.n <= r.n && x.d >= r.d);
}

TItem fusionar(const TItem& a, const TItem& b) {
  if (!a.existe()) return b;
  if (!b.existe()) return a;
  if (a.puntos != b.puntos) return a.puntos > b.puntos ? a : b;
  return {a.puntos, std::min(a.n, b.n), std::max(a.d, b.d)};
}

std::string entradaMemo(const std::vector<int>& camino) {
  std::string texto = kEntradaMemo;
  for (int indice : camino) {
    texto += std::to_string(indice);
    texto += '\n';
  }
  return texto;
}

// Pass C over the intervals of one shift.
//
// Terms. A node of the tree is fixed by the next interval index i that may become its child and
// by C, the needed weekdays its path already covers (only needed weekdays matter: an interval
// contributes when it adds a needed weekday, and it is clean when all its weekdays are needed and
// none is in C). G(i, C) is the run of leaves below the children j >= i of such a node, in walk
// order; L(i, C) is the node's own run: G(i, C), or the node itself when it has no child.
//
// Counting is a plain sum over the recurrence G(i, C) = [child i] L(i+1, C + i) ++ G(i+1, C).
//
// The winner. Let a run of leaves be visited starting from "no best". The leaf kept at the end is
// the first leaf that stays against every leaf after it: once kept it is never replaced, and
// every earlier leaf fails that test, so it cannot be the one holding when the walk ends (the
// relation is transitive). Hence, for two consecutive runs X and Y,
//   winner(X ++ Y) = winner(X) if winner(X) stays against the summary of Y, else winner(Y),
// which turns the walk into a recurrence over (i, C). Prefixing a path adds the same amount to
// the score and to the number of intervals of every leaf below (harmless for the comparisons) but
// caps the smallest rest, which can create ties; so the winner is tabulated per cap as well.
class TBuscadorCombinaciones {
 public:
  TBuscadorCombinaciones(const std::vector<TIntervaloBusqueda>& intervalos,
                         const TTurnoBusqueda& turno, const TOpcionesBusqueda& opciones)
      : intervalos_(intervalos), opciones_(opciones) {
    const TMascaraSemana necesaria = mascaraNecesaria(turno);
    std::vector<int> posiciones;
    for (int d = 0; d < 7; ++d)
      if (necesaria & (1u << d)) posiciones.push_back(d);
    const int m = static_cast<int>(intervalos.size());
    cubre_.resize(m);
    limpioSiLibre_.resize(m);
    permitido_.resize(m);
    for (int j = 0; j < m; ++j) {
      const TIntervaloBusqueda& it = intervalos[j];
      int comprimida = 0;
      for (std::size_t k = 0; k < posiciones.size(); ++k)
        if (it.mascara & (1u << posiciones[k])) comprimida |= 1 << k;
      cubre_[j] = comprimida;
      limpioSiLibre_[j] = (it.mascara & 0x7F & ~necesaria) == 0;
      permitido_[j] =
          !opciones.limitesPorTurno || (it.longitud <= turno.maxDiasTrabajoSeguidos &&
                                        it.descansosDespues >= turno.maxDiasTrabajoDescanso);
    }
    numCubiertos_ = 1 << posiciones.size();
    // Ranks of the rest lengths that can appear in a kept leaf.
    for (int j = 0; j < m; ++j)
      if (permitido_[j] && cubre_[j] != 0) valores_.push_back(intervalos[j].descansosDespues);
    std::sort(valores_.begin(), valores_.end());
    valores_.erase(std::unique(valores_.begin(), valores_.end()), valores_.end());
    rango_.assign(m, 0);
    for (int j = 0; j < m; ++j)
      rango_[j] = static_cast<int>(
          std::lower_bound(valores_.begin(), valores_.end(), intervalos[j].descansosDespues) -
          valores_.begin());
    sinTope_ = static_cast<int>(valores_.size());
    numTopes_ = sinTope_ + 1;
    // Needed weekdays reachable from interval i on.
    quedan_.assign(m + 1, 0);
    for (int j = m - 1; j >= 0; --j) quedan_[j] = quedan_[j + 1] | cubre_[j];
  }

  TResultadoAsignacion ejecutar() {
    TResultadoAsignacion resultado;
    calcular();
    resultado.combinacionesEvaluadas = totalHojas_;
    listarMemo(resultado.memoCombinaciones);
    if (!ganaRaiz_) {
      resultado.paso = TPasoAsignacion::sinCombinacion;
      return resultado;
    }
    resultado.paso = TPasoAsignacion::combinacion;
    const int m = static_cast<int>(intervalos_.size());
    int i = 0, cubiertos = 0, tope = sinTope_;
    while (i < m && tieneHijos(i, cubiertos)) {
      const int j = eleccion_[posicion(i, cubiertos, tope)];
      resultado.indices.push_back(j);
      cubiertos |= cubre_[j];
      tope = std::min(tope, rango_[j]);
      i = j + 1;
    }
    return resultado;
  }

 private:
  bool tieneHijos(int i, int cubiertos) const { return (quedan_[i] & ~cubiertos) != 0; }

  std::size_t posicion(int i, int cubiertos, int tope) const {
    return (static_cast<std::size_t>(i) * numCubiertos_ + cubiertos) * numTopes_ + tope;
  }

  // Fills the counts and the winners row by row, from the last interval back to the first; row i
  // reads only row i + 1.
  void calcular() {
    const int m = static_cast<int>(intervalos_.size());
    const int nC = numCubiertos_, nT = numTopes_;
    std::vector<TContador> hojasG(nC, 0), hojasL(nC, 1), hojasGAct(nC), hojasLAct(nC);
    std::vector<TItem> resumenG(nC), resumenL(nC, TItem{0, 0, sinTope_});
    std::vector<TItem> resumenGAct(nC), resumenLAct(nC);
    std::vector<TItem> ganaG(static_cast<std::size_t>(nC) * nT), ganaL(ganaG.size());
    std::vector<TItem> ganaGAct(ganaG.size()), ganaLAct(ganaG.size());
    for (int c = 0; c < nC; ++c)
      for (int t = 0; t < nT; ++t) ganaL[c * nT + t] = TItem{0, 0, t};
    eleccion_.assign(static_cast<std::size_t>(m + 1) * nC * nT, -1);

    for (int i = m - 1; i >= 0; --i) {
      const int cubre = cubre_[i];
      const int rangoI = rango_[i];
      for (int c = 0; c < nC; ++c) {
        const bool aporta = (cubre & ~c) != 0;
        const int cHijo = c | cubre;
        const bool hay = tieneHijos(i, c);
        hojasGAct[c] = hojasG[c] + (aporta ? hojasL[cHijo] : 0);
        hojasLAct[c] = hay ? hojasGAct[c] : 1;

        const bool usar = aporta && permitido_[i];
        const int limpio = (limpioSiLibre_[i] && (cubre & c) == 0) ? 1 : 0;
        TItem hijo;
        if (usar && resumenL[cHijo].existe()) {
          const TItem& s = resumenL[cHijo];
          hijo = {s.puntos + limpio, s.n + 1, std::min(s.d, rangoI)};
        }
        resumenGAct[c] = fusionar(hijo, resumenG[c]);
        resumenLAct[c] = hay ? resumenGAct[c] : TItem{0, 0, sinTope_};

        const TItem& resto = resumenG[c];
        for (int t = 0; t < nT; ++t) {
          TItem candidato;
          if (usar) {
            const TItem& w = ganaL[cHijo * nT + std::min(t, rangoI)];
            if (w.existe()) candidato = {w.puntos + limpio, w.n + 1, w.d};
          }
          TItem restoConTope = resto;
          restoConTope.d = std::min(restoConTope.d, t);
          const std::size_t k = static_cast<std::size_t>(c) * nT + t;
          if (candidato.existe() && (!resto.existe() || resiste(candidato, restoConTope))) {
            ganaGAct[k] = candidato;
            eleccion_[posicion(i, c, t)] = i;
          } else {
            ganaGAct[k] = ganaG[k];
            eleccion_[posicion(i, c, t)] = eleccion_[posicion(i + 1, c, t)];
          }
          ganaLAct[k] = hay ? ganaGAct[k] : TItem{0, 0, t};
        }
      }
      hojasG.swap(hojasGAct);
      hojasL.swap(hojasLAct);
      resumenG.swap(resumenGAct);
      resumenL.swap(resumenLAct);
      ganaG.swap(ganaGAct);
      ganaL.swap(ganaLAct);
    }
    totalHojas_ = hojasL[0];
    ganaRaiz_ = ganaL[sinTope_].existe();
  }

  // The first leaves in walk order, for the diagnostic memo. Every node has a leaf below it, so
  // the walk stops as soon as the memo is full.
  void listarMemo(std::vector<std::string>& memo) const {
    if (opciones_.maxEntradasMemo == 0) return;
    std::vector<int> camino;
    listar(camino, 0, 0, memo);
  }

  void listar(std::vector<int>& camino, int cubiertos, int desde,
              std::vector<std::string>& memo) const {
    bool hijo = false;
    const int m = static_cast<int>(intervalos_.size());
    for (int j = desde; j < m; ++j) {
      if ((cubre_[j] & ~cubiertos) == 0) continue;
      hijo = true;
      camino.push_back(j);
      listar(camino, cubiertos | cubre_[j], j + 1, memo);
      camino.pop_back();
      if (memo.size() >= opciones_.maxEntradasMemo) return;
    }
    if (!hijo) memo.push_back(entradaMemo(camino));
  }

  const std::vector<TIntervaloBusqueda>& intervalos_;
  const TOpcionesBusqueda& opciones_;
  std::vector<int> cubre_;  // needed weekdays of each interval, compressed to the needed bits
  std::vector<char> limpioSiLibre_;  // every weekday of the interval is needed
  std::vector<char> permitido_;      // the interval keeps the per-shift limits (or none apply)
  std::vector<int> quedan_;
  std::vector<int> valores_;  // distinct rest lengths, ascending
  std::vector<int> rango_;
  int numCubiertos_ = 1;
  int sinTope_ = 0;
  int numTopes_ = 1;
  std::vector<int> eleccion_;  // winner's next interval per (i, covered, cap)
  TContador totalHojas_ = 1;
  bool ganaRaiz_ = true;
};

}  // namespace

TIntervaloBusqueda crearIntervaloBusqueda(int longitud, int diaSemanaIso, int descansosDespues) {
  return {longitud, diaSemanaIso, descansosDespues, mascaraSemana(longitud, diaSemanaIso)};
}

TMascaraSemana mascaraNecesaria(const TTurnoBusqueda& turno) {
  TMascaraSemana mascara = 0;
  for (int d = 0; d < 7; ++d)
    if (turno.requerimientos[d] > 0) mascara |= static_cast<TMascaraSemana>(1u << d);
  return mascara;
}

int diasCoincidentes(const TIntervaloBusqueda& intervalo, const TTurnoBusqueda& turno) {
  return std::popcount(static_cast<unsigned>(intervalo.mascara & mascaraNecesaria(turno)));
}

TResultadoAsignacion buscarMejorCombinacion(const std::vector<TIntervaloBusqueda>& intervalos,
                                            const TTurnoBusqueda& turno,
                                            const TOpcionesBusqueda& opciones) {
  return TBuscadorCombinaciones(intervalos, turno, opciones).ejecutar();
}

TResultadoAsignacion buscarAsignacionTurno(const std::vector<TIntervaloBusqueda>& intervalos,
                                           const TTurnoBusqueda& turno,
                                           const TOpcionesBusqueda& opciones) {
  const int necesarios = std::popcount(static_cast<unsigned>(mascaraNecesaria(turno)));
  const bool cabeEnLimite = turno.maxDiasTrabajoSeguidos >= necesarios;
  TResultadoAsignacion resultado;

  // A: one interval covering exactly the needed weekdays.
  for (std::size_t j = 0; j < intervalos.size(); ++j) {
    const TIntervaloBusqueda& it = intervalos[j];
    if (diasCoincidentes(it, turno) != necesarios || !cabeEnLimite ||
        it.descansosDespues < turno.maxDiasTrabajoDescanso)
      continue;
    const bool pocosDescansos = it.descansosDespues < turno.minDescansos;
    if (pocosDescansos && opciones.exigirDiasDescansoDespues) continue;
    resultado.paso = TPasoAsignacion::intervaloExacto;
    resultado.indices = {static_cast<int>(j)};
    resultado.incidencia = pocosDescansos;
    return resultado;
  }

  // B: the longest interval longer than the number of needed weekdays (first on equal length).
  int masLargo = -1;
  for (std::size_t j = 0; j < intervalos.size(); ++j)
    if (intervalos[j].longitud > necesarios &&
        (masLargo < 0 || intervalos[j].longitud > intervalos[masLargo].longitud))
      masLargo = static_cast<int>(j);
  if (masLargo >= 0 && cabeEnLimite &&
      intervalos[masLargo].descansosDespues >= turno.maxDiasTrabajoDescanso) {
    resultado.paso = TPasoAsignacion::intervaloMasLargo;
    resultado.indices = {masLargo};
    return resultado;
  }

  // C: the best combination.
  return buscarMejorCombinacion(intervalos, turno, opciones);
}

}  // namespace turnex
