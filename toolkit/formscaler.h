#pragma once

#include <QSize>
#include <QtGlobal>

class QLabel;
class QWidget;

namespace co2 {

// The forms are designed in pixels of a screen of 120 pixels per inch.
constexpr qreal designDpi = 120.0;

// The ratio of the screen's logical resolution to the designed one.
qreal screenFactor();

// A designed length or size at the factor, rounded to whole pixels.
int scaled(int value, qreal factor);
QSize scaled(QSize size, qreal factor);

// Scales a form built from its description once, in proportion: positions, sizes, icon sizes
// and fonts. A control's designed character height is its dynamic property "fontHeight"
// (pixels); its font gets round(fontHeight * factor) pixels, also at factor 1, since a form
// description cannot hold a pixel size. Before scaling, each control's designed geometry is
// kept as its dynamic property "designGeometry" (QRect), so that printing can work at the
// designed size whatever the screen. Controls placed by a layout keep their layout. Labels
// then fit their texts (fitLabelToText).
void scaleForm(QWidget* form, qreal factor);

// A label sizes itself to its text: it grows to show the whole text, since the screen's face
// may be a little wider than the designed one; a centred label keeps its centre. It never
// shrinks below its designed box.
void fitLabelToText(QLabel* label);

} // namespace co2
