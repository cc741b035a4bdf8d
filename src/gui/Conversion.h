// Texts and colours of the form model as Qt values.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "base/Controles.h"

namespace turnex {

inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

inline QColor colorQt(TColor c) {
  return QColor(rojoDe(c), verdeDe(c), azulDe(c));
}

// A file filter of the form the wizard keeps ("Description|*.xml;*.txt|Other|*.*", pairs of a
// description and its patterns) as Qt's dialogs want it ("Description (*.xml *.txt);;Other (*.*)").
// Qt takes the patterns from the parentheses of each entry, so a description that already shows
// them is kept as it is. A text without "|" is taken to be in Qt's form already.
inline QString filtroQt(const std::string& filtro) {
  const QString f = qs(filtro);
  if (!f.contains(QLatin1Char('|'))) return f;
  const QStringList partes = f.split(QLatin1Char('|'));
  QStringList entradas;
  for (int i = 0; i < partes.size(); i += 2) {
    QString descripcion = partes[i].trimmed();
    QString patrones = i + 1 < partes.size() ? partes[i + 1] : QString();
    patrones.replace(QLatin1Char(';'), QLatin1Char(' '));
    patrones = patrones.simplified();
    if (patrones.isEmpty()) patrones = QStringLiteral("*");
    if (!descripcion.contains(QLatin1Char('('))) {
      descripcion = (descripcion + QStringLiteral(" (") + patrones + QLatin1Char(')')).trimmed();
    }
    entradas << descripcion;
  }
  return entradas.join(QStringLiteral(";;"));
}

// Shows `items` in a list widget (QComboBox, QListWidget), rebuilt only when they changed, so
// that a refresh keeps what the user sees: an open drop-down, the scroll position.
template <class Lista>
void ponerItems(Lista* lista, const std::vector<std::string>& items) {
  QStringList nuevos;
  for (const std::string& i : items) nuevos << qs(i);
  const QAbstractItemModel* m = lista->model();
  bool iguales = m->rowCount() == nuevos.size();
  for (int i = 0; iguales && i < nuevos.size(); ++i)
    iguales = m->index(i, 0).data().toString() == nuevos[i];
  if (!iguales) {
    lista->clear();
    lista->addItems(nuevos);
  }
}

}  // namespace turnex
