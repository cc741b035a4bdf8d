// The workplace's time zone, typed in step one and used by the employees' calendars; what the
// export panel says of the calendars (the zone, the rest days); and the amber warning of a shift
// the roster needs whose times count no hours.
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "app/Principal.h"
#include "export/Calendarios.h"
#include "export/ZonaHoraria.h"
#include "requirements/TurnosSinHoras.h"

namespace turnex {

namespace {

constexpr TColor kAmbar = rgb(0xB0, 0x6A, 0x00);

std::string sinEspacios(std::string t) {
  const auto fuera = [](unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  };
  while (!t.empty() && fuera(static_cast<unsigned char>(t.back()))) t.pop_back();
  std::size_t i = 0;
  while (i < t.size() && fuera(static_cast<unsigned char>(t[i]))) ++i;
  return t.substr(i);
}

}  // namespace

void TfrmPrincipal::crearControlesZona() {
  using T = TTipoControl;
  form.crear("lblZonaHoraria", T::Etiqueta, "pnlPaso1", "Zona horaria");
  TControl& zona = form.crear("txtZonaHoraria", T::Edicion, "pnlPaso1");
  zona.hint =
      "Zona horaria del centro de trabajo (un nombre como Europe/Madrid o Atlantic/Canary): los "
      "calendarios de los empleados dan en ella las horas de los turnos, se exporten donde se "
      "exporten";
  zona.texto = "Europe/Madrid";
  zona.alCambiar = [this] { txtZonaHorariaChange(); };

  form.crear("chkDescansosCalendario", T::Casilla, "pnlExportacion",
             "Incluir los días de descanso en los calendarios (un día entero «Descanso»)")
      .checked = true;
  form.crear("lblZonaCalendarios", T::Etiqueta, "pnlExportacion");
  // The rest days belong to the calendars: without them the box has nothing to decide.
  form["chkCalendarios"].alCambiar = [this] {
    form["chkDescansosCalendario"].enabled = form["chkCalendarios"].checked;
  };
}

std::string TfrmPrincipal::zonaHoraria() const {
  return sinEspacios(form["txtZonaHoraria"].texto);
}

void TfrmPrincipal::txtZonaHorariaChange() {
  // Red as soon as what is typed names no zone; "Avanzar" refuses it with the reason.
  form["txtZonaHoraria"].fontColor =
      zonaHorariaValida(zonaHoraria()) ? colores::clBlack : colores::clRed;
}

void TfrmPrincipal::ponerZonaHorariaPorDefecto() {
  form["txtZonaHoraria"].setTexto(zonaHorariaPorDefecto(edicion != 2));
}

void TfrmPrincipal::comprobarZonaHoraria() {
  if (!zonaHorariaValida(zonaHoraria()))
    throw std::runtime_error(formatear(msg("s0600"), {zonaHoraria()}));
}

void TfrmPrincipal::ponerNombreCentro(const std::string& rutaConfiguracion) {
  nombreCentro = std::filesystem::path(rutaConfiguracion).stem().string();
}

void TfrmPrincipal::rotularZonaCalendarios() {
  form["lblZonaCalendarios"].caption = formatear(msg("s0601"), {zonaHoraria()});
}

void TfrmPrincipal::avisarTurnosSinHoras() {
  TControl& alerta = form["lblAlerta"];
  const std::vector<int> filas = turnosNecesariosSinHoras(form.rejilla("grdTurnosDiarios"));
  const bool mostrado = alerta.visible && alerta.fontColor == kAmbar;
  if (filas.empty()) {
    // Only the warning goes: an error or a notice in the line stays.
    if (mostrado) alerta.visible = false;
    return;
  }
  // An error in the line says more than the warning; it stays until it is dealt with.
  if (alerta.visible && alerta.fontColor == colores::clRed) return;
  std::string lista;
  for (int f : filas) lista += (lista.empty() ? "" : ", ") + std::to_string(f);
  const std::string texto = formatear(msg("s0604"), {lista});
  if (mostrado && alerta.caption == texto) return;
  addlog(msg("s0043") + " " + texto);
  alerta.caption = texto;
  alerta.fontColor = kAmbar;
  alerta.visible = true;
}

TDatosCalendarios TfrmPrincipal::datosCalendarios(const TFechaHora& ahora) {
  TDatosCalendarios d;
  d.anio = getYear();
  d.numEmpleados = form["txtNumEmpleados"].valor;
  d.secuencia = valoresCiclo();
  d.turnos = turnosCalendario(form.rejilla("grdTurnosDiarios"));
  d.nombreEmpleado = msg("s0087");
  d.zonaHoraria = zonaHoraria();
  d.marca = ahora;
  // Without a configuration file the workplace is the program's own: every export of it
  // replaces the previous one's days.
  d.nombreCentro = nombreCentro;
  d.claveCentro = claveCentroDeNombre(nombreCentro.empty() ? "Turnex" : nombreCentro);
  d.descansos = form["chkDescansosCalendario"].checked;
  d.textoDescanso = msg("s0603");
  d.festivos = festivos().lista();
  d.textoFestivo = msg("s0861");
  return d;
}

}  // namespace turnex
