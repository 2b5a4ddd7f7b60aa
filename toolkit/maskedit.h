#pragma once

#include <QLineEdit>

namespace co2 {

// A field whose text follows an edit mask such as " Rz 999;1;_": "9" is a position for one
// optional digit, every other character is fixed. maskedText() always has the mask's length,
// with a space at every empty digit position; "_" is shown there while editing.
class MaskEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
    Q_PROPERTY(QString maskedText READ maskedText WRITE setMaskedText NOTIFY maskedTextChanged)

public:
    explicit MaskEdit(QWidget* parent = nullptr);

    QString editMask() const { return m_editMask; }
    void setEditMask(const QString& mask);

    QString maskedText() const;
    // Fits a text into the mask; raises maskedTextChanged() only when the result differs.
    void setMaskedText(const QString& text);

Q_SIGNALS:
    void maskedTextChanged(const QString& text);

private:
    QString m_editMask;
};

} // namespace co2
