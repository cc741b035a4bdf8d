/*
 * Loads XML translation documents into form controls, window titles and catalogue texts, and
 * writes a template of the same shape. Text and file input both pass through leerDocumento, which
 * has to accept the document before aplicarDocumento runs, because nothing applied is rolled back.
 * aplicarDocumento pairs elements with windows by name, ignoring case, and hands each pair to a
 * TAplicador, which turns attributes and child elements into property changes. The number and
 * colour readers return nullopt for text they cannot read, and the property then keeps its value.
 * expandirSaltos and escaparSaltos convert line breaks on the way in and out.
 */
#include "i18n/Traduccion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
#include <sstream>

namespace turnex {

namespace {

// The size test comes first because this form of std::equal reads as many bytes from b as a has.
// The unsigned char casts are needed since tolower is undefined for negative values, which bytes
// of accented UTF-8 letters can be.
bool igualSinMayusculas(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string minusculas(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return r;
}

// A whole integer as the files write them: decimal with an optional sign, or hexadecimal after "$"
// or "0x". Anything else is not a number and leaves the property as it was.
std::optional<long long> leerEntero(std::string_view t) {
  // The sign is taken before the base prefix, so "-$10" loses the minus, switches to base 16,
  // reads 16 and returns -16.
  bool negativo = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    negativo = t[0] == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (!t.empty() && t[0] == '$') {
    base = 16;
    t.remove_prefix(1);
  } else if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
    base = 16;
    t.remove_prefix(2);
  }
  // Digits only from here (from_chars would take a second sign); a value past the range of long
  // long is no number either.
  if (t.empty() || t[0] == '-') return std::nullopt;
  long long v = 0;
  // from_chars stops at the first character that is not a digit of the base, so the end pointer
  // has to be compared too: "12px" parses as 12 but is refused. "0x" alone is too short for the
  // prefix test and fails the same way, after its "0".
  const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), v, base);
  if (error != std::errc() || fin != t.data() + t.size()) return std::nullopt;
  return negativo ? -v : v;
}

// Narrows by range check, never by wrapping: "$FFFFFFFF" is 4294967295 and gives nullopt, not -1.
std::optional<int> leerInt(std::string_view t) {
  auto v = leerEntero(t);
  if (!v || *v < -2147483648LL || *v > 2147483647LL) return std::nullopt;
  return static_cast<int>(*v);
}

// A boolean is an enumeration: its number, or the name of a value; any other text is False.
bool leerBooleano(std::string_view t) {
  // The number is tried first, so "-1" and "2" are true and "0" is false. Unlike the other readers
  // this one has no "unreadable" result: empty text sets the property to false.
  if (auto v = leerEntero(t)) return *v != 0;
  return igualSinMayusculas(t, "True");
}

std::optional<TColor> leerColor(std::string_view t) {
  static const struct {
    const char* nombre;
    TColor color;
  } kNombres[] = {{"clBlack", colores::clBlack},   {"clMaroon", colores::clMaroon},
                  {"clGreen", colores::clGreen},   {"clOlive", colores::clOlive},
                  {"clNavy", colores::clNavy},     {"clPurple", colores::clPurple},
                  {"clTeal", colores::clTeal},     {"clGray", colores::clGray},
                  {"clSilver", colores::clSilver}, {"clRed", colores::clRed},
                  {"clLime", colores::clLime},     {"clYellow", colores::clYellow},
                  {"clBlue", colores::clBlue},     {"clFuchsia", colores::clFuchsia},
                  {"clAqua", colores::clAqua},     {"clWhite", colores::clWhite},
                  {"clWindow", colores::clWindow}};
  for (const auto& n : kNombres) {
    if (igualSinMayusculas(t, n.nombre)) return n.color;
  }
  auto v = leerEntero(t);
  // The accepted range is 24 bits: "$FF0000" passes as 16711680, while "$80000005" is above
  // 0xFFFFFF and leaves the colour unchanged.
  if (!v || *v < 0 || *v > 0xFFFFFF) return std::nullopt;  // system colours have no value here
  return static_cast<TColor>(*v);
}

// Accepts CR LF, lone CR and lone LF as line ends. Empty lines in the middle are kept, but a final
// break adds no line: "a\n\nb\n" gives "a", "" and "b", and empty text gives no lines.
std::vector<std::string> partirLineas(std::string_view texto) {
  std::vector<std::string> lineas;
  std::string actual;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char c = texto[i];
    if (c == '\r' || c == '\n') {
      lineas.push_back(actual);
      actual.clear();
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) lineas.push_back(actual);
  return lineas;
}

std::string unirLineas(const std::vector<std::string>& lineas) {
  std::string r;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    // The separator goes before every line but the first, so the result has no break at its end.
    if (i) r += "\r\n";
    r += lineas[i];
  }
  return r;
}

// Applies one element to one window. It owns neither the window nor the report and keeps only a
// reference and a pointer to them, so both have to outlive it; aplicarDocumento creates one as a
// temporary for each application.
class TAplicador {
 public:
  TAplicador(const TVentanaTraducible& ventana, TInformeTraduccion* informe)
      : ventana_(ventana), informe_(informe) {}

  void aplicarVentana(const pugi::xml_node& e) {
    TControl* propio = ventana_.form ? ventana_.form->buscar(ventana_.nombre) : nullptr;
    if (propio) {
      aplicarControl(e, *propio);
    } else if (ventana_.titulo) {
      // The attribute's presence is tested, not its text: Caption="" empties the title, and a
      // missing Caption leaves it alone.
      if (pugi::xml_attribute caption = e.attribute("Caption")) {
        *ventana_.titulo = expandirSaltos(caption.value());
      }
    }
    for (pugi::xml_node c : e.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string_view nombre = c.name();
      // Tested before the controls, so in a window that owns variables this name always means the
      // catalogue section. Without variables it is looked up as a control like any other name.
      if (ventana_.variables && igualSinMayusculas(nombre, "Variables")) {
        aplicarVariables(c);
      } else if (TControl* control = ventana_.form ? ventana_.form->buscar(nombre) : nullptr) {
        aplicarControl(c, *control);
      }
      // Any other name is a component this program does not have: skipped.
    }
  }

 private:
  void anotar(const TControl& control, const char* propiedad) {
    if (informe_) informe_->propiedades.insert(control.nombre + "." + propiedad);
  }

  void aplicarVariables(const pugi::xml_node& e) {
    for (pugi::xml_node item : e.children()) {
      if (item.type() != pugi::node_element) continue;
      std::string_view clave = item.attribute("Name").value();
      // Gives a pointer to the stored text, which is then overwritten in place. A null result
      // means an unknown key, so a file cannot add entries to the catalogue.
      std::string* variable = ventana_.variables->buscar(clave);
      if (!variable) continue;
      *variable = expandirSaltos(item.attribute("Value").value());
      if (informe_) informe_->claves.insert(minusculas(clave));
    }
  }

  void aplicarControl(const pugi::xml_node& e, TControl& o) {
    // Attributes are applied in file order and before the child elements, so a Memo with both Text
    // and Lines ends with the text built from its lines.
    for (pugi::xml_attribute a : e.attributes()) aplicarPropiedad(o, a.name(), a.value());
    for (pugi::xml_node c : e.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string_view nombre = c.name();
      if (igualSinMayusculas(nombre, "Items") || igualSinMayusculas(nombre, "Lines")) {
        aplicarLista(c, o);
      } else if (igualSinMayusculas(nombre, "Font")) {
        aplicarFuente(c, o);
      }
      // Controls belong to the window, not to each other: another name here is skipped.
    }
  }

  void aplicarPropiedad(TControl& o, std::string_view nombre, std::string_view valor) {
    auto es = [&](const char* p) { return igualSinMayusculas(nombre, p); };
    // Controls are found by name, so a file is not allowed to rename one.
    if (es("Name")) return;
    if (es("Caption")) {
      o.caption = expandirSaltos(valor);
      anotar(o, "Caption");
    } else if (es("Hint")) {
      o.hint = expandirSaltos(valor);
      anotar(o, "Hint");
    } else if (es("Text")) {
      // A Numero control takes its Text as an integer, and text that is no integer leaves the
      // value as it was.
      if (o.tipo == TTipoControl::Numero) {
        if (auto v = leerInt(valor)) o.setValor(*v);
      } else {
        o.setTexto(expandirSaltos(valor));
      }
      anotar(o, "Text");
    } else if (es("Visible")) {
      o.visible = leerBooleano(valor);
    } else if (es("Enabled")) {
      o.enabled = leerBooleano(valor);
    } else if (es("Checked")) {
      o.setChecked(leerBooleano(valor));
    } else if (es("Color")) {
      if (auto c = leerColor(valor)) o.color = *c;
    } else if (auto v = leerInt(valor)) {
      // The properties from here on are all integers, so the value is parsed once for the whole
      // chain and unreadable text skips it entirely.
      if (es("Left")) {
        o.left = *v;
      } else if (es("Top")) {
        o.top = *v;
      } else if (es("Width")) {
        o.width = *v;
      } else if (es("Height")) {
        o.height = *v;
      } else if (es("Value") || es("Position")) {
        o.setValor(*v);
      } else if (es("ItemIndex")) {
        o.setItemIndex(*v);
      } else if (es("MinValue")) {
        // setLimites takes both bounds together, so the one the attribute does not name is passed
        // back with its current value.
        o.setLimites(*v, o.maximo);
      } else if (es("MaxValue")) {
        o.setLimites(o.minimo, *v);
      }
    }
    // Properties this program's controls do not have (ShortCut, Tag, ...) are skipped.
  }

  void aplicarFuente(const pugi::xml_node& e, TControl& o) {
    if (pugi::xml_attribute color = e.attribute("Color")) {
      if (auto c = leerColor(color.value())) o.fontColor = *c;
    }
    if (pugi::xml_attribute estilo = e.attribute("Style")) {
      // Style lists the whole set of styles, so both flags are rewritten when it is present:
      // "[fsBold]" turns bold on and underline off, and "[]" turns both off. Without the attribute
      // neither changes.
      const std::string s = minusculas(estilo.value());
      o.negrita = s.find("fsbold") != std::string::npos;
      o.subrayado = s.find("fsunderline") != std::string::npos;
    }
  }

  // A string list: a first CDATA child is its whole text; otherwise each item's Value replaces
  // the line at its Index, and an index past the last line is skipped.
  void aplicarLista(const pugi::xml_node& e, TControl& o) {
    pugi::xml_node primero = e.first_child();
    // The default parse options drop whitespace-only text, so indentation before the CDATA section
    // does not stop it from being the first child.
    if (primero.type() == pugi::node_cdata) {
      // CDATA carries real line breaks, so it is split without expandirSaltos. This branch can
      // change the number of items; the other one cannot.
      o.items = partirLineas(primero.value());
    } else {
      for (pugi::xml_node item : e.children()) {
        if (item.type() != pugi::node_element) continue;
        auto indice = leerInt(item.attribute("Index").value());
        // A missing Index reads as empty text and is skipped like a bad number. With three items,
        // 0 to 2 are accepted and 3 is not.
        if (!indice || *indice < 0 || *indice >= static_cast<int>(o.items.size())) continue;
        o.items[static_cast<std::size_t>(*indice)] =
            expandirSaltos(item.attribute("Value").value());
      }
    }
    // A Memo keeps its content both as items and as one text, so the text is rebuilt to match.
    if (o.tipo == TTipoControl::Memo) o.texto = unirLineas(o.items);
    anotar(o, "Items");
  }

  const TVentanaTraducible& ventana_;
  TInformeTraduccion* informe_;
};

// The root first, then depth-first through the children.
pugi::xml_node buscarElemento(const pugi::xml_node& n, std::string_view nombre) {
  if (n.type() == pugi::node_element && igualSinMayusculas(n.name(), nombre)) return n;
  for (pugi::xml_node c : n.children()) {
    if (pugi::xml_node r = buscarElemento(c, nombre)) return r;
  }
  return {};
}

bool aplicarDocumento(const pugi::xml_document& doc,
                      const std::vector<TVentanaTraducible>& ventanas,
                      TInformeTraduccion* informe) {
  pugi::xml_node raiz = doc.document_element();
  if (!raiz) return false;
  std::vector<pugi::xml_node> aplicados;
  for (pugi::xml_node c : raiz.children()) {
    if (c.type() != pugi::node_element) continue;
    // The loop does not stop at the first match, so windows that share a name all receive the
    // element. If an element is repeated under the root, the later one overrides the earlier.
    for (const TVentanaTraducible& v : ventanas) {
      if (!igualSinMayusculas(c.name(), v.nombre)) continue;
      TAplicador(v, informe).aplicarVentana(c);
      aplicados.push_back(c);
    }
  }
  if (!ventanas.empty()) {
    const TVentanaTraducible& principal = ventanas.front();
    // "frmPrincipal_2" is looked for as "frmPrincipal". Without a "_", find returns npos and
    // substr keeps the whole name.
    const std::string nombre = principal.nombre.substr(0, principal.nombre.find('_'));
    pugi::xml_node e = buscarElemento(raiz, nombre);
    // The search starts at the root and can return an element the loop has already handled; that
    // one is not applied twice.
    if (e && std::find(aplicados.begin(), aplicados.end(), e) == aplicados.end()) {
      TAplicador(principal, informe).aplicarVentana(e);
    }
  }
  // True means that the document was usable, even if no element matched a window.
  return true;
}

// One well-formed document: the parser read all of it, and it holds one root element and no text
// beside it. pugixml alone accepts a second root and drops text after the root; as a fragment it
// keeps that text, so that it can be refused here.
bool leerDocumento(pugi::xml_document& doc, std::string_view texto) {
  // load_buffer works on its own copy, so doc stays valid after texto is gone.
  if (!doc.load_buffer(texto.data(), texto.size(), pugi::parse_default | pugi::parse_fragment)) {
    return false;
  }
  int elementos = 0;
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element) ++elementos;
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) return false;
  }
  // Fragment mode also accepts input without any element, so the count rejects both extremes: an
  // empty file gives 0 and "<a/><b/>" gives 2.
  return elementos == 1;
}

// Decides what is worth translating: "12:30" and "..." have no letter, "Año" has.
bool tieneLetra(std::string_view s) {
  // Any byte of a multi-byte UTF-8 sequence counts: accented letters are letters.
  return std::any_of(s.begin(), s.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalpha(u);
  });
}

}  // namespace

std::string expandirSaltos(std::string_view valor) {
  std::string r;
  // Two characters are replaced by two, so the result is exactly as long as the input.
  r.reserve(valor.size());
  for (std::size_t i = 0; i < valor.size(); ++i) {
    // Only a backslash followed by n is special; other backslashes, including one at the very end,
    // are copied as they are.
    if (valor[i] == '\\' && i + 1 < valor.size() && valor[i + 1] == 'n') {
      r += "\r\n";
      ++i;
    } else {
      r += valor[i];
    }
  }
  return r;
}

std::string escaparSaltos(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A CR without a following LF is not treated as a break and is copied unchanged.
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
      r += "\\n";
      ++i;
    } else if (texto[i] == '\n') {
      r += "\\n";
    } else {
      r += texto[i];
    }
  }
  return r;
}

bool aplicarTraduccion(std::string_view xml, const std::vector<TVentanaTraducible>& ventanas,
                       TInformeTraduccion* informe) {
  pugi::xml_document doc;
  // The whole text must be one well-formed document before anything is changed.
  if (!leerDocumento(doc, xml)) return false;
  return aplicarDocumento(doc, ventanas, informe);
}

bool aplicarFicheroTraduccion(const std::string& ruta,
                              const std::vector<TVentanaTraducible>& ventanas,
                              TInformeTraduccion* informe) {
  // Binary mode keeps the size measured below equal to the number of bytes read, with no line-end
  // translation.
  std::ifstream f(ruta, std::ios::binary);
  if (!f) return false;
  // Translation files are a few hundred kilobytes; anything far beyond is not one of them.
  constexpr std::streamoff kMaximo = 16 * 1024 * 1024;
  f.seekg(0, std::ios::end);
  const std::streamoff tam = f.tellg();
  // tellg returns -1 on failure. Both checks come before the buffer is allocated, so its size is
  // never negative or above 16 MiB.
  if (tam < 0 || tam > kMaximo) return false;
  f.seekg(0);
  std::string texto(static_cast<std::size_t>(tam), '\0');
  // A read that delivers fewer than tam bytes sets the fail state, so a file that shrank meanwhile
  // is refused.
  if (!f.read(texto.data(), tam)) return false;
  pugi::xml_document doc;
  if (!leerDocumento(doc, texto)) return false;
  return aplicarDocumento(doc, ventanas, informe);
}

std::string escribirTraduccion(const TFormulario& form, const std::string& ventana,
                               const TCatalogo& catalogo, const std::set<std::string>& omitir) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node raiz = doc.append_child("turnex");
  // Window and control names become element names, which pugixml does not check, so they have to
  // be valid XML names.
  pugi::xml_node eVentana = raiz.append_child(ventana.c_str());
  for (const TControl* c : form.controles()) {
    if (omitir.count(c->nombre) || c->tipo == TTipoControl::Calendario ||
        c->tipo == TTipoControl::Rejilla) {
      continue;
    }
    // One item with a letter is enough to write the whole list: "1" and "Dos" give items 0 and 1,
    // each with its own Index for aplicarLista.
    const bool listaConTexto = std::any_of(c->items.begin(), c->items.end(),
                                           [](const std::string& i) { return tieneLetra(i); });
    if (!tieneLetra(c->caption) && !tieneLetra(c->hint) && !listaConTexto) continue;
    // The window's own control writes its attributes on the window element, which is where
    // aplicarVentana reads them back.
    pugi::xml_node e = c->nombre == ventana ? eVentana : eVentana.append_child(c->nombre.c_str());
    if (tieneLetra(c->caption)) e.append_attribute("Caption") = escaparSaltos(c->caption).c_str();
    if (tieneLetra(c->hint)) e.append_attribute("Hint") = escaparSaltos(c->hint).c_str();
    if (listaConTexto) {
      pugi::xml_node items = e.append_child("Items");
      for (std::size_t i = 0; i < c->items.size(); ++i) {
        pugi::xml_node item = items.append_child("Item");
        item.append_attribute("Index") = static_cast<int>(i);
        item.append_attribute("Value") = escaparSaltos(c->items[i]).c_str();
      }
    }
  }
  // Written even when no control was, and without the letter test, so every catalogue key appears
  // in the template.
  pugi::xml_node variables = eVentana.append_child("Variables");
  for (const std::string& clave : catalogo.claves()) {
    pugi::xml_node item = variables.append_child("Item");
    item.append_attribute("Name") = clave.c_str();
    item.append_attribute("Value") = escaparSaltos(catalogo.texto(clave)).c_str();
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace turnex
