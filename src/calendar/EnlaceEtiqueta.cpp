/*
 * Joins the prefix of a link type to a target text and hands the resulting address to the platform
 * when the label gets a left press.
 */
#include "calendar/EnlaceEtiqueta.h"

namespace turnex {

const char* prefijoEnlace(tLinkType tipo) {
  static const char* const kPrefijos[] = {"file://", "ftp://", "gopher://", "http://", "https://",
                                          "mailto:", "news:",  "telnet:",   "wais:"};
  const int i = static_cast<int>(tipo);
  return i >= 0 && i < 9 ? kPrefijos[i] : "";
}

TLinkLabel::TLinkLabel(std::string nombre, std::string padre)
    : TControl(std::move(nombre), TTipoControl::Enlace, std::move(padre)) {
  fontColor = colores::clBlue;
  subrayado = true;
  cursor = TCursor::Mano;
}

void TLinkLabel::setHyperLink(const std::string& enlace) {
  hyperLink_ = enlace;
  if (caption.empty()) caption = enlace;
}

void TLinkLabel::mouseDown(TBotonRaton boton, Plataforma& plataforma) {
  if (boton != TBotonRaton::Izquierdo) return;
  plataforma.abrir(direccion());
}

}  // namespace turnex
