/*
 * Decides whether step 1 can be left and works out the figures shown afterwards. comprobarPaso1
 * drives the sequence: table checks first, then the comparison of days off, and only then the
 * budget and the hours. Failures leave as std::runtime_error with a catalogue message. The grid is
 * the shared state: the checks fill its empty weekday cells, and calcularHorasTurno writes into it
 * the hours that calcularHorasAnuales reads back.
 */
#include "requirements/Paso1.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"

namespace turnex {

namespace {

[[noreturn]] void fallar(const char* clave) {
  throw std::runtime_error(msg(clave));
}

// A message that names the row: "fila 2" and, when it has one, the shift's name.
[[noreturn]] void fallarEnFila(const char* clave, const TRejilla& grd, int fila,
                               std::vector<std::string> otros = {}) {
  std::string nombre = grd.texto(coltur::kNombre, fila);
  std::string fil = std::to_string(fila);
  if (!nombre.empty()) fil += " (" + nombre + ")";
  otros.insert(otros.begin(), fil);
  throw std::runtime_error(formatear(msg(clave), otros));
}

// A time that is present but does not read as a time of day would count 0 hours in every sum
// that follows; it is refused here instead.
void comprobarHora(const TRejilla& grd, int col, int fila) {
  const std::string& texto = grd.texto(col, fila);
  if (!horaLegible(texto)) fallarEnFila("s0190", grd, fila, {texto});
}

}  // namespace

// The comparison is exact, so a lower-case "d" passes. An empty code passes as well;
// comprobarRequerimientos refuses it before calling this.
bool codigoTurnoValido(std::string_view codigo) {
  return codigo != "D" && codigo.find_first_of("+*") == std::string_view::npos;
}

TColor colorDescanso() {
  return colores::clRed;
}

TLimitesAnio limitesAnio(const TFechaHora& ahora) {
  TLimitesAnio l;
  // With 2024 on the clock the limit is 2029; a clock set to 2000 would give 2005, and the maximum
  // then stays at 2009 instead of falling below the minimum.
  l.maximo = std::max(kPrimerAnio, ahora.anio + kAniosPorDelante);
  return l;
}

void cambiarColorTurno(TRejilla& grd, TRejilla* vol, int fila, TColor color) {
  if (fila < grd.filasFijas || fila >= grd.numFilas()) return;
  // Refusing before the first write leaves the row and its twin as they were when this throws.
  if (color == colorDescanso()) fallarEnFila("s0192", grd, fila);
  grd.celda(coltur::kNombre, fila).color = color;
  if (vol && fila < vol->numFilas() && vol->numColumnas() > colvol::kNombre) {
    vol->celda(colvol::kNombre, fila).color = color;
  }
}

void comprobarRequerimientos(TRejilla& grd, int numEmpleados) {
  // Columns 1 to 7 are Monday to Sunday, and each total covers all shifts: three shifts asking for
  // 2 people on Monday need 6, which 5 employees cannot give.
  for (int d = 1; d <= 7; ++d) {
    if (numEmpleados < getTurnosDiarios(grd, d)) fallar("s0004");
  }
  const int filas = grd.numFilas();
  for (int r = 1; r < filas; ++r) {
    const std::string& codigo = grd.texto(coltur::kCodigo, r);
    // Duplicates are looked for before blanks, so two rows without a code are reported as a
    // repeated code, not as a missing one.
    for (int otra = 1; otra < filas; ++otra) {
      if (otra != r && grd.texto(coltur::kCodigo, otra) == codigo) fallar("s0146");
    }
    for (int d = coltur::kLunes; d <= coltur::kDomingo; ++d) {
      if (grd.texto(d, r).empty()) grd.texto(d, r) = "0";
    }
    if (grd.texto(coltur::kNombre, r).empty()) fallar("s0005");
    if (codigo.empty()) fallar("s0006");
    if (horaVacia(grd.texto(coltur::kEntrada1, r))) fallar("s0007");
    if (horaVacia(grd.texto(coltur::kSalida1, r))) fallar("s0008");
    // The second band is optional, but its two ends go together: horasFila would count no hours
    // for one end alone.
    const bool entrada2 = !horaVacia(grd.texto(coltur::kEntrada2, r));
    const bool salida2 = !horaVacia(grd.texto(coltur::kSalida2, r));
    if (!entrada2 && salida2) fallar("s0009");
    if (entrada2 && !salida2) fallar("s0010");
    for (int col = coltur::kEntrada1; col <= coltur::kSalida2; ++col) comprobarHora(grd, col, r);
    if (!codigoTurnoValido(codigo)) fallarEnFila("s0191", grd, r, {codigo});
    const TColor color = grd.celda(coltur::kNombre, r).color;
    if (color == colorDescanso()) fallarEnFila("s0192", grd, r);
  }
}

double calcularDiasDescansoSemana(const TRejilla& grd, int numEmpleados) {
  if (numEmpleados <= 0) return 0.0;
  long long D = 0;  // seven sums of up to INT_MAX each
  for (int d = 1; d <= 7; ++d) D += getTurnosDiarios(grd, d);
  const double N = numEmpleados;
  const double dias = (7.0 * N - static_cast<double>(D)) / N;
  return dias < 0.0 ? 0.0 : dias;
}

long long calcularHorasAnuales(const TRejilla& grd, int numEmpleados, char separadorDecimal) {
  if (numEmpleados <= 0) return 0;
  double H = 0.0;
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    // The same reading of the weekday cells as the demand sums: what is not a whole number is 0.
    long long dias = 0;
    for (int d = coltur::kLunes; d <= coltur::kDomingo; ++d)
      dias += convertirAEntero(grd.texto(d, fila));
    H += convertirAReal(grd.texto(coltur::kHoras, fila), separadorDecimal) *
         static_cast<double>(dias);
  }
  // Weekly hours of the whole staff, shared among the employees and stretched from 7 to 365 days:
  // 168 hours among 5 employees give 168 / 5 / 7 × 365 = 1752.
  const double anuales = H / numEmpleados / 7.0 * 365.0;
  // nearbyint follows the current rounding mode, so the mode is set for this one call and then put
  // back for the code that runs afterwards.
  const int modo = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double redondeadas = std::nearbyint(anuales);
  std::fesetround(modo);
  return static_cast<long long>(redondeadas);
}

bool isUnSoloDiaDescanso(double diasDescansoSemana) {
  return std::floor(diasDescansoSemana) == 1.0;
}

bool grupoUnSoloDescansoVisible(double diasDescansoSemana, bool gestionarFinesSemana) {
  return isUnSoloDiaDescanso(diasDescansoSemana) && gestionarFinesSemana;
}

TDescansosCiclo descansosCiclo(const TRejilla& grd, int numEmpleados, int maxDiasSeguidos) {
  TDescansosCiclo r;
  if (numEmpleados <= 0) return r;
  long long D = 0;
  for (int d = 1; d <= 7; ++d) D += getTurnosDiarios(grd, d);
  const long long dias = 7LL * numEmpleados;
  r.libres = std::max(0LL, dias - D);
  // Integer division rounded up: 5 employees give a cycle of 35 days, and a limit of 5 asks for
  // (35 + 5) / 6 = 6 days off, where 35 / 6 is 5.83.
  if (maxDiasSeguidos > 0) r.necesarios = (dias + maxDiasSeguidos) / (maxDiasSeguidos + 1);
  return r;
}

TResultadoPaso1 comprobarPaso1(TRejilla& grd, const TParametrosPaso1& p) {
  comprobarRequerimientos(grd, p.numEmpleados);
  // Every employee works the same cycle, so its days off are exactly what the demand leaves; when
  // the limit of consecutive days asks for more, no stage after this one can find a cycle.
  const TDescansosCiclo descansos = descansosCiclo(grd, p.numEmpleados, p.maxDiasSeguidos);
  if (descansos.libres < descansos.necesarios) {
    throw std::runtime_error(formatear(
        msg("s0472"), {std::to_string(p.numEmpleados), std::to_string(descansos.libres),
                       std::to_string(p.numEmpleados), std::to_string(p.maxDiasSeguidos),
                       std::to_string(descansos.necesarios)}));
  }
  TResultadoPaso1 r;
  r.diasDescansoSemana = calcularDiasDescansoSemana(grd, p.numEmpleados);
  r.textoDescansos = formatearDecimales(r.diasDescansoSemana, 2, p.separadorDecimal);
  // Has to precede calcularHorasAnuales, which reads the hours from the cells written here and
  // needs the same separator.
  calcularHorasTurno(grd, p.noche, p.separadorDecimal);
  r.horasAnuales = calcularHorasAnuales(grd, p.numEmpleados, p.separadorDecimal);
  r.textoHoras = std::to_string(r.horasAnuales) + " " + msg("s0150");
  const double entero = std::floor(r.diasDescansoSemana);
  // The budget comes from a single division, so a whole number of days is exact and can be
  // compared with 0.0: 2.0 hides the option, 1.75 shows it.
  r.repartoHomogeneoVisible = r.diasDescansoSemana - entero != 0.0;
  r.avisoSinDescanso = entero == 0.0;
  r.unSoloDescansoVisible =
      grupoUnSoloDescansoVisible(r.diasDescansoSemana, p.gestionarFinesSemana);
  return r;
}

int demandaFinSemana(const TRejilla& grd) {
  if (getNumeroTurnosDiferente(grd))
    return std::max(getTurnosDiarios(grd, 6), getTurnosDiarios(grd, 7));
  return getTurnosDiarios(grd, 1);
}

void comprobarFinesSemana(const TRejilla& grd, int numEmpleados, bool gestionarFinesSemana) {
  if (!gestionarFinesSemana) return;
  // Equality is enough on a table that passed comprobarRequerimientos with the same staff, since a
  // larger demand was refused there.
  if (getTurnosDiarios(grd, 6) == numEmpleados || getTurnosDiarios(grd, 7) == numEmpleados) {
    fallar("s0013");
  }
}

}  // namespace turnex
