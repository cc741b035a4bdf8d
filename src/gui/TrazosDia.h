// The figures a day cell wears besides its fill (see TTrazoDia), drawn the same on the calendars
// and on the legend's swatches.
#pragma once

#include <QPainter>
#include <QRect>

#include "calendar/Leyenda.h"

namespace turnex {

// The figure of `trazo` inside `r` (Aviso: the corner triangle; Festivo: the corner disc).
void pintarTrazoDia(QPainter& p, const QRect& r, TTrazoDia trazo);

}  // namespace turnex
