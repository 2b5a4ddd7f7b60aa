#pragma once

#include <QLineEdit>

namespace co2 {

// An edit mask written as "MASK;1;_": MASK itself, whether the text keeps the fixed characters
// (it always does here), and the character shown at an empty digit position. In MASK "9" is a
// position for one optional digit; "!" asks for the empty positions as leading blanks in the
// text; "/" is the date separator, always "." since the form is made for the Russian one;
// every other character is fixed. Without a mask a text is kept as it is.
//
// Cells are the field's content: the mask's length, the fixed characters in place and a digit or
// a space at each digit position.
class EditMask
{
public:
    EditMask() = default;
    explicit EditMask(const QString& definition);

    qsizetype length() const { return m_fixed.size(); }
    bool isDigitPosition(qsizetype position) const;
    // The first digit position at or after `from`, or -1.
    qsizetype nextDigitPosition(qsizetype from) const;
    // The last digit position before `before`, or -1.
    qsizetype previousDigitPosition(qsizetype before) const;

    // Fits a text set by the program, which may have lost its outer blanks: placed at the first
    // offset where it matches the fixed characters it covers with digits or spaces at the digit
    // positions (the last such offset under "!"); otherwise its digits fill the digit positions
    // from the left. Uncovered digit positions are blank.
    QString fit(const QString& text) const;
    // The cells with the blank character at empty digit positions, and back.
    QString display(const QString& cells) const;
    QString cells(const QString& display) const;
    // The text that is stored and printed: the cells, under "!" with the digits moved behind
    // the blanks.
    QString text(const QString& cells) const;

private:
    bool matchesAt(const QString& text, qsizetype offset) const;
    QString emptyCells() const;
    QString digitsFromLeft(const QString& text) const;
    // The text with `from` turned into `to` at the digit positions.
    QString replacedAtDigits(QString text, QChar from, QChar to) const;

    QString m_fixed; // the fixed character of each position; a null character at digit positions
    bool m_leadingBlanks = false;
    QChar m_blank = QLatin1Char('_');
};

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
