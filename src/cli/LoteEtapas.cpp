#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "app/Principal.h"
#include "assignment/Cobertura.h"
#include "cli/Lote.h"
#include "cli/LoteInterno.h"
#include "i18n/Idioma.h"
#include "i18n/Mensajes.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// The system clock, read here on behalf of the wizard's platform.
TFechaHora relojDelSistema() {
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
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

// One walk through the stages: each stage presses the wizard's buttons and returns why it stopped
// ("" when it was reached). `entradaInutil` ends the walk as an input error (exit 1) instead.
class TRecorrido {
 public:
  TRecorrido(TfrmPrincipal& f, TPlataformaSinVentana& plataforma, const TOpcionesLote& o,
             std::ostream& err)
      : f(f),
        plataforma(plataforma),
        o(o),
        err(err),
        exacto((o.exacto != TOpcionesLote::TExacto::No || !o.rws.empty()) &&
               o.hasta >= TEtapaLote::Turnos),
        siempre(o.exacto == TOpcionesLote::TExacto::Siempre || !o.rws.empty()) {}

  std::string pasar(TEtapaLote etapa) {
    switch (etapa) {
      case TEtapaLote::Requerimientos:
        return requerimientos();
      case TEtapaLote::DescansosSemanales:
        f.btnAvanzarClick();
        return f.etapa != etapas::kDescansosSemanales ? textoAlerta(f) : "";
      case TEtapaLote::Ciclo:
        return ciclo();
      case TEtapaLote::Descansos:
        return descansos();
      case TEtapaLote::Turnos:
        return turnos();
      case TEtapaLote::Exportacion:
        return exportacion();
    }
    return "";
  }

  bool entradaInutil = false;
  // The shifts stage ended with a shift short of staff: reached, but the run stops on its alert.
  bool alcanzadaConAlerta = false;

 private:
  std::string requerimientos() {
    f.btnContinuarClick();
    // The compatibility panel: its test writes the test workbook (with a plain picture, as
    // there is no window) and enables "Continuar".
    if (!f.form["btnContinuar"].enabled) f.lblCheckExcelClick();
    if (!f.form["btnContinuar"].enabled) {
      return alertaRoja(f) ? textoAlerta(f) : "\"Continuar\" stayed disabled";
    }
    f.btnContinuarClick();
    if (!o.config.empty()) {
      f.importarFicheroConfiguracion(o.config);
      if (!plataforma.mensajesMostrados.empty()) {
        // A file that cannot be used is an input error, not a stop of the wizard.
        err << "turnex-batch: cannot import the configuration file \"" << o.config
            << "\": " << plataforma.mensajesMostrados.back().texto << "\n";
        entradaInutil = true;
        return "";
      }
    }
    if (!o.rws.empty()) {
      f.importarInstanciaRws(o.rws);
      // The instance's own rules say what the cycle must keep: the weekend builder's rest
      // weekends and the homogeneous weeks ask nothing more of it.
      f.form["chkGestionarDescansosFinSemana"].setChecked(false);
      f.form["chkRepartoHomogeneo"].setChecked(false);
      if (!plataforma.mensajesMostrados.empty()) {
        err << "turnex-batch: cannot import the instance \"" << o.rws
            << "\": " << plataforma.mensajesMostrados.back().texto << "\n";
        entradaInutil = true;
        return "";
      }
    }
    if (!aplicarOpciones()) {
      entradaInutil = true;
    } else if (!o.guardarConfig.empty() && !f.guardarFicheroConfiguracion(o.guardarConfig)) {
      // A file that cannot be written is an input error, like one that cannot be read.
      err << "turnex-batch: " << textoAlerta(f) << "\n";
      entradaInutil = true;
    }
    return "";
  }

  // The options set step one's controls after the configuration file, so they override it.
  bool aplicarOpciones() {
    if (o.anio) f.form["txtAnio"].setValor(*o.anio);
    if (o.empleados) f.form["txtNumEmpleados"].setValor(*o.empleados);
    if (o.turnos) f.form["txtNumTurnos"].setValor(*o.turnos);
    if (o.maxConsecutivos) f.form["txtMaximoDiasTrabajados"].setValor(*o.maxConsecutivos);
    if (o.nocheInicio) f.form["txtHoraIniNocturno"].setTexto(*o.nocheInicio);
    if (o.nocheFin) f.form["txtHoraFinNocturno"].setTexto(*o.nocheFin);
    if (o.sinFinesSemana) f.form["chkGestionarDescansosFinSemana"].setChecked(false);
    if (o.sinHomogeneo) f.form["chkRepartoHomogeneo"].setChecked(false);
    if (o.sabado) f.form["chkSabado"].setChecked(true);
    if (!o.zonaHoraria.empty()) f.form["txtZonaHoraria"].setTexto(o.zonaHoraria);
    return aplicarReglas();
  }

  // The cycle rules, on the table as the file and the options left it; false (said on stderr)
  // when an option names a shift code the table does not have.
  bool aplicarReglas() {
    TRejilla& grd = f.form.rejilla("grdTurnosDiarios");
    auto turno = [&](const std::string& codigo, const char* opcion) {
      for (int fila = 1; fila < grd.numFilas(); ++fila)
        if (grd.texto(coltur::kCodigo, fila) == codigo) return fila - 1;
      err << "turnex-batch: " << opcion << ": no shift has the code \"" << codigo << "\"\n";
      return -1;
    };
    TReglasCiclo reglas = f.reglasCiclo();
    if (o.descansoMinimoHoras) reglas.descansoMinimoHoras = *o.descansoMinimoHoras;
    if (o.minDiasTrabajo) reglas.minDiasTrabajo = *o.minDiasTrabajo;
    if (o.minDiasLibres) reglas.minDiasLibres = *o.minDiasLibres;
    if (o.maxDiasLibres) reglas.maxDiasLibres = *o.maxDiasLibres;
    if (o.finSemanaCadaSemanas) reglas.finSemanaCadaSemanas = *o.finSemanaCadaSemanas;
    if (o.dosLibresPorSemana) reglas.dosLibresSeguidosPorSemana = true;
    for (const TOpcionesLote::TSucesion& s : o.sucesiones) {
      const char* opcion = s.trasLibres ? "--forbid-after-off" : "--forbid";
      const int a = turno(s.antes, opcion), b = turno(s.despues, opcion);
      if (a < 0 || b < 0) return false;
      const TSucesionProhibida nueva{a, b, s.trasLibres};
      if (std::find(reglas.sucesionesProhibidas.begin(), reglas.sucesionesProhibidas.end(),
                    nueva) == reglas.sucesionesProhibidas.end())
        reglas.sucesionesProhibidas.push_back(nueva);
    }
    for (const TOpcionesLote::TDemanda& d : o.demandas) {
      const int k = turno(d.codigo, "--demand");
      if (k < 0) return false;
      for (int dia = 0; dia < 7; ++dia)
        grd.texto(coltur::kLunes + dia, k + 1) = std::to_string(d.porDia[static_cast<std::size_t>(dia)]);
    }
    for (const TOpcionesLote::TMinimoTurno& m : o.minimosTurno) {
      const int k = turno(m.codigo, "--shift-min-days");
      if (k < 0) return false;
      grd.texto(coltur::kMinSeguidos, k + 1) = std::to_string(m.dias);
    }
    f.ponerReglasCiclo(reglas);
    return true;
  }

  std::string ciclo() {
    f.btnAvanzarClick();
    if (f.etapa != etapas::kCiclo) return textoAlerta(f);
    TControl& lista = f.form["lstSecuencias"];
    if (o.secuencia != 1) {
      if (!lista.enabled || o.secuencia > static_cast<int>(lista.items.size())) {
        err << "turnex-batch: --sequence " << o.secuencia << ": the wizard offers "
            << (lista.enabled ? lista.items.size() : 0) << " weekend-rest candidate(s)\n";
        entradaInutil = true;
        return "";
      }
      lista.itemIndex = o.secuencia - 1;
      f.lstSecuenciasClick();
    }
    return "";
  }

  std::string descansos() {
    if (!f.form["btnGenerarDescansos"].enabled) return "\"Generar Descansos\" stayed disabled";
    f.btnGenerarDescansosClick();
    // A work run over the limit that the repairs could not break leaves the red alert.
    if (f.fase != fases::kDescansosGenerados && !alertaRoja(f)) {
      return "\"Generar Descansos\" did not run";
    }
    // The rules cannot go on to the shifts: the exact solver may still find a cycle.
    if (exacto && !f.form["btnGenerarTurnos"].enabled) cicloExactoCargado = cicloExacto(f);
    return "";
  }

  std::string turnos() {
    if (cicloExactoCargado) return "";
    if (!f.form["btnGenerarTurnos"].enabled) return "\"Generar Turnos\" stayed disabled";
    f.btnGenerarTurnosClick();
    if (exacto &&
        (siempre || f.fase != fases::kTurnosAsignados || !coberturaCompleta(f.cobertura) ||
         !f.descansosCortos().empty() ||
         (f.reglasCicloModificadas() && f.infraccionesCiclo(f.cicloDeCalendarios()).total() > 0))) {
      cicloExactoCargado = cicloExacto(f);
      // Unasked, a search without a cycle leaves the wizard's: the run goes on with it, and the
      // alert says again what that cycle lacks (the report keeps the search's outcome).
      if (!cicloExactoCargado && o.exacto == TOpcionesLote::TExacto::PorDefecto &&
          o.rws.empty() && f.fase == fases::kTurnosAsignados)
        f.mostrarInformeCobertura(f.intervalosLargos);
    }
    // A run that ends with a shift short of staff leaves a red alert: the stage was reached
    // (the cycle is there and can be completed by hand), but the batch stops on it.
    alcanzadaConAlerta = f.fase == fases::kTurnosAsignados && alertaRoja(f);
    return "";
  }

  std::string exportacion() {
    // Avanzar refuses a cycle with working days that carry no shift: it stays on the cycle.
    f.btnAvanzarClick();
    if (f.etapa != etapas::kExportacion) return textoAlerta(f);
    if (!o.ics.empty()) {
      f.form["chkCalendarios"].checked = true;
      f.carpetaCalendarios = std::filesystem::absolute(o.ics).lexically_normal().string();
    }
    if (o.descansosIcs) f.form["chkDescansosCalendario"].checked = *o.descansosIcs;
    f.btnGenerarExcelClick();
    if (f.libroExportado.empty()) {
      return alertaRoja(f) ? textoAlerta(f) : "the workbook was not written";
    }
    // Calendars asked for by name and not written stop the run like any other failure.
    if (!o.ics.empty() && f.calendariosExportados.empty()) return textoAlerta(f);
    return "";
  }

  TfrmPrincipal& f;
  TPlataformaSinVentana& plataforma;
  const TOpcionesLote& o;
  std::ostream& err;
  const bool exacto;
  const bool siempre;  // the exact solver in any case (--exact always, --rws)
  bool cicloExactoCargado = false;
};

// The working folder of the run: --home (made when missing) or the default one.
bool carpetaDeTrabajo(const TOpcionesLote& o, const std::string& carpetaEjecutable,
                      std::string& carpeta, std::ostream& err) {
  try {
    if (!o.home.empty()) {
      std::filesystem::create_directories(o.home);
      carpeta = o.home;
    } else {
      carpeta = carpetaTrabajoPorDefecto(carpetaEjecutable);
    }
    return true;
  } catch (const std::exception& e) {
    err << "turnex-batch: cannot use the working folder: " << e.what() << "\n";
    return false;
  }
}

}  // namespace

int ejecutarLote(const TOpcionesLote& o, const std::string& carpetaEjecutable, std::ostream& out,
                 std::ostream& err) {
  std::string carpeta;
  if (!carpetaDeTrabajo(o, carpetaEjecutable, carpeta, err)) return 1;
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
  if (o.limiteSegundos) f.limiteSegundosExacto = *o.limiteSegundos;
  if (o.calidadSegundos)
    f.calidadMsExacto = static_cast<std::int64_t>(*o.calidadSegundos * 1000.0 + 0.5);
  if (o.anio) {
    const TLimitesAnio l = limitesAnio(plataforma.ahora());
    if (*o.anio < l.minimo || *o.anio > l.maximo) {
      err << "turnex-batch: --year must be from " << l.minimo << " to " << l.maximo << ", not "
          << (o.anioTecleado.empty() ? std::to_string(*o.anio) : o.anioTecleado) << "\n";
      return 1;
    }
  }

  int codigo = 0;
  TEtapaLote alcanzada = TEtapaLote::Requerimientos;
  bool alguna = false;
  TRecorrido recorrido(f, plataforma, o, err);
  for (TEtapaLote etapa : kEtapas) {
    std::string fallo = recorrido.pasar(etapa);
    if (recorrido.entradaInutil) {
      codigo = 1;
      break;
    }
    if (recorrido.alcanzadaConAlerta) {
      alcanzada = etapa;
      alguna = true;
    }
    if (fallo.empty() && alertaRoja(f)) fallo = textoAlerta(f);
    if (!fallo.empty()) {
      err << fallo << "\n";
      codigo = 2;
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
  // An input that could not be used (a file of the wrong format, an option step one refuses) is
  // said on stderr; a summary of a run that never started would only read like one that did. The
  // JSON report stays, so that tools reading stdout always get one object.
  if (recorrido.entradaInutil && !o.json) return codigo;
  if (o.json) {
    // Texts come from files and paths the user chose: bytes that are no UTF-8 are replaced
    // rather than aborting the report.
    out << informe.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    escribirResumen(f, informe, alguna, alcanzada, out);
  }
  return codigo;
}

}  // namespace turnex
