/*
 * Simulates a desktop without a window, and works out date formats, folders and edition addresses
 * from the environment and build settings. The simulated platform logs requests in public members
 * and takes its answers from queues filled beforehand, falling back to a fixed answer when a queue
 * is empty. Its formats pass from the environment through formatosDeLocale, whose patterns
 * formatearFechaHora can then expand. The folder functions try candidates in order of priority and
 * return a path even when none could be created or found.
 */
#include "base/Plataforma.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace turnex {

namespace fs = std::filesystem;

// The environment is read once, here: later changes to the locale variables have no effect, and
// only fijarFormatos replaces the formats.
TPlataformaSinVentana::TPlataformaSinVentana(std::string carpeta)
    : carpeta_(std::move(carpeta)), formatos_(formatosDelEntorno()) {}

TFechaHora TPlataformaSinVentana::ahora() {
  // A moment set with fijarAhora wins over the clock; with neither, the result is the default
  // 2000-01-01 00:00:00.
  if (!hayAhoraFijo_ && reloj) return reloj();
  return ahoraFijo_;
}

bool TPlataformaSinVentana::abrir(const std::string& direccion) {
  // Recorded before the result is known, so failed openings are listed too.
  direccionesAbiertas.push_back(direccion);
  return hayNavegador;
}

TRespuesta TPlataformaSinVentana::mensaje(const std::string& titulo, const std::string& texto,
                                          TTipoMensaje tipo, TBotones botones) {
  mensajesMostrados.push_back({titulo, texto, tipo, botones});
  if (!respuestas.empty()) {
    TRespuesta r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
  // NoSi also gets Si here, although its default button is "No"; a run that needs the refusal must
  // queue it.
  const bool siNo = botones == TBotones::SiNo || botones == TBotones::SiNoCancelar ||
                    botones == TBotones::NoSi;
  return siNo ? TRespuesta::Si : TRespuesta::Aceptar;
}

// The save dialog shares this queue, because the class keeps the base elegirFicheroGuardar, which
// calls this method.
std::string TPlataformaSinVentana::elegirFichero(const std::string&, const std::string&) {
  if (ficherosElegidos.empty()) return {};
  std::string r = ficherosElegidos.front();
  ficherosElegidos.pop_front();
  return r;
}

void TPlataformaSinVentana::procesarMensajes() {
  // Counted before the callback, which therefore sees the number of the current call. An empty
  // std::function would throw if called, hence the test.
  ++mensajesProcesados;
  if (alProcesarMensajes) alProcesarMensajes();
}

void TPlataformaSinVentana::cursorEspera(bool activo) {
  esperaActiva = activo;
  ++cambiosCursor;
}

bool TPlataformaSinVentana::capturarVentana(TImagenRGB& imagen) {
  if (!conVentana) return false;
  // No window to capture: a small neutral picture keeps the workbook layout identical.
  imagen.ancho = 64;
  imagen.alto = 48;
  // Rows carry no padding: 64 * 3 = 192 bytes each, 9216 for the 48 rows.
  imagen.bytesPorLinea = imagen.ancho * 3;
  imagen.pixeles.assign(static_cast<std::size_t>(imagen.bytesPorLinea) * imagen.alto, 0xF0);
  return true;
}

TFormatosLocales TPlataformaSinVentana::formatosDelEntorno() {
  const char* vars[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  for (const char* v : vars) {
    const char* valor = std::getenv(v);
    // The first variable that is set and not empty decides alone; the others are not merged in.
    if (valor && *valor) return formatosDeLocale(valor);
  }
  return formatosDeLocale("");
}

TFormatosLocales formatosDeLocale(const std::string& locale) {
  TFormatosLocales f;  // Spanish formats by default
  if (locale.size() >= 2 && locale.compare(0, 2, "en") == 0) {
    f.separadorDecimal = '.';
    f.separadorMiles = ',';
    f.idioma = "en";
    if (locale.size() >= 5 && locale.compare(0, 5, "en_US") == 0) {
      f.fechaCorta = "M/d/yyyy";
      f.horaLarga = "h:mm:ss AP";
      f.pais = "US";
    } else {
      // "en_GB.UTF-8" gives "GB" from positions 3 and 4, and a bare "en" gives the same; the
      // day-first date and 24-hour time stay.
      f.pais = locale.size() >= 5 ? locale.substr(3, 2) : "GB";
    }
  } else if (locale.size() >= 5 && locale.compare(0, 2, "es") == 0) {
    // Only the country changes: "es_MX" still gets the comma as decimal separator.
    f.pais = locale.substr(3, 2);
  }
  return f;
}

namespace {
std::string dosDigitos(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }
}  // namespace

std::string formatearFechaHora(const TFechaHora& f, const std::string& patron) {
  std::string r;
  bool tarde = f.hora >= 12;
  // Looked up in the whole pattern beforehand, since the hour usually precedes the marker that
  // changes its meaning.
  bool doceHoras = patron.find("AP") != std::string::npos || patron.find("ap") != std::string::npos;
  for (std::size_t i = 0; i < patron.size();) {
    char c = patron[i];
    // Length of the run of equal letters, which selects padding: for day 5, "d" gives "5" and "dd"
    // gives "05".
    std::size_t n = 1;
    while (i + n < patron.size() && patron[i + n] == c) ++n;
    switch (c) {
      case 'd':
        r += n >= 2 ? dosDigitos(f.dia) : std::to_string(f.dia);
        break;
      case 'M':
        r += n >= 2 ? dosDigitos(f.mes) : std::to_string(f.mes);
        break;
      case 'y':
        r += n >= 4 ? std::to_string(f.anio) : dosDigitos(f.anio % 100);
        break;
      case 'H':
      case 'h': {
        int h = f.hora;
        // Hours 0 and 12 both show as 12, and 13 as 1. "H" keeps 24 hours even beside a marker.
        if (c == 'h' && doceHoras) h = (h % 12 == 0) ? 12 : h % 12;
        r += n >= 2 ? dosDigitos(h) : std::to_string(h);
        break;
      }
      case 'm':
        r += n >= 2 ? dosDigitos(f.minuto) : std::to_string(f.minuto);
        break;
      case 's':
        r += n >= 2 ? dosDigitos(f.segundo) : std::to_string(f.segundo);
        break;
      case 'A':
      case 'a':
        if (i + 1 < patron.size() && (patron[i + 1] == 'P' || patron[i + 1] == 'p')) {
          r += tarde ? "PM" : "AM";
          // The marker is two different letters, so the run length of 1 must be widened to skip
          // the "P" as well.
          n = 2;
        } else {
          r.append(n, c);
        }
        break;
      default:
        r.append(n, c);
    }
    i += n;
  }
  return r;
}

namespace {
bool carpetaEscribible(const fs::path& p) {
  // The error_code overload makes an unreadable path count as not writable instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(p, ec)) return false;
  return ::access(p.c_str(), W_OK) == 0;
}
}  // namespace

bool esCarpetaPortable(const std::string& carpetaEjecutable) {
  std::error_code ec;
  return fs::is_directory(fs::path(carpetaEjecutable) / "data", ec);
}

std::string carpetaTrabajoPorDefecto(const std::string& carpetaEjecutable) {
  std::error_code ec;
  if (const char* home = std::getenv("TURNEX_HOME"); home && *home) {
    // A failed creation is not reported: the path is returned regardless, and the error surfaces
    // when the folder is used.
    fs::create_directories(home, ec);
    return home;
  }
  // Beside the executable only in a build or unpacked folder, which carries its data with it; an
  // installed program never writes into the system's program folder, even as root.
  if (!carpetaEjecutable.empty() && esCarpetaPortable(carpetaEjecutable) &&
      carpetaEscribible(carpetaEjecutable)) {
    return carpetaEjecutable;
  }
  fs::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* h = std::getenv("HOME"); h && *h) {
    base = fs::path(h) / ".local" / "share";
  } else {
    base = fs::temp_directory_path(ec);
  }
  fs::path carpeta = base / "turnex";
  fs::create_directories(carpeta, ec);
  return carpeta.string();
}

std::string carpetaDatos(const std::string& carpetaEjecutable) {
  std::error_code ec;
  const fs::path candidatos[] = {fs::path(carpetaEjecutable) / "data",
                                 fs::path(carpetaEjecutable) / ".." / "share" / "turnex",
                                 TURNEX_CARPETA_DATOS};
  for (const auto& c : candidatos) {
    // Canonical form removes the ".." of the second candidate.
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
  }
  return (fs::path(carpetaEjecutable) / "data").string();
}

}  // namespace turnex

namespace turnex {
std::string webEdicion(int edicion) {
  // $TURNEX_WEB (a base address such as "http://127.0.0.1:8080") stands for the site of every
  // edition: a mirror of the maker's site, or a test server.
  if (const char* web = std::getenv("TURNEX_WEB"); web && *web && edicion >= 0 && edicion <= 2) {
    std::string base = web;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
  }
  switch (edicion) {
    case 0: return TURNEX_WEB_EDICION0;
    case 1: return TURNEX_WEB_EDICION1;
    case 2: return TURNEX_WEB_EDICION2;
    default: return {};
  }
}

// TURNEX_WEB has no effect on mailboxes.
std::string correoEdicion(int edicion) {
  switch (edicion) {
    case 0: return TURNEX_CORREO_EDICION0;
    case 1: return TURNEX_CORREO_EDICION1;
    case 2: return TURNEX_CORREO_EDICION2;
    default: return {};
  }
}
}  // namespace turnex
