/*
 * Converts between a window's outer size and the frameless size Qt resizes by; sizing and centring
 * both rely on frameOf().
 */
#include "toolkit/windowframe.h"

#include "toolkit/formscaler.h"

#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace co2 {

namespace {

constexpr int designedBorder = 4;
constexpr int designedCaption = 24;

} // namespace

QMargins frameOf(const QWidget* window, qreal factor)
{
    if (const QWindow* handle = window->windowHandle(); handle && !handle->frameMargins().isNull())
        return handle->frameMargins();
    // At factor 1 this gives 4 at the left, right and bottom, and 4 + 24 = 28 on top.
    const int border = scaled(designedBorder, factor);
    return {border, border + scaled(designedCaption, factor), border, border};
}

void setOuterSize(QWidget* window, QSize outer, qreal factor)
{
    window->resize(outer.shrunkBy(frameOf(window, factor)));
}

void centreOnScreen(QWidget* window, qreal factor)
{
    const QMargins frame = frameOf(window, factor);
    const QRect outer =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->size().grownBy(frame),
                            window->screen()->availableGeometry());
    // move() places a window by its frame's corner, while size() leaves the frame out, hence the
    // grown rectangle.
    window->move(outer.topLeft());
}

} // namespace co2
