#pragma once

#include <QMargins>
#include <QSize>
#include <QtGlobal>

class QWidget;

namespace co2 {

// The forms give a window's outer size (frame and caption bar included) in designed pixels, for
// a sizeable frame of 4 and a caption bar of 24. The window system's frame is known once the
// window has been shown; before that the designed frame at the factor stands in for it.
QMargins frameOf(const QWidget* window, qreal factor);

// Sizes the window so that with its frame it is outer (already at the factor) in size.
void setOuterSize(QWidget* window, QSize outer, qreal factor);

// Places the window so that its frame is centred on the free area of its screen.
void centreOnScreen(QWidget* window, qreal factor);

} // namespace co2
