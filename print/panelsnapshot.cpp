/*
 * Reads a live panel widget into the plain items that the drawing code takes. panelContent walks
 * the panel's children, and itemOf decides by class whether each becomes a text, a picture or
 * nothing. Positions come from the designGeometry property, not from the widget's current place in
 * the window.
 */
#include "print/panelsnapshot.h"

#include "toolkit/controls.h"
#include "toolkit/picture.h"

#include <QLabel>
#include <QLineEdit>
#include <optional>

namespace co2 {

namespace {

QRect designGeometry(const QWidget& widget)
{
    return widget.property("designGeometry").toRect();
}

// A text in the font's colour: black for a field, whatever colour a label gives its text.
PanelItem textItem(const QWidget& control)
{
    PanelItem item;
    item.rect = designGeometry(control);
    item.fontHeight = control.property("fontHeight").toInt();
    item.bold = control.font().bold();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        item.color = label->palette().color(label->foregroundRole());
    item.text = controlText(&control);
    return item;
}

PanelItem pictureItem(const Picture& picture)
{
    PanelItem item;
    item.kind = PanelItem::Kind::Picture;
    item.rect = designGeometry(picture);
    item.picture = picture.picture();
    return item;
}

std::optional<PanelItem> itemOf(const QWidget& child)
{
    // qobject_cast also accepts derived classes, so specialised labels and line edits count as
    // texts too.
    if (qobject_cast<const QLabel*>(&child) || qobject_cast<const QLineEdit*>(&child))
        return textItem(child);
    if (const auto* picture = qobject_cast<const Picture*>(&child))
        return pictureItem(*picture);
    return std::nullopt;
}

} // namespace

PanelContent panelContent(const QWidget* panel)
{
    PanelContent content{designGeometry(*panel).size(), {}};
    // Direct children only, in the order Qt lists them, which becomes the drawing order. Children
    // that are not widgets, such as layouts, are skipped.
    for (const QObject* child : panel->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget)
            continue;
        if (std::optional<PanelItem> item = itemOf(*widget))
            content.items.push_back(*item);
    }
    return content;
}

} // namespace co2
