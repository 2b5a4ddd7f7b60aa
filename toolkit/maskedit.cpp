#include "toolkit/maskedit.h"

namespace co2 {

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
}

void MaskEdit::setEditMask(const QString& mask)
{
    m_editMask = mask;
}

QString MaskEdit::maskedText() const
{
    return text();
}

void MaskEdit::setMaskedText(const QString& text)
{
    if (text == this->text())
        return;
    setText(text);
    Q_EMIT maskedTextChanged(text);
}

} // namespace co2
