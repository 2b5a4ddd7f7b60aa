#pragma once

#include "print/panelcontent.h"

#include <QPainter>
#include <QSize>

namespace co2 {

// The panel's size in printer pixels at `scale` printer pixels per design pixel: each side
// truncated, range-tested to 16 bits.
QSize scaledPanelSize(const PanelContent& panel, long double scale);

// Draws the panel at `scale` in panel-local printer pixels, from (0, 0) to scaledPanelSize():
// white ground, a 1-pixel black frame 2 pixels inside the edges, then every item in order. The
// painter may be a QImage's, or a printer's translated and clipped to the panel's place on the
// page; texts stay texts and the drawing stays vectors there.
void DrawPanel(QPainter& painter, const PanelContent& panel, long double scale);

} // namespace co2
