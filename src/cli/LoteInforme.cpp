// turnex-batch: the report of a run, as JSON and as a short summary.
#include <algorithm>
#include <limits>
#include <sstream>

#include "app/Principal.h"
#include "app/PrincipalConflicto.h"
#include "assignment/Cobertura.h"
#include "cli/Lote.h"
#include "cli/LoteInterno.h"
#include "i18n/Mensajes.h"
#include "rest/Intervalos.h"

namespace turnex {

namespace {

// rests are generated the rest pattern and the work intervals of the cycle.
void informeDescansos(TfrmPrincipal& f, nlohmann::json& r) {
  r["secuencias"] = f.secuencias;
  const bool generados = f.fase >= fases::kDescansosGenerados;
  r["secuenciaFinesSemana"] =
      generados && !f.secuencias.empty() ? f.secuencias.front() : f.getSecuenciaCalendario();
  if (!generados || !f.semanas.hayEmpleados()) return;
  const TCiclo ciclo = f.ciclo();
  nlohmann::json descansos = nlohmann::json::array();
  for (int w = 2; w <= ciclo.semanasCiclo + 1; ++w) {
    std::string semana;
    for (int d = 1; d <= 7; ++d) semana += ciclo.descansa(w, d) ? 'D' : '.';
    descansos.push_back(semana);
  }
  r["descansos"] = descansos;
  nlohmann::json intervalos = nlohmann::json::array();
  for (const auto& [clave, i] : detectarIntervalos(ciclo, f.fase == fases::kTurnosAsignados)) {
    intervalos.push_back({{"inicio", fechaISO(i.fechaInicio())},
                          {"longitud", i.longitud()},
                          {"descansosDespues", i.descansosDespues()}});
  }
  r["intervalos"] = intervalos;
  r["intervalosLargos"] = f.intervalosLargos;
}

// The shifts: the cycle as the importable sequence and day by day, the combinations the search
// evaluated, and what the cycle gives every shift on every weekday against the requirement.
void informeTurnos(TfrmPrincipal& f, nlohmann::json& r) {
  r["secuenciaCiclo"] = f.getSecuenciaStr(true);
  r["secuenciaDias"] = f.getSecuenciaStr(false);
  const TContador n = f.combinacionesEvaluadas;
  if (n <= std::numeric_limits<std::uint64_t>::max()) {
    r["combinaciones"] = static_cast<std::uint64_t>(n);
  } else {
    r["combinaciones"] = aDecimal(n);
  }
  nlohmann::json cobertura = nlohmann::json::array();
  for (const TCoberturaTurno& c : f.cobertura) {
    cobertura.push_back(
        {{"turno", c.nombre}, {"requeridos", c.requeridos}, {"asignados", c.asignados}});
  }
  r["cobertura"] = cobertura;
  // Changes of shift between consecutive days with less than the minimum rest.
  nlohmann::json cortos = nlohmann::json::array();
  const TFecha primero = f.semanas.getPrimerDiaCiclo();
  for (const solver::TDescansoCorto& c : f.descansosCortos()) {
    cortos.push_back({{"dia", fechaISO(primero + c.dia)},
                      {"antes", f.getCodigoTurno(std::to_string(c.antes))},
                      {"despues", f.getCodigoTurno(std::to_string(c.despues))},
                      {"horasDescanso", c.minutos / 60.0}});
  }
  r["descansoCorto"] = cortos;
  // The planner's cycle rules: changes of shift inside work blocks, and what the cycle breaks of
  // each rule (with the defaults only a shift's own most days can be broken).
  const std::vector<int> dias = f.cicloDeCalendarios();
  r["cambiosTurno"] = contarCambiosTurno(dias);
  const TInfraccionesReglas x = f.infraccionesCiclo(dias);
  r["infraccionesReglas"] = {{"bloquesTurnoCortos", x.bloquesTurnoCortos},
                             {"bloquesTurnoLargos", x.bloquesTurnoLargos},
                             {"bloquesTrabajoCortos", x.bloquesTrabajoCortos},
                             {"bloquesLibresCortos", x.bloquesLibresCortos},
                             {"bloquesLibresLargos", x.bloquesLibresLargos},
                             {"sucesiones", x.sucesiones},
                             {"ventanasSinFinSemana", x.ventanasSinFinSemana},
                             {"semanasSinDosLibres", x.semanasSinDosLibres},
                             {"total", x.total()}};
}

// Why there is no cycle: the choices that together leave none, each in words and by its key
// (with the shift or the succession it is about), and the first one that, given up, leaves a
// cycle, with that cycle week by week (shift codes, "-" a day off).
void informeConflicto(TfrmPrincipal& f, const solver::TConflictoCiclo& c, nlohmann::json& e) {
  const solver::TProblemaCiclo p = f.problemaCiclo();
  auto codigo = [&f](int k) { return f.getCodigoTurno(std::to_string(k)); };
  auto eleccion = [&](const solver::TEleccion& x) {
    nlohmann::json j = {{"clave", solver::claveEleccion(x.tipo)}, {"texto", textoEleccion(p, x)}};
    if (x.tipo == solver::TTipoEleccion::Sucesion) {
      const TSucesionProhibida& s =
          p.reglas.sucesionesProhibidas.at(static_cast<std::size_t>(x.indice));
      j["antes"] = codigo(s.antes);
      j["despues"] = codigo(s.despues);
    } else if (x.indice >= 0) {
      j["turno"] = codigo(x.indice);
    }
    return j;
  };
  nlohmann::json reglas = nlohmann::json::array();
  for (const solver::TEleccion& x : c.elecciones) reglas.push_back(eleccion(x));
  e["conflicto"] = {{"texto", textoConflicto(p, c)}, {"minimo", c.minimo}, {"reglas", reglas}};
  nlohmann::json relajacion = {{"texto", textoRelajacion(p, c)}};
  if (c.relajada >= 0) {
    relajacion.update(eleccion(c.elecciones[static_cast<std::size_t>(c.relajada)]));
    relajacion["texto"] = textoRelajacion(p, c);  // not the choice's own words
    relajacion["valor"] = c.valorRelajado;
    nlohmann::json semanas = nlohmann::json::array();
    for (std::size_t w = 0; 7 * w + 7 <= c.cicloRelajado.size(); ++w) {
      std::string semana;
      for (std::size_t d = 0; d < 7; ++d) {
        const int k = c.cicloRelajado[7 * w + d];
        semana += (d ? " " : "") + (k < 0 ? std::string("-") : codigo(k));
      }
      semanas.push_back(semana);
    }
    relajacion["ciclo"] = semanas;
  }
  e["relajacion"] = relajacion;
}

// The summary speaks English: the report's state keys in words.
std::string estadoEnPalabras(const std::string& estado) {
  if (estado == "encontrado") return "found";
  if (estado == "imposible") return "none exists";
  if (estado == "tiempo") return "time limit reached";
  if (estado == "cancelado") return "cancelled";
  return estado;
}

// The last run of the exact solver.
void informeExacto(TfrmPrincipal& f, nlohmann::json& r) {
  const solver::TResultadoCiclo& x = f.resultadoExacto;
  nlohmann::json e = {{"estado", solver::nombreEstado(x.estado)},
                      {"ms", x.ms},
                      {"relajado", x.relajado},
                      {"finesSemanaDescanso", x.finesSemanaConservados},
                      {"pedidos", x.finesSemanaPedidos}};
  // Both limits: the time limit bounds the search for a first cycle, the quality time follows it.
  e["limiteMs"] = static_cast<std::int64_t>(std::max(1, f.limiteSegundosExacto)) * 1000;
  e["calidadMs"] = std::max<std::int64_t>(0, f.calidadMsExacto);
  if (x.estado == solver::TEstadoCiclo::Encontrado) {
    e["finesSemanaCompletos"] = x.finesSemanaCompletos;
    e["cambiosTurno"] = x.cambiosTurno;
    e["optimo"] = x.optimo;
    e["primero"] = {{"ms", x.msPrimero},
                    {"finesSemanaCompletos", x.finesSemanaCompletosPrimero},
                    {"cambiosTurno", x.cambiosTurnoPrimero}};
    e["calidadPorReloj"] = x.calidadPorReloj;
  }
  if (!x.relajado.empty()) e["relajacionProbada"] = x.relajacionProbada && x.finesSemanaOptimos;
  if (!x.conflicto.elecciones.empty()) informeConflicto(f, x.conflicto, e);
  r["exacto"] = e;
}

}  // namespace

std::string textoAlerta(TfrmPrincipal& f) {
  std::string texto = f.form["lblAlerta"].caption;
  const std::string aviso = "\r\n" + f.avisoRegistro();
  if (texto.ends_with(aviso)) texto.resize(texto.size() - aviso.size());
  return texto;
}

bool alertaRoja(TfrmPrincipal& f) {
  const TControl& a = f.form["lblAlerta"];
  return a.visible && a.fontColor == colores::clRed;
}

nlohmann::json informeLote(TfrmPrincipal& f, TEtapaLote alcanzada, bool alguna, bool estadistica) {
  nlohmann::json r;
  r["etapa"] = f.etapa;
  r["fase"] = f.fase;
  const TControl& alerta = f.form["lblAlerta"];
  if (alerta.visible) {
    r["alerta"] = {{"texto", alerta.caption}, {"error", alerta.fontColor == colores::clRed}};
  }
  r["log"] = f.registro().ruta();
  r["anio"] = f.getYear();
  // Announced, never a reason to stop.
  if (f.actualizacionPendiente) r["actualizacion"] = f.paginaDescarga();
  if (!alguna) return r;
  r["empleados"] = f.getNumEmpleados();
  r["turnos"] = f.form["txtNumTurnos"].valor;
  r["maxDiasSeguidos"] = f.form["txtMaximoDiasTrabajados"].valor;
  // The budget is computed before the step-one warnings: a budget of 0 stops the run with a red
  // alert, and the report still carries what was computed.
  if (alcanzada >= TEtapaLote::DescansosSemanales ||
      !f.form["lblDescansosSemanales"].caption.empty()) {
    r["diasDescansoSemana"] = f.diasDescansoSemana;
    r["textoDescansosSemanales"] = f.form["lblDescansosSemanales"].caption;
    r["textoHorasAnio"] = f.form["lblTotalHorasEmpleadoAnio"].caption;
  }
  if (f.etapa >= etapas::kCiclo) informeDescansos(f, r);
  if (f.etapa >= etapas::kCiclo && f.fase >= fases::kTurnosAsignados) informeTurnos(f, r);
  if (f.hayResultadoExacto) informeExacto(f, r);
  // Which cycle the calendars hold (the one the export writes) and what it breaks.
  const bool conCiclo = f.etapa == etapas::kExportacion ||
                        (f.etapa == etapas::kCiclo && f.fase == fases::kTurnosAsignados);
  if (conCiclo) {
    const bool exacto =
        f.hayResultadoExacto && f.resultadoExacto.estado == solver::TEstadoCiclo::Encontrado;
    r["ciclo"] = {{"origen", exacto ? "exacto" : "asistente"},
                  {"incumple", f.lineasCobertura().incumple}};
  }
  if (!f.libroExportado.empty()) {
    r["libro"] = f.libroExportado;
    // Without a window there are no pictures of it: the picture sheet is left empty.
    r["imagenes"] = f.imagenesOmitidas ? 0 : 3;
  }
  if (!f.calendariosExportados.empty()) {
    r["calendarios"] = f.calendariosExportados;
    r["zonaHoraria"] = f.zonaCalendariosExportados;
    r["descansosCalendario"] = f.form["chkDescansosCalendario"].checked;
  }
  // Each employee's figures, computed once: the holidays worked and the statistics read them.
  const std::vector<TCifrasEmpleado> cifras =
      conCiclo ? cifrasEmpleados(f.datosCifras()) : std::vector<TCifrasEmpleado>();
  // The year's holidays, and once there is a cycle, how many each employee works.
  {
    nlohmann::json lista = nlohmann::json::array();
    const TFestivos delAnio = f.festivos();
    for (const TFestivo& d : delAnio.lista())
      lista.push_back({{"fecha", fechaISO(d.fecha)}, {"nombre", d.nombre}});
    nlohmann::json festivos = {{"nacionales", f.form["chkFestivosNacionales"].checked},
                               {"lista", lista}};
    if (conCiclo) {
      std::vector<int> trabajados;
      int total = 0;
      for (const TCifrasEmpleado& c : cifras) {
        trabajados.push_back(c.festivosTrabajados);
        total += c.festivosTrabajados;
      }
      festivos["trabajados"] = total;
      festivos["trabajadosPorEmpleado"] = trabajados;
    }
    r["festivos"] = festivos;
  }
  // A failed shift search leaves no cycle to average; after the export the cycle is still there.
  if (estadistica && conCiclo) {
    // The averages the statistics panel shows, from the same computation.
    const TPromedioAnual p = f.calcularPromedioAnual();
    r["estadistica"] = {{"horasNocturnas", p.horasNocturnas},
                        {"diasTrabajados", p.diasTrabajados},
                        {"horasTrabajadas", p.horasTrabajadas},
                        {"diasDescanso", p.diasDescanso}};
    // Each employee's figures, as the statistics panel's table shows them.
    const bool festivos = static_cast<bool>(f.esFestivoDelAnio());
    auto cifrasJson = [festivos](const TCifrasEmpleado& c) {
      nlohmann::json j = {{"horasTrabajadas", c.totales.horasTrabajadas},
                          {"horasNocturnas", c.totales.horasNocturnas},
                          {"noches", c.noches},
                          {"finesSemanaTrabajados", c.finesSemanaTrabajados},
                          {"descansosCortos", c.descansosCortos},
                          {"diasTrabajados", c.totales.diasTrabajados},
                          {"diasDescanso", c.totales.diasDescanso}};
      if (festivos) j["festivosTrabajados"] = c.festivosTrabajados;
      return j;
    };
    nlohmann::json empleados = nlohmann::json::array();
    for (const TCifrasEmpleado& c : cifras) empleados.push_back(cifrasJson(c));
    const TExtremosCifras x = extremosCifras(cifras);
    r["estadistica"]["empleados"] = std::move(empleados);
    r["estadistica"]["minimo"] = cifrasJson(x.minimo);
    r["estadistica"]["maximo"] = cifrasJson(x.maximo);
    r["estadistica"]["descansoMinimoHoras"] = f.descansoMinimoHoras();
  }
  return r;
}

void escribirResumen(TfrmPrincipal& f, const nlohmann::json& informe, bool alguna,
                     TEtapaLote alcanzada, std::ostream& out) {
  out << "Turnex " << kVersion << " - stage reached: " << (alguna ? nombreEtapa(alcanzada) : "none")
      << "\n";
  if (informe.contains("alerta"))
    out << "alert: " << informe["alerta"]["texto"].get<std::string>() << "\n";
  if (informe.contains("actualizacion")) {
    out << msg("s0114") << ": " << informe["actualizacion"].get<std::string>() << "\n";
  }
  out << "year: " << f.getYear() << "\n";
  if (informe.contains("textoDescansosSemanales")) {
    out << "weekly rest days per employee: "
        << informe["textoDescansosSemanales"].get<std::string>() << "\n";
    out << "hours per employee and year: " << informe["textoHorasAnio"].get<std::string>() << "\n";
  }
  if (informe.contains("festivos")) {
    const auto& h = informe["festivos"];
    out << "holidays: " << h["lista"].size()
        << (h["nacionales"].get<bool>() ? " (national ones included)" : " (no national ones)");
    if (h.contains("trabajados"))
      out << "; worked by the employees: " << h["trabajados"].get<int>() << " in all";
    out << "\n";
  }
  if (informe.contains("exacto")) {
    const auto& x = informe["exacto"];
    out << "exact cycle: " << estadoEnPalabras(x["estado"].get<std::string>()) << " in "
        << x["ms"].get<long>() << " ms, rest weekends " << x["finesSemanaDescanso"].get<int>()
        << "/" << x["pedidos"].get<int>();
    for (const auto& relajado : x["relajado"]) out << ", relaxed " << relajado.get<std::string>();
    out << "\n";
    if (x.contains("primero")) {
      const auto& p = x["primero"];
      out << "exact cycle quality: first cycle in " << p["ms"].get<long>() << " ms (time limit "
          << x["limiteMs"].get<long>() / 1000.0 << " s), then quality time "
          << x["calidadMs"].get<long>() / 1000.0 << " s: full weekends "
          << p["finesSemanaCompletos"].get<int>() << " -> " << x["finesSemanaCompletos"].get<int>()
          << ", changes of shift " << p["cambiosTurno"].get<int>() << " -> "
          << x["cambiosTurno"].get<int>() << (x["optimo"].get<bool>() ? ", proven best" : "")
          << (x["calidadPorReloj"].get<bool>() ? ", stopped by the clock" : "") << "\n";
    }
  }
  if (informe.contains("ciclo")) {
    const auto& c = informe["ciclo"];
    out << "cycle: " << (c["origen"] == "exacto" ? "the exact solver's" : "the wizard's");
    if (c["incumple"].empty()) {
      out << "; it keeps the minimum rest and every rule set\n";
    } else {
      out << "; it breaks:\n";
      for (const auto& t : c["incumple"]) out << "  " << t.get<std::string>() << "\n";
    }
  }
  if (informe.contains("secuenciaCiclo")) {
    out << "cycle sequence: " << informe["secuenciaCiclo"].get<std::string>() << "\n";
  }
  if (informe.contains("libro")) {
    out << "workbook: " << informe["libro"].get<std::string>() << "\n";
    if (informe["imagenes"] == 0)
      out << "pictures: none (no window to capture; the sheet \"" << msg("s0158")
          << "\" is empty)\n";
  }
  if (informe.contains("calendarios")) {
    out << "calendars: " << informe["calendarios"].get<std::string>() << " (time zone "
        << informe["zonaHoraria"].get<std::string>()
        << (informe["descansosCalendario"].get<bool>() ? ", rest days included" : "") << ")\n";
  }
  if (informe.contains("estadistica")) {
    const auto& e = informe["estadistica"];
    out << "yearly averages per employee: " << e["diasTrabajados"].get<double>() << " days worked, "
        << e["horasTrabajadas"].get<double>() << " hours, " << e["horasNocturnas"].get<double>()
        << " night hours, " << e["diasDescanso"].get<double>() << " rest days\n";
    if (e.contains("minimo")) {
      const auto& lo = e["minimo"];
      const auto& hi = e["maximo"];
      auto rango = [&lo, &hi](const char* campo) {
        std::ostringstream t;
        t << lo[campo].get<double>() << "-" << hi[campo].get<double>();
        return t.str();
      };
      out << "each employee, least-most: " << rango("horasTrabajadas") << " hours, "
          << rango("noches") << " nights, " << rango("finesSemanaTrabajados")
          << " weekends worked, " << rango("descansosCortos") << " rests under "
          << e["descansoMinimoHoras"].get<int>() << " h, " << rango("diasTrabajados")
          << " days worked";
      if (lo.contains("festivosTrabajados"))
        out << ", " << rango("festivosTrabajados") << " holidays worked";
      out << "\n";
    }
  }
  out << "log: " << f.registro().ruta() << "\n";
}

}  // namespace turnex
