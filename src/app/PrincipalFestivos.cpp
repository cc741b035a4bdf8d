// The workplace's public holidays in the wizard: the link "Festivos (n)" on step one, the pane it
// opens (the national holidays' tick, the planner's own list with date and name, the whole year's
// list), the check on "Avanzar", and the marks on the cycle calendars. The roster never changes
// for a holiday: the marks, the workbook and the employees' calendars only say which days are.
#include <algorithm>
#include <stdexcept>

#include "app/Principal.h"
#include "model/Festivos.h"

namespace turnex {

namespace {

// Columns of the planner's holiday grid.
namespace colfes {
constexpr int kFecha = 1;
constexpr int kNombre = 2;
constexpr int kNumColumnas = 3;
}  // namespace colfes

bool filaVacia(const TRejilla& g, int fila) {
  return g.texto(colfes::kFecha, fila).empty() && g.texto(colfes::kNombre, fila).empty();
}

}  // namespace

void TfrmPrincipal::crearControlesFestivos() {
  using T = TTipoControl;
  TControl& enlace =
      form.crear("lblFestivos", T::Enlace, "pnlPaso1", formatear(msg("s0868"), {"10"}));
  enlace.cursor = TCursor::Mano;
  enlace.fontColor = colores::clBlue;
  enlace.hint =
      "Festivos nacionales, regionales y locales del año: se marcan en los calendarios, en el "
      "libro y en los calendarios de los empleados; el cuadrante no cambia";

  TControl& panel = form.crear("pnlFestivos", T::Panel, "pnlPaso1", "Festivos del centro");
  panel.visible = false;
  TControl& nacionales =
      form.crear("chkFestivosNacionales", T::Casilla, "pnlFestivos", "Festivos nacionales");
  nacionales.checked = true;
  nacionales.hint =
      "Los festivos nacionales de España del año de cálculo: Año Nuevo, Epifanía, Viernes Santo, "
      "Fiesta del Trabajo, Asunción, Fiesta Nacional, Todos los Santos, Constitución, Inmaculada "
      "y Natividad";
  nacionales.alCambiar = [this] { festivosChange(); };
  form.crear("lblFestivosPropios", T::Etiqueta, "pnlFestivos", "Festivos regionales y locales");
  TRejilla& grd = form.crearRejilla("grdFestivos", "pnlFestivos");
  grd.hint = "Fecha (dd/mm/aaaa) y nombre de cada festivo de la comunidad o del municipio";
  grd.setNumColumnas(colfes::kNumColumnas);
  grd.setNumFilas(1);
  grd.columna(0).ancho = 12;
  grd.columna(0).soloLectura = true;
  grd.columna(colfes::kFecha).ancho = 90;
  grd.columna(colfes::kNombre).ancho = 200;
  form.crear("btnAnadirFestivo", T::Boton, "pnlFestivos", "Añadir").hint = "Añade un festivo";
  form.crear("btnQuitarFestivo", T::Boton, "pnlFestivos", "Quitar").hint =
      "Quita el festivo seleccionado";
  form.crear("lblFestivosAnio", T::Etiqueta, "pnlFestivos");
  form.crear("lstFestivosAnio", T::Lista, "pnlFestivos").hint =
      "Los festivos que se marcarán, nacionales y propios, en orden de fecha";
  TControl& aviso = form.crear("lblAvisoFestivos", T::Etiqueta, "pnlFestivos");
  aviso.fontColor = colores::clRed;
  aviso.visible = false;
  form.crear("btnCerrarFestivos", T::Boton, "pnlFestivos", "Aceptar");
  festivosChange();
}

TConfigFestivos TfrmPrincipal::configFestivos() const {
  TConfigFestivos c;
  c.nacionales = form["chkFestivosNacionales"].checked;
  const TRejilla& g = dynamic_cast<const TRejilla&>(form["grdFestivos"]);
  for (int fila = 1; fila < g.numFilas(); ++fila) {
    TFecha fecha;
    if (!leerFechaTecleada(g.texto(colfes::kFecha, fila), plataforma_.formatos().fechaCorta, fecha))
      continue;
    c.propios.push_back({fecha, g.texto(colfes::kNombre, fila)});
  }
  return c;
}

void TfrmPrincipal::ponerConfigFestivos(const TConfigFestivos& config) {
  TRejilla& g = form.rejilla("grdFestivos");
  g.setNumFilas(static_cast<int>(config.propios.size()) + 1);
  const std::string patron = plataforma_.formatos().fechaCorta;
  for (std::size_t i = 0; i < config.propios.size(); ++i) {
    const int fila = static_cast<int>(i) + 1;
    g.texto(colfes::kFecha, fila) = formatearFecha(config.propios[i].fecha, patron);
    g.texto(colfes::kNombre, fila) = config.propios[i].nombre;
  }
  g.filaActual = std::min(1, g.numFilas() - 1);
  // Set directly rather than through its change handler: the one refresh below covers it.
  form["chkFestivosNacionales"].checked = config.nacionales;
  festivosChange();
}

TFestivos TfrmPrincipal::festivos() const {
  return TFestivos(getYear(), configFestivos());
}

std::string TfrmPrincipal::comprobarFestivosPaso1() const {
  const TRejilla& g = dynamic_cast<const TRejilla&>(form["grdFestivos"]);
  const std::string patron = plataforma_.formatos().fechaCorta;
  for (int fila = 1; fila < g.numFilas(); ++fila) {
    if (filaVacia(g, fila)) continue;
    const std::string& texto = g.texto(colfes::kFecha, fila);
    TFecha fecha;
    if (!leerFechaTecleada(texto, patron, fecha))
      return formatear(msg("s0866"), {texto, formatearFecha(fechaDe(getYear(), 5, 15), patron)});
  }
  return comprobarFestivos(configFestivos(), getYear());
}

void TfrmPrincipal::festivosChange() {
  if (!form.buscar("grdFestivos")) return;  // the window is still being built
  TRejilla& g = form.rejilla("grdFestivos");
  g.texto(colfes::kFecha, 0) = g.columna(colfes::kFecha).cabecera = msg("s0871");
  g.texto(colfes::kNombre, 0) = g.columna(colfes::kNombre).cabecera = msg("s0872");
  const TFestivos f = festivos();
  form["lblFestivos"].caption = formatear(msg("s0868"), {std::to_string(f.lista().size())});
  const std::string patron = plataforma_.formatos().fechaCorta;
  TControl& lista = form["lstFestivosAnio"];
  lista.items.clear();
  for (const TFestivo& d : f.lista())
    lista.items.push_back(formatearFecha(d.fecha, patron) + "  " + d.nombre);
  form["lblFestivosAnio"].caption =
      formatear(msg("s0869"), {std::to_string(getYear()), std::to_string(f.lista().size())});
  TControl& aviso = form["lblAvisoFestivos"];
  aviso.caption = comprobarFestivosPaso1();
  aviso.visible = !aviso.caption.empty();
  marcarFestivosCalendarios();
}

void TfrmPrincipal::marcarFestivosCalendarios() {
  // Called while the window is being built too: before the holidays' controls exist there is
  // nothing to mark.
  if (!calendarioAnual_ || !form.buscar("grdFestivos")) return;
  const TFestivos f = festivos();
  for (vCalendar* cal : calendarioAnual_->calendarios()) {
    for (int i = 0; i < vCalendar::kNumDias; ++i) {
      vDayPanel& d = cal->dia(i);
      const std::optional<TFecha> fecha = d.getFecha();
      std::string nombre = fecha ? f.nombre(*fecha) : std::string();
      // Only a change touches the cell: the font of an ordinary day stays as it was painted.
      if (d.festivo() != !nombre.empty()) d.setFestivo(!nombre.empty());
      d.nombreFestivo = std::move(nombre);
    }
  }
}

void TfrmPrincipal::lblFestivosClick() {
  if (ocupado || etapa != etapas::kRequerimientos) return;
  festivosChange();
  form["pnlFestivos"].visible = true;
}

void TfrmPrincipal::btnCerrarFestivosClick() {
  festivosChange();
  // The pane stays open while a date cannot be used: the planner sees which and why.
  if (form["lblAvisoFestivos"].visible) return;
  // Rows left empty go.
  const TConfigFestivos c = configFestivos();
  ponerConfigFestivos(c);
  form["pnlFestivos"].visible = false;
}

void TfrmPrincipal::btnAnadirFestivoClick() {
  TRejilla& g = form.rejilla("grdFestivos");
  const int fila = g.numFilas();
  g.setNumFilas(fila + 1);
  g.texto(colfes::kFecha, fila).clear();
  g.texto(colfes::kNombre, fila).clear();
  g.filaActual = fila;
  g.colActual = colfes::kFecha;
  festivosChange();
}

void TfrmPrincipal::btnQuitarFestivoClick() {
  TRejilla& g = form.rejilla("grdFestivos");
  const int fila = g.filaActual;
  if (fila < 1 || fila >= g.numFilas()) return;
  for (int f = fila; f + 1 < g.numFilas(); ++f)
    for (int c = 0; c < g.numColumnas(); ++c) g.celda(c, f) = g.celda(c, f + 1);
  g.setNumFilas(g.numFilas() - 1);
  g.filaActual = std::min(fila, std::max(1, g.numFilas() - 1));
  festivosChange();
}

void TfrmPrincipal::grdFestivosCellExit(int columna, int fila) {
  TRejilla& g = form.rejilla("grdFestivos");
  if (columna == colfes::kFecha && fila >= 1 && fila < g.numFilas()) {
    // A date typed in any form the program reads is shown as the locale writes dates.
    const std::string patron = plataforma_.formatos().fechaCorta;
    TFecha fecha;
    if (leerFechaTecleada(g.texto(columna, fila), patron, fecha))
      g.texto(columna, fila) = formatearFecha(fecha, patron);
  }
  festivosChange();
}

}  // namespace turnex
