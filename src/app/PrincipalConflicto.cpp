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

// An index outside p.turnos yields its one-based number instead of failing, so -1 gives "0" and 3
// with two shifts gives "4". textoRelajacion relies on this, since it asks for a name before
// knowing whether the choice concerns a shift.
std::string nombreTurno(const solver::TProblemaCiclo& p, int k) {
  return k >= 0 && k < static_cast<int>(p.turnos.size())
             ? p.turnos[static_cast<std::size_t>(k)].nombre
             : std::to_string(k + 1);
}

// "a, b y c" in the catalogue's words.
std::string lista(const std::vector<std::string>& v) {
  std::string r;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // Only the last of two or more items goes through the message: for a, b, c the loop has built
    // "a, b" by then and passes it with "c". A single item skips this and is returned bare; an
    // empty list gives an empty text.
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
  // Three or more days form a range when they have no gap: days 0 to 4 give 4 - 0 + 1 = 5, the
  // number of days, while 0, 1, 2, 4 give 5 against 4 and are listed. The size test comes first,
  // so front and back are never read on an empty vector.
  if (dias.size() >= 3 && dias.back() - dias.front() + 1 == static_cast<int>(dias.size()))
    return formatear(msg("s0747"), {nombreDiaSemana(dias.front()), nombreDiaSemana(dias.back())});
  std::vector<std::string> nombres;
  for (int d : dias) nombres.push_back(nombreDiaSemana(d));
  return lista(nombres);
}

// The message of a count: its singular when the count is one.
std::string segun(int n, const char* plural, const char* singular) {
  // Zero takes the plural, as does every count other than one.
  return msg(n == 1 ? singular : plural);
}

// Minutes as hours, with one decimal only when they are not whole hours: 600 gives "10" and 690
// gives "11.5".
std::string horas(int minutos) {
  if (minutos % 60 == 0) return std::to_string(minutos / 60);
  char b[32];
  std::snprintf(b, sizeof b, "%.1f", minutos / 60.0);
  return b;
}

}  // namespace

// The index in e depends on its type: a position in p.turnos for the shift and demand choices, in
// sucesionesProhibidas for a succession, and unread for the rest. Both lookups use at(), so a
// wrong index throws std::out_of_range.
std::string textoEleccion(const solver::TProblemaCiclo& p, const solver::TEleccion& e) {
  const TReglasCiclo& r = p.reglas;
  const int k = e.indice;
  // A lambda delays the lookup until a case needs the shift; done up front, it could throw for
  // choices whose index is not a shift.
  auto turno = [&]() -> const solver::TTurnoCiclo& {
    return p.turnos.at(static_cast<std::size_t>(k));
  };
  switch (e.tipo) {
    case TTipoEleccion::MaxDiasSeguidos:
      return formatear(segun(p.maxDiasSeguidos, "s0731", "s0880"), {std::to_string(p.maxDiasSeguidos)});
    case TTipoEleccion::DescansoMinimo:
      return formatear(msg("s0732"), {std::to_string(r.descansoMinimoHoras)});
    case TTipoEleccion::MinDiasTrabajo:
      return formatear(msg("s0733"), {std::to_string(r.minDiasTrabajo)});
    case TTipoEleccion::MinDiasLibres:
      return formatear(msg("s0734"), {std::to_string(r.minDiasLibres)});
    case TTipoEleccion::MaxDiasLibres:
      return formatear(segun(r.maxDiasLibres, "s0735", "s0881"), {std::to_string(r.maxDiasLibres)});
    case TTipoEleccion::FinSemanaCada:
      return formatear(segun(r.finSemanaCadaSemanas, "s0736", "s0882"),
                       {std::to_string(r.finSemanaCadaSemanas)});
    case TTipoEleccion::DosLibresSemana:
      return msg("s0737");
    case TTipoEleccion::Sucesion: {
      const TSucesionProhibida& f = r.sucesionesProhibidas.at(static_cast<std::size_t>(k));
      // trasUnLibre is tested first and wins when both flags are set.
      const char* clave = f.trasUnLibre ? "s0740" : f.tambienTrasLibres ? "s0739" : "s0738";
      return formatear(msg(clave), {nombreTurno(p, f.antes), nombreTurno(p, f.despues)});
    }
    case TTipoEleccion::TurnoMinSeguidos:
      return formatear(msg("s0741"), {std::to_string(turno().minSeguidos), turno().nombre});
    case TTipoEleccion::TurnoMaxSeguidos:
      return formatear(segun(turno().maxSeguidos, "s0742", "s0883"),
                       {std::to_string(turno().maxSeguidos), turno().nombre});
    case TTipoEleccion::TurnoDescansosDespues:
      return formatear(segun(turno().descansosDespues, "s0743", "s0884"),
                       {std::to_string(turno().descansosDespues), turno().nombre});
    case TTipoEleccion::Demanda: {
      int turnos = 0;
      for (int n : turno().requeridos) turnos += n;
      // The weekly requirement becomes a rounded percentage of p.dias(): 15 shifts over 42 days
      // give 35.7, shown as 36. The minimum of 1 prevents a division by zero.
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
  // relajada is a position in c.elecciones, not in p.turnos; a value outside the list means that
  // no single choice can be named.
  if (c.relajada < 0 || c.relajada >= static_cast<int>(c.elecciones.size())) return msg("s0761");
  const solver::TEleccion& e = c.elecciones[static_cast<std::size_t>(c.relajada)];
  const int n = c.valorRelajado;
  const std::string v = std::to_string(n);
  // For a succession this index is not a shift's, so the name may be unrelated; that case does not
  // use it.
  const std::string turno = nombreTurno(p, e.indice);
  std::string como;
  switch (e.tipo) {
    case TTipoEleccion::MaxDiasSeguidos:
      como = formatear(segun(n, "s0751", "s0885"), {v});
      break;
    case TTipoEleccion::DescansoMinimo:
      // This value is in minutes, unlike descansoMinimoHoras, so the singular belongs to 60 and
      // not to 1; 90 gives "1.5" with the plural.
      como = formatear(segun(c.valorRelajado == 60 ? 1 : 0, "s0752", "s0886"), {horas(c.valorRelajado)});
      break;
    case TTipoEleccion::MinDiasTrabajo:
      como = formatear(segun(n, "s0753", "s0887"), {v});
      break;
    case TTipoEleccion::MinDiasLibres:
    case TTipoEleccion::MaxDiasLibres:
      como = formatear(segun(n, "s0754", "s0888"), {v});
      break;
    case TTipoEleccion::FinSemanaCada:
      como = formatear(segun(n, "s0755", "s0889"), {v});
      break;
    case TTipoEleccion::DosLibresSemana:
      como = formatear(segun(n, "s0756", "s0890"), {v});
      break;
    case TTipoEleccion::Sucesion:
      como = formatear(segun(n, "s0757", "s0891"), {v});
      break;
    case TTipoEleccion::TurnoMinSeguidos:
    case TTipoEleccion::TurnoMaxSeguidos:
      // The shift name goes before the value here, whereas the two cases below pass the value
      // first; the order must match each message's placeholders.
      como = formatear(segun(n, "s0758", "s0892"), {turno, v});
      break;
    case TTipoEleccion::TurnoDescansosDespues:
      como = formatear(segun(n, "s0759", "s0893"), {v, turno});
      break;
    case TTipoEleccion::Demanda:
      como = formatear(segun(n, "s0760", "s0894"), {v, turno});
      break;
  }
  // The first part quotes the choice with its setting from p, the second the relaxed value from c.
  return formatear(msg("s0750"), {textoEleccion(p, e), como});
}

}  // namespace turnex
