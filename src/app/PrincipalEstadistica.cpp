// Views that help judge the cycle without leaving the wizard: the yearly averages of
// "Estadística Promedio Anual", the read-only view of the step-one requirements from the cycle
// stage, and the floating-staff grid of step 1.
#include "app/Principal.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

// The four values of the panel: the label that names each one and the label that shows it.
struct TFilaEstadistica {
  const char* titulo;
  const char* texto;
  const char* valor;
};
constexpr TFilaEstadistica kFilasEstadistica[] = {
    {"lblTituloHorasNocturno", "Horas nocturnas", "lblHorasNocturno"},
    {"lblTituloDiasTrabajados", "Días trabajados", "lblDiasTrabajados"},
    {"lblTituloHorasTrabajados", "Horas trabajadas", "lblHorasTrabajados"},
    {"lblTituloDiasDescanso", "Días de descanso", "lblDiasDescanso"},
};

// The controls the requirement view hides, and shows again when it is left.
// Step one's links act on step one only: seen from the cycle, its table is read-only and they
// are not shown.
constexpr const char* kEnlacesPaso1[] = {"lblReglasCiclo", "lblGuardarFicheroConfiguracion",
                                         "lblImportarFicheroConfiguracion"};
constexpr const char* kOcultosEnRequerimientos[] = {"btnRestaurarPanelCicloTurnos",
                                                    "btnMaximizarPanelCicloTurnos",
                                                    "btnAbajo",
                                                    "btnArriba",
                                                    "btnGenerarDescansos",
                                                    "btnGenerarTurnos",
                                                    "btnRetroceder",
                                                    "btnAvanzar"};

}  // namespace

void TfrmPrincipal::crearControlesEdicion() {
  using T = TTipoControl;
  TControl& enlace = form["lblEstadisticaPromedioAnual"];
  enlace.caption = "Estadística Promedio Anual";
  enlace.cursor = TCursor::Mano;
  enlace.negrita = true;
  form["lblMostrarRequerimientos"].negrita = true;
  form["lblMostrarVolantes"].negrita = true;

  // A caption panel over the calendars: its caption line with the close button, then four rows.
  TControl& panel = form["pnlEstadisticas"];
  panel.caption = "Estadística Promedio Anual";
  // The averages at the left, each employee's figures in a table at the right.
  panel.left = 6;
  panel.top = 6;
  panel.width = 892;
  panel.height = 298;  // above the legend of the calendars
  panel.visible = false;
  crearBotonCerrar("btnCerrarEstadisticas", panel);
  form.crear("lblEstadisticaPorEmpleado", T::Etiqueta, "pnlEstadisticas",
             "Promedio por empleado en el año de cálculo");
  int top = 62;
  for (const TFilaEstadistica& f : kFilasEstadistica) {
    TControl& titulo = form.crear(f.titulo, T::Etiqueta, "pnlEstadisticas", f.texto);
    titulo.left = 20;
    titulo.top = top;
    titulo.width = 180;
    titulo.height = 20;
    TControl& valor = form.crear(f.valor, T::Etiqueta, "pnlEstadisticas");
    valor.left = 200;
    valor.top = top;
    valor.width = 100;
    valor.height = 20;
    valor.negrita = true;
    valor.fontColor = kColorCabeceraCalendario;
    top += 26;
  }
}

// ---------------------------------------------------------------------------------------------
// Yearly statistics

TPromedioAnual TfrmPrincipal::calcularPromedioAnual(const std::function<void(int mes)>& alMes) {
  if (!semanas.hayEmpleados()) return {};
  return promedioTotales(
      calcularTotalesAnio(getYear(), getNumEmpleados(), valoresCiclo(), valoresTurno(), alMes));
}

void TfrmPrincipal::lblEstadisticaPromedioAnualClick() {
  calcularTotales();
}

void TfrmPrincipal::calcularTotales() {
  // Working days without a shift would count no hours: the averages need a whole cycle.
  if (ocupado || !turnosCompletos()) return;
  auto abrirPanel = [this] {
    ocupado = true;
    form["pnlEstadisticas"].visible = true;
    form.traerAlFrente("pnlEstadisticas");
    mostrarEnlaceEstadistica(false);
  };
  // The stored averages stand for the cycle they were computed on; after an edit on the
  // calendars, another sequence or the exact solver's cycle they are computed again.
  if (estadisticaValida && valoresCiclo() == cicloPromedioAnual) {
    abrirPanel();
    return;
  }
  addlog(msg("s0126"));
  mostrarAlerta(msg("s0127"), false);
  TControl& progreso = form["pgbProgreso"];
  {
    // Busy and hourglass until the averages are in; a failure leaves the statistics invalid,
    // the alert cleared and the window usable again.
    const TOcupado enCurso(*this);
    try {
      progreso.maximo = 12;
      progreso.valor = 0;
      progreso.visible = true;
      const int N = getNumEmpleados();
      promedioAnual = calcularPromedioAnual([this, &progreso, N](int mes) {
        std::string nombre;
        getNombreMesNumero(mes, nombre);
        addlog(msg("s0128") + " " + nombre);
        ++progreso.valor;
        plataforma_.procesarMensajes();
        for (int e = 1; e <= N; ++e) {
          addlog(msg("s0086") + " " + std::to_string(e));
          addlog(msg("s0088"));
        }
      });
      addlog(msg("s0091"));
      calcularCifrasEmpleados();
      addlog(msg("s0129"));
    } catch (...) {
      form["lblAlerta"].visible = false;
      progreso.visible = false;
      throw;
    }
  }
  progreso.visible = false;
  const char sep = plataforma_.formatos().separadorDecimal;
  form["lblHorasNocturno"].caption = formatearDecimales(promedioAnual.horasNocturnas, 2, sep);
  form["lblDiasTrabajados"].caption = formatearDecimales(promedioAnual.diasTrabajados, 2, sep);
  form["lblHorasTrabajados"].caption = formatearDecimales(promedioAnual.horasTrabajadas, 2, sep);
  form["lblDiasDescanso"].caption = formatearDecimales(promedioAnual.diasDescanso, 2, sep);
  estadisticaValida = true;
  cicloPromedioAnual = valoresCiclo();
  form["lblAlerta"].visible = false;
  // The panel keeps the window busy until it is closed.
  abrirPanel();
}

void TfrmPrincipal::pnlEstadisticasButtonClick(TBotonPanel boton) {
  if (boton != TBotonPanel::Cerrar) return;
  form["pnlEstadisticas"].visible = false;
  mostrarEnlaceEstadistica(true);
  ocupado = false;
  volverAInformeCobertura();
}

void TfrmPrincipal::lblEstadisticaPromedioAnualMouseEnter(const std::string& enlace) {
  TControl& c = form[enlace];
  c.negrita = true;
  c.subrayado = true;
}

void TfrmPrincipal::lblEstadisticaPromedioAnualMouseLeave(const std::string& enlace) {
  TControl& c = form[enlace];
  c.negrita = true;
  c.subrayado = false;
}

// ---------------------------------------------------------------------------------------------
// Requirement view and floating staff

void TfrmPrincipal::lblMostrarRequerimientosClick() {
  // The link belongs to the cycle stage; an open statistics panel holds the window.
  if (ocupado || etapa != etapas::kCiclo) return;
  TControl& enlace = form["lblMostrarRequerimientos"];
  TControl& paso1 = form["pnlPaso1"];
  if (!paso1.visible) {
    verRequerimientos = true;
    enlace.caption = msg("s0163");
    paso1.visible = true;
    paso1.enabled = false;
    form.traerAlFrente("pnlPaso1");
    form["pnlPaso3"].visible = false;
    mostrarEnlaceEstadistica(false);
    for (const char* n : kOcultosEnRequerimientos) form[n].visible = false;
    for (const char* n : kEnlacesPaso1) form[n].visible = false;
    // The table is shown as it is, read-only: the floating staff's link would do nothing.
    form["lblMostrarVolantes"].visible = false;
    mostrarAlerta(msg("s0162"), false);
  } else {
    verRequerimientos = false;
    enlace.caption = msg("s0164");
    paso1.visible = false;
    paso1.enabled = true;
    form["pnlPaso3"].visible = true;
    // Both buttons are off as well while a run over the limit waits for a repair: the link
    // needs every working day to carry a shift.
    mostrarEnlaceEstadistica(!form["btnGenerarDescansos"].enabled &&
                             !form["btnGenerarTurnos"].enabled && turnosCompletos());
    for (const char* n : kOcultosEnRequerimientos) form[n].visible = true;
    calendarioAnual().mostrarBotonMaximizar(!calendarioAnual().maximizado());
    for (const char* n : kEnlacesPaso1) form[n].visible = true;
    form["lblMostrarVolantes"].visible = mostrarVolantes;
    form["lblAlerta"].visible = false;
  }
}

void TfrmPrincipal::lblMostrarVolantesClick() {
  if (ocupado) return;
  TControl& enlace = form["lblMostrarVolantes"];
  TRejilla& grd = form.rejilla("grdTurnosDiarios");
  TRejilla& vol = form.rejilla("grdTurnosDiariosVolantes");
  if (enlace.caption == msg("s0152")) {
    volantesMostrados = true;
    form["lblEmpleadosNecesarios"].caption = msg("s0156");
    enlace.caption = msg("s0153");
    vol.visible = true;
    grd.visible = false;
    vol.setNumFilas(grd.numFilas());
    for (int fila = 1; fila < vol.numFilas(); ++fila) {
      for (int d = 1; d <= 7; ++d) {
        if (vol.texto(d, fila).empty()) vol.texto(d, fila) = "0";
      }
      const TCelda& nombre = grd.celda(coltur::kNombre, fila);
      vol.texto(colvol::kNombre, fila) = nombre.texto;
      vol.celda(colvol::kNombre, fila).color = nombre.color;
      vol.texto(colvol::kCodigo, fila) = grd.texto(coltur::kCodigo, fila);
    }
    form["btnAvanzar"].enabled = false;
  } else {
    form["lblEmpleadosNecesarios"].caption = msg("s0155");
    enlace.caption = msg("s0152");
    vol.visible = false;
    grd.visible = true;
    form["btnAvanzar"].enabled = true;
  }
}

}  // namespace turnex
