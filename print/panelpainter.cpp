#include "print/panelpainter.h"

#include "print/scale.h"
#include "toolkit/checkedint.h"
#include "toolkit/error.h"
#include "toolkit/fonts.h"

#include <QSvgRenderer>
#include <algorithm>

namespace co2 {

namespace {

// Font sizes are converted at the form's design resolution, never the device's.
constexpr int kDesignPixelsPerInch = 120;
constexpr int kPointsPerInch = 72;

// a × b ÷ c rounded to the nearest integer, halves away from zero.
int mulDivRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The font's size is a whole number of points before it is scaled, and the scaled size is
// truncated to whole points again; the result is its character height in printer pixels.
int scaledFontPixels(int designPixelHeight, long double scale)
{
    const int points = mulDivRounded(designPixelHeight, kPointsPerInch, kDesignPixelsPerInch);
    const int scaledPoints = scaledLength(scale, points);
    // A page too small for the smallest pixel still gets a font that exists.
    return std::max(1, mulDivRounded(scaledPoints, kDesignPixelsPerInch, kPointsPerInch));
}

// Leaves the caller's painter as it was, also when an item cannot be drawn.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter& painter) : m_painter(painter) { m_painter.save(); }
    ~PainterStateGuard() { m_painter.restore(); }
    PainterStateGuard(const PainterStateGuard&) = delete;
    PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
    QPainter& m_painter;
};

void paintFrame(QPainter& painter, QSize size)
{
    // The outline covers x = 2..w−3 and y = 2..h−3, one printer pixel wide at any scale.
    const int right = size.width() - 3;
    const int bottom = size.height() - 3;
    if (right < 2 || bottom < 2)
        return;
    const int width = right - 1;
    const int height = bottom - 1;
    painter.fillRect(QRect(2, 2, width, 1), Qt::black);
    painter.fillRect(QRect(2, bottom, width, 1), Qt::black);
    painter.fillRect(QRect(2, 2, 1, height), Qt::black);
    painter.fillRect(QRect(right, 2, 1, height), Qt::black);
}

// The text cell's top-left corner goes to the scaled position; the cell is painted white under
// the glyphs, and the text is neither clipped to the item's width nor aligned in it.
void paintText(QPainter& painter, const PanelItem& item, long double scale)
{
    painter.setFont(formFont(scaledFontPixels(item.fontHeight, scale), item.bold));
    const int x = scaledLength(scale, item.rect.left());
    const int y = scaledLength(scale, item.rect.top());
    const QFontMetrics metrics = painter.fontMetrics();
    painter.fillRect(QRect(x, y, metrics.horizontalAdvance(item.text), metrics.height()),
                     Qt::white);
    painter.setPen(item.color);
    painter.drawText(QPoint(x, y + metrics.ascent()), item.text);
}

// Position and size are truncated separately, so the right edge is trunc(S × left) +
// trunc(S × width), which may be a pixel short of trunc(S × (left + width)).
QRect scaledPictureRect(const QRect& rect, long double scale)
{
    const int top = scaledLength(scale, rect.top());
    const int left = scaledLength(scale, rect.left());
    const int right = toInt16(left + scaledLength(scale, rect.width()));
    const int bottom = toInt16(top + scaledLength(scale, rect.height()));
    return QRect(left, top, right - left, bottom - top);
}

// The whole drawing is stretched into the rectangle, whatever its own proportions.
void paintPicture(QPainter& painter, const PanelItem& item, long double scale)
{
    const QRect target = scaledPictureRect(item.rect, scale);
    QSvgRenderer renderer(item.picture);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    renderer.render(&painter, QRectF(target));
}

} // namespace

QSize scaledPanelSize(const PanelContent& panel, long double scale)
{
    const int width = scaledLength(scale, panel.size.width());
    const int height = scaledLength(scale, panel.size.height());
    return QSize(width, height);
}

void DrawPanel(QPainter& painter, const PanelContent& panel, long double scale)
{
    const QSize size = scaledPanelSize(panel, scale);
    const PainterStateGuard guard(painter);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    paintFrame(painter, size);
    for (const PanelItem& item : panel.items) {
        if (item.kind == PanelItem::Kind::Text)
            paintText(painter, item, scale);
        else
            paintPicture(painter, item, scale);
    }
}

} // namespace co2
