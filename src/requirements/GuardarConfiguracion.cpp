#include "requirements/GuardarConfiguracion.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "i18n/Mensajes.h"
#include "requirements/Conversiones.h"
#include "requirements/TablaTurnos.h"

namespace turnex {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDias[7] = {"monday", "tuesday",  "wednesday", "thursday",
                                  "friday", "saturday", "sunday"};

// "$BBGGRR": the hexadecimal form the import reads, with the colour's own byte order.
std::string textoColor(TColor color) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "$%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
  return buf;
}

// A time as the import takes it back: the form "hh:mm", or empty for no time (":" in the editor).
std::string textoHora(const std::string& texto) {
  return horaVacia(texto) ? std::string() : texto;
}

void elemento(pugi::xml_node padre, const char* nombre, const std::string& texto) {
  padre.append_child(nombre).text().set(texto.c_str());
}

}  // namespace

std::string textoConfiguracion(const TRejilla& grd, int numEmpleados) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node ajustes = doc.append_child("turnex").append_child("settings");
  ajustes.append_attribute("employees") = std::to_string(numEmpleados).c_str();
  for (int fila = 1; fila < grd.numFilas(); ++fila) {
    pugi::xml_node turno = ajustes.append_child("shift");
    for (int d = 0; d < 7; ++d) elemento(turno, kDias[d], grd.texto(coltur::kLunes + d, fila));
    elemento(turno, "description", grd.texto(coltur::kNombre, fila));
    elemento(turno, "color", textoColor(grd.celda(coltur::kNombre, fila).color));
    elemento(turno, "code", grd.texto(coltur::kCodigo, fila));
    elemento(turno, "in1", textoHora(grd.texto(coltur::kEntrada1, fila)));
    elemento(turno, "out1", textoHora(grd.texto(coltur::kSalida1, fila)));
    elemento(turno, "in2", textoHora(grd.texto(coltur::kEntrada2, fila)));
    elemento(turno, "out2", textoHora(grd.texto(coltur::kSalida2, fila)));
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

void guardarFicheroConfiguracion(const std::string& ruta, const std::string& texto) {
  auto fallar = [&](const std::string& motivo) {
    throw std::runtime_error(formatear(msg("s0261"), {ruta, motivo}));
  };
  if (ruta.empty()) fallar("no file name");
  // A name no other run uses, created new: never through a link someone left in its place.
  const std::string temporal = ruta + "." + std::to_string(::getpid()) + ".parcial";
  const int fd =
      ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) fallar(std::strerror(errno));
  std::size_t hecho = 0;
  while (hecho < texto.size()) {
    const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string motivo = std::strerror(errno);
      ::close(fd);
      ::unlink(temporal.c_str());
      fallar(motivo);
    }
    hecho += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) {
    const std::string motivo = std::strerror(errno);
    ::unlink(temporal.c_str());
    fallar(motivo);
  }
  std::error_code ec;
  fs::rename(temporal, ruta, ec);
  if (ec) {
    ::unlink(temporal.c_str());
    fallar(ec.message());
  }
}

}  // namespace turnex
