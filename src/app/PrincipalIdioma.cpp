// The language switch and the market edition: the flag pictures, the translation files, and the
// texts the program places itself (calendar titles, grid headings, links, the shift table).
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/Principal.h"
#include "guide/Tino.h"
#include "i18n/Idioma.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// Controls whose caption the program places from the catalogue as the wizard moves on. A switch
// gives them the new text of the entry they show, whatever the translation file says of their
// design-time caption, so that they keep telling the state they told before.
const struct {
  const char* control;
  bool hint;  // the hint instead of the caption
  const char* claves[3];
} kTextosDeEstado[] = {
    {"lblPaso", false, {"s0096", "s0097", "s0070"}},
    {"btnAvanzar", false, {"s0018", nullptr, nullptr}},
    {"btnExportar", false, {"s0017", "s0068", nullptr}},
    // After the export: the line that says it has ended, not the one that asks to export.
    {"lblStep3", false, {"s0143", "s0473", nullptr}},
    {"lblMostrarRequerimientos", false, {"s0164", "s0163", nullptr}},
    {"lblMostrarVolantes", false, {"s0152", "s0153", nullptr}},
    {"lblEmpleadosNecesarios", false, {"s0155", "s0156", nullptr}},
    // The alert while it holds a message without values: the cycle copied to the clipboard (on
    // through the finished export), the requirement view.
    {"lblAlerta", false, {"s0016", "s0162", nullptr}},
    {"btnArriba", true, {"s0130", "s0131", "s0132"}},
    {"btnAbajo", true, {"s0130", "s0131", "s0132"}},
};

std::string minusculas(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

std::string tituloVentana() {
  return std::string("Plantora™ - ") + msg("s0119") + " " + kVersion;
}

void TfrmPrincipal::crearControlesIdioma() {
  using T = TTipoControl;
  // Both flags sit at the same spot at the foot of the window, right above the navigation;
  // exactly one of them is shown: the one that offers the other language.
  for (const char* nombre : {"imgIngles", "imgEspanol"}) {
    TControl& bandera = form.crear(nombre, T::Imagen, "frmPrincipal");
    bandera.left = 872;
    bandera.top = 544;
    bandera.width = 32;
    bandera.height = 21;
    bandera.cursor = TCursor::Mano;
  }
  form["imgIngles"].hint = "Change language to English";
  form["imgEspanol"].hint = "Cambiar idioma a Español";
  form["imgEspanol"].visible = false;
}

void TfrmPrincipal::imgInglesClick() {
  establecerdeidioma(idiomas::kIngles);
}

void TfrmPrincipal::imgEspanolClick() {
  establecerdeidioma(idiomas::kEspanol);
}

void TfrmPrincipal::setVersionIdioma() {
  const TFormatosLocales locale = plataforma_.formatos();
  const std::string idiomaLocale = nombreInglesIdioma(locale.idioma);
  if (idiomaLocale.empty()) {
    plataforma_.mensaje(msg("s0119"), "The language of the user's locale cannot be read.",
                        TTipoMensaje::Error, TBotones::Aceptar);
  }
  if (minusculas(idiomaLocale) == "english") {
    edicion = 2;
    return;
  }
  const std::string pais = paisTresLetras(locale.pais);
  if (pais.empty()) {
    plataforma_.mensaje(msg("s0119"), "The country of the user's locale cannot be read.",
                        TTipoMensaje::Error, TBotones::Aceptar);
    return;
  }
  edicion = edicionDePais(pais);
}

void TfrmPrincipal::establecerdeidioma(int nuevoIdioma) {
  const bool ingles = nuevoIdioma == idiomas::kIngles;

  // What the state-driven captions show now, in the language that is being left.
  std::vector<std::pair<std::string*, const char*>> estado;
  for (const auto& t : kTextosDeEstado) {
    TControl& c = form[t.control];
    std::string& texto = t.hint ? c.hint : c.caption;
    for (const char* clave : t.claves) {
      if (clave && !texto.empty() && texto == msg(clave)) estado.emplace_back(&texto, clave);
    }
  }
  const bool tituloPropio = form["lblTituloFormulario"].caption == tituloVentana();
  // The default shift name and code of the language being left, to tell them from typed ones.
  const std::string nombreAntes = msg("s0033");
  const std::string codigoAntes = msg("s0039");
  // The holidays' dates are shown as the locale writes dates, which may change with the language.
  const TConfigFestivos festivosAntes = configFestivos();

  form["imgIngles"].visible = false;
  form["imgEspanol"].visible = false;
  form[ingles ? "imgEspanol" : "imgIngles"].visible = true;
  registrarMensajes(Variables);
  const std::string carpeta = plataforma_.carpetaRecursos();
  if (!carpeta.empty()) {
    const std::filesystem::path ruta =
        std::filesystem::path(carpeta) / "translation" / ficheroTraduccion(nuevoIdioma);
    std::vector<TVentanaTraducible> ventanas{{"frmPrincipal", &form, &Variables}};
    if (frmTino) ventanas.push_back({"frmTino", &frmTino->form, nullptr, &frmTino->caption});
    ventanas.insert(ventanas.end(), otrasVentanas.begin(), otrasVentanas.end());
    // A missing or broken file is not reported: the texts stay as they were.
    aplicarFicheroTraduccion(ruta.string(), ventanas);
  }
  idioma = ingles ? idiomas::kIngles : idiomas::kEspanol;
  if (ingles) {
    edicion = 2;
  } else {
    setVersionIdioma();
  }
  plataforma_.aplicarIdioma(ingles ? "en" : "es");

  for (const auto& [texto, clave] : estado) *texto = msg(clave);
  // Texts with a value in them, placed again in the new language.
  if (!libroPrueba.empty()) rotularResultadoPrueba();
  if (!form["lblZonaCalendarios"].caption.empty()) rotularZonaCalendarios();
  if (!libroExportado.empty()) rotularLibroExportado();
  rotularDeshacer();
  ponerConfigFestivos(festivosAntes);
  TControl& lista = form["lstSecuencias"];
  for (std::size_t i = 0; i < lista.items.size(); ++i)
    lista.items[i] = msg("s0042") + " " + std::to_string(i + 1);
  rotularCifrasEmpleados();
  // The guide shows its step again, read from the catalogue in the new language.
  if (frmTino && frmTino->getPaso() >= 0) frmTino->setPaso(frmTino->getPaso());
  if (tituloPropio) form["lblTituloFormulario"].caption = tituloVentana();

  // Month titles (each calendar keeps its own year) and weekday headings.
  calendarioAnual().rotularCalendarios();

  // Headings of the interval grid of the hidden diagnostics tab.
  if (!form.buscar("grdIntervalos")) {
    TRejilla& g = form.crearRejilla("grdIntervalos", "PageControl1");
    g.setNumColumnas(5);
    g.setNumFilas(1);
  }
  TRejilla& intervalos = form.rejilla("grdIntervalos");
  static const char* const kCabecerasIntervalos[] = {"s0022", "s0023", "s0024", "s0025"};
  for (int c = 1; c <= 4; ++c) {
    intervalos.columna(c).cabecera = msg(kCabecerasIntervalos[c - 1]);
    intervalos.texto(c, 0) = intervalos.columna(c).cabecera;
  }

  // The shift table and its floating-staff twin: headings in the new language. A switch changes
  // texts only: the planner's shifts, demands, times, colours and rules stay as typed, and only
  // the names and codes that are still the old language's defaults take the new ones.
  configurarRejillas();
  TRejilla& grd = form.rejilla("grdTurnosDiarios");
  TRejilla& vol = form.rejilla("grdTurnosDiariosVolantes");
  const std::string maxDias = std::to_string(form["txtMaximoDiasTrabajados"].valor);
  cambiarNumeroTurnos(grd, &vol, form["txtNumTurnos"].valor, maxDias);
  renombrarCodigosReglas(traducirValoresPorDefecto(grd, &vol, nombreAntes, codigoAntes));
  calculartotalturno();

  // The start panel's link (help, or the download page while an update is pending) and the
  // edition's site at the foot of the window.
  rotularEnlacesWeb();
}

}  // namespace turnex
