// turnex-batch: the command line.
#include <cctype>
#include <limits>
#include <stdexcept>

#include "app/Principal.h"
#include "base/TextoAdmitido.h"
#include "cli/Lote.h"
#include "cli/LoteInterno.h"
#include "export/ZonaHoraria.h"
#include "requirements/Conversiones.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// Inverts nombreEtapa by trying each entry of kEtapas, so --until accepts exactly the spellings
// that function returns, lower case included. A new stage therefore needs an entry in kEtapas as
// well as a case in nombreEtapa, or it cannot be chosen here. No match throws, which ends the
// parsing.
TEtapaLote etapaPorNombre(const std::string& n) {
  for (TEtapaLote e : kEtapas) {
    if (n == nombreEtapa(e)) return e;
  }
  throw std::invalid_argument("unknown stage \"" + n + "\"");
}

// A whole number within [minimo, maximo]; out of range is a command-line error naming the range
// (the wizard would clamp it and compute something the user did not ask for).
int entero(const std::string& opcion, const std::string& valor, int minimo, int maximo) {
  // Built before the parsing because two places throw it: the handler for a number too long for
  // long long, and the comparison with the limits. Both then give the user the same message.
  const std::invalid_argument fueraDeRango(opcion + " must be from " + std::to_string(minimo) +
                                           " to " + std::to_string(maximo) + ", not " + valor);
  // Wider than int, so that a value such as 3000000000 is read whole and compared with the limits
  // before it is narrowed.
  long long v = 0;
  bool leido = false;
  try {
    std::size_t usados = 0;
    v = std::stoll(valor, &usados);
    // stoll skips leading blanks and stops at the first character it cannot use, so success alone
    // proves little. "12x" uses 2 of 3 characters and fails the length test; " 12" uses all 3 and
    // is refused by the isspace test. The cast to unsigned char is needed because isspace is
    // undefined for negative char values.
    leido = usados == valor.size() && !valor.empty() &&
            !std::isspace(static_cast<unsigned char>(valor[0]));
  } catch (const std::out_of_range&) {
    // A throw from a handler leaves the whole try statement, so the std::exception handler below
    // does not swallow it.
    throw fueraDeRango;
  } catch (const std::exception&) {
  }
  // Text without any number, empty text included, also arrives here: stoll threw, the handler
  // ignored it and leido stayed false.
  if (!leido) throw std::invalid_argument(opcion + " needs a whole number, not \"" + valor + "\"");
  if (v < minimo || v > maximo) throw fueraDeRango;
  // Loses nothing, since v now lies between two int limits.
  return static_cast<int>(v);
}

// "A,B": two shift codes of the table (checked against it once step one is set).
TOpcionesLote::TSucesion sucesion(const std::string& opcion, const std::string& valor,
                                  bool trasLibres) {
  // Exactly one comma with text on both sides is accepted: "M,N" passes, while "M", ",N", "M," and
  // "M,T,N" throw. Blanks are not trimmed, so "M, N" yields the code " N".
  const auto coma = valor.find(',');
  if (coma == std::string::npos || coma == 0 || coma + 1 == valor.size() ||
      valor.find(',', coma + 1) != std::string::npos) {
    throw std::invalid_argument(opcion + " needs two shift codes as A,B, not \"" + valor + "\"");
  }
  // trasLibres is what tells the two callers apart afterwards, since --forbid and
  // --forbid-after-off add to the same list.
  return {valor.substr(0, coma), valor.substr(coma + 1), trasLibres};
}

// "CODE=N" (every day) or "CODE=N1,...,N7" (Monday to Sunday): employees a shift needs.
TOpcionesLote::TDemanda demanda(const std::string& opcion, const std::string& valor) {
  // The last "=" separates the parts, because a code may contain that sign but the counts cannot:
  // "A=B=3" is code "A=B" with 3 employees.
  const auto igual = valor.rfind('=');
  if (igual == std::string::npos || igual == 0 || igual + 1 == valor.size()) {
    throw std::invalid_argument(opcion + " needs CODE=N or CODE=N1,...,N7 (Monday to Sunday), not \"" +
                                valor + "\"");
  }
  TOpcionesLote::TDemanda d{valor.substr(0, igual), {}};
  std::vector<int> dias;
  std::string resto = valor.substr(igual + 1);
  // Has no condition because the piece after the last comma must be read too; the break follows
  // it. In that last round coma is npos and substr cuts the huge length down to the end of the
  // text. An empty piece, as in "3,,2", reaches entero and is refused there.
  for (std::size_t desde = 0;;) {
    const std::size_t coma = resto.find(',', desde);
    dias.push_back(entero(opcion, resto.substr(desde, coma - desde), 0, kMaxEmpleados));
    if (coma == std::string::npos) break;
    desde = coma + 1;
  }
  // Counted only once all pieces are read, so a bad number is reported before a wrong amount of
  // numbers.
  if (dias.size() != 1 && dias.size() != 7) {
    throw std::invalid_argument(opcion + " needs one number or seven (Monday to Sunday), not \"" +
                                valor + "\"");
  }
  // A single number is copied to the seven days: "M=3" gives 3 throughout. With "M=3,3,3,3,3,1,0",
  // porDia[5] (Saturday) is 1 and porDia[6] (Sunday) is 0.
  for (std::size_t k = 0; k < 7; ++k) d.porDia[k] = dias[dias.size() == 1 ? 0 : k];
  return d;
}

}  // namespace

// These texts are also what etapaPorNombre compares with, so changing one changes what the command
// line accepts, and the --until line of the help must follow. The switch has no default, which
// lets a compiler warn about a stage without a case.
const char* nombreEtapa(TEtapaLote etapa) {
  switch (etapa) {
    case TEtapaLote::Requerimientos:
      return "requirements";
    case TEtapaLote::DescansosSemanales:
      return "weekly-rests";
    case TEtapaLote::Ciclo:
      return "cycle";
    case TEtapaLote::Descansos:
      return "rests";
    case TEtapaLote::Turnos:
      return "shifts";
    case TEtapaLote::Exportacion:
      return "export";
  }
  // Reached only by a value outside the cases above; callers still get a valid, empty text instead
  // of a null pointer.
  return "";
}

// One literal joined from adjacent pieces. The ranges and defaults in it are typed by hand, not
// taken from the constants leerOpciones checks against, so a change to an option has to be made in
// both places. It is printed to standard output for --help, and to standard error after a
// command-line error.
const char* textoAyudaLote() {
  return "usage: turnex-batch [options]\n"
         "  --config FILE          import a configuration file into step 1\n"
         "  --save-config FILE     save step 1 as a configuration file, after --config and the\n"
         "                         options below are applied\n"
         "  --year Y               calculation year\n"
         "  --employees N          number of employees or teams (after --config)\n"
         "  --shifts S             number of shifts\n"
         "  --max-consecutive M    maximum consecutive working days (0 = no limit)\n"
         "  --night HH:MM-HH:MM    night-hours window\n"
         "  --no-weekend-rests     do not manage weekend rests\n"
         "  --no-homogeneous       do not spread rest days homogeneously by weeks\n"
         "  --saturday             with one weekly rest, rest on Saturday instead of Sunday\n"
         "  --sequence K           choose weekend-rest candidate K (1-based)\n"
         "  --until STAGE          requirements | weekly-rests | cycle | rests | shifts | export\n"
         "  --home DIR             working folder (same as TURNEX_HOME)\n"
         "  --lang es|en           apply that language first\n"
         "  --json                 print the report as one JSON object\n"
         "  --stats                add the yearly averages and each employee's figures once\n"
         "                         shifts are assigned\n"
         "  --ics DIR              write each employee's year as an iCalendar file into DIR\n"
         "  --time-zone ZONE       the workplace's time zone for the calendars (an IANA name\n"
         "                         such as Europe/Madrid; default: the configuration file's,\n"
         "                         else this machine's when it names a place, else\n"
         "                         Europe/Madrid)\n"
         "  --ics-rest-days on|off  rest days as all-day events in the calendars (default on)\n"
         "  --holiday YYYY-MM-DD[=NAME]  a regional or local holiday of the calculation year\n"
         "                         (repeatable; added to the configuration file's); holidays\n"
         "                         are marked in the workbook and the calendars, the roster\n"
         "                         does not change\n"
         "  --no-national-holidays  leave out Spain's national holidays (marked by default)\n"
         "  --check-version        check for a newer version first, as the window does\n"
         "  --exact [always]       run the exact cycle solver when the wizard's cycle leaves\n"
         "                         shifts short, too little rest between shifts or breaks a\n"
         "                         cycle rule (the default; always: in any case)\n"
         "  --no-exact             export the wizard's cycle as it is (the report says what it\n"
         "                         breaks)\n"
         "  --min-rest-hours H     minimum rest between shifts on consecutive days (default 12,\n"
         "                         0 = none)\n"
         "  cycle rules (kept by the exact solver; the report counts what the rules' cycle "
         "breaks):\n"
         "  --demand CODE=N[,N...]  employees shift CODE needs: one number for every day or\n"
         "                         seven, Monday to Sunday (repeatable; over --config)\n"
         "  --shift-min-days CODE=N  fewest consecutive days of shift CODE (1-7; repeatable)\n"
         "  --min-work-days N      fewest consecutive working days (0-7, 0 = any)\n"
         "  --min-days-off N       fewest consecutive days off (0-14, 0 = any)\n"
         "  --max-days-off N       most consecutive days off (0-14, 0 = no limit)\n"
         "  --forbid A,B           shift B may not follow shift A the next day (repeatable)\n"
         "  --forbid-after-off A,B  ... nor after days off between them (repeatable)\n"
         "  --weekend-every K      a full weekend off in every K consecutive weeks (0-52, 0 = "
         "none)\n"
         "  --two-days-off-weekly  two consecutive days off inside every week\n"
         "  --time-limit S         time limit of the exact solver's search for a first cycle,\n"
         "                         in seconds (default 10)\n"
         "  --quality-time S       how long the exact solver then improves the cycle found, on\n"
         "                         top of the time limit (default 2, 0 = the first cycle); spent\n"
         "                         as a fixed amount of work, so a run gives the same cycle on\n"
         "                         any machine\n"
         "  --rws FILE.dzn         import a rotating-workforce instance (MiniZinc Challenge\n"
         "                         2018/2019 or 2022 format) with its own cycle rules, and solve\n"
         "                         it with the exact solver\n"
         "  --version              print the name and version\n"
         "  -h, --help             this text\n";
}

std::string textoVersionLote() {
  return std::string("turnex-batch ") + kVersion + "\n";
}

// Reads the arguments once, left to right. An empty result means help was asked for; any mistake
// throws std::invalid_argument, which main prints with the usage text before returning 1. A
// repeated option overwrites its earlier value, except --config, which refuses it, and the options
// that add to a list: --holiday, --demand, --shift-min-days, --forbid and --forbid-after-off.
std::optional<TOpcionesLote> leerOpciones(const std::vector<std::string>& args) {
  TOpcionesLote o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i onto it, so the loop's own ++i then goes to
    // the next option. Each call consumes one argument, hence the branches that need the value
    // twice keep it in a variable. The reference a still names the option after i moves, which
    // keeps the error messages right. Only a leading "--" is refused, so "-5" gets through to the
    // range checks.
    auto valor = [&]() -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      // "--home --json" is a forgotten value, not a folder named "--json" (write "./--json").
      if (args[i + 1].rfind("--", 0) == 0) {
        throw std::invalid_argument(a + " needs a value, not the option " + args[i + 1]);
      }
      return args[++i];
    };
    // Returns at once, so later arguments are not looked at; a mistake before it has already
    // thrown.
    if (a == "-h" || a == "--help") return std::nullopt;
    if (a == "--config") {
      // One run imports one file: a second one would silently replace the first.
      if (!o.config.empty()) {
        // Reads the second name straight from args rather than through valor(), so the repetition
        // is reported even when no name follows. In that case the index falls back to the option
        // itself instead of running past the end.
        throw std::invalid_argument("--config given twice (\"" + o.config + "\" and \"" +
                                    args[i + 1 < args.size() ? i + 1 : i] + "\")");
      }
      o.config = valor();
      // An empty argument is a value as far as valor() is concerned. It is refused here because an
      // empty config stands for "not given" in the test for a repeated option.
      if (o.config.empty()) throw std::invalid_argument("--config needs a file name");
    } else if (a == "--save-config") {
      o.guardarConfig = valor();
      if (o.guardarConfig.empty()) throw std::invalid_argument("--save-config needs a file name");
    } else if (a == "--year") {
      // Both limits are checked by ejecutarLote against the wizard's, whose last year follows
      // the clock, so that every year out of range gets the same message with the real range.
      o.anioTecleado = valor();
      const std::string& t = o.anioTecleado;
      // Leaves a minus sign out of the digit count below and later picks the end of the int range.
      const std::size_t signo = !t.empty() && t[0] == '-' ? 1 : 0;
      // Up to nine digits always fit in an int, so longer runs of pure digits are handled apart:
      // "20250000000" becomes the largest int and "-20250000000" the smallest. Text with other
      // characters, such as "20250000000x", goes to entero and is reported as not being a whole
      // number.
      if (t.size() - signo > 9 && t.find_first_not_of("0123456789", signo) == std::string::npos) {
        // Far beyond any year: out of range all the same, said with the real range at the run.
        o.anio = signo ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
      } else {
        // With the full int range as limits, entero serves here to refuse what is not a number.
        o.anio = entero(a, t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      }
    } else if (a == "--employees") {
      o.empleados = entero(a, valor(), kMinEmpleados, kMaxEmpleados);
    } else if (a == "--shifts") {
      o.turnos = entero(a, valor(), kMinTurnos, kMaxTurnos);
    } else if (a == "--max-consecutive") {
      o.maxConsecutivos = entero(a, valor(), kMinMaxDiasTrabajados, kMaxMaxDiasTrabajados);
    } else if (a == "--night") {
      std::string v = valor();
      // The test for npos must come first in the condition below: npos + 1 wraps to 0, and the
      // second half would then be the entire text.
      auto guion = v.find('-');
      // Checked as the wizard reads its night-hours fields.
      if (guion == std::string::npos || !minutosDeHora(v.substr(0, guion)) ||
          !minutosDeHora(v.substr(guion + 1))) {
        throw std::invalid_argument("--night needs HH:MM-HH:MM, not \"" + v + "\"");
      }
      // Both halves are kept as typed; the minutes computed for the check are discarded.
      o.nocheInicio = v.substr(0, guion);
      o.nocheFin = v.substr(guion + 1);
    } else if (a == "--no-weekend-rests") {
      o.sinFinesSemana = true;
    } else if (a == "--no-homogeneous") {
      o.sinHomogeneo = true;
    } else if (a == "--saturday") {
      o.sabado = true;
    } else if (a == "--sequence") {
      // Parsing sets no upper limit of its own, as the candidates have not been worked out yet.
      o.secuencia = entero(a, valor(), 1, std::numeric_limits<int>::max());
    } else if (a == "--until") {
      o.hasta = etapaPorNombre(valor());
      // Records that the stage was typed, which the value of hasta alone does not show.
      o.hastaIndicado = true;
    } else if (a == "--home") {
      o.home = valor();
      if (o.home.empty()) throw std::invalid_argument("--home needs a folder");
    } else if (a == "--lang") {
      o.idioma = valor();
      if (o.idioma != "es" && o.idioma != "en") throw std::invalid_argument("--lang is es or en");
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--stats") {
      o.estadistica = true;
    } else if (a == "--ics") {
      o.ics = valor();
      if (o.ics.empty()) throw std::invalid_argument("--ics needs a folder");
    } else if (a == "--time-zone") {
      o.zonaHoraria = valor();
      if (!zonaHorariaValida(o.zonaHoraria)) {
        throw std::invalid_argument("--time-zone: \"" + o.zonaHoraria +
                                    "\" is not a time zone (an IANA name such as Europe/Madrid "
                                    "or America/New_York)");
      }
    } else if (a == "--ics-rest-days") {
      const std::string v = valor();
      if (v != "on" && v != "off")
        throw std::invalid_argument("--ics-rest-days is on or off, not \"" + v + "\"");
      o.descansosIcs = v == "on";
    } else if (a == "--holiday") {
      const std::string v = valor();
      // The first "=" separates here, unlike in demanda: a date cannot contain the sign but a name
      // can, so "2025-05-02=A=B" is named "A=B". Without it, igual is npos and substr(0, igual)
      // takes the whole text as the date.
      const std::size_t igual = v.find('=');
      TFestivo f;
      if (!leerFechaISO(v.substr(0, igual), f.fecha)) {
        throw std::invalid_argument("--holiday: \"" + v.substr(0, igual) +
                                    "\" is not a date YYYY-MM-DD");
      }
      if (igual != std::string::npos) f.nombre = v.substr(igual + 1);
      if (!textoAdmitido(f.nombre))
        throw std::invalid_argument("--holiday: the name holds a character a name cannot hold");
      // Compares dates only, so a repeated day is refused even under another name. The list holds
      // just the holidays typed so far, not those of a configuration file.
      for (const TFestivo& otro : o.festivos) {
        if (otro.fecha == f.fecha)
          throw std::invalid_argument("--holiday: " + fechaISO(f.fecha) + " is given twice");
      }
      o.festivos.push_back(std::move(f));
    } else if (a == "--no-national-holidays") {
      o.sinFestivosNacionales = true;
    } else if (a == "--check-version") {
      o.comprobarVersion = true;
    } else if (a == "--exact") {
      o.exacto = TOpcionesLote::TExacto::SiIncompleto;
      // The value is optional, so valor() would not do: it throws when nothing or another option
      // follows. The next argument is consumed only if it is exactly "always"; in "--exact
      // --json", --json is left for the next round.
      if (i + 1 < args.size() && args[i + 1] == "always") {
        o.exacto = TOpcionesLote::TExacto::Siempre;
        ++i;
      }
    } else if (a == "--no-exact") {
      // Writes the same field as --exact, so the later of the two on the command line wins.
      o.exacto = TOpcionesLote::TExacto::No;
    } else if (a == "--min-rest-hours") {
      o.descansoMinimoHoras = entero(a, valor(), 0, 24);
    } else if (a == "--shift-min-days") {
      const std::string v = valor();
      // Split at the last "=", as in demanda. "N=" passes this test with an empty number, which
      // entero then refuses.
      const auto igual = v.rfind('=');
      if (igual == std::string::npos || igual == 0) {
        throw std::invalid_argument("--shift-min-days needs CODE=N, not \"" + v + "\"");
      }
      o.minimosTurno.push_back({v.substr(0, igual), entero(a, v.substr(igual + 1), 1, 7)});
    } else if (a == "--demand") {
      o.demandas.push_back(demanda(a, valor()));
    } else if (a == "--min-work-days") {
      o.minDiasTrabajo = entero(a, valor(), 0, 7);
    } else if (a == "--min-days-off") {
      o.minDiasLibres = entero(a, valor(), 0, 14);
    } else if (a == "--max-days-off") {
      o.maxDiasLibres = entero(a, valor(), 0, 14);
    } else if (a == "--forbid") {
      o.sucesiones.push_back(sucesion(a, valor(), false));
    } else if (a == "--forbid-after-off") {
      o.sucesiones.push_back(sucesion(a, valor(), true));
    } else if (a == "--weekend-every") {
      o.finSemanaCadaSemanas = entero(a, valor(), 0, 52);
    } else if (a == "--two-days-off-weekly") {
      o.dosLibresPorSemana = true;
    } else if (a == "--time-limit") {
      o.limiteSegundos = entero(a, valor(), 1, std::numeric_limits<int>::max());
    } else if (a == "--quality-time") {
      const std::string v = valor();
      std::size_t fin = 0;
      // Starts outside the accepted range because of empty text: stod throws, fin is 0 and equals
      // the length 0, and only the -1 makes the check below fail.
      double s = -1;
      try {
        s = std::stod(v, &fin);
      } catch (const std::exception&) {
        fin = 0;
      }
      // "1.5" uses all 3 characters and passes; "2s" uses 1 of 2 and fails. The range is written
      // as a negated "inside" test because stod also reads "nan", for which every comparison is
      // false: this form refuses it, while s < 0 || s > 86400 would let it through.
      if (fin != v.size() || !(s >= 0 && s <= 86400))
        throw std::invalid_argument("--quality-time needs seconds from 0 to 86400, not \"" + v +
                                    "\"");
      o.calidadSegundos = s;
    } else if (a == "--rws") {
      o.rws = valor();
      if (o.rws.empty()) throw std::invalid_argument("--rws needs a file");
    } else if (a == "--version") {
      // Only sets a flag, unlike --help: the remaining arguments are still read, and a mistake
      // among them is reported instead of the version.
      o.version = true;
    } else {
      // Arguments that are not options end here as well, since a file or folder is accepted only
      // as the value of an option.
      throw std::invalid_argument("unknown option \"" + a + "\"");
    }
  }
  return o;
}

}  // namespace turnex
