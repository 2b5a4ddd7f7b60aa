#pragma once

#include <QLineEdit>

namespace co2 {

// A single-line field of the passport page. Its maximum length limits typing only: a longer
// text set by the program stays whole. Only characters that Windows-1251 can hold get in.
// textChanged() is its change event: raised for typed and program-set texts, never for an
// equal text. Entering it with Tab selects its whole text.
//
// Every way text comes in is checked here: typed keys, Ctrl+V / Shift+Insert, the context menu,
// drop, input method and the X11 middle-button paste. Typing beyond the limit is refused; a
// paste or drop is cut to what fits (refused when nothing fits); replacing a selection frees its
// characters. Characters outside Windows-1251 and control characters are dropped from the
// inserted text.
class Edit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int maxTypedLength READ maxTypedLength WRITE setMaxTypedLength)

public:
    explicit Edit(QWidget* parent = nullptr);

    int maxTypedLength() const { return m_maxTypedLength; }
    void setMaxTypedLength(int length) { m_maxTypedLength = length; }

public Q_SLOTS:
    // QLineEdit::paste() under the field's rules: inserts what fits of the clipboard.
    void pasteAdmissible();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The part of `inserted` that may replace `removed` characters: what Windows-1251 holds,
    // cut to the room left under the limit.
    QString admissible(const QString& inserted, qsizetype removed) const;
    void insertAdmissible(const QString& text);

    int m_maxTypedLength = 0; // 0: no limit
};

} // namespace co2
