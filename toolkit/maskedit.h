#pragma once

#include "toolkit/editmask.h"

#include <QLineEdit>

namespace co2 {

// A field whose text follows an edit mask such as " Rz 999;1;_" (see EditMask). maskedText()
// always has the mask's length, with a space at every empty digit position; "_" is shown there.
// The caret passes over fixed characters; a digit or a space overwrites the next digit position;
// Backspace and Delete blank digit positions; a paste or drop puts its digits into successive
// digit positions. Esc undoes what was typed since the field got the focus or the program last
// set its text, and is left unaccepted so that the window's key handling still sees it.
// maskedTextChanged() is the change event; set texts through setMaskedText(), not setText().
class MaskEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString editMask READ editMask WRITE setEditMask)
    Q_PROPERTY(QString maskedText READ maskedText WRITE setMaskedText NOTIFY maskedTextChanged)

public:
    explicit MaskEdit(QWidget* parent = nullptr);

    QString editMask() const { return m_editMask; }
    // Takes a new mask and fits the current text into it.
    void setEditMask(const QString& mask);

    QString maskedText() const;
    // Fits a text into the mask; raises maskedTextChanged() only when the result differs.
    void setMaskedText(const QString& text);

public Q_SLOTS:
    // Cut, paste and delete of the selection under the mask's rules.
    void cutDigits();
    void pasteDigits();
    void eraseSelection();

Q_SIGNALS:
    void maskedTextChanged(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool editByKey(const QKeyEvent* event);
    void moveByKey(QKeyEvent* event);
    // Puts the characters into successive digit positions from the caret, replacing the
    // selection; nothing changes when there are none.
    void place(const QString& characters);
    void eraseBackward();
    void eraseForward();
    QString blankSelection(QString cells) const;
    // Caret stops: the digit positions and the place after the last one.
    qsizetype endStop() const;
    qsizetype stopAtOrAfter(qsizetype position) const;
    qsizetype stopAtOrBefore(qsizetype position) const;
    void showCells(const QString& cells, qsizetype caret);
    void remember();

    QString m_editMask;
    EditMask m_mask;
    QString m_undoCells; // what Esc brings back
};

} // namespace co2
