#include "requirements/ImportarConfiguracion.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>
#include <utility>

#include "requirements/Conversiones.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

struct TColorConNombre {
  const char* nombre;
  TColor color;
};

// The named colours, and the interface colours of the classic desktop scheme for the names of
// the system colours (this platform has no fixed values for them).
constexpr std::array<TColorConNombre, 52> kColoresConNombre = {{
    {"clBlack", colores::clBlack},
    {"clMaroon", colores::clMaroon},
    {"clGreen", colores::clGreen},
    {"clOlive", colores::clOlive},
    {"clNavy", colores::clNavy},
    {"clPurple", colores::clPurple},
    {"clTeal", colores::clTeal},
    {"clGray", colores::clGray},
    {"clSilver", colores::clSilver},
    {"clRed", colores::clRed},
    {"clLime", colores::clLime},
    {"clYellow", colores::clYellow},
    {"clBlue", colores::clBlue},
    {"clFuchsia", colores::clFuchsia},
    {"clAqua", colores::clAqua},
    {"clWhite", colores::clWhite},
    {"clMoneyGreen", rgb(0xC0, 0xDC, 0xC0)},
    {"clSkyBlue", rgb(0xA6, 0xCA, 0xF0)},
    {"clCream", rgb(0xFF, 0xFB, 0xF0)},
    {"clMedGray", rgb(0xA0, 0xA0, 0xA4)},
    {"clLtGray", colores::clSilver},
    {"clDkGray", colores::clGray},
    {"clScrollBar", rgb(0xC8, 0xC8, 0xC8)},
    {"clBackground", rgb(0x00, 0x00, 0x00)},
    {"clActiveCaption", rgb(0x99, 0xB4, 0xD1)},
    {"clInactiveCaption", rgb(0xBF, 0xCD, 0xDB)},
    {"clMenu", rgb(0xF0, 0xF0, 0xF0)},
    {"clWindow", rgb(0xFF, 0xFF, 0xFF)},
    {"clWindowFrame", rgb(0x64, 0x64, 0x64)},
    {"clMenuText", rgb(0x00, 0x00, 0x00)},
    {"clWindowText", rgb(0x00, 0x00, 0x00)},
    {"clCaptionText", rgb(0x00, 0x00, 0x00)},
    {"clActiveBorder", rgb(0xB4, 0xB4, 0xB4)},
    {"clInactiveBorder", rgb(0xF4, 0xF7, 0xFC)},
    {"clAppWorkSpace", rgb(0xAB, 0xAB, 0xAB)},
    {"clHighlight", rgb(0x00, 0x78, 0xD7)},
    {"clHighlightText", rgb(0xFF, 0xFF, 0xFF)},
    {"clBtnFace", rgb(0xF0, 0xF0, 0xF0)},
    {"clBtnShadow", rgb(0xA0, 0xA0, 0xA0)},
    {"clGrayText", rgb(0x6D, 0x6D, 0x6D)},
    {"clBtnText", rgb(0x00, 0x00, 0x00)},
    {"clInactiveCaptionText", rgb(0x00, 0x00, 0x00)},
    {"clBtnHighlight", rgb(0xFF, 0xFF, 0xFF)},
    {"cl3DDkShadow", rgb(0x69, 0x69, 0x69)},
    {"cl3DLight", rgb(0xE3, 0xE3, 0xE3)},
    {"clInfoText", rgb(0x00, 0x00, 0x00)},
    {"clInfoBk", rgb(0xFF, 0xFF, 0xE1)},
    {"clHotLight", rgb(0x00, 0x66, 0xCC)},
    {"clGradientActiveCaption", rgb(0xB9, 0xD1, 0xEA)},
    {"clGradientInactiveCaption", rgb(0xD7, 0xE4, 0xF2)},
    {"clMenuHighlight", rgb(0x33, 0x99, 0xFF)},
    {"clMenuBar", rgb(0xF0, 0xF0, 0xF0)},
}};

bool igualesSinMayusculas(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view recortar(std::string_view t) {
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  return t;
}

// Number of employees of the file: a whole number, pulled inside the limits of the field as
// typed input is. Nothing when the text is empty or not a number (the field keeps its value).
bool leerNumEmpleados(std::string_view texto, int& n) {
  std::string_view t = recortar(texto);
  std::string_view digitos = t;
  if (!digitos.empty() && (digitos[0] == '+' || digitos[0] == '-')) digitos.remove_prefix(1);
  if (digitos.empty() || digitos.size() > 9 ||
      !std::all_of(digitos.begin(), digitos.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
    return false;
  }
  n = std::clamp(convertirAEntero(t), kMinEmpleados, kMaxEmpleados);
  return true;
}

// Text of a required child element of a shift; a missing element is a format error.
std::string hijo(const pugi::xml_node& turno, const char* nombre) {
  pugi::xml_node n = turno.child(nombre);
  if (!n) throw TErrorFormatoConfiguracion();
  return n.text().get();
}

void escribirTurnos(const pugi::xml_node& ajustes, const std::string& maxDias, TRejilla& grd);

}  // namespace

TErrorFormatoConfiguracion::TErrorFormatoConfiguracion()
    : std::runtime_error(mensajeFormatoConfiguracion()) {}

std::string mensajeFormatoConfiguracion() {
  return "El fichero de configuracion no tiene un formato válido !";
}

bool leerColor(std::string_view texto, TColor& color) {
  std::string_view t = recortar(texto);
  if (t.empty()) return false;
  for (const auto& c : kColoresConNombre) {
    if (igualesSinMayusculas(t, c.nombre)) {
      color = c.color;
      return true;
    }
  }
  int base = 10;
  if (t[0] == '$') {
    base = 16;
    t.remove_prefix(1);
  }
  if (t.empty() || t.size() > 10) return false;
  unsigned long long v = 0;
  for (char ch : t) {
    int d;
    if (ch >= '0' && ch <= '9')
      d = ch - '0';
    else if (base == 16 && ch >= 'a' && ch <= 'f')
      d = ch - 'a' + 10;
    else if (base == 16 && ch >= 'A' && ch <= 'F')
      d = ch - 'A' + 10;
    else
      return false;
    v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  // Only plain colours: the high byte would name a system colour by number or a palette index.
  if (v > 0xFFFFFFull) return false;
  color = static_cast<TColor>(v);
  return true;
}

void importarConfiguracion(const std::string& texto, TDestinoConfiguracion& destino) {
  pugi::xml_document doc;
  // Default parsing leaves out the XML declaration, comments and processing instructions, so a
  // prolog before the root element is accepted.
  pugi::xml_parse_result r = doc.load_buffer(texto.data(), texto.size());
  if (r.status == pugi::status_no_document_element) {
    if (!doc.first_child()) return;  // nothing in the file: nothing to import
    throw TErrorFormatoConfiguracion();
  }
  if (!r) throw TErrorFormatoConfiguracion();
  pugi::xml_node raiz = doc.first_child();
  if (!raiz) return;
  if (raiz.type() != pugi::node_element || std::string_view(raiz.name()) != "turnex") {
    throw TErrorFormatoConfiguracion();
  }
  pugi::xml_node ajustes = raiz.child("settings");
  if (!ajustes) throw TErrorFormatoConfiguracion();
  int numTurnos = 0;
  for (pugi::xml_node n = ajustes.first_child(); n; n = n.next_sibling()) ++numTurnos;
  // The table holds at most 20 shifts; a longer file is refused whole rather than cut short.
  if (numTurnos > kMaxTurnos) throw TErrorFormatoConfiguracion();

  int empleados = 0;
  if (leerNumEmpleados(ajustes.attribute("employees").value(), empleados)) {
    destino.setNumEmpleados(empleados);
  }
  destino.setNumTurnos(numTurnos);

  TRejilla& grd = destino.rejillaTurnos();
  try {
    escribirTurnos(ajustes, destino.maximoDiasTrabajados(), grd);
  } catch (...) {
    // The rows written so far stay; their "Dj" column follows the bands they now hold.
    calculartotalturno(grd, destino.separadorDecimal());
    throw;
  }
  calculartotalturno(grd, destino.separadorDecimal());
}

namespace {

void escribirTurnos(const pugi::xml_node& ajustes, const std::string& maxDias, TRejilla& grd) {
  static const char* kDias[7] = {"monday", "tuesday",  "wednesday", "thursday",
                                 "friday", "saturday", "sunday"};
  int fila = 1;
  for (pugi::xml_node turno = ajustes.first_child(); turno; turno = turno.next_sibling(), ++fila) {
    if (fila >= grd.numFilas()) throw TErrorFormatoConfiguracion();
    for (int d = 0; d < 7; ++d) grd.texto(coltur::kLunes + d, fila) = hijo(turno, kDias[d]);
    grd.texto(coltur::kNombre, fila) = hijo(turno, "description");
    TColor color;
    if (!leerColor(hijo(turno, "color"), color)) throw TErrorFormatoConfiguracion();
    grd.celda(coltur::kNombre, fila).color = color;
    grd.texto(coltur::kCodigo, fila) = hijo(turno, "code");
    grd.texto(coltur::kEntrada1, fila) = hijo(turno, "in1");
    grd.texto(coltur::kSalida1, fila) = hijo(turno, "out1");
    std::string entrada2 = hijo(turno, "in2");
    if (!entrada2.empty()) grd.texto(coltur::kEntrada2, fila) = entrada2;
    std::string salida2 = hijo(turno, "out2");
    if (!salida2.empty()) grd.texto(coltur::kSalida2, fila) = salida2;
    grd.texto(coltur::kMaxSeguidos, fila) = maxDias;
    grd.texto(coltur::kDescansosMin, fila) = "0";
  }
}

}  // namespace

bool leerFicheroTexto(const std::string& ruta, std::string& texto) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  std::ostringstream s;
  s << f.rdbuf();
  if (f.bad()) return false;
  texto = s.str();
  return true;
}

}  // namespace turnex
