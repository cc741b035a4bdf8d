// A label that opens a web page, a mail address or a file with the desktop's default handler
// when the user presses the left mouse button on it.
#pragma once

#include <string>

#include "base/Controles.h"
#include "base/Plataforma.h"
#include "calendar/Calendario.h"

namespace turnex {

enum tLinkType { ltfile, ltftp, ltgopher, lthttp, lthttps, ltmailto, ltnews, lttelnet, ltwais };

// Address prefix of a link type ("http://", "mailto:", ...).
const char* prefijoEnlace(tLinkType tipo);

class TLinkLabel : public TControl {
 public:
  TLinkLabel(std::string nombre, std::string padre);

  tLinkType LinkType = lthttp;

  const std::string& HyperLink() const { return hyperLink_; }
  // Also gives the label this text while it has no caption of its own.
  void setHyperLink(const std::string& enlace);

  // The full address that a click opens.
  std::string direccion() const { return prefijoEnlace(LinkType) + hyperLink_; }
  // A left-button press opens the address; other buttons do nothing.
  void mouseDown(TBotonRaton boton, Plataforma& plataforma);

 private:
  std::string hyperLink_;
};

}  // namespace turnex
