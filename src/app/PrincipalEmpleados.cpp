// One employee's year and the figures of each employee. From the cycle stage the list "Año de un
// empleado" opens the year of the employee chosen as the workbook will show it (a row per month,
// each day's code and colour, the month's totals) with that employee's figures; the statistics
// panel shows the same figures for every employee with the least and the most of each.
#include <iterator>

#include "app/Principal.h"
#include "calendar/Calendario.h"
#include "requirements/Conversiones.h"

namespace turnex {

namespace {

constexpr int kColumnasDias = 31;
constexpr int kColumnaTotales = kColumnasDias + 1;  // H.NO, DIAS, H.TR, DES. from here
// Background of the least and most rows of the statistics table.
constexpr TColor kFondoExtremos = rgb(0xE8, 0xED, 0xF4);

// The figures in the order of the statistics table's columns (after the employee) and of the
// year panel's labels: the short heading, its explanation and the long name.
struct TCifra {
  const char* cabecera;
  const char* ayuda;
  const char* nombre;
};
constexpr TCifra kCifras[] = {
    {"s0825", "s0835", "s0845"},  // hours worked
    {"s0826", "s0836", "s0846"},  // night hours
    {"s0827", "s0837", "s0842"},  // nights
    {"s0828", "s0838", "s0843"},  // weekends worked
    {"s0829", "s0839", "s0844"},  // rests under the minimum
    {"s0830", nullptr, "s0847"},  // days worked
    {"s0831", nullptr, "s0848"},  // days off
    {"s0832", "s0840", "s0849"},  // public holidays worked
};
constexpr int kNumCifras = static_cast<int>(std::size(kCifras));
constexpr int kCifraFestivos = kNumCifras - 1;

std::string nombreEmpleado(int e) {
  return msg("s0087") + std::to_string(e);
}

std::string sinRetornos(std::string t) {
  std::erase(t, '\r');
  return t;
}

std::string conHoras(const char* clave, int horas) {
  return formatear(msg(clave), {std::to_string(horas)});
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls

void TfrmPrincipal::crearControlesEmpleados() {
  using T = TTipoControl;
  // The list rides in the cycle panel's header row; its first item says what it is for. It
  // hides with the cycle panel.
  TControl& lista = form.crear("cmbVerEmpleado", T::Lista, "pnlPaso3");
  lista.visible = false;
  lista.itemIndex = 0;

  // The year of one employee, over the calendars of the cycle stage (below its header row, where
  // the list shows another employee).
  TControl& panel = form.crear("pnlAnioEmpleado", T::Panel, "pnlMain");
  panel.left = 4;
  panel.top = 80;
  panel.width = 904;
  panel.height = 412;
  panel.visible = false;
  crearBotonCerrar("btnCerrarAnioEmpleado", panel);
  TRejilla& anio = form.crearRejilla("grdAnioEmpleado", "pnlAnioEmpleado");
  anio.left = 8;
  anio.top = 34;
  anio.width = panel.width - 16;
  anio.height = 13 * 22 + 4;
  anio.setNumColumnas(kColumnaTotales + 4);
  anio.setNumFilas(13);
  anio.columna(0).ancho = 84;
  for (int c = 1; c < anio.numColumnas(); ++c) {
    // Hours take more room than days.
    anio.columna(c).ancho = c < kColumnaTotales ? 20 : (c - kColumnaTotales) % 2 == 0 ? 56 : 34;
    anio.columna(c).soloLectura = true;
    anio.columna(c).centrada = true;
  }
  // The figures in three columns of name and value pairs under the year.
  for (int i = 0; i < kNumCifras; ++i) {
    const int x = 12 + (i % 3) * 296, y = anio.top + anio.height + 8 + (i / 3) * 24;
    TControl& titulo =
        form.crear("lblAnioEmpleadoTitulo" + std::to_string(i), T::Etiqueta, "pnlAnioEmpleado");
    titulo.left = x;
    titulo.top = y;
    titulo.width = 200;
    titulo.height = 22;
    TControl& valor =
        form.crear("lblAnioEmpleadoValor" + std::to_string(i), T::Etiqueta, "pnlAnioEmpleado");
    valor.left = x + 200;
    valor.top = y;
    valor.width = 72;
    valor.height = 22;
    valor.negrita = true;
    valor.fontColor = kColorCabeceraCalendario;
  }

  // Each employee in the statistics panel, right of the averages.
  form.crear("lblEstadisticaCadaEmpleado", T::Etiqueta, "pnlEstadisticas");
  TRejilla& tabla = form.crearRejilla("grdEstadisticaEmpleados", "pnlEstadisticas");
  tabla.left = 306;
  tabla.top = 58;
  tabla.setNumColumnas(1 + kNumCifras);
  tabla.setNumFilas(1);
  tabla.columna(0).ancho = 124;
  for (int c = 1; c < tabla.numColumnas(); ++c) {
    tabla.columna(c).ancho = c == 4 ? 66 : 61;  // "Weekends" is the widest heading
    tabla.columna(c).soloLectura = true;
    tabla.columna(c).centrada = true;
  }
  rotularCifrasEmpleados();
}

TDatosCifras TfrmPrincipal::datosCifras() {
  TDatosCifras d;
  d.anio = getYear();
  d.numEmpleados = getNumEmpleados();
  d.secuencia = valoresCiclo();
  d.valores = valoresTurno();
  d.color = [this](const std::string& item) { return getColorTurno(item); };
  for (const solver::TDescansoCorto& c : descansosCortos()) d.diasDescansoCorto.push_back(c.dia);
  d.esFestivo = esFestivoDelAnio();
  return d;
}

std::function<bool(TFecha)> TfrmPrincipal::esFestivoDelAnio() const {
  // A year without holidays (the national ones left out, none of its own) neither counts nor
  // shows the holidays worked.
  TFestivos delAnio = festivos();
  if (delAnio.lista().empty()) return {};
  return [delAnio = std::move(delAnio)](TFecha f) { return delAnio.esFestivo(f); };
}

void TfrmPrincipal::mostrarEnlaceEstadistica(bool visible) {
  form["lblEstadisticaPromedioAnual"].visible = visible;
  // The year of one employee needs every working day to carry a shift, as the statistics do.
  const bool lista = visible && turnosCompletos();
  TControl& cmb = form["cmbVerEmpleado"];
  if (lista && !cmb.visible) {
    cmb.itemIndex = 0;
    rotularCifrasEmpleados();
  }
  cmb.visible = lista;
}

void TfrmPrincipal::rotularCifrasEmpleados() {
  TControl& lista = form["cmbVerEmpleado"];
  lista.hint = msg("s0820");
  const int N = getNumEmpleados();
  lista.items.assign(1, msg("s0821"));
  for (int e = 1; e <= N; ++e) lista.items.push_back(nombreEmpleado(e));
  if (lista.itemIndex < 0 || lista.itemIndex > N) lista.itemIndex = 0;
  form["lblEstadisticaCadaEmpleado"].caption = msg("s0823");

  const bool festivos = static_cast<bool>(esFestivoDelAnio());
  const int minimo = descansoMinimoHoras();
  TRejilla& tabla = form.rejilla("grdEstadisticaEmpleados");
  tabla.columna(0).cabecera = msg("s0824");
  for (int i = 0; i < kNumCifras; ++i) {
    TColumna& col = tabla.columna(i + 1);
    // Headings of two lines: the header row is as tall as two.
    col.cabecera = sinRetornos(msg(kCifras[i].cabecera));
    col.hint = !kCifras[i].ayuda ? msg(kCifras[i].nombre)
               : i == 4          ? conHoras(kCifras[i].ayuda, minimo)
                                 : msg(kCifras[i].ayuda);
    col.visible = i != kCifraFestivos || festivos;
    const std::string n = std::to_string(i);
    form["lblAnioEmpleadoTitulo" + n].caption =
        i == 4 ? conHoras(kCifras[i].nombre, minimo) : msg(kCifras[i].nombre);
    form["lblAnioEmpleadoTitulo" + n].hint = col.hint;
    form["lblAnioEmpleadoTitulo" + n].visible = col.visible;
    form["lblAnioEmpleadoValor" + n].visible = col.visible;
  }
  for (int c = 0; c < tabla.numColumnas(); ++c) tabla.texto(c, 0) = tabla.columna(c).cabecera;

  TRejilla& anio = form.rejilla("grdAnioEmpleado");
  anio.columna(0).cabecera = msg("s0841");
  for (int d = 1; d <= kColumnasDias; ++d) anio.columna(d).cabecera = std::to_string(d);
  const char* totales[] = {"s0082", "s0083", "s0084", "s0085"};
  for (int i = 0; i < 4; ++i) anio.columna(kColumnaTotales + i).cabecera = msg(totales[i]);
  for (int c = 0; c < anio.numColumnas(); ++c) anio.texto(c, 0) = anio.columna(c).cabecera;

  // What is open is shown again in the language of the moment.
  if (form["pnlAnioEmpleado"].visible && empleadoMostrado > 0) llenarAnioEmpleado();
  if (!cifrasPorEmpleado.empty()) llenarTablaEmpleados();
}

// ---------------------------------------------------------------------------------------------
// One employee's year

void TfrmPrincipal::cmbVerEmpleadoChange() {
  // The open year panel holds the window but lets the list show another employee.
  if (ocupado && !form["pnlAnioEmpleado"].visible) return;
  const int e = form["cmbVerEmpleado"].itemIndex;
  if (e < 1) return;
  verAnioEmpleado(e);
}

void TfrmPrincipal::verAnioEmpleado(int empleado) {
  if (etapa != etapas::kCiclo || !turnosCompletos()) return;
  if (empleado < 1 || empleado > getNumEmpleados()) return;
  if (ocupado && !form["pnlAnioEmpleado"].visible) return;
  empleadoMostrado = empleado;
  form["cmbVerEmpleado"].itemIndex = empleado;
  llenarAnioEmpleado();
  TControl& panel = form["pnlAnioEmpleado"];
  panel.visible = true;
  form.traerAlFrente("pnlAnioEmpleado");
  // The coverage line would lie over the panel's foot; it comes back when the panel closes.
  form["lblAlerta"].visible = false;
  ocupado = true;
}

void TfrmPrincipal::llenarAnioEmpleado() {
  const TAnioEmpleado anio = anioEmpleado(datosCifras(), empleadoMostrado);
  const char sep = plataforma_.formatos().separadorDecimal;
  form["pnlAnioEmpleado"].caption =
      formatear(msg("s0822"), {std::to_string(getYear()), nombreEmpleado(empleadoMostrado)});
  TRejilla& g = form.rejilla("grdAnioEmpleado");
  for (int m = 1; m <= 12; ++m) {
    const TMesEmpleado& mes = anio.meses[static_cast<std::size_t>(m - 1)];
    getNombreMesNumero(m, g.texto(0, m));
    for (int d = 1; d <= kColumnasDias; ++d) {
      TCelda& celda = g.celda(d, m);
      const bool hay = d <= static_cast<int>(mes.dias.size());
      celda.texto = hay ? mes.dias[static_cast<std::size_t>(d - 1)].codigo : "";
      celda.color = hay ? mes.dias[static_cast<std::size_t>(d - 1)].color : colores::clWindow;
    }
    g.texto(kColumnaTotales, m) = formatearDecimales(mes.totales.horasNocturnas, 2, sep);
    g.texto(kColumnaTotales + 1, m) = std::to_string(mes.totales.diasTrabajados);
    g.texto(kColumnaTotales + 2, m) = formatearDecimales(mes.totales.horasTrabajadas, 2, sep);
    g.texto(kColumnaTotales + 3, m) = std::to_string(mes.totales.diasDescanso);
  }
  const std::vector<std::string> valores = textosCifras(anio.cifras);
  for (int i = 0; i < kNumCifras; ++i)
    form["lblAnioEmpleadoValor" + std::to_string(i)].caption = valores[static_cast<std::size_t>(i)];
}

std::vector<std::string> TfrmPrincipal::textosCifras(const TCifrasEmpleado& c) {
  const char sep = plataforma_.formatos().separadorDecimal;
  return {formatearDecimales(c.totales.horasTrabajadas, 2, sep),
          formatearDecimales(c.totales.horasNocturnas, 2, sep),
          std::to_string(c.noches),
          std::to_string(c.finesSemanaTrabajados),
          std::to_string(c.descansosCortos),
          std::to_string(c.totales.diasTrabajados),
          std::to_string(c.totales.diasDescanso),
          std::to_string(c.festivosTrabajados)};
}

void TfrmPrincipal::pnlAnioEmpleadoButtonClick(TBotonPanel boton) {
  if (boton != TBotonPanel::Cerrar || !form["pnlAnioEmpleado"].visible) return;
  form["pnlAnioEmpleado"].visible = false;
  form["cmbVerEmpleado"].itemIndex = 0;
  empleadoMostrado = 0;
  ocupado = false;
  volverAInformeCobertura();
}

// ---------------------------------------------------------------------------------------------
// The statistics panel's table

void TfrmPrincipal::calcularCifrasEmpleados() {
  cifrasPorEmpleado = cifrasEmpleados(datosCifras());
  llenarTablaEmpleados();
}

void TfrmPrincipal::llenarTablaEmpleados() {
  TRejilla& t = form.rejilla("grdEstadisticaEmpleados");
  const int N = static_cast<int>(cifrasPorEmpleado.size());
  t.setNumFilas(1 + 2 + N);
  auto fila = [&t](int f, const std::string& nombre, const std::vector<std::string>& valores,
                   TColor fondo, TColor letra) {
    t.texto(0, f) = nombre;
    t.celda(0, f).fontColor = letra;
    for (int i = 0; i < kNumCifras; ++i) {
      TCelda& c = t.celda(i + 1, f);
      c.texto = valores[static_cast<std::size_t>(i)];
      c.color = fondo;
      c.fontColor = letra;
    }
  };
  // The least and the most first, in view however many employees follow.
  const TExtremosCifras x = extremosCifras(cifrasPorEmpleado);
  fila(1, msg("s0833"), textosCifras(x.minimo), kFondoExtremos, kColorCabeceraCalendario);
  fila(2, msg("s0834"), textosCifras(x.maximo), kFondoExtremos, kColorCabeceraCalendario);
  for (int e = 1; e <= N; ++e)
    fila(2 + e, nombreEmpleado(e), textosCifras(cifrasPorEmpleado[static_cast<std::size_t>(e - 1)]),
         colores::clWindow, colores::clBlack);
}

}  // namespace turnex
