/*
 * Resizes a form designed at designDpi for the actual screen. scaleForm() visits the form and its
 * named descendants, scaling each one's font, geometry and limits, and only then widens labels,
 * because their size hints depend on the final fonts. It must run once per form: geometry is
 * overwritten in place, so a second run would scale the scaled values and record them as
 * designGeometry.
 */
#include "toolkit/formscaler.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace co2 {

int scaled(int value, qreal factor)
{
    // At 96 dpi the factor is 96 / 120 = 0.8, so 17 becomes 13.6 and rounds to 14.
    return static_cast<int>(std::lround(value * factor));
}

QSize scaled(QSize size, qreal factor)
{
    return {scaled(size.width(), factor), scaled(size.height(), factor)};
}

namespace {

// QWIDGETSIZE_MAX means "no limit" and must stay that way.
int scaledLimit(int value, qreal factor)
{
    return value == QWIDGETSIZE_MAX ? value : scaled(value, factor);
}

// A layout sets its widgets' geometry itself and would undo a scaled one, so for these controls
// only fonts, limits and icons are scaled.
bool isLaidOut(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

// The form's own controls carry the names of its description; Qt's inner widgets (viewports,
// scroll bars, menu pop-ups) are unnamed, named "qt_..." or windows of their own.
bool isControlOf(const QWidget* form, const QWidget* widget)
{
    if (widget == form)
        return true;
    const QString name = widget->objectName();
    return !widget->isWindow() && !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

void scaleFont(QWidget* widget, qreal factor)
{
    const QVariant height = widget->property("fontHeight");
    // Controls without the property keep the font they have.
    if (!height.isValid())
        return;
    QFont font = widget->font();
    font.setPixelSize(scaled(height.toInt(), factor));
    font.setStyleStrategy(QFont::PreferOutline);
    widget->setFont(font);
}

void scaleGeometry(QWidget* widget, qreal factor)
{
    const QRect design = widget->geometry();
    widget->setProperty("designGeometry", design);
    // A window is resized but not moved; its x and y are screen coordinates, not part of the
    // design.
    if (widget->isWindow()) {
        widget->resize(scaled(design.size(), factor));
        return;
    }
    widget->setGeometry(scaled(design.x(), factor), scaled(design.y(), factor),
                        scaled(design.width(), factor), scaled(design.height(), factor));
}

void scaleLimits(QWidget* widget, qreal factor)
{
    widget->setMinimumSize(scaled(widget->minimumSize(), factor));
    widget->setMaximumSize(scaledLimit(widget->maximumWidth(), factor),
                           scaledLimit(widget->maximumHeight(), factor));
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setIconSize(scaled(button->iconSize(), factor));
}

void scaleControl(QWidget* control, qreal factor)
{
    scaleFont(control, factor);
    if (!isLaidOut(control))
        scaleGeometry(control, factor);
    scaleLimits(control, factor);
}

} // namespace

qreal screenFactor()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the form stays at its designed size.
    return screen ? screen->logicalDotsPerInchY() / designDpi : 1.0;
}

void scaleForm(QWidget* form, qreal factor)
{
    // findChildren() returns descendants at all depths but not the form itself.
    QList<QWidget*> controls = form->findChildren<QWidget*>();
    controls.prepend(form);
    for (QWidget* control : std::as_const(controls))
        if (isControlOf(form, control))
            scaleControl(control, factor);
    for (QLabel* label : form->findChildren<QLabel*>())
        if (isControlOf(form, label))
            fitLabelToText(label);
}

void fitLabelToText(QLabel* label)
{
    const int growth = label->sizeHint().width() - label->width();
    if (growth <= 0)
        return;
    // Half the growth goes to the left: a centred label at x 100, 50 wide and needing 60, moves to
    // 95 and keeps its centre at 125.
    const int left = label->alignment() & Qt::AlignHCenter ? label->x() - growth / 2 : label->x();
    label->setGeometry(left, label->y(), label->width() + growth, label->height());
}

} // namespace co2
