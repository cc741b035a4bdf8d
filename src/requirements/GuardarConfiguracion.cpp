#include "requirements/GuardarConfiguracion.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "base/FicheroNuevo.h"
#include "base/TextoAdmitido.h"
#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

constexpr const char* kDias[7] = {"monday", "tuesday",  "wednesday", "thursday",
                                  "friday", "saturday", "sunday"};

// "$BBGGRR": the hexadecimal form the import reads, with the colour's own byte order.
std::string textoColor(TColor color) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
  return buf;
}

// A time as the import takes it back: the form "hh:mm", or empty for no time (":" in the editor).
std::string textoHora(const std::string& texto) {
  return horaVacia(texto) ? std::string() : texto;
}

// A text as the import reads it back: one that breaks the rule of texts (it cannot have come in
// through the import or the table) has those characters as U+FFFD, never a file the import
// refuses.
std::string textoGuardado(const std::string& texto) {
  return textoSaneado(texto);
}

void elemento(pugi::xml_node padre, const char* nombre, const std::string& texto) {
  padre.append_child(nombre).text().set(textoGuardado(texto).c_str());
}

// The document's text with tabs and carriage returns as character references: written as they
// are, a reader turns a carriage return into a line feed and a tab in an attribute into a
// space. The document's own layout holds neither.
std::string conReferencias(const std::string& xml) {
  std::string r;
  r.reserve(xml.size());
  for (char c : xml) {
    if (c == '\r') {
      r += "&#13;";
    } else if (c == '\t') {
      r += "&#9;";
    } else {
      r += c;
    }
  }
  return r;
}

// The cycle rules, successions by the codes of their shifts. A succession of "one day off
// between" (read from a rotating-workforce instance) has no form in this file and is left out.
void escribirReglas(pugi::xml_node raiz, const TRejilla& grd, const TReglasCiclo& reglas) {
  pugi::xml_node r = raiz.append_child("rules");
  elemento(r, "minresthours", std::to_string(reglas.descansoMinimoHoras));
  elemento(r, "minworkdays", std::to_string(reglas.minDiasTrabajo));
  elemento(r, "mindaysoff", std::to_string(reglas.minDiasLibres));
  elemento(r, "maxdaysoff", std::to_string(reglas.maxDiasLibres));
  elemento(r, "weekendevery", std::to_string(reglas.finSemanaCadaSemanas));
  elemento(r, "twodaysoffweekly", reglas.dosLibresSeguidosPorSemana ? "true" : "false");
  for (const TSucesionProhibida& s : reglas.sucesionesProhibidas) {
    if (s.trasUnLibre) continue;
    pugi::xml_node n = r.append_child("forbidden");
    n.append_attribute("before") = textoGuardado(grd.texto(coltur::kCodigo, s.antes + 1)).c_str();
    n.append_attribute("after") = textoGuardado(grd.texto(coltur::kCodigo, s.despues + 1)).c_str();
    if (s.tambienTrasLibres) n.append_attribute("afterdaysoff") = "true";
  }
}

// The holidays, when they are other than a new step one's (the national ones, none of its own).
void escribirFestivos(pugi::xml_node raiz, const std::optional<TConfigFestivos>& festivos) {
  if (!festivos || *festivos == TConfigFestivos{}) return;
  pugi::xml_node n = raiz.append_child("holidays");
  n.append_attribute("national") = festivos->nacionales ? "true" : "false";
  for (const TFestivo& f : festivos->propios) {
    pugi::xml_node h = n.append_child("holiday");
    h.append_attribute("date") = fechaISO(f.fecha).c_str();
    h.text().set(textoGuardado(nombreFestivoRecortado(f.nombre)).c_str());
  }
}

void escribirOpciones(pugi::xml_node raiz, TOpcionesPaso1 o) {
  o.festivos.reset();
  if (o == TOpcionesPaso1{}) return;
  pugi::xml_node n = raiz.append_child("options");
  auto siNo = [](bool v) { return std::string(v ? "true" : "false"); };
  if (o.anio) elemento(n, "year", std::to_string(*o.anio));
  if (o.maxDiasSeguidos) elemento(n, "maxconsecutive", std::to_string(*o.maxDiasSeguidos));
  if (o.nocheInicio) elemento(n, "nightstart", *o.nocheInicio);
  if (o.nocheFin) elemento(n, "nightend", *o.nocheFin);
  if (o.finesSemana) elemento(n, "weekendrests", siNo(*o.finesSemana));
  if (o.repartoHomogeneo) elemento(n, "homogeneous", siNo(*o.repartoHomogeneo));
  if (o.sabado) elemento(n, "saturday", siNo(*o.sabado));
}

}  // namespace

std::string textoConfiguracion(const TRejilla& grd, int numEmpleados, const TReglasCiclo& reglas,
                               const TOpcionesPaso1& opciones, const std::string& zonaHoraria) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node ajustes = doc.append_child("turnex").append_child("settings");
  ajustes.append_attribute("employees") = std::to_string(numEmpleados).c_str();
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    pugi::xml_node turno = ajustes.append_child("shift");
    for (int d = 0; d < 7; ++d) elemento(turno, kDias[d], grd.texto(coltur::kLunes + d, fila));
    elemento(turno, "description", grd.texto(coltur::kNombre, fila));
    elemento(turno, "color", textoColor(grd.celda(coltur::kNombre, fila).color));
    elemento(turno, "code", grd.texto(coltur::kCodigo, fila));
    elemento(turno, "in1", textoHora(grd.texto(coltur::kEntrada1, fila)));
    elemento(turno, "out1", textoHora(grd.texto(coltur::kSalida1, fila)));
    elemento(turno, "in2", textoHora(grd.texto(coltur::kEntrada2, fila)));
    elemento(turno, "out2", textoHora(grd.texto(coltur::kSalida2, fila)));
    elemento(turno, "minconsecutive", grd.texto(coltur::kMinSeguidos, fila));
  }
  if (!zonaHoraria.empty()) elemento(ajustes.parent(), "timezone", zonaHoraria);
  escribirReglas(ajustes.parent(), grd, reglas);
  escribirOpciones(ajustes.parent(), opciones);
  escribirFestivos(ajustes.parent(), opciones.festivos);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return conReferencias(out.str());
}

void guardarFicheroConfiguracion(const std::string& ruta, const std::string& texto) {
  if (ruta.empty()) throw std::runtime_error(formatear(msg("s0261"), {ruta, "no file name"}));
  try {
    // Created new beside it and renamed into place: never written through a link.
    escribirFicheroNuevo(ruta, texto, true);
  } catch (const std::exception& e) {
    throw std::runtime_error(formatear(msg("s0261"), {ruta, e.what()}));
  }
}

}  // namespace turnex
