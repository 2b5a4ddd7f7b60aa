/*
 * Reads the form's XML into four panels of drawable items and lays a passport's texts over them.
 * fromDescription finds each printed panel by name, turns its child widgets into items and keeps
 * the masks of masked fields by control name. The control name is the link afterwards: panel,
 * fitted and defaultText use it to match a passport text, a mask or an item. A design is filled
 * while it is built and only read later, so passportForm can share one instance.
 */
#include "print/formdesign.h"

#include "toolkit/editmask.h"
#include "toolkit/error.h"

#include <QDomDocument>
#include <QFile>
#include <algorithm>

namespace co2 {

namespace {

// Position in this array is the panel index used by panel(index), from the top of the page down.
// The spelling has to equal the widget names in the description, or findWidget throws.
const std::array<QLatin1StringView, kPrintedPanels> printedPanelNames{
    QLatin1StringView("TitlePanel"), QLatin1StringView("TecnicalPanel"),
    QLatin1StringView("ImagePanel"), QLatin1StringView("SignPanel")};

const QString descriptionResource = QStringLiteral(":/mainform.ui");

// The element of a <property name="..."> child of a <widget>, the value element inside it.
QDomElement propertyValue(const QDomElement& widget, QLatin1StringView name)
{
    // Only direct children are searched, so a property of a nested widget is not taken for this
    // one's. A missing property gives a null element, whose text is empty, and the helpers below
    // rely on that instead of testing for it.
    for (QDomElement p = widget.firstChildElement(QStringLiteral("property")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("property")))
        if (p.attribute(QStringLiteral("name")) == name)
            return p.firstChildElement();
    return {};
}

QString stringProperty(const QDomElement& widget, QLatin1StringView name)
{
    return propertyValue(widget, name).text();
}

int childNumber(const QDomElement& element, const char* name)
{
    // A missing or non-numeric child counts as 0, so a widget without a geometry gets an empty
    // rectangle at (0, 0).
    return element.firstChildElement(QLatin1String(name)).text().toInt();
}

QRect geometryOf(const QDomElement& widget)
{
    const QDomElement rect = propertyValue(widget, QLatin1StringView("geometry"));
    return {childNumber(rect, "x"), childNumber(rect, "y"), childNumber(rect, "width"),
            childNumber(rect, "height")};
}

bool isBold(const QDomElement& widget)
{
    const QDomElement font = propertyValue(widget, QLatin1StringView("font"));
    return font.firstChildElement(QStringLiteral("bold")).text() == u"true";
}

// The active text colour: WindowText for a label, Text for a field; black when none is given.
QColor textColour(const QDomElement& widget)
{
    const QDomElement active = propertyValue(widget, QLatin1StringView("palette"))
                                   .firstChildElement(QStringLiteral("active"));
    for (QDomElement role = active.firstChildElement(QStringLiteral("colorrole")); !role.isNull();
         role = role.nextSiblingElement(QStringLiteral("colorrole"))) {
        // The first of the two roles in the description wins; other roles, such as a background,
        // are passed over.
        const QString name = role.attribute(QStringLiteral("role"));
        if (name != u"WindowText" && name != u"Text")
            continue;
        const QDomElement colour = role.firstChildElement(QStringLiteral("brush"))
                                       .firstChildElement(QStringLiteral("color"));
        return QColor(childNumber(colour, "red"), childNumber(colour, "green"),
                      childNumber(colour, "blue"));
    }
    return Qt::black;
}

PanelItem textItem(const QDomElement& widget, const QString& text)
{
    PanelItem item;
    item.control = widget.attribute(QStringLiteral("name"));
    item.rect = geometryOf(widget);
    item.fontHeight = propertyValue(widget, QLatin1StringView("fontHeight")).text().toInt();
    item.bold = isBold(widget);
    item.color = textColour(widget);
    item.text = text;
    return item;
}

PanelItem pictureItem(const QDomElement& widget)
{
    PanelItem item;
    item.kind = PanelItem::Kind::Picture;
    item.control = widget.attribute(QStringLiteral("name"));
    item.rect = geometryOf(widget);
    item.picture = stringProperty(widget, QLatin1StringView("picture"));
    return item;
}

QDomElement findWidget(const QDomElement& root, QLatin1StringView name)
{
    // Searches the whole tree at any depth, unlike propertyValue; the first match in document
    // order is returned.
    const QDomNodeList widgets = root.elementsByTagName(QStringLiteral("widget"));
    for (int i = 0; i < widgets.size(); ++i) {
        const QDomElement widget = widgets.at(i).toElement();
        if (widget.attribute(QStringLiteral("name")) == name)
            return widget;
    }
    throw Error(QStringLiteral("The form has no %1").arg(name));
}

// A label, field or picture goes onto the page; a masked field's mask is kept for fitting.
void addControl(PanelContent& content, std::map<QString, QString>& editMasks,
                const QDomElement& widget)
{
    const QString className = widget.attribute(QStringLiteral("class"));
    if (className == u"co2::Picture") {
        content.items.push_back(pictureItem(widget));
    } else if (className == u"co2::MaskEdit") {
        const QString mask = stringProperty(widget, QLatin1StringView("editMask"));
        editMasks[widget.attribute(QStringLiteral("name"))] = mask;
        // Fitted here once, so the stored default text already has its final form and completed
        // need not fit it again.
        const EditMask editMask(mask);
        const QString text = stringProperty(widget, QLatin1StringView("maskedText"));
        content.items.push_back(textItem(widget, editMask.text(editMask.fit(text))));
    } else if (className == u"QLabel" || className == u"co2::Edit") {
        // A widget of a class not named in this chain adds no item and so does not appear on the
        // page.
        content.items.push_back(
            textItem(widget, stringProperty(widget, QLatin1StringView("text"))));
    }
}

} // namespace

const FormDesign& FormDesign::passportForm()
{
    // Built on the first call and kept until the program ends. If the lambda throws, the static
    // stays uninitialised and the next call tries again.
    static const FormDesign design = [] {
        QFile file(descriptionResource);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Cannot open file \"%1\"").arg(descriptionResource));
        return fromDescription(file.readAll());
    }();
    return design;
}

FormDesign FormDesign::fromDescription(const QByteArray& ui)
{
    QDomDocument document;
    if (!document.setContent(ui))
        throw Error(QStringLiteral("The form description cannot be read"));
    FormDesign design;
    for (std::size_t i = 0; i < kPrintedPanels; ++i) {
        const QDomElement panel = findWidget(document.documentElement(), printedPanelNames[i]);
        const QRect panelRect = geometryOf(panel);
        // QRect::bottom() is the last row inside, so 1 is added for the edge: a panel at y = 100
        // with height 50 has bottom() 149 and reaches 150. The range is the lowest such edge, not
        // a sum of heights, so gaps between panels count.
        design.m_scrollRange = std::max(design.m_scrollRange, panelRect.bottom() + 1);
        PanelContent& content = design.m_panels[i];
        content.size = panelRect.size();
        // In the order of the description, which is the order the window creates them in.
        for (QDomElement widget = panel.firstChildElement(QStringLiteral("widget"));
             !widget.isNull(); widget = widget.nextSiblingElement(QStringLiteral("widget")))
            addControl(content, design.m_editMasks, widget);
    }
    return design;
}

FormDesign::FormDesign(const std::array<PanelContent, kPrintedPanels>& panels) : m_panels(panels)
{
    // One gap is added per panel and the one after the last is taken off again: heights 10, 20, 30
    // and 40 give 104 − 1 = 103.
    constexpr int panelGap = 1;
    for (const PanelContent& panel : m_panels)
        m_scrollRange += panel.size.height() + panelGap;
    m_scrollRange -= panelGap;
}

PanelContent FormDesign::panel(std::size_t index, const Passport& passport) const
{
    // Works on a copy, so the shared design keeps its own texts for the next passport.
    PanelContent content = m_panels[index];
    for (PanelItem& item : content.items)
        if (const std::optional<QString> text = passport.text(item.control))
            item.text = *text;
    return content;
}

QString FormDesign::fitted(QAnyStringView control, const QString& text) const
{
    // A control without a mask, or one the form does not know, gets its text back unchanged.
    const auto mask = m_editMasks.find(control.toString());
    if (mask == m_editMasks.end())
        return text;
    const EditMask editMask(mask->second);
    return editMask.text(editMask.fit(text));
}

QString FormDesign::defaultText(QAnyStringView control) const
{
    // Panels are searched from the top and the first item of that name answers.
    for (const PanelContent& content : m_panels)
        for (const PanelItem& item : content.items)
            if (item.control == control)
                return item.text;
    return {};
}

Passport FormDesign::completed(const Passport& passport) const
{
    // Every key gets a text here, so the result has none missing. The index i means the same field
    // in passportKeys, in the source and in the result.
    Passport result;
    for (std::size_t i = 0; i < passportKeys.size(); ++i) {
        const QLatin1StringView control = passportKeys[i].control;
        const std::optional<QString>& text = passport.text(i);
        result.setText(i, text ? fitted(control, *text) : defaultText(control));
    }
    return result;
}

} // namespace co2
