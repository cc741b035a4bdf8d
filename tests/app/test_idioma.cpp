// The language switch of the wizard with the real translation files: the edition from the locale,
// English everywhere after the switch, Spanish back again, and the texts the program places.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "EntornoAsistente.h"
#include "calendar/EnlaceEtiqueta.h"
#include "guide/Tino.h"
#include "i18n/Idioma.h"
#include "requirements/GuardarConfiguracion.h"
#include "requirements/TablaTurnos.h"

namespace turnex {
namespace {

namespace fs = std::filesystem;

const std::string kDatos = std::string(TURNEX_SOURCE_DIR) + "/data";
const std::string kIngles = kDatos + "/translation/turnex_en.xml";

bool tieneLetra(const std::string& s) {
  for (unsigned char c : s) {
    if (c >= 0x80 || std::isalpha(c)) return true;
  }
  return false;
}

// The texts of every control of a form, by "control.Propiedad".
std::map<std::string, std::string> textos(const TFormulario& form) {
  std::map<std::string, std::string> r;
  for (const TControl* c : form.controles()) {
    r[c->nombre + ".Caption"] = c->caption;
    r[c->nombre + ".Hint"] = c->hint;
    std::string items;
    for (const auto& i : c->items) items += i + "\n";
    r[c->nombre + ".Items"] = items;
    if (c->tipo == TTipoControl::Memo) r[c->nombre + ".Text"] = c->texto;
  }
  return r;
}

std::map<std::string, std::string> catalogo() {
  std::map<std::string, std::string> r;
  for (const auto& k : TCatalogo::instancia().claves()) r[k] = msg(k);
  return r;
}

// Texts that are the same in both languages: names, the title, single letters, and the flag hints,
// each written in the language it offers.
const std::set<std::string> kNeutros = {"Turnex",
                                        "turnex",
                                        "Rostiva",
                                        "Plantora™ - Turnex",
                                        std::string("Plantora™ - Turnex ") + kVersion,
                                        "S",
                                        "T",
                                        "M",
                                        "Change language to English",
                                        "Cambiar idioma a Español"};

std::string lista(const std::vector<std::string>& v) {
  std::ostringstream o;
  for (const auto& s : v) o << "\n  " << s;
  return o.str();
}

class Idioma : public TEntornoAsistente {
 protected:
  void SetUp() override {
    TEntornoAsistente::SetUp();
    plataforma->fijarCarpetaRecursos(kDatos);
  }
  void TearDown() override {
    TEntornoAsistente::TearDown();
    tino.reset();
    TCatalogo::instancia().restaurar();
  }
  // The guide window beside the main one, as the program has it.
  void conGuia() {
    tino = std::make_unique<TfrmTino>(*plataforma, nullptr);
    frm->frmTino = tino.get();
  }
  void conLocale(const std::string& idioma, const std::string& pais) {
    TFormatosLocales f;
    f.idioma = idioma;
    f.pais = pais;
    plataforma->fijarFormatos(f);
  }
  // Every window the translation files address.
  std::vector<const TFormulario*> formularios() const {
    std::vector<const TFormulario*> r{&frm->form};
    if (tino) r.push_back(&tino->form);
    for (const auto& v : frm->otrasVentanas) r.push_back(v.form);
    return r;
  }

  std::unique_ptr<TfrmTino> tino;
};

TEST_F(Idioma, TheLocaleChoosesTheEditionAndTheStartingLanguage) {
  struct Caso {
    const char* idioma;
    const char* pais;
    int edicion;
    int idioma_;
  } casos[] = {{"en", "US", 2, 1}, {"en", "ES", 2, 1}, {"EN", "GB", 2, 1}, {"es", "MX", 1, 0},
               {"es", "ES", 0, 0}, {"fr", "FR", 0, 0}, {"pt", "BR", 1, 0}, {"es", "419", 1, 0}};
  for (const auto& c : casos) {
    TCatalogo::instancia().restaurar();
    plataforma->idiomasAplicados.clear();
    conLocale(c.idioma, c.pais);
    TfrmPrincipal f(*plataforma);
    f.FormCreate();
    const std::string caso = std::string(c.idioma) + "_" + c.pais;
    EXPECT_EQ(f.edicion, c.edicion) << caso;
    EXPECT_EQ(f.idioma, c.idioma_) << caso;
    const bool ingles = c.idioma_ == 1;
    EXPECT_EQ(f.form["imgEspanol"].visible, ingles) << caso;
    EXPECT_EQ(f.form["imgIngles"].visible, !ingles) << caso;
    EXPECT_EQ(plataforma->idiomasAplicados.back(), ingles ? "en" : "es") << caso;
    EXPECT_EQ(f.form["btnContinuar"].caption, ingles ? "Continue" : "Continuar") << caso;
    EXPECT_EQ(f.form["lblURL"].caption, sinEsquema(webEdicion(c.edicion))) << caso;
    EXPECT_TRUE(plataforma->mensajesMostrados.empty()) << caso;
  }
}

// The program starts its guide before the wizard's creation, so that the locale's language
// reaches the guide window too.
TEST_F(Idioma, AGuideStartedBeforeTheWizardSpeaksTheLocalesLanguage) {
  conLocale("en", "US");
  conGuia();
  frm->FormCreate();
  EXPECT_EQ(tino->caption, "Guided Tour with \"Tino\"");
}

TEST_F(Idioma, ACountryThatCannotBeReadIsSaidAndKeepsTheEdition) {
  conLocale("es", "");
  frm->edicion = 1;
  arrancar();
  EXPECT_EQ(frm->edicion, 1);
  ASSERT_FALSE(plataforma->mensajesMostrados.empty());
  EXPECT_EQ(plataforma->mensajesMostrados[0].tipo, TTipoMensaje::Error);
  EXPECT_NE(plataforma->mensajesMostrados[0].texto.find("country"), std::string::npos);
}

// The test that tells whoever adds a catalogue key or a control with a visible text to add its
// English to data/translation/turnex_en.xml.
TEST_F(Idioma, EveryCatalogueKeyAndEveryNamedControlHasAnEnglishText) {
  conGuia();
  arrancar();
  std::vector<std::map<std::string, std::string>> espanol;
  for (const TFormulario* f : formularios()) espanol.push_back(textos(*f));
  const std::string tituloGuia = tino->caption;

  frm->imgInglesClick();
  std::vector<std::string> faltan;
  // What the file itself mentions (applying it once more changes nothing).
  TInformeTraduccion informe;
  std::vector<TVentanaTraducible> ventanas{{"frmPrincipal", &frm->form, &frm->Variables},
                                           {"frmTino", &tino->form, nullptr, &tino->caption}};
  ventanas.insert(ventanas.end(), frm->otrasVentanas.begin(), frm->otrasVentanas.end());
  ASSERT_TRUE(aplicarFicheroTraduccion(kIngles, ventanas, &informe)) << kIngles;
  if (tino->caption == tituloGuia) faltan.push_back("frmTino.Caption \"" + tituloGuia + "\"");

  for (const auto& k : TCatalogo::instancia().claves()) {
    if (!informe.claves.count(k)) faltan.push_back("catalogue key " + k);
  }
  const auto forms = formularios();
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const auto ahora = textos(*forms[i]);
    for (const auto& [propiedad, texto] : espanol[i]) {
      // Set by the file, or placed again by the switch itself (calendar titles, links, ...).
      if (!tieneLetra(texto) || kNeutros.count(texto) || informe.propiedades.count(propiedad)) {
        continue;
      }
      if (ahora.at(propiedad) != texto) continue;
      faltan.push_back(propiedad + " \"" + texto + "\"");
    }
  }
  EXPECT_TRUE(faltan.empty()) << "data/translation/turnex_en.xml has no English for:"
                              << lista(faltan);
}

TEST_F(Idioma, EnglishTextsAreNotSpanishLeftOvers) {
  arrancar();
  const auto controles = textos(frm->form);
  frm->imgInglesClick();
  std::vector<std::string> iguales;
  for (const auto& k : TCatalogo::instancia().claves()) {
    const std::string es = TCatalogo::instancia().textoPorDefecto(k);
    if (tieneLetra(es) && msg(k) == es && !kNeutros.count(es))
      iguales.push_back(k + " \"" + es + "\"");
  }
  for (const auto& [propiedad, texto] : textos(frm->form)) {
    if (tieneLetra(texto) && controles.at(propiedad) == texto && !kNeutros.count(texto)) {
      iguales.push_back(propiedad + " \"" + texto + "\"");
    }
  }
  EXPECT_TRUE(iguales.empty()) << "English texts still in Spanish:" << lista(iguales);
}

TEST_F(Idioma, TheSpanishFileBringsBackEverythingTheEnglishOneChanged) {
  conGuia();
  arrancar();
  const auto controles = textos(frm->form);
  const auto guia = textos(tino->form);
  const std::string tituloGuia = tino->caption;
  const auto mensajes = catalogo();
  frm->imgInglesClick();
  EXPECT_NE(textos(tino->form), guia);
  frm->imgEspanolClick();
  std::vector<std::string> distintos;
  for (const auto& [propiedad, texto] : textos(frm->form)) {
    if (controles.at(propiedad) != texto) distintos.push_back(propiedad + " \"" + texto + "\"");
  }
  for (const auto& [propiedad, texto] : textos(tino->form)) {
    if (guia.at(propiedad) != texto) distintos.push_back("frmTino." + propiedad);
  }
  if (tino->caption != tituloGuia) distintos.push_back("frmTino.Caption " + tino->caption);
  for (const auto& [clave, texto] : catalogo()) {
    if (mensajes.at(clave) != texto) distintos.push_back(clave + " \"" + texto + "\"");
  }
  EXPECT_TRUE(distintos.empty()) << "data/translation/turnex_es.xml does not restore:"
                                 << lista(distintos);
  EXPECT_TRUE(frm->form["imgIngles"].visible);
  EXPECT_FALSE(frm->form["imgEspanol"].visible);
  EXPECT_EQ(plataforma->idiomasAplicados, (std::vector<std::string>{"es", "en", "es"}));
}

TEST_F(Idioma, WithOnlyTheEnglishFileSpanishKeepsTheEnglishCatalogue) {
  const fs::path datos = carpeta / "datos";
  fs::create_directories(datos / "translation");
  fs::copy_file(kIngles, datos / "translation" / "turnex_en.xml");
  plataforma->fijarCarpetaRecursos(datos.string());
  arrancar();
  const std::string continuar = frm->form["btnContinuar"].caption;
  frm->imgInglesClick();
  const std::string next = msg("s0018");
  ASSERT_NE(next, "Avanzar");
  frm->imgEspanolClick();
  EXPECT_EQ(frm->idioma, 0);
  EXPECT_EQ(msg("s0018"), next);
  EXPECT_NE(frm->form["btnContinuar"].caption, continuar);
  // Calendar titles and grid headings follow the catalogue as it now is; the calendars of the
  // second year keep their own year.
  TCalendarioAnual& anual = frm->calendarioAnual();
  EXPECT_EQ(anual.calendario(0).etiqueta.caption, msg("m0159") + " 2013");
  EXPECT_EQ(anual.calendario(12).etiqueta.caption, msg("m0159") + " 2014");
  EXPECT_EQ(msg("m0159"), "January");
  EXPECT_EQ(anual.calendario(0).cabecera(2).caption, "Wed");
  const TRejilla& grd = frm->form.rejilla("grdTurnosDiarios");
  EXPECT_EQ(grd.texto(coltur::kNombre, 0), "Shift");
  EXPECT_EQ(grd.texto(coltur::kLunes + 2, 0), "We");
  EXPECT_EQ(frm->form.rejilla("grdIntervalos").texto(3, 0), "Start");
}

// A switch changes texts only. The planner's table survives any number of switches at step one
// and at the cycle stage, down to the export; only a row still named and coded by default follows
// the language, and the succession that names its code follows it.
TEST_F(Idioma, SwitchingKeepsTheTypedTableAndItsRules) {
  hastaPaso1();
  frm->importarFicheroConfiguracion(
      (fs::path(TURNEX_SOURCE_DIR) / "data" / "samples" / "planta_24h.xml").string());
  frm->form["txtAnio"].setValor(2025);
  TRejilla& grd = frm->form.rejilla("grdTurnosDiarios");
  TRejilla& vol = frm->form.rejilla("grdTurnosDiariosVolantes");
  TRejilla& suc = frm->form.rejilla("grdSucesionesProhibidas");
  // The night shift keeps the defaults of a new third row; the others are typed.
  grd.texto(coltur::kNombre, 3) = "Turno3";
  grd.texto(coltur::kCodigo, 3) = "T3";
  grd.texto(coltur::kMinSeguidos, 2) = "2";
  grd.texto(coltur::kEntrada2, 1) = "15:00";
  grd.texto(coltur::kSalida2, 1) = "16:00";
  frm->form["txtDescansoMinimoHoras"].setValor(11);
  frm->btnAnadirSucesionClick();
  suc.texto(1, 1) = "T3";
  suc.texto(2, 1) = "M";
  suc.celda(3, 1).marcada = true;
  frm->calculartotalturno();
  const auto configuracion = [&] {
    return textoConfiguracion(grd, frm->getNumEmpleados(), frm->reglasCiclo());
  };
  const std::string tecleada = configuracion();
  const TReglasCiclo reglas = frm->reglasCiclo();
  ASSERT_EQ(reglas.sucesionesProhibidas.size(), 1u);

  frm->imgInglesClick();
  EXPECT_EQ(grd.texto(coltur::kNombre, 3), "Shift3");
  EXPECT_EQ(grd.texto(coltur::kCodigo, 3), "S3");
  EXPECT_EQ(vol.texto(colvol::kCodigo, 3), "S3");
  EXPECT_EQ(suc.texto(1, 1), "S3");
  EXPECT_EQ(grd.texto(coltur::kNombre, 1), "Mañana");
  EXPECT_EQ(grd.texto(coltur::kCodigo, 2), "T");  // typed, though it is a Spanish default letter
  EXPECT_EQ(frm->reglasCiclo(), reglas);
  EXPECT_EQ(grd.texto(coltur::kNombre, 0), "Shift");
  frm->imgEspanolClick();
  EXPECT_EQ(configuracion(), tecleada);

  frm->btnAvanzarClick();
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kCiclo) << frm->form["lblAlerta"].caption;
  frm->btnGenerarDescansosClick();
  frm->imgInglesClick();
  frm->imgEspanolClick();
  frm->imgInglesClick();
  frm->btnGenerarTurnosClick();
  ASSERT_EQ(frm->fase, fases::kTurnosAsignados) << frm->form["lblAlerta"].caption;
  frm->imgEspanolClick();
  EXPECT_EQ(configuracion(), tecleada);
  frm->imgInglesClick();
  EXPECT_EQ(frm->reglasCiclo(), reglas);

  // What is exported is the typed table: its names and times in the employees' calendars.
  frm->btnAvanzarClick();
  ASSERT_EQ(frm->etapa, etapas::kExportacion) << frm->form["lblAlerta"].caption;
  frm->btnGenerarExcelClick();
  ASSERT_FALSE(frm->calendariosExportados.empty()) << frm->form["lblAlerta"].caption;
  std::string ics;
  for (const auto& e : fs::directory_iterator(frm->calendariosExportados)) {
    std::ifstream f(e.path());
    ics += std::string(std::istreambuf_iterator<char>(f), {});
  }
  EXPECT_NE(ics.find("Mañana"), std::string::npos);
  EXPECT_NE(ics.find("Shift3"), std::string::npos);
  EXPECT_EQ(ics.find("Shift1"), std::string::npos);
  EXPECT_EQ(ics.find("Shift2"), std::string::npos);
}

TEST_F(Idioma, TheLinksFollowTheEditionAndAPendingUpdate) {
  struct Caso {
    const char* idioma;
    const char* pais;
    int edicion;
    bool pendiente;
    const char* ruta;
    const char* clave;
  } casos[] = {
      // Without an update the link opens the help shipped in the language, whatever the edition.
      {"es", "ES", 0, false, "turnex_es.html", "s0142"},
      {"es", "MX", 1, false, "turnex_es.html", "s0142"},
      {"en", "US", 2, false, "turnex_en.html", "s0142"},
      {"es", "ES", 0, true, "/downloads.php", "s0114"},
      {"es", "AR", 1, true, "/descargar2.php", "s0114"},
      {"en", "GB", 2, true, "/descargar2.php", "s0114"},
  };
  for (const auto& c : casos) {
    TCatalogo::instancia().restaurar();
    conLocale(c.idioma, c.pais);
    TfrmPrincipal f(*plataforma);
    f.FormCreate();
    f.actualizacionPendiente = c.pendiente;
    f.establecerdeidioma(f.idioma);
    ASSERT_EQ(f.edicion, c.edicion);
    plataforma->direccionesAbiertas.clear();
    f.LinkLabel1Click();
    f.lblURLClick();
    const std::string enlace = c.pendiente
                                   ? webEdicion(c.edicion) + c.ruta
                                   : (std::filesystem::path(kDatos) / "help" / c.ruta).string();
    EXPECT_EQ(plataforma->direccionesAbiertas,
              (std::vector<std::string>{enlace, webEdicion(c.edicion)}))
        << c.idioma << "_" << c.pais;
    EXPECT_EQ(f.form["LinkLabel1"].caption, msg(c.clave));
  }
}

TEST_F(Idioma, CaptionsThatTellTheStateAreTranslatedWithIt) {
  hastaPaso1();
  EXPECT_EQ(frm->form["lblPaso"].caption, "Recopilando Información");
  frm->imgInglesClick();
  EXPECT_EQ(frm->form["lblPaso"].caption, msg("s0096"));
  EXPECT_EQ(frm->form["btnAvanzar"].caption, "Next");
  EXPECT_EQ(frm->form["lblEmpleadosNecesarios"].caption, msg("s0155"));
  EXPECT_EQ(frm->form["lblTituloFormulario"].caption,
            std::string("Plantora™ - Turnex ") + kVersion);
  frm->imgEspanolClick();
  EXPECT_EQ(frm->form["lblPaso"].caption, "Recopilando Información");
  EXPECT_EQ(frm->form["btnAvanzar"].caption, "Avanzar");
}

TEST_F(Idioma, MessagesAfterTheSwitchComeOutInEnglish) {
  hastaPaso1();
  frm->imgInglesClick();
  // More shifts on a day than employees: the first step-one check fails.
  frm->form["txtNumTurnos"].setValor(4);
  frm->btnAvanzarClick();
  EXPECT_EQ(frm->form["lblAlerta"].caption, msg("s0004"));
  EXPECT_EQ(msg("s0004").rfind("On some days", 0), 0u);
  EXPECT_EQ(textosLog().back(), "Showing a message to the user: " + msg("s0004"));
}

}  // namespace
}  // namespace turnex
