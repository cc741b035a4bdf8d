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

#include "base/LineaTexto.h"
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

// Raised by the readers of one value: what the value should have been. The caller knows where
// the value stands in the file and turns this into the format error that names it.
struct TNoValido {
  std::string esperado;
};

std::string numeroEntre(int minimo, int maximo) {
  return formatear(msg("s0914"), {std::to_string(minimo), std::to_string(maximo)});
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
    throw TNoValido{numeroEntre(kMinEmpleados, kMaxEmpleados)};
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
  if (t.size() > 3 ||
      !std::all_of(t.begin(), t.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) ||
      convertirAEntero(t) > numEmpleados) {
    throw TNoValido{numeroEntre(0, numEmpleados)};
  }
  return std::string(t);
}

// A time of a band: a time of day or, where the band may be left out, empty. "24:00" is midnight
// at the end of the day. An unreadable time would count no hours in silence, so it is refused.
std::string leerHora(std::string_view texto) {
  if (!horaLegible(texto)) throw TNoValido{msg("s0915")};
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

// The name as the messages show it: characters a message cannot show become U+FFFD, and a long
// name is cut.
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

std::string hexadecimal(char32_t c) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(c));
  return hex;
}

// The character a text that is no UTF-8 holds at its first stray sequence, as far as its bytes
// tell: a character reference to a surrogate ("&#xD800;") leaves the three bytes of U+D800.
char32_t primerCaracterNoUtf8(std::string_view s) {
  std::size_t i = 0;
  for (std::size_t n; i < s.size() && (n = secuenciaUtf8(s, i)) != 0;) i += n;
  if (i >= s.size()) return 0xFFFD;
  auto byte = [&s](std::size_t k) {
    return static_cast<char32_t>(static_cast<unsigned char>(s[k]));
  };
  if ((byte(i) & 0xF0) == 0xE0 && i + 2 < s.size())
    return (byte(i) & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
  return byte(i);
}

// Where the nodes of the parsed document lie in the file's text, so that a message names the
// line of what it refuses. Without the text (a UTF-16 file, which the parser converts on its own)
// the messages name no line.
class TPosiciones {
 public:
  explicit TPosiciones(std::string_view texto) : texto_(texto) {}

  std::string conLinea(const std::string& detalle, std::ptrdiff_t desplazamiento) const {
    if (texto_.empty() || desplazamiento < 0) return detalle;
    return formatear(
        msg("s0900"),
        {detalle, std::to_string(lineaDe(texto_, static_cast<std::size_t>(desplazamiento)))});
  }

  [[noreturn]] void fallar(const std::string& detalle, const pugi::xml_node& nodo) const {
    std::ptrdiff_t desplazamiento = nodo.offset_debug();
    // A text starts where the previous tag ends: its line is the one of its first letter.
    if (desplazamiento >= 0 &&
        (nodo.type() == pugi::node_pcdata || nodo.type() == pugi::node_cdata)) {
      for (const char* v = nodo.value(); *v && std::isspace(static_cast<unsigned char>(*v)); ++v)
        ++desplazamiento;
    }
    throw TErrorFormatoConfiguracion(conLinea(detalle, desplazamiento));
  }

 private:
  std::string_view texto_;
};

std::string etiqueta(std::string_view nombre) {
  return "<" + std::string(nombre) + ">";
}

// "<monday> of shift 2": an element of the file's second shift.
std::string delTurno(const char* elemento, int numero) {
  return formatear(msg("s0911"), {elemento, std::to_string(numero)});
}

std::string atributo(const char* nombre, const pugi::xml_node& elemento) {
  return formatear(msg("s0912"), {nombre, elemento.name()});
}

// A node where it does not belong, as the messages show it: an element by its tag, a text
// between guillemets, an attribute as written.
std::string nodoVisible(const pugi::xml_node& n) {
  switch (n.type()) {
    case pugi::node_element:
      return etiqueta(n.name());
    case pugi::node_comment:
      return "<!--" + nombreVisible(n.value()) + "-->";
    case pugi::node_pi:
      return "<?" + nombreVisible(n.name()) + "?>";
    default:
      return "\xC2\xAB" + nombreVisible(recortar(n.value())) + "\xC2\xBB";
  }
}

std::string atributoVisible(const pugi::xml_attribute& a) {
  return nombreVisible(a.name()) + "=\"" + nombreVisible(a.value()) + "\"";
}

// Reads `valor` with `leer`; a value that does not do is a format error naming who holds it
// (`quien`), the value as it stands and what was expected, on the line of `nodo`.
template <class Leer>
auto leerValor(const TPosiciones& p, const pugi::xml_node& nodo, const std::string& quien,
               std::string_view valor, Leer&& leer) {
  try {
    return leer(valor);
  } catch (const TNoValido& e) {
    p.fallar(formatear(msg("s0910"), {quien, nombreVisible(valor), e.esperado}), nodo);
  }
}

// A second element of a name the root holds once.
void unoSolo(const TPosiciones& p, const pugi::xml_node& n) {
  if (const pugi::xml_node otro = n.next_sibling(n.name()))
    p.fallar(formatear(msg("s0908"), {etiqueta(n.name())}), otro);
}

// Text of a required child element of a shift; a missing element is a format error, and so is a
// text that is no UTF-8 after parsing (a character reference to a lone surrogate, "&#xD800;").
std::string hijo(const TPosiciones& p, const pugi::xml_node& turno, const char* nombre,
                 int numero) {
  pugi::xml_node n = turno.child(nombre);
  if (!n) p.fallar(formatear(msg("s0907"), {delTurno(nombre, numero)}), turno);
  std::string texto = n.text().get();
  if (!esUtf8Valido(texto)) {
    p.fallar(formatear(msg("s0919"),
                       {delTurno(nombre, numero), hexadecimal(primerCaracterNoUtf8(texto))}),
             n);
  }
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

// A text of a shift that the program keeps: only the characters every text may hold, and not
// longer than `maximo` characters. The message names the shift (its number in the file and its
// name) and the element.
void comprobarTextoTurno(const std::string& texto, const char* elemento, std::size_t maximo,
                         int numero, const std::string& nombre) {
  if (const std::optional<char32_t> c = primerCaracterExcluido(texto)) {
    throw TErrorFormatoConfiguracion(formatear(
        msg("s0240"), {std::to_string(numero), nombreVisible(nombre), elemento, hexadecimal(*c)}));
  }
  if (const std::size_t n = caracteresUtf8(texto); n > maximo) {
    throw TErrorFormatoConfiguracion(
        formatear(msg("s0241"), {std::to_string(numero), nombreVisible(nombre), elemento,
                                 std::to_string(n), std::to_string(maximo)}));
  }
}

// A whole number from `minimo` to `maximo` (surrounding blanks allowed).
int leerEnteroEntre(std::string_view texto, int minimo, int maximo) {
  std::string_view t = recortar(texto);
  if (t.empty() || t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    throw TNoValido{numeroEntre(minimo, maximo)};
  }
  const int v = convertirAEntero(t);
  if (v < minimo || v > maximo) throw TNoValido{numeroEntre(minimo, maximo)};
  return v;
}

auto enteroEntre(int minimo, int maximo) {
  return [minimo, maximo](std::string_view t) { return leerEnteroEntre(t, minimo, maximo); };
}

bool leerSiNo(std::string_view texto) {
  std::string_view t = recortar(texto);
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  throw TNoValido{formatear(msg("s0913"), {"true, false, 1, 0"})};
}

// The "rules" element of the root, read against the codes of the file's shifts.
TReglasCiclo leerReglas(const TPosiciones& p, const pugi::xml_node& raiz,
                        const std::vector<std::string>& codigos) {
  TReglasCiclo r;
  pugi::xml_node reglas = raiz.child("rules");
  if (!reglas) return r;
  unoSolo(p, reglas);
  std::string lista;
  for (const std::string& c : codigos) lista += (lista.empty() ? "" : ", ") + nombreVisible(c);
  auto turno = [&](const pugi::xml_node& n, const char* nombre) {
    const pugi::xml_attribute a = n.attribute(nombre);
    if (!a) p.fallar(formatear(msg("s0907"), {atributo(nombre, n)}), n);
    return leerValor(p, n, atributo(nombre, n), a.value(), [&](std::string_view v) {
      const auto it = std::find(codigos.begin(), codigos.end(), v);
      if (it == codigos.end()) throw TNoValido{formatear(msg("s0913"), {lista})};
      return static_cast<int>(it - codigos.begin());
    });
  };
  for (pugi::xml_node n = reglas.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_comment) continue;
    if (n.type() != pugi::node_element)
      p.fallar(formatear(msg("s0909"), {"<rules>", nodoVisible(n)}), n);
    const std::string_view nombre = n.name();
    const char* texto = n.text().get();
    const std::string quien = etiqueta(nombre);
    if (nombre == "minresthours") {
      r.descansoMinimoHoras = leerValor(p, n, quien, texto, enteroEntre(0, 24));
    } else if (nombre == "minworkdays") {
      r.minDiasTrabajo = leerValor(p, n, quien, texto, enteroEntre(0, 7));
    } else if (nombre == "mindaysoff") {
      r.minDiasLibres = leerValor(p, n, quien, texto, enteroEntre(0, 14));
    } else if (nombre == "maxdaysoff") {
      r.maxDiasLibres = leerValor(p, n, quien, texto, enteroEntre(0, 14));
    } else if (nombre == "weekendevery") {
      r.finSemanaCadaSemanas = leerValor(p, n, quien, texto, enteroEntre(0, 52));
    } else if (nombre == "twodaysoffweekly") {
      r.dosLibresSeguidosPorSemana = leerValor(p, n, quien, texto, leerSiNo);
    } else if (nombre == "forbidden") {
      TSucesionProhibida s;
      s.antes = turno(n, "before");
      s.despues = turno(n, "after");
      if (const pugi::xml_attribute tras = n.attribute("afterdaysoff"))
        s.tambienTrasLibres = leerValor(p, n, atributo("afterdaysoff", n), tras.value(), leerSiNo);
      r.sucesionesProhibidas.push_back(s);
    } else {
      // A misspelt rule would otherwise be dropped in silence.
      p.fallar(formatear(msg("s0909"), {"<rules>", quien}), n);
    }
  }
  return r;
}

// The "options" element of the root: what step one holds beside the table.
TOpcionesPaso1 leerOpcionesPaso1(const TPosiciones& p, const pugi::xml_node& raiz) {
  TOpcionesPaso1 o;
  pugi::xml_node opciones = raiz.child("options");
  if (!opciones) return o;
  unoSolo(p, opciones);
  auto hora = [](std::string_view texto) {
    const std::string h = leerHora(texto);
    // The night window has both ends: an empty time means nothing here.
    if (h.empty()) throw TNoValido{msg("s0915")};
    return h;
  };
  auto anio = [](std::string_view texto) {
    const std::string_view t = recortar(texto);
    if (t.size() != 4 || !std::all_of(t.begin(), t.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        }))
      throw TNoValido{numeroEntre(1900, 2999)};
    const int a = convertirAEntero(t);
    if (a < 1900 || a > 2999) throw TNoValido{numeroEntre(1900, 2999)};
    return a;
  };
  for (pugi::xml_node n = opciones.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_comment) continue;
    if (n.type() != pugi::node_element)
      p.fallar(formatear(msg("s0909"), {"<options>", nodoVisible(n)}), n);
    const std::string_view nombre = n.name();
    const char* texto = n.text().get();
    const std::string quien = etiqueta(nombre);
    if (nombre == "year") {
      o.anio = leerValor(p, n, quien, texto, anio);
    } else if (nombre == "maxconsecutive") {
      o.maxDiasSeguidos =
          leerValor(p, n, quien, texto, enteroEntre(kMinMaxDiasTrabajados, kMaxMaxDiasTrabajados));
    } else if (nombre == "nightstart") {
      o.nocheInicio = leerValor(p, n, quien, texto, hora);
    } else if (nombre == "nightend") {
      o.nocheFin = leerValor(p, n, quien, texto, hora);
    } else if (nombre == "weekendrests") {
      o.finesSemana = leerValor(p, n, quien, texto, leerSiNo);
    } else if (nombre == "homogeneous") {
      o.repartoHomogeneo = leerValor(p, n, quien, texto, leerSiNo);
    } else if (nombre == "saturday") {
      o.sabado = leerValor(p, n, quien, texto, leerSiNo);
    } else {
      p.fallar(formatear(msg("s0909"), {"<options>", quien}), n);
    }
  }
  return o;
}

// The "holidays" element of the root; without it, the national holidays and none of the file's.
TConfigFestivos leerFestivos(const TPosiciones& p, const pugi::xml_node& raiz) {
  TConfigFestivos c;
  pugi::xml_node festivos = raiz.child("holidays");
  if (!festivos) return c;
  unoSolo(p, festivos);
  for (pugi::xml_attribute a = festivos.first_attribute(); a; a = a.next_attribute()) {
    if (std::string_view(a.name()) != "national")
      p.fallar(formatear(msg("s0909"), {"<holidays>", atributoVisible(a)}), festivos);
    c.nacionales = leerValor(p, festivos, atributo("national", festivos), a.value(), leerSiNo);
  }
  for (pugi::xml_node n = festivos.first_child(); n; n = n.next_sibling()) {
    if (n.type() == pugi::node_comment) continue;
    if (n.type() != pugi::node_element || std::string_view(n.name()) != "holiday")
      p.fallar(formatear(msg("s0909"), {"<holidays>", nodoVisible(n)}), n);
    TFestivo f;
    f.fecha =
        leerValor(p, n, atributo("date", n), n.attribute("date").value(), [](std::string_view t) {
          TFecha fecha;
          if (!leerFechaISO(recortar(t), fecha)) throw TNoValido{msg("s0917")};
          return fecha;
        });
    f.nombre = n.text().get();
    if (!esUtf8Valido(f.nombre)) {
      p.fallar(formatear(msg("s0919"), {"<holiday>", hexadecimal(primerCaracterNoUtf8(f.nombre))}),
               n);
    }
    if (const std::optional<char32_t> x = primerCaracterExcluido(f.nombre))
      p.fallar(formatear(msg("s0919"), {"<holiday>", hexadecimal(*x)}), n);
    if (caracteresUtf8(f.nombre) > kMaxNombreFestivo) {
      throw TErrorFormatoConfiguracion(
          formatear(msg("s0874"), {fechaISO(f.fecha), std::to_string(caracteresUtf8(f.nombre)),
                                   std::to_string(kMaxNombreFestivo)}));
    }
    c.propios.push_back(std::move(f));
  }
  return c;
}

TTurnoLeido leerTurno(const TPosiciones& p, const pugi::xml_node& turno, int numEmpleados,
                      int numero) {
  static const char* kDias[7] = {"monday", "tuesday",  "wednesday", "thursday",
                                 "friday", "saturday", "sunday"};
  // The value of a child element, read by `leer`.
  auto valor = [&](const char* nombre, auto&& leer) {
    const std::string texto = hijo(p, turno, nombre, numero);
    return leerValor(p, turno.child(nombre), delTurno(nombre, numero), texto, leer);
  };
  TTurnoLeido t;
  for (int d = 0; d < 7; ++d) {
    t.dias[d] = valor(kDias[d],
                      [numEmpleados](std::string_view v) { return leerDemanda(v, numEmpleados); });
  }
  t.nombre = hijo(p, turno, "description", numero);
  comprobarTextoTurno(t.nombre, "description", kMaxNombreTurno, numero, t.nombre);
  t.color = valor("color", [](std::string_view v) {
    TColor color = 0;
    if (!leerColor(v, color)) throw TNoValido{msg("s0916")};
    return color;
  });
  t.codigo = hijo(p, turno, "code", numero);
  comprobarTextoTurno(t.codigo, "code", kMaxCodigoTurno, numero, t.nombre);
  // A code the cycle sequence text cannot carry ("D", "+", "*") would make it ambiguous.
  if (!codigoTurnoValido(t.codigo))
    p.fallar(formatear(msg("s0191"), {std::to_string(numero), t.codigo}), turno.child("code"));
  t.entrada1 = valor("in1", leerHora);
  t.salida1 = valor("out1", leerHora);
  t.entrada2 = valor("in2", leerHora);
  t.salida2 = valor("out2", leerHora);
  if (pugi::xml_node n = turno.child("minconsecutive"))
    t.minSeguidos =
        leerValor(p, n, delTurno("minconsecutive", numero), n.text().get(), enteroEntre(1, 7));
  return t;
}

// The document must be exactly one element, "turnex", with at most declarations, comments,
// processing instructions and a document type around it: text before or after the root, a
// second root or an unclosed tag is not a configuration file.
pugi::xml_node raizUnica(const TPosiciones& p, const pugi::xml_document& doc) {
  pugi::xml_node raiz;
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    switch (n.type()) {
      case pugi::node_declaration:
      case pugi::node_comment:
      case pugi::node_pi:
      case pugi::node_doctype:
        break;
      case pugi::node_element:
        if (raiz) p.fallar(msg("s0906"), n);
        raiz = n;
        break;
      default:
        p.fallar(msg("s0906"), n);
    }
  }
  if (!raiz) throw TErrorFormatoConfiguracion(msg("s0906"));
  if (std::string_view(raiz.name()) != "turnex") p.fallar(msg("s0906"), raiz);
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
  if (bytes.size() > kTamMaximoConfiguracion)
    throw TErrorFormatoConfiguracion(
        formatear(msg("s0901"), {std::to_string(kTamMaximoConfiguracion)}));
  pugi::xml_document doc;
  // Declarations, comments, processing instructions, the document type and (as a fragment) any
  // text outside the root are kept as nodes so that the document's shape can be checked; none of
  // them is imported.
  // A text of blanks alone (a shift named " ") is a text like any other.
  const unsigned opciones = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                            pugi::parse_pi | pugi::parse_doctype | pugi::parse_fragment |
                            pugi::parse_ws_pcdata_single;
  auto nulo = [](std::size_t byte) {
    return TErrorFormatoConfiguracion(formatear(msg("s0902"), {std::to_string(byte + 1)}));
  };
  pugi::xml_parse_result r;
  std::string texto;
  if (esUtf16(bytes)) {
    // A "Unicode" file of a Windows editor: pugixml converts it by its byte-order mark. A NUL
    // character (a zero code unit) is refused as in any other file.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      if (bytes[i] == 0 && bytes[i + 1] == 0) throw nulo(i);
    }
    r = doc.load_buffer(bytes.data(), bytes.size(), opciones, pugi::encoding_auto);
  } else {
    // XML allows no NUL anywhere; the parser would take one for the end of the text and accept
    // whatever follows it unread.
    if (const std::size_t i = bytes.find('\0'); i != std::string::npos) throw nulo(i);
    texto = decodificarConfiguracion(bytes);
    r = doc.load_buffer(texto.data(), texto.size(), opciones, pugi::encoding_utf8);
  }
  // The parser's offsets count in the text it read: the decoded one (a UTF-16 file's own
  // conversion is not at hand, so its messages name no line).
  const TPosiciones p(texto);
  if (!r) {
    const bool cierre =
        r.status == pugi::status_end_element_mismatch || r.status == pugi::status_bad_end_element;
    throw TErrorFormatoConfiguracion(
        p.conLinea(formatear(msg("s0903"), {msg(cierre ? "s0904" : "s0905")}), r.offset));
  }
  const pugi::xml_node raiz = raizUnica(p, doc);
  pugi::xml_node ajustes = raiz.child("settings");
  if (!ajustes) p.fallar(formatear(msg("s0907"), {"<settings>"}), raiz);

  // Everything is read and checked before the first control changes.
  const std::optional<int> empleados =
      leerValor(p, ajustes, atributo("employees", ajustes), ajustes.attribute("employees").value(),
                leerNumEmpleados);
  const int numEmpleados = empleados ? *empleados : destino.numEmpleados();
  // The table holds 1 to 20 shifts: a longer file is refused whole rather than cut short, and an
  // empty one would let the built-in defaults pass for the file's content.
  const auto numTurnos = std::distance(ajustes.begin(), ajustes.end());
  if (numTurnos == 0 || numTurnos > kMaxTurnos) {
    p.fallar(formatear(msg("s0918"), {std::to_string(numTurnos), std::to_string(kMaxTurnos)}),
             ajustes);
  }
  std::vector<TTurnoLeido> turnos;
  for (pugi::xml_node n = ajustes.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element)
      p.fallar(formatear(msg("s0909"), {"<settings>", nodoVisible(n)}), n);
    turnos.push_back(leerTurno(p, n, numEmpleados, static_cast<int>(turnos.size()) + 1));
  }
  std::vector<std::string> codigos;
  for (const TTurnoLeido& t : turnos) codigos.push_back(t.codigo);
  const TReglasCiclo reglas = leerReglas(p, raiz, codigos);
  std::optional<std::string> zona;
  if (const pugi::xml_node z = raiz.child("timezone")) {
    unoSolo(p, z);
    zona = std::string(recortar(z.text().get()));
    if (!destino.esZonaHoraria(*zona))
      throw TErrorFormatoConfiguracion(formatear(msg("s0605"), {nombreVisible(*zona)}));
  }
  TOpcionesPaso1 paso1 = leerOpcionesPaso1(p, raiz);
  if (raiz.child("holidays")) paso1.festivos = leerFestivos(p, raiz);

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
