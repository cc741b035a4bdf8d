#include "requirements/ImportarConfiguracion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "base/TextoAdmitido.h"
#include "i18n/Mensajes.h"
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

// "employees" of the file: a whole number (sign, digits, surrounding blanks), pulled inside the
// limits of the field as typed input is; a number too long for an int is simply far outside them.
// An empty text leaves the field as it is; any other text ("1e2", "12.0", "12 people") is a
// format error rather than a silently ignored value.
std::optional<int> leerNumEmpleados(std::string_view texto) {
  std::string_view t = recortar(texto);
  if (t.empty()) return std::nullopt;
  const bool negativo = t[0] == '-';
  if (t[0] == '+' || t[0] == '-') t.remove_prefix(1);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    throw TErrorFormatoConfiguracion();
  }
  long long v = 0;
  for (char c : t) v = std::min<long long>(v * 10 + (c - '0'), 1000000);
  if (negativo) v = -v;
  return static_cast<int>(std::clamp<long long>(v, kMinEmpleados, kMaxEmpleados));
}

// Employees a shift needs on one weekday: a whole number from 0 to the number of employees
// (surrounding blanks allowed, written without them). An empty element stays empty: the step-one
// checks count it as 0. Anything else cannot be staffed or summed and is a format error.
std::string leerDemanda(std::string_view texto, int numEmpleados) {
  std::string_view t = recortar(texto);
  if (t.empty()) return std::string();
  if (t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    throw TErrorFormatoConfiguracion();
  }
  if (convertirAEntero(t) > numEmpleados) throw TErrorFormatoConfiguracion();
  return std::string(t);
}

// A time of a band: a time of day or, where the band may be left out, empty. "24:00" is midnight
// at the end of the day. An unreadable time would count no hours in silence, so it is refused.
std::string leerHora(std::string_view texto) {
  if (!horaLegible(texto)) throw TErrorFormatoConfiguracion();
  return horaVacia(texto) ? std::string() : std::string(recortar(texto));
}

void anadirUtf8(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Windows-1252 as Windows decodes it: Latin-1 except 0x80..0x9F, whose five unassigned bytes
// keep their C1 code points.
std::string desdeWindows1252(std::string_view bytes) {
  static constexpr char16_t k80a9F[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  std::string s;
  s.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const unsigned char c = static_cast<unsigned char>(ch);
    anadirUtf8(s, c >= 0x80 && c <= 0x9F ? k80a9F[c - 0x80] : c);
  }
  return s;
}

// True when the text holds a valid multi-byte UTF-8 sequence and also a byte that is no UTF-8;
// `extraviado` is then the offset of the first such byte.
bool mezclaUtf8(std::string_view s, std::size_t& extraviado) {
  bool multibyte = false, hayExtraviado = false;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = secuenciaUtf8(s, i);
    if (n == 0) {
      if (!hayExtraviado) extraviado = i;
      hayExtraviado = true;
      ++i;
    } else {
      multibyte = multibyte || n > 1;
      i += n;
    }
    if (multibyte && hayExtraviado) return true;
  }
  return false;
}

std::size_t caracteresUtf8(std::string_view s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The encoding named by the XML declaration at the very start of the text, in lower case; empty
// when there is none.
std::string codificacionDeclarada(std::string_view t) {
  if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  if (t.substr(0, 5) != "<?xml") return std::string();
  t = t.substr(0, t.find("?>"));
  const std::size_t p = t.find("encoding");
  if (p == std::string_view::npos) return std::string();
  t.remove_prefix(p + 8);
  t = recortar(t);
  if (t.empty() || t[0] != '=') return std::string();
  t = recortar(t.substr(1));
  if (t.empty() || (t[0] != '"' && t[0] != '\'')) return std::string();
  const std::size_t fin = t.find(t[0], 1);
  if (fin == std::string_view::npos) return std::string();
  std::string nombre(t.substr(1, fin - 1));
  for (char& c : nombre) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return nombre;
}

bool esUtf16(std::string_view t) {
  return t.substr(0, 2) == "\xFF\xFE" || t.substr(0, 2) == "\xFE\xFF";
}

// Text of a required child element of a shift; a missing element is a format error, and so is a
// text that is no UTF-8 after parsing (a character reference to a lone surrogate, "&#xD800;").
std::string hijo(const pugi::xml_node& turno, const char* nombre) {
  pugi::xml_node n = turno.child(nombre);
  if (!n) throw TErrorFormatoConfiguracion();
  std::string texto = n.text().get();
  if (!esUtf8Valido(texto)) throw TErrorFormatoConfiguracion();
  return texto;
}

// One shift of the file, read and checked, ready to be written into its row.
struct TTurnoLeido {
  std::array<std::string, 7> dias;
  std::string nombre;
  TColor color = 0;
  std::string codigo, entrada1, salida1, entrada2, salida2;
  int minSeguidos = 1;
};

// The shift's name as the messages show it: characters a message cannot show become U+FFFD,
// and a long name is cut.
std::string nombreVisible(std::string_view nombre) {
  std::string r;
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < nombre.size() && caracteres < 40;) {
    std::size_t n = 1;
    const unsigned char c = static_cast<unsigned char>(nombre[i]);
    if (c >= 0xF0)
      n = 4;
    else if (c >= 0xE0)
      n = 3;
    else if (c >= 0xC0)
      n = 2;
    const std::string_view uno = nombre.substr(i, n);
    r += textoAdmitido(uno) ? uno : std::string_view("\xEF\xBF\xBD");
    ++caracteres;
    i += n;
  }
  if (caracteres == 40 && caracteresUtf8(nombre) > 40) r += "\xE2\x80\xA6";
  return r;
}

// A text of a shift that the program keeps: only the characters every text may hold, and not
// longer than `maximo` characters. The message names the shift (its number in the file and its
// name) and the element.
void comprobarTextoTurno(const std::string& texto, const char* elemento, std::size_t maximo,
                         int numero, const std::string& nombre) {
  if (const std::optional<char32_t> c = primerCaracterExcluido(texto)) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(*c));
    throw TErrorFormatoConfiguracion(
        formatear(msg("s0240"), {std::to_string(numero), nombreVisible(nombre), elemento, hex}));
  }
  if (const std::size_t n = caracteresUtf8(texto); n > maximo) {
    throw TErrorFormatoConfiguracion(
        formatear(msg("s0241"), {std::to_string(numero), nombreVisible(nombre), elemento,
                                 std::to_string(n), std::to_string(maximo)}));
  }
}

// A whole number from `minimo` to `maximo` (surrounding blanks allowed); anything else is a
// format error.
int leerEnteroEntre(std::string_view texto, int minimo, int maximo) {
  std::string_view t = recortar(texto);
  if (t.empty() || t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    throw TErrorFormatoConfiguracion();
  }
  const int v = convertirAEntero(t);
  if (v < minimo || v > maximo) throw TErrorFormatoConfiguracion();
  return v;
}

bool leerSiNo(std::string_view texto) {
  std::string_view t = recortar(texto);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  throw TErrorFormatoConfiguracion();
}

// The "rules" element of the root, read against the codes of the file's shifts.
TReglasCiclo leerReglas(const pugi::xml_node& raiz, const std::vector<std::string>& codigos) {
  TReglasCiclo r;
  pugi::xml_node reglas = raiz.child("rules");
  if (!reglas) return r;
  if (reglas.next_sibling("rules")) throw TErrorFormatoConfiguracion();
  auto turno = [&codigos](const pugi::xml_attribute& a) {
    if (!a) throw TErrorFormatoConfiguracion();
    const auto it = std::find(codigos.begin(), codigos.end(), std::string(a.value()));
    if (it == codigos.end()) throw TErrorFormatoConfiguracion();
    return static_cast<int>(it - codigos.begin());
  };
  for (pugi::xml_node n = reglas.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_comment) continue;
    if (n.type() != pugi::node_element) throw TErrorFormatoConfiguracion();
    const std::string_view nombre = n.name();
    const char* texto = n.text().get();
    if (nombre == "minresthours") {
      r.descansoMinimoHoras = leerEnteroEntre(texto, 0, 24);
    } else if (nombre == "minworkdays") {
      r.minDiasTrabajo = leerEnteroEntre(texto, 0, 7);
    } else if (nombre == "mindaysoff") {
      r.minDiasLibres = leerEnteroEntre(texto, 0, 14);
    } else if (nombre == "maxdaysoff") {
      r.maxDiasLibres = leerEnteroEntre(texto, 0, 14);
    } else if (nombre == "weekendevery") {
      r.finSemanaCadaSemanas = leerEnteroEntre(texto, 0, 52);
    } else if (nombre == "twodaysoffweekly") {
      r.dosLibresSeguidosPorSemana = leerSiNo(texto);
    } else if (nombre == "forbidden") {
      TSucesionProhibida s;
      s.antes = turno(n.attribute("before"));
      s.despues = turno(n.attribute("after"));
      if (const pugi::xml_attribute tras = n.attribute("afterdaysoff"))
        s.tambienTrasLibres = leerSiNo(tras.value());
      r.sucesionesProhibidas.push_back(s);
    } else {
      // A misspelt rule would otherwise be dropped in silence.
      throw TErrorFormatoConfiguracion();
    }
  }
  return r;
}

// The "options" element of the root: what step one holds beside the table.
TOpcionesPaso1 leerOpcionesPaso1(const pugi::xml_node& raiz) {
  TOpcionesPaso1 o;
  pugi::xml_node opciones = raiz.child("options");
  if (!opciones) return o;
  if (opciones.next_sibling("options")) throw TErrorFormatoConfiguracion();
  auto hora = [](const char* texto) {
    const std::string h = leerHora(texto);
    // The night window has both ends: an empty time means nothing here.
    if (h.empty()) throw TErrorFormatoConfiguracion();
    return h;
  };
  for (pugi::xml_node n = opciones.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_comment) continue;
    if (n.type() != pugi::node_element) throw TErrorFormatoConfiguracion();
    const std::string_view nombre = n.name();
    const char* texto = n.text().get();
    if (nombre == "year") {
      const std::string_view t = recortar(texto);
      if (t.size() != 4 || !std::all_of(t.begin(), t.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
          }))
        throw TErrorFormatoConfiguracion();
      o.anio = convertirAEntero(t);
      if (*o.anio < 1900 || *o.anio > 2999) throw TErrorFormatoConfiguracion();
    } else if (nombre == "maxconsecutive") {
      o.maxDiasSeguidos = leerEnteroEntre(texto, kMinMaxDiasTrabajados, kMaxMaxDiasTrabajados);
    } else if (nombre == "nightstart") {
      o.nocheInicio = hora(texto);
    } else if (nombre == "nightend") {
      o.nocheFin = hora(texto);
    } else if (nombre == "weekendrests") {
      o.finesSemana = leerSiNo(texto);
    } else if (nombre == "homogeneous") {
      o.repartoHomogeneo = leerSiNo(texto);
    } else if (nombre == "saturday") {
      o.sabado = leerSiNo(texto);
    } else {
      throw TErrorFormatoConfiguracion();
    }
  }
  return o;
}

// The "holidays" element of the root; without it, the national holidays and none of the file's.
TConfigFestivos leerFestivos(const pugi::xml_node& raiz) {
  TConfigFestivos c;
  pugi::xml_node festivos = raiz.child("holidays");
  if (!festivos) return c;
  if (festivos.next_sibling("holidays")) throw TErrorFormatoConfiguracion();
  for (pugi::xml_attribute a = festivos.first_attribute(); a; a = a.next_attribute()) {
    if (std::string_view(a.name()) != "national") throw TErrorFormatoConfiguracion();
    c.nacionales = leerSiNo(a.value());
  }
  for (pugi::xml_node n = festivos.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_comment) continue;
    if (n.type() != pugi::node_element || std::string_view(n.name()) != "holiday")
      throw TErrorFormatoConfiguracion();
    const std::string texto = n.attribute("date").value();
    TFestivo f;
    if (!leerFechaISO(recortar(texto), f.fecha)) {
      throw TErrorFormatoConfiguracion(
          formatear(msg("s0870"), {nombreVisible(esUtf8Valido(texto) ? texto : std::string())}));
    }
    f.nombre = n.text().get();
    if (!esUtf8Valido(f.nombre) || primerCaracterExcluido(f.nombre) ||
        caracteresUtf8(f.nombre) > kMaxNombreFestivo)
      throw TErrorFormatoConfiguracion();
    c.propios.push_back(std::move(f));
  }
  return c;
}

TTurnoLeido leerTurno(const pugi::xml_node& turno, int numEmpleados, int numero) {
  static const char* kDias[7] = {"monday", "tuesday",  "wednesday", "thursday",
                                 "friday", "saturday", "sunday"};
  TTurnoLeido t;
  for (int d = 0; d < 7; ++d) t.dias[d] = leerDemanda(hijo(turno, kDias[d]), numEmpleados);
  t.nombre = hijo(turno, "description");
  comprobarTextoTurno(t.nombre, "description", kMaxNombreTurno, numero, t.nombre);
  if (!leerColor(hijo(turno, "color"), t.color)) throw TErrorFormatoConfiguracion();
  t.codigo = hijo(turno, "code");
  comprobarTextoTurno(t.codigo, "code", kMaxCodigoTurno, numero, t.nombre);
  // A code the cycle sequence text cannot carry ("D", "+", "*") would make it ambiguous.
  if (!codigoTurnoValido(t.codigo)) throw TErrorFormatoConfiguracion();
  t.entrada1 = leerHora(hijo(turno, "in1"));
  t.salida1 = leerHora(hijo(turno, "out1"));
  t.entrada2 = leerHora(hijo(turno, "in2"));
  t.salida2 = leerHora(hijo(turno, "out2"));
  if (pugi::xml_node n = turno.child("minconsecutive"))
    t.minSeguidos = leerEnteroEntre(n.text().get(), 1, 7);
  return t;
}

// The document must be exactly one element, "turnex", with at most declarations, comments,
// processing instructions and a document type around it: text before or after the root, a
// second root or an unclosed tag is not a configuration file.
pugi::xml_node raizUnica(const pugi::xml_document& doc) {
  pugi::xml_node raiz;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    switch (n.type()) {
      case pugi::node_declaration:
      case pugi::node_comment:
      case pugi::node_pi:
      case pugi::node_doctype:
        break;
      case pugi::node_element:
        if (raiz) throw TErrorFormatoConfiguracion();
        raiz = n;
        break;
      default:
        throw TErrorFormatoConfiguracion();
    }
  }
  if (!raiz || std::string_view(raiz.name()) != "turnex") throw TErrorFormatoConfiguracion();
  return raiz;
}

}  // namespace

TErrorFormatoConfiguracion::TErrorFormatoConfiguracion()
    : std::runtime_error(mensajeFormatoConfiguracion()) {}

TErrorFormatoConfiguracion::TErrorFormatoConfiguracion(const std::string& detalle)
    : std::runtime_error(mensajeFormatoConfiguracion() + "\r\n" + detalle) {}

std::string mensajeFormatoConfiguracion() {
  return msg("s0188");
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

std::string decodificarConfiguracion(std::string_view bytes) {
  const std::string declarada = codificacionDeclarada(bytes);
  const bool windows = declarada == "windows-1252" || declarada == "cp1252" ||
                       declarada == "iso-8859-1" || declarada == "latin1";
  if (!windows && esUtf8Valido(bytes)) return std::string(bytes);
  if (!windows) {
    // Valid multi-byte sequences beside a byte that is no UTF-8: a file edited in two encodings.
    // Read as Windows-1252 its UTF-8 letters would turn into pairs of wrong ones ("MaÃ±ana").
    std::size_t extraviado = 0;
    if (mezclaUtf8(bytes, extraviado)) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(bytes[extraviado]));
      throw TErrorFormatoConfiguracion(
          formatear(msg("s0242"), {std::to_string(extraviado + 1), hex}));
    }
  }
  return desdeWindows1252(bytes);
}

void importarConfiguracion(const std::string& bytes, TDestinoConfiguracion& destino) {
  if (bytes.size() > kTamMaximoConfiguracion) throw TErrorFormatoConfiguracion();
  pugi::xml_document doc;
  // Declarations, comments, processing instructions, the document type and (as a fragment) any
  // text outside the root are kept as nodes so that the document's shape can be checked; none of
  // them is imported.
  // A text of blanks alone (a shift named " ") is a text like any other.
  const unsigned opciones = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                            pugi::parse_pi | pugi::parse_doctype | pugi::parse_fragment |
                            pugi::parse_ws_pcdata_single;
  pugi::xml_parse_result r;
  if (esUtf16(bytes)) {
    // A "Unicode" file of a Windows editor: pugixml converts it by its byte-order mark. A NUL
    // character (a zero code unit) is refused as in any other file.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      if (bytes[i] == 0 && bytes[i + 1] == 0) throw TErrorFormatoConfiguracion();
    }
    r = doc.load_buffer(bytes.data(), bytes.size(), opciones, pugi::encoding_auto);
  } else {
    // XML allows no NUL anywhere; the parser would take one for the end of the text and accept
    // whatever follows it unread.
    if (bytes.find('\0') != std::string::npos) throw TErrorFormatoConfiguracion();
    const std::string texto = decodificarConfiguracion(bytes);
    r = doc.load_buffer(texto.data(), texto.size(), opciones, pugi::encoding_utf8);
  }
  if (!r) throw TErrorFormatoConfiguracion();
  const pugi::xml_node raiz = raizUnica(doc);
  pugi::xml_node ajustes = raiz.child("settings");
  if (!ajustes) throw TErrorFormatoConfiguracion();

  // Everything is read and checked before the first control changes.
  const std::optional<int> empleados = leerNumEmpleados(ajustes.attribute("employees").value());
  const int numEmpleados = empleados ? *empleados : destino.numEmpleados();
  std::vector<TTurnoLeido> turnos;
  for (pugi::xml_node n = ajustes.first_child(); n; n = n.next_sibling()) {
    // The table holds at most 20 shifts; a longer file is refused whole rather than cut short.
    if (static_cast<int>(turnos.size()) == kMaxTurnos) throw TErrorFormatoConfiguracion();
    turnos.push_back(leerTurno(n, numEmpleados, static_cast<int>(turnos.size()) + 1));
  }
  // A table without shifts cannot be: the built-in defaults would pass for the file's content.
  if (turnos.empty()) throw TErrorFormatoConfiguracion();
  std::vector<std::string> codigos;
  for (const TTurnoLeido& t : turnos) codigos.push_back(t.codigo);
  const TReglasCiclo reglas = leerReglas(raiz, codigos);
  std::optional<std::string> zona;
  if (const pugi::xml_node z = raiz.child("timezone")) {
    if (z.next_sibling("timezone")) throw TErrorFormatoConfiguracion();
    zona = std::string(recortar(z.text().get()));
    if (!destino.esZonaHoraria(*zona))
      throw TErrorFormatoConfiguracion(formatear(msg("s0605"), {nombreVisible(*zona)}));
  }
  TOpcionesPaso1 paso1 = leerOpcionesPaso1(raiz);
  if (raiz.child("holidays")) paso1.festivos = leerFestivos(raiz);

  destino.setOpcionesPaso1(paso1);
  if (empleados) destino.setNumEmpleados(*empleados);
  destino.setNumTurnos(static_cast<int>(turnos.size()));
  TRejilla& grd = destino.rejillaTurnos();
  const std::string maxDias = destino.maximoDiasTrabajados();
  for (std::size_t i = 0; i < turnos.size(); ++i) {
    const int fila = static_cast<int>(i) + 1;
    if (fila >= grd.numFilas()) break;  // the destination keeps fewer rows than it was asked for
    const TTurnoLeido& t = turnos[i];
    // A row starts from the defaults of a new row, so that an empty second band of the file
    // clears the one of the previous table instead of adding its hours.
    ponerValoresNuevaFila(grd, nullptr, fila, maxDias);
    for (int d = 0; d < 7; ++d) grd.texto(coltur::kLunes + d, fila) = t.dias[d];
    grd.texto(coltur::kNombre, fila) = t.nombre;
    grd.celda(coltur::kNombre, fila).color = t.color;
    grd.texto(coltur::kCodigo, fila) = t.codigo;
    grd.texto(coltur::kEntrada1, fila) = t.entrada1;
    grd.texto(coltur::kSalida1, fila) = t.salida1;
    grd.texto(coltur::kEntrada2, fila) = t.entrada2;
    grd.texto(coltur::kSalida2, fila) = t.salida2;
    grd.texto(coltur::kMinSeguidos, fila) = std::to_string(t.minSeguidos);
  }
  calculartotalturno(grd, destino.separadorDecimal());
  destino.setReglasCiclo(reglas);
  if (zona) destino.setZonaHoraria(*zona);
}

bool leerFicheroTexto(const std::string& ruta, std::string& texto, std::string* motivo) {
  auto fallar = [&](const std::string& m) {
    if (motivo) *motivo = m;
    return false;
  };
  if (ruta.empty()) return fallar("no file name");
  // Non-blocking, so that opening a FIFO returns at once; the type is checked on the open file.
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fallar(std::strerror(errno));
  struct Cerrar {
    int fd;
    ~Cerrar() { ::close(fd); }
  } cerrar{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fallar(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fallar("not a regular file");
  if (static_cast<unsigned long long>(st.st_size) > kTamMaximoConfiguracion) {
    return fallar("larger than " + std::to_string(kTamMaximoConfiguracion / (1024 * 1024)) + " MB");
  }
  std::string contenido;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fallar(std::strerror(errno));
    if (n == 0) break;
    contenido.append(buf, static_cast<std::size_t>(n));
    // The file may grow while it is read; never hold more than the limit allows.
    if (contenido.size() > kTamMaximoConfiguracion) {
      return fallar("larger than " + std::to_string(kTamMaximoConfiguracion / (1024 * 1024)) +
                    " MB");
    }
  }
  texto = std::move(contenido);
  return true;
}

}  // namespace turnex
