// Import of a rotating-workforce instance into step 1: the employees, the limit of consecutive
// days, one shift row per shift of the instance (its name, its index as the code, its times, its
// weekday demand, its most consecutive days) and the instance's cycle rules for the exact solver.
#include "app/PrincipalRws.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "app/Principal.h"
#include "base/TextoAdmitido.h"
#include "requirements/ImportarConfiguracion.h"
#include "requirements/Paso1.h"
#include "requirements/TablaTurnos.h"
#include "solver/InstanciaRws.h"

namespace turnex {

bool esInstanciaRws(const std::string& ruta) {
  if (ruta.size() < 4) return false;
  std::string fin = ruta.substr(ruta.size() - 4);
  std::transform(fin.begin(), fin.end(), fin.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return fin == ".dzn";
}

namespace {

std::string hora(int minutos) {
  minutos = ((minutos % (24 * 60)) + 24 * 60) % (24 * 60);
  char t[8];
  std::snprintf(t, sizeof t, "%02d:%02d", minutos / 60, minutos % 60);
  return t;
}

}  // namespace

void TfrmPrincipal::importarInstanciaRws(const std::string& ruta) {
  solver::TInstanciaRws in;
  try {
    std::string texto, motivo;
    if (!leerFicheroTexto(ruta, texto, &motivo))
      throw std::runtime_error(formatear(msg("s0320"), {motivo}));
    in = solver::leerInstanciaRws(texto);
    // What step 1 can hold.
    TControl& empleados = form["txtNumEmpleados"];
    if (in.empleados < empleados.minimo || in.empleados > empleados.maximo) {
      throw std::runtime_error(formatear(
          msg("s0320"), {formatear(msg("s0328"), {"nb_workers", std::to_string(empleados.minimo),
                                                  std::to_string(empleados.maximo)})}));
    }
    const TControl& maximo = form["txtMaximoDiasTrabajados"];
    if (in.maxDiasSeguidos > maximo.maximo) {
      throw std::runtime_error(formatear(
          msg("s0320"), {formatear(msg("s0328"), {"max_work", std::to_string(maximo.minimo),
                                                  std::to_string(maximo.maximo)})}));
    }
  } catch (const std::exception& e) {
    plataforma_.mensaje(msg("s0000"), e.what(), TTipoMensaje::Aviso, TBotones::Aceptar);
    return;
  }

  const int S = static_cast<int>(in.turnos.size());
  form["txtNumEmpleados"].setValor(in.empleados);
  form["txtMaximoDiasTrabajados"].setValor(in.maxDiasSeguidos);
  form["txtNumTurnos"].setValor(S);
  TRejilla& grd = form.rejilla("grdTurnosDiarios");
  const std::string maxDias = std::to_string(in.maxDiasSeguidos);
  for (int k = 0; k < S && k + 1 < grd.numFilas(); ++k) {
    const solver::TTurnoInstancia& t = in.turnos[static_cast<std::size_t>(k)];
    const int fila = k + 1;
    ponerValoresNuevaFila(grd, nullptr, fila, maxDias);
    for (int d = 0; d < 7; ++d)
      grd.texto(coltur::kLunes + d, fila) =
          std::to_string(t.requeridos[static_cast<std::size_t>(d)]);
    // The reader lets in only names a text may be; one longer than a configuration's is cut.
    grd.texto(coltur::kNombre, fila) = primerosCaracteres(t.nombre, kMaxNombreTurno);
    // The shift's index in the instance is its code: a cycle reads back in the instance's terms.
    grd.texto(coltur::kCodigo, fila) = std::to_string(k);
    grd.texto(coltur::kEntrada1, fila) = hora(t.inicio);
    grd.texto(coltur::kSalida1, fila) = hora(t.inicio + t.duracion);
    grd.texto(coltur::kEntrada2, fila) = "";
    grd.texto(coltur::kSalida2, fila) = "";
    if (t.limites.maxSeguidos > 0)
      grd.texto(coltur::kMaxSeguidos, fila) =
          std::to_string(std::min(t.limites.maxSeguidos, in.maxDiasSeguidos));
    grd.texto(coltur::kMinSeguidos, fila) = std::to_string(std::max(1, t.limites.minSeguidos));
  }
  turnex::calculartotalturno(grd, plataforma_.formatos().separadorDecimal);
  // The instance's successions are all it says about rest between shifts.
  ponerReglasCiclo(in.reglas);
}

}  // namespace turnex
