#include "toolkit/controls.h"

#include "toolkit/maskedit.h"

#include <QLabel>
#include <QLineEdit>

namespace co2 {

QString controlText(const QWidget* control)
{
    if (const auto* mask = qobject_cast<const MaskEdit*>(control))
        return mask->maskedText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

void setControlText(QWidget* control, const QString& text)
{
    if (auto* mask = qobject_cast<MaskEdit*>(control))
        mask->setMaskedText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

} // namespace co2
