// Why no cycle, in the message catalogue's words.
#include "app/PrincipalConflicto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "i18n/Mensajes.h"

namespace turnex {

namespace {

using solver::TTipoEleccion;

std::string nombreTurno(const solver::TProblemaCiclo& p, int k) {
  return k >= 0 && k < static_cast<int>(p.turnos.size())
             ? p.turnos[static_cast<std::size_t>(k)].nombre
             : std::to_string(k + 1);
}

// "a, b y c" in the catalogue's words.
std::string lista(const std::vector<std::string>& v) {
  std::string r;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i + 1 == v.size() && i > 0) return formatear(msg("s0748"), {r, v[i]});
    r += (i ? ", " : "") + v[i];
  }
  return r;
}

// The weekdays a shift needs staff on: "todos los días", "de lunes a viernes", "el sábado y el
// domingo" as a list of names.
std::string diasDeDemanda(const solver::TTurnoCiclo& t) {
  std::vector<int> dias;
  for (int d = 0; d < 7; ++d)
    if (t.requeridos[static_cast<std::size_t>(d)] > 0) dias.push_back(d);
  if (dias.size() == 7) return msg("s0746");
  if (dias.size() >= 3 && dias.back() - dias.front() + 1 == static_cast<int>(dias.size()))
    return formatear(msg("s0747"), {nombreDiaSemana(dias.front()), nombreDiaSemana(dias.back())});
  std::vector<std::string> nombres;
  for (int d : dias) nombres.push_back(nombreDiaSemana(d));
  return lista(nombres);
}

std::string horas(int minutos) {
  if (minutos % 60 == 0) return std::to_string(minutos / 60);
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", minutos / 60.0);
  return b;
}

}  // namespace

std::string textoEleccion(const solver::TProblemaCiclo& p, const solver::TEleccion& e) {
  const TReglasCiclo& r = p.reglas;
  const int k = e.indice;
  auto turno = [&]() -> const solver::TTurnoCiclo& {
    return p.turnos.at(static_cast<std::size_t>(k));
  };
  switch (e.tipo) {
    case TTipoEleccion::MaxDiasSeguidos:
      return formatear(msg("s0731"), {std::to_string(p.maxDiasSeguidos)});
    case TTipoEleccion::DescansoMinimo:
      return formatear(msg("s0732"), {std::to_string(r.descansoMinimoHoras)});
    case TTipoEleccion::MinDiasTrabajo:
      return formatear(msg("s0733"), {std::to_string(r.minDiasTrabajo)});
    case TTipoEleccion::MinDiasLibres:
      return formatear(msg("s0734"), {std::to_string(r.minDiasLibres)});
    case TTipoEleccion::MaxDiasLibres:
      return formatear(msg("s0735"), {std::to_string(r.maxDiasLibres)});
    case TTipoEleccion::FinSemanaCada:
      return formatear(msg("s0736"), {std::to_string(r.finSemanaCadaSemanas)});
    case TTipoEleccion::DosLibresSemana:
      return msg("s0737");
    case TTipoEleccion::Sucesion: {
      const TSucesionProhibida& f = r.sucesionesProhibidas.at(static_cast<std::size_t>(k));
      const char* clave = f.trasUnLibre ? "s0740" : f.tambienTrasLibres ? "s0739" : "s0738";
      return formatear(msg(clave), {nombreTurno(p, f.antes), nombreTurno(p, f.despues)});
    }
    case TTipoEleccion::TurnoMinSeguidos:
      return formatear(msg("s0741"), {std::to_string(turno().minSeguidos), turno().nombre});
    case TTipoEleccion::TurnoMaxSeguidos:
      return formatear(msg("s0742"), {std::to_string(turno().maxSeguidos), turno().nombre});
    case TTipoEleccion::TurnoDescansosDespues:
      return formatear(msg("s0743"), {std::to_string(turno().descansosDespues), turno().nombre});
    case TTipoEleccion::Demanda: {
      int turnos = 0;
      for (int n : turno().requeridos) turnos += n;
      const int dias = std::max(1, p.dias());
      const std::string parte =
          std::to_string(static_cast<int>(std::lround(100.0 * turnos / dias)));
      // With one shift its name says nothing the planner does not know.
      if (p.turnos.size() == 1) return formatear(msg("s0745"), {diasDeDemanda(turno()), parte});
      return formatear(msg("s0744"), {turno().nombre, diasDeDemanda(turno()), parte});
    }
  }
  return "";
}

std::string textoConflicto(const solver::TProblemaCiclo& p, const solver::TConflictoCiclo& c) {
  if (c.elecciones.empty()) return "";
  std::string partes;
  for (const solver::TEleccion& e : c.elecciones)
    partes += (partes.empty() ? "" : " + ") + textoEleccion(p, e);
  return formatear(msg("s0730"), {partes});
}

std::string textoRelajacion(const solver::TProblemaCiclo& p, const solver::TConflictoCiclo& c) {
  if (c.elecciones.empty()) return "";
  if (c.relajada < 0 || c.relajada >= static_cast<int>(c.elecciones.size())) return msg("s0761");
  const solver::TEleccion& e = c.elecciones[static_cast<std::size_t>(c.relajada)];
  const std::string v = std::to_string(c.valorRelajado);
  const std::string turno = nombreTurno(p, e.indice);
  std::string como;
  switch (e.tipo) {
    case TTipoEleccion::MaxDiasSeguidos:
      como = formatear(msg("s0751"), {v});
      break;
    case TTipoEleccion::DescansoMinimo:
      como = formatear(msg("s0752"), {horas(c.valorRelajado)});
      break;
    case TTipoEleccion::MinDiasTrabajo:
      como = formatear(msg("s0753"), {v});
      break;
    case TTipoEleccion::MinDiasLibres:
    case TTipoEleccion::MaxDiasLibres:
      como = formatear(msg("s0754"), {v});
      break;
    case TTipoEleccion::FinSemanaCada:
      como = formatear(msg("s0755"), {v});
      break;
    case TTipoEleccion::DosLibresSemana:
      como = formatear(msg("s0756"), {v});
      break;
    case TTipoEleccion::Sucesion:
      como = formatear(msg("s0757"), {v});
      break;
    case TTipoEleccion::TurnoMinSeguidos:
    case TTipoEleccion::TurnoMaxSeguidos:
      como = formatear(msg("s0758"), {turno, v});
      break;
    case TTipoEleccion::TurnoDescansosDespues:
      como = formatear(msg("s0759"), {v, turno});
      break;
    case TTipoEleccion::Demanda:
      como = formatear(msg("s0760"), {v, turno});
      break;
  }
  return formatear(msg("s0750"), {textoEleccion(p, e), como});
}

}  // namespace turnex
