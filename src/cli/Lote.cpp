#include "cli/Lote.h"

#include <chrono>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "app/Principal.h"
#include "assignment/Cobertura.h"
#include "i18n/Mensajes.h"
#include "i18n/Idioma.h"
#include "requirements/Conversiones.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/Paso1.h"
#include "rest/Intervalos.h"

namespace turnex {

namespace {

const TEtapaLote kEtapas[] = {TEtapaLote::Requerimientos, TEtapaLote::DescansosSemanales,
                              TEtapaLote::Ciclo,          TEtapaLote::Descansos,
                              TEtapaLote::Turnos,         TEtapaLote::Exportacion};

TEtapaLote etapaPorNombre(const std::string& n) {
  for (TEtapaLote e : kEtapas) {
    if (n == nombreEtapa(e)) return e;
  }
  throw std::invalid_argument("unknown stage \"" + n + "\"");
}

// A whole number within [minimo, maximo]; out of range is a command-line error naming the range
// (the wizard would clamp it and compute something the user did not ask for).
int entero(const std::string& opcion, const std::string& valor, int minimo, int maximo) {
  const std::invalid_argument fueraDeRango(opcion + " must be from " + std::to_string(minimo) +
                                           " to " + std::to_string(maximo) + ", not " + valor);
  long long v = 0;
  bool leido = false;
  try {
    std::size_t usados = 0;
    v = std::stoll(valor, &usados);
    leido = usados == valor.size() && !valor.empty() &&
            !std::isspace(static_cast<unsigned char>(valor[0]));
  } catch (const std::out_of_range&) {
    throw fueraDeRango;
  } catch (const std::exception&) {
  }
  if (!leido) throw std::invalid_argument(opcion + " needs a whole number, not \"" + valor + "\"");
  if (v < minimo || v > maximo) throw fueraDeRango;
  return static_cast<int>(v);
}

// The system clock, read here on behalf of the wizard's platform.
TFechaHora relojDelSistema() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The visible alert without the notice of an unusable log that may stand below it: the batch
// tool says that notice once, on its own.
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

// The cycle stage and the rests: the weekend-rest candidates, the weekend sequence, and once the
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
}

// The last run of the exact solver.
void informeExacto(TfrmPrincipal& f, nlohmann::json& r) {
  const solver::TResultadoCiclo& x = f.resultadoExacto;
  nlohmann::json e = {{"estado", solver::nombreEstado(x.estado)},
                      {"ms", x.ms},
                      {"relajado", x.relajado},
                      {"finesSemanaDescanso", x.finesSemanaConservados},
                      {"pedidos", x.finesSemanaPedidos}};
  if (!x.relajado.empty()) e["relajacionProbada"] = x.relajacionProbada && x.finesSemanaOptimos;
  r["exacto"] = e;
}

// "Ciclo Exacto" as a user presses it; true when it loaded a cycle.
bool cicloExacto(TfrmPrincipal& f) {
  f.btnCicloExactoClick();
  return f.hayResultadoExacto && f.resultadoExacto.estado == solver::TEstadoCiclo::Encontrado &&
         f.fase == fases::kTurnosAsignados;
}

// --lang: the wizard takes the language from the locale, so the run gets a locale of that language
// (its number and date formats too, unless the environment already speaks it). English is also
// applied to the catalogue before the wizard exists, so that even its first log line is English;
// a run that cannot have English is refused rather than run in Spanish.
bool prepararIdiomaLote(TPlataformaSinVentana& plataforma, const std::string& idioma,
                        std::ostream& err) {
  TFormatosLocales formatos = plataforma.formatos();
  if (formatos.idioma != idioma) {
    TFormatosLocales nuevos;  // Spanish formats
    if (idioma == "en") {
      nuevos.separadorDecimal = '.';
      nuevos.separadorMiles = ',';
    }
    nuevos.idioma = idioma;
    nuevos.pais = formatos.pais;
    formatos = nuevos;
  }
  plataforma.fijarFormatos(formatos);
  if (idioma != "en") return true;
  const std::string ruta = (std::filesystem::path(plataforma.carpetaRecursos()) / "translation" /
                            ficheroTraduccion(idiomas::kIngles))
                               .string();
  TVariables variables;
  registrarMensajes(variables);
  if (!aplicarFicheroTraduccion(ruta, {{"frmPrincipal", nullptr, &variables}})) {
    err << "turnex-batch: cannot read the English translation \"" << ruta << "\"\n";
    return false;
  }
  return true;
}

}  // namespace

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
  return "";
}

const char* textoAyudaLote() {
  return "usage: turnex-batch [options]\n"
         "  --config FILE          import a configuration file into step 1\n"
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
         "  --stats                add the yearly averages once shifts are assigned\n"
         "  --check-version        check for a newer version first, as the window does\n"
         "  --exact [always]       run the exact cycle solver when the rules leave the cycle\n"
         "                         incomplete or with too little rest between shifts (always:\n"
         "                         in any case)\n"
         "  --min-rest-hours H     minimum rest between shifts on consecutive days (default 11,\n"
         "                         0 = none)\n"
         "  --time-limit S         time limit of the exact solver in seconds (default 10)\n"
         "  --version              print the name and version\n"
         "  -h, --help             this text\n";
}

std::string textoVersionLote() {
  return std::string("turnex-batch ") + kVersion + "\n";
}

std::optional<TOpcionesLote> leerOpciones(const std::vector<std::string>& args) {
  TOpcionesLote o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto valor = [&]() -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      // "--home --json" is a forgotten value, not a folder named "--json" (write "./--json").
      if (args[i + 1].rfind("--", 0) == 0) {
        throw std::invalid_argument(a + " needs a value, not the option " + args[i + 1]);
      }
      return args[++i];
    };
    if (a == "-h" || a == "--help") return std::nullopt;
    if (a == "--config") {
      o.config = valor();
      if (o.config.empty()) throw std::invalid_argument("--config needs a file name");
    } else if (a == "--year") {
      // The upper limit follows the clock; ejecutarLote checks it against the wizard's.
      o.anio = entero(a, valor(), kPrimerAnio, std::numeric_limits<int>::max());
    } else if (a == "--employees") {
      o.empleados = entero(a, valor(), kMinEmpleados, kMaxEmpleados);
    } else if (a == "--shifts") {
      o.turnos = entero(a, valor(), kMinTurnos, kMaxTurnos);
    } else if (a == "--max-consecutive") {
      o.maxConsecutivos = entero(a, valor(), kMinMaxDiasTrabajados, kMaxMaxDiasTrabajados);
    } else if (a == "--night") {
      std::string v = valor();
      auto guion = v.find('-');
      // Checked as the wizard reads its night-hours fields.
      if (guion == std::string::npos || !minutosDeHora(v.substr(0, guion)) ||
          !minutosDeHora(v.substr(guion + 1))) {
        throw std::invalid_argument("--night needs HH:MM-HH:MM, not \"" + v + "\"");
      }
      o.nocheInicio = v.substr(0, guion);
      o.nocheFin = v.substr(guion + 1);
    } else if (a == "--no-weekend-rests") {
      o.sinFinesSemana = true;
    } else if (a == "--no-homogeneous") {
      o.sinHomogeneo = true;
    } else if (a == "--saturday") {
      o.sabado = true;
    } else if (a == "--sequence") {
      o.secuencia = entero(a, valor(), 1, std::numeric_limits<int>::max());
    } else if (a == "--until") {
      o.hasta = etapaPorNombre(valor());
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
    } else if (a == "--check-version") {
      o.comprobarVersion = true;
    } else if (a == "--exact") {
      o.exacto = TOpcionesLote::TExacto::SiIncompleto;
      if (i + 1 < args.size() && args[i + 1] == "always") {
        o.exacto = TOpcionesLote::TExacto::Siempre;
        ++i;
      }
    } else if (a == "--min-rest-hours") {
      o.descansoMinimoHoras = entero(a, valor(), 0, 24);
    } else if (a == "--time-limit") {
      o.limiteSegundos = entero(a, valor(), 1, std::numeric_limits<int>::max());
    } else if (a == "--version") {
      o.version = true;
    } else {
      throw std::invalid_argument("unknown option \"" + a + "\"");
    }
  }
  return o;
}

nlohmann::json informeLote(TfrmPrincipal& f, TEtapaLote alcanzada, bool alguna,
                           bool estadistica) {
  nlohmann::json r;
  r["etapa"] = f.etapa;
  r["fase"] = f.fase;
  const TControl& alerta = f.form["lblAlerta"];
  if (alerta.visible) {
    r["alerta"] = {{"texto", alerta.caption}, {"error", alerta.fontColor == colores::clRed}};
  }
  r["log"] = f.registro().ruta();
  r["anio"] = f.getYear();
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
  if (!f.libroExportado.empty()) {
    r["libro"] = f.libroExportado;
    // Without a window there are no pictures of it: the picture sheet is left empty.
    r["imagenes"] = f.imagenesOmitidas ? 0 : 3;
  }
  // A failed shift search leaves no cycle to average; after the export the cycle is still there.
  const bool conTurnos = f.etapa == etapas::kExportacion ||
                         (f.etapa == etapas::kCiclo && f.fase == fases::kTurnosAsignados);
  if (estadistica && conTurnos) {
    // The averages the statistics panel shows, from the same computation.
    const TPromedioAnual p = f.calcularPromedioAnual();
    r["estadistica"] = {{"horasNocturnas", p.horasNocturnas},
                        {"diasTrabajados", p.diasTrabajados},
                        {"horasTrabajadas", p.horasTrabajadas},
                        {"diasDescanso", p.diasDescanso}};
  }
  return r;
}

int ejecutarLote(const TOpcionesLote& o, const std::string& carpetaEjecutable, std::ostream& out,
                 std::ostream& err) {
  std::string carpeta;
  try {
    if (!o.home.empty()) {
      std::filesystem::create_directories(o.home);
      carpeta = o.home;
    } else {
      carpeta = carpetaTrabajoPorDefecto(carpetaEjecutable);
    }
  } catch (const std::exception& e) {
    err << "turnex-batch: cannot use the working folder: " << e.what() << "\n";
    return 1;
  }
  if (!o.config.empty()) {
    // Read here first for a precise reason; the wizard reads it again when it imports it.
    std::string texto, motivo;
    if (!leerFicheroTexto(o.config, texto, &motivo)) {
      err << "turnex-batch: cannot read the configuration file \"" << o.config << "\": " << motivo
          << "\n";
      return 1;
    }
  }

  TPlataformaSinVentana plataforma(carpeta);
  plataforma.reloj = relojDelSistema;
  plataforma.relojMs = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  plataforma.conVentana = false;
  plataforma.fijarCarpetaRecursos(carpetaDatos(carpetaEjecutable));
  if (!o.idioma.empty() && !prepararIdiomaLote(plataforma, o.idioma, err)) return 1;
  TfrmPrincipal f(plataforma);
  f.comprobarVersion = o.comprobarVersion;
  f.FormCreate();
  f.FormShow();
  if (o.descansoMinimoHoras) f.descansoMinimoHoras = *o.descansoMinimoHoras;
  if (o.limiteSegundos) f.limiteSegundosExacto = *o.limiteSegundos;
  const bool exacto = o.exacto != TOpcionesLote::TExacto::No && o.hasta >= TEtapaLote::Turnos;
  bool cicloExactoCargado = false;
  if (o.anio) {
    const TLimitesAnio l = limitesAnio(plataforma.ahora());
    if (*o.anio < l.minimo || *o.anio > l.maximo) {
      err << "turnex-batch: --year must be from " << l.minimo << " to " << l.maximo << ", not "
          << *o.anio << "\n";
      return 1;
    }
  }

  int codigo = 0;
  TEtapaLote alcanzada = TEtapaLote::Requerimientos;
  bool alguna = false;
  auto parar = [&](const std::string& motivo) {
    err << motivo << "\n";
    codigo = 2;
  };

  for (TEtapaLote etapa : kEtapas) {
    std::string fallo;
    bool disponible = true;
    switch (etapa) {
      case TEtapaLote::Requerimientos:
        if (f.actualizacionPendiente) {  // the start panel's Continuar is disabled
          fallo = msg("s0114") + ": " + f.paginaDescarga();
          break;
        }
        f.btnContinuarClick();
        // The compatibility panel: its test writes the test workbook (with a plain picture, as
        // there is no window) and enables "Continuar".
        if (!f.form["btnContinuar"].enabled) f.lblCheckExcelClick();
        if (!f.form["btnContinuar"].enabled) {
          fallo = alertaRoja(f) ? textoAlerta(f) : "\"Continuar\" stayed disabled";
          break;
        }
        f.btnContinuarClick();
        if (!o.config.empty()) {
          f.importarFicheroConfiguracion(o.config);
          if (!plataforma.mensajesMostrados.empty()) {
            // A file that cannot be used is an input error, not a stop of the wizard.
            err << "turnex-batch: cannot import the configuration file \"" << o.config
                << "\": " << plataforma.mensajesMostrados.back().texto << "\n";
            codigo = 1;
            disponible = false;
            break;
          }
        }
        if (o.anio) f.form["txtAnio"].setValor(*o.anio);
        if (o.empleados) f.form["txtNumEmpleados"].setValor(*o.empleados);
        if (o.turnos) f.form["txtNumTurnos"].setValor(*o.turnos);
        if (o.maxConsecutivos) f.form["txtMaximoDiasTrabajados"].setValor(*o.maxConsecutivos);
        if (o.nocheInicio) f.form["txtHoraIniNocturno"].setTexto(*o.nocheInicio);
        if (o.nocheFin) f.form["txtHoraFinNocturno"].setTexto(*o.nocheFin);
        if (o.sinFinesSemana) f.form["chkGestionarDescansosFinSemana"].setChecked(false);
        if (o.sinHomogeneo) f.form["chkRepartoHomogeneo"].setChecked(false);
        if (o.sabado) f.form["chkSabado"].setChecked(true);
        break;
      case TEtapaLote::DescansosSemanales:
        f.btnAvanzarClick();
        if (f.etapa != etapas::kDescansosSemanales) fallo = textoAlerta(f);
        break;
      case TEtapaLote::Ciclo: {
        f.btnAvanzarClick();
        if (f.etapa != etapas::kCiclo) {
          fallo = textoAlerta(f);
          break;
        }
        TControl& lista = f.form["lstSecuencias"];
        if (o.secuencia != 1) {
          if (!lista.enabled || o.secuencia > static_cast<int>(lista.items.size())) {
            err << "turnex-batch: --sequence " << o.secuencia << ": the wizard offers "
                << (lista.enabled ? lista.items.size() : 0) << " weekend-rest candidate(s)\n";
            codigo = 1;
            disponible = false;
            break;
          }
          lista.itemIndex = o.secuencia - 1;
          f.lstSecuenciasClick();
        }
        break;
      }
      case TEtapaLote::Descansos:
        if (!f.form["btnGenerarDescansos"].enabled) {
          fallo = "\"Generar Descansos\" stayed disabled";
          break;
        }
        f.btnGenerarDescansosClick();
        // A work run over the limit that the repairs could not break leaves the red alert.
        if (f.fase != fases::kDescansosGenerados && !alertaRoja(f)) {
          fallo = "\"Generar Descansos\" did not run";
        }
        // The rules cannot go on to the shifts: the exact solver may still find a cycle.
        if (fallo.empty() && exacto && !f.form["btnGenerarTurnos"].enabled)
          cicloExactoCargado = cicloExacto(f);
        break;
      case TEtapaLote::Turnos:
        if (cicloExactoCargado) break;
        if (!f.form["btnGenerarTurnos"].enabled) {
          fallo = "\"Generar Turnos\" stayed disabled";
          break;
        }
        f.btnGenerarTurnosClick();
        if (exacto &&
            (o.exacto == TOpcionesLote::TExacto::Siempre || f.fase != fases::kTurnosAsignados ||
             !coberturaCompleta(f.cobertura) || !f.descansosCortos().empty())) {
          cicloExactoCargado = cicloExacto(f);
        }
        // A run that ends with a shift short of staff leaves a red alert: the stage was reached
        // (the cycle is there and can be completed by hand), but the batch stops on it.
        if (f.fase == fases::kTurnosAsignados && alertaRoja(f)) {
          alcanzada = etapa;
          alguna = true;
        }
        break;
      case TEtapaLote::Exportacion:
        // Avanzar refuses a cycle with working days that carry no shift: it stays on the cycle.
        f.btnAvanzarClick();
        if (f.etapa != etapas::kExportacion) {
          fallo = textoAlerta(f);
          break;
        }
        f.btnGenerarExcelClick();
        if (f.libroExportado.empty()) {
          fallo = alertaRoja(f) ? textoAlerta(f) : "the workbook was not written";
        }
        break;
      default:
        // Later stages are added as the wizard gains them; without --until the run ends at the
        // last stage it can reach.
        if (o.hastaIndicado) {
          err << "turnex-batch: stage \"" << nombreEtapa(etapa) << "\" is not available yet\n";
          codigo = 1;
        }
        disponible = false;
        break;
    }
    if (!disponible) break;
    if (!fallo.empty()) {
      parar(fallo);
      break;
    }
    if (alertaRoja(f)) {
      parar(textoAlerta(f));
      break;
    }
    alcanzada = etapa;
    alguna = true;
    if (etapa == o.hasta) break;
  }

  nlohmann::json informe = informeLote(f, alcanzada, alguna, o.estadistica);
  // A working folder where the log cannot be written is said once, on stderr and in the report.
  if (f.registro().errorEscritura() || f.registro().errorLectura()) {
    const std::string aviso = f.avisoRegistro();
    err << "turnex-batch: " << aviso << "\n";
    informe["avisos"] = nlohmann::json::array({aviso});
  }
  if (o.json) {
    // Texts come from files and paths the user chose: bytes that are no UTF-8 are replaced
    // rather than aborting the report.
    out << informe.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    out << "Turnex " << kVersion
        << " - stage reached: " << (alguna ? nombreEtapa(alcanzada) : "none") << "\n";
    if (informe.contains("alerta"))
      out << "alert: " << informe["alerta"]["texto"].get<std::string>() << "\n";
    out << "year: " << f.getYear() << "\n";
    if (informe.contains("textoDescansosSemanales")) {
      out << "weekly rest days per employee: "
          << informe["textoDescansosSemanales"].get<std::string>() << "\n";
      out << "hours per employee and year: " << informe["textoHorasAnio"].get<std::string>()
          << "\n";
    }
    if (informe.contains("exacto")) {
      const auto& x = informe["exacto"];
      out << "exact cycle: " << x["estado"].get<std::string>() << " in " << x["ms"].get<long>()
          << " ms, rest weekends " << x["finesSemanaDescanso"].get<int>() << "/"
          << x["pedidos"].get<int>();
      for (const auto& relajado : x["relajado"]) out << ", relaxed " << relajado.get<std::string>();
      out << "\n";
    }
    if (informe.contains("secuenciaCiclo")) {
      out << "cycle sequence: " << informe["secuenciaCiclo"].get<std::string>() << "\n";
    }
    if (informe.contains("libro")) {
      out << "workbook: " << informe["libro"].get<std::string>() << "\n";
      if (informe["imagenes"] == 0)
        out << "pictures: none (no window to capture; the sheet \"Imágenes\" is empty)\n";
    }
    if (informe.contains("estadistica")) {
      const auto& e = informe["estadistica"];
      out << "yearly averages per employee: " << e["diasTrabajados"].get<double>()
          << " days worked, " << e["horasTrabajadas"].get<double>() << " hours, "
          << e["horasNocturnas"].get<double>() << " night hours, "
          << e["diasDescanso"].get<double>() << " rest days\n";
    }
    out << "log: " << f.registro().ruta() << "\n";
  }
  return codigo;
}

}  // namespace turnex
