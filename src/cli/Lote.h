// turnex-batch: the wizard without a window. It sets the controls of step 1 from its options and
// presses the same buttons a user would, in the same order, stopping at the first red alert.
#pragma once

#include <array>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace turnex {

class TfrmPrincipal;

enum class TEtapaLote { Requerimientos, DescansosSemanales, Ciclo, Descansos, Turnos, Exportacion };

struct TOpcionesLote {
  std::string config;
  // --save-config: step one as a configuration file, once --config and the options are applied.
  std::string guardarConfig;
  std::optional<int> anio, empleados, turnos, maxConsecutivos;
  std::string anioTecleado;  // --year as typed: its range follows the clock, checked at the run
  std::optional<std::string> nocheInicio, nocheFin;
  bool sinFinesSemana = false;
  bool sinHomogeneo = false;
  bool sabado = false;
  int secuencia = 1;
  TEtapaLote hasta = TEtapaLote::Exportacion;
  bool hastaIndicado = false;
  std::string home;
  std::string idioma;
  bool json = false;
  // Ask the maker's server for the version at start-up, as the window does ($TURNEX_WEB applies).
  bool comprobarVersion = false;
  // The exact cycle solver, as a planner presses "Ciclo Exacto" when the wizard's cycle leaves
  // shifts short, rests under the minimum or breaks a rule that is set. By default a cycle it
  // finds replaces the wizard's and the run goes on with the wizard's when it finds none; asked
  // for (--exact) a search without a cycle stops the run; --exact always searches in any case;
  // --no-exact never (the wizard's cycle is exported as it is).
  enum class TExacto { No, PorDefecto, SiIncompleto, Siempre } exacto = TExacto::PorDefecto;
  std::optional<int> descansoMinimoHoras;  // --min-rest-hours
  // The planner's cycle rules; like the other step-one options they override --config.
  std::optional<int> minDiasTrabajo;        // --min-work-days
  std::optional<int> minDiasLibres;         // --min-days-off
  std::optional<int> maxDiasLibres;         // --max-days-off
  std::optional<int> finSemanaCadaSemanas;  // --weekend-every
  bool dosLibresPorSemana = false;          // --two-days-off-weekly
  struct TMinimoTurno {
    std::string codigo;
    int dias = 1;
  };
  std::vector<TMinimoTurno> minimosTurno;  // --shift-min-days CODE=N
  struct TDemanda {
    std::string codigo;
    std::array<int, 7> porDia{};  // Monday .. Sunday
  };
  std::vector<TDemanda> demandas;  // --demand CODE=N or CODE=N1,...,N7
  struct TSucesion {
    std::string antes, despues;
    bool trasLibres = false;
  };
  std::vector<TSucesion> sucesiones;      // --forbid A,B and --forbid-after-off A,B
  std::optional<int> limiteSegundos;      // --time-limit
  std::optional<double> calidadSegundos;  // --quality-time
  // --rws: a rotating-workforce instance imported into step 1 and solved with the exact solver.
  std::string rws;
  // --stats: the yearly averages of "Estadística Promedio Anual" in the report.
  bool estadistica = false;
  // --ics DIR: the employees' calendar files go into DIR instead of beside the workbook.
  std::string ics;
  // --time-zone ZONE: the workplace's time zone, over the configuration file's and the default.
  std::string zonaHoraria;
  // --ics-rest-days on|off: the rest days as all-day events in the calendars (on by default).
  std::optional<bool> descansosIcs;
  bool version = false;  // --version: print the name and version, run nothing
};

// Parses the command line (without the program name). Throws std::invalid_argument with a message
// for the user when it cannot be used; returns nullopt for --help.
std::optional<TOpcionesLote> leerOpciones(const std::vector<std::string>& args);
const char* textoAyudaLote();
// "turnex-batch <version>" and a line break.
std::string textoVersionLote();
const char* nombreEtapa(TEtapaLote etapa);

// The report of the run, one field per stage reached.
nlohmann::json informeLote(TfrmPrincipal& f, TEtapaLote alcanzada, bool alguna,
                           bool estadistica = false);

// Runs the wizard; returns the exit code (0 reached, 1 unusable input, 2 stopped by the wizard).
int ejecutarLote(const TOpcionesLote& opciones, const std::string& carpetaEjecutable,
                 std::ostream& out, std::ostream& err);

}  // namespace turnex
