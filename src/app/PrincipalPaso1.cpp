// Step 1 (requirements) and the weekly-rest stage of the wizard.
#include "app/Principal.h"

namespace turnex {

void TfrmPrincipal::crearControlesPaso1() {
  using T = TTipoControl;
  auto crear = [this](const std::string& nombre, T tipo, const std::string& padre) -> TControl& {
    return form.crear(nombre, tipo, padre);
  };
  TControl& anio = crear("txtAnio", T::Numero, "pnlPaso1");
  anio.setLimites(2009, 2100);
  TControl& empleados = crear("txtNumEmpleados", T::Numero, "pnlPaso1");
  empleados.setLimites(3, 100);
  TControl& turnos = crear("txtNumTurnos", T::Numero, "pnlPaso1");
  turnos.setLimites(1, 20);
  TControl& maximo = crear("txtMaximoDiasTrabajados", T::Numero, "pnlPaso1");
  maximo.setLimites(0, 7);
  maximo.valor = 6;
  crear("txtHoraIniNocturno", T::Hora, "pnlPaso1");
  crear("txtHoraFinNocturno", T::Hora, "pnlPaso1");
  form.crearRejilla("grdTurnosDiarios", "pnlPaso1");
  form.crearRejilla("grdTurnosDiariosVolantes", "pnlPaso3");
  crear("chkGestionarDescansosFinSemana", T::Casilla, "pnlPaso2").checked = true;
  crear("chkRepartoHomogeneo", T::Casilla, "pnlPaso2").checked = true;
}

void TfrmPrincipal::configurarRejillas() {}
void TfrmPrincipal::comprobarPaso1() {}
void TfrmPrincipal::prepararCiclo() {}

}  // namespace turnex

namespace turnex {
void TfrmPrincipal::importarFicheroConfiguracion(const std::string&) {
  throw std::runtime_error("La importación de configuraciones aún no está disponible");
}
}  // namespace turnex
