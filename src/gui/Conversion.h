// Texts and colours of the form model as Qt values.
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "app/Controles.h"

namespace turnex {

inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

inline QColor colorQt(TColor c) {
  return QColor(rojoDe(c), verdeDe(c), azulDe(c));
}

}  // namespace turnex
