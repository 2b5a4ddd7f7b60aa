#pragma once

#include <QLineEdit>

namespace co2 {

// A single-line field of the passport page. Its maximum length limits typing only: a longer
// text set by the program stays whole. Only characters that Windows-1251 can hold get in.
// textChanged() is its change event: raised for typed and program-set texts, never for an
// equal text.
class Edit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int maxTypedLength READ maxTypedLength WRITE setMaxTypedLength)

public:
    explicit Edit(QWidget* parent = nullptr);

    int maxTypedLength() const { return m_maxTypedLength; }
    void setMaxTypedLength(int length) { m_maxTypedLength = length; }

private:
    int m_maxTypedLength = 0; // 0: no limit
};

} // namespace co2
