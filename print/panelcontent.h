#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace co2 {

// What one panel of the passport page holds, in design pixels (120 per inch), in the order in
// which the page is drawn: first the labels and the picture, then the fields.
struct PanelItem
{
    enum class Kind
    {
        Text,
        Picture
    };
    Kind kind = Kind::Text;
    QString control;    // the control's name on the form
    QRect rect;         // left, top, width, height relative to the panel
    int fontHeight = 0; // character height in design pixels (Text)
    bool bold = false;  // (Text)
    QColor color = Qt::black;
    QString text;    // label caption, field text, masked text (Text)
    QString picture; // resource path of the SVG drawing (Picture)
};

struct PanelContent
{
    QSize size; // the panel's design width and height
    std::vector<PanelItem> items;
};

} // namespace co2
