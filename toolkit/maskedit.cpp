/*
 * Edits a fixed row of cells instead of free text. An edit reads the cells back from the shown
 * text, changes digit positions only, and passes the result to showCells(), which redraws, places
 * the caret and reports a changed stored text. Typing, pasting, dropping and input methods meet in
 * place(); QLineEdit's own key handling is left with caret movement and selection. m_undoCells
 * holds the content that Escape restores; it is refreshed on entering the field and when the
 * program sets a text or mask.
 */
#include "toolkit/maskedit.h"

#include "toolkit/controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringList>
#include <algorithm>

namespace co2 {

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    showTextFromTop(this);
}

void MaskEdit::setEditMask(const QString& mask)
{
    // Has to be read under the old mask, before m_mask is replaced.
    const QString before = maskedText();
    m_editMask = mask;
    m_mask = EditMask(mask);
    setText(m_mask.display(m_mask.fit(before)));
    remember();
    if (maskedText() != before)
        Q_EMIT maskedTextChanged(maskedText());
}

QString MaskEdit::maskedText() const
{
    return m_mask.text(m_mask.cells(text()));
}

void MaskEdit::setMaskedText(const QString& text)
{
    showCells(m_mask.fit(text), stopAtOrAfter(0));
    remember();
}

void MaskEdit::cutDigits()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    copy();
    eraseSelection();
}

void MaskEdit::pasteDigits()
{
    place(EditMask::digitsOf(QGuiApplication::clipboard()->text(), false));
}

void MaskEdit::eraseSelection()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    // The selection is read while the arguments are evaluated, before setText() inside showCells()
    // clears it.
    showCells(blankSelection(m_mask.cells(text())), stopAtOrAfter(selectionStart()));
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_mask.cells(text()) != m_undoCells)
            showCells(m_undoCells, cursorPosition());
        // Left ignored so that the parent, such as a dialog, still receives Escape.
        event->ignore();
        return;
    }
    if (editByKey(event)) {
        event->accept();
        return;
    }
    moveByKey(event);
}

// Returns true for a key it has dealt with, even if nothing changed: a typed letter yields no
// digits, place() does nothing, and the key is still consumed.
bool MaskEdit::editByKey(const QKeyEvent* event)
{
    if (isReadOnly())
        return false;
    if (event->matches(QKeySequence::Paste))
        pasteDigits();
    else if (event->matches(QKeySequence::Cut))
        cutDigits();
    else if (event->key() == Qt::Key_Backspace)
        eraseBackward();
    else if (event->key() == Qt::Key_Delete)
        eraseForward();
    else if (isTypedText(event))
        place(EditMask::digitsOf(event->text(), true));
    else
        return false;
    return true;
}

void MaskEdit::moveByKey(QKeyEvent* event)
{
    const QString before = text();
    const int caret = cursorPosition();
    QLineEdit::keyPressEvent(event);
    // The mask decides every edit: Qt's own key handling may only move the caret and select.
    if (text() != before) {
        setText(before);
        setCursorPosition(caret);
        return;
    }
    const int moved = cursorPosition();
    // Setting the caret would clear a selection, so selecting keys keep the position Qt chose.
    if (hasSelectedText() || moved == caret)
        return;
    // In mask 99.99, Left from 3 lands on the dot at 2 and goes on to 1; Right from 1 goes on to
    // 3.
    setCursorPosition(
        static_cast<int>(moved < caret ? stopAtOrBefore(moved) : stopAtOrAfter(moved)));
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from a menu or another window is no new entry into the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        remember();
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* event)
{
    popUpEditMenu(
        this, event->globalPos(),
        {[this] { cutDigits(); }, [this] { pasteDigits(); }, [this] { eraseSelection(); }});
}

void MaskEdit::dropEvent(QDropEvent* event)
{
    const QString digits = EditMask::digitsOf(event->mimeData()->text(), false);
    if (isReadOnly() || digits.isEmpty()) {
        event->ignore();
    } else {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        place(digits);
        // Reporting a copy keeps a drag source that offers a move from removing its text.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    // Ends the drag's caret display as Qt's own drop would.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    place(EditMask::digitsOf(event->commitString(), true));
    event->accept();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        deselect();
        place(EditMask::digitsOf(clipboard->text(QClipboard::Selection), false));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !hasSelectedText())
        setCursorPosition(static_cast<int>(stopAtOrAfter(cursorPosition())));
}

void MaskEdit::place(const QString& characters)
{
    if (characters.isEmpty() || isReadOnly())
        return;
    // Characters overwrite and never shift: in 12.34 with the caret at 1, entering 56 gives 15.64
    // and the caret ends at 4. Characters beyond the last digit position are dropped.
    QString cells = blankSelection(m_mask.cells(text()));
    qsizetype caret = hasSelectedText() ? selectionStart() : cursorPosition();
    for (QChar c : characters) {
        const qsizetype position = m_mask.nextDigitPosition(caret);
        if (position < 0)
            break;
        cells[position] = c;
        caret = position + 1;
    }
    showCells(cells, stopAtOrAfter(caret));
}

void MaskEdit::eraseBackward()
{
    if (hasSelectedText()) {
        eraseSelection();
        return;
    }
    // In 12.34 with the caret at 3 the dot is skipped, the 2 is blanked and the caret moves to 1.
    const qsizetype position = m_mask.previousDigitPosition(cursorPosition());
    if (position < 0)
        return;
    QString cells = m_mask.cells(text());
    cells[position] = EditMask::blankCell;
    showCells(cells, position);
}

void MaskEdit::eraseForward()
{
    if (hasSelectedText()) {
        eraseSelection();
        return;
    }
    const qsizetype position = m_mask.nextDigitPosition(cursorPosition());
    if (position < 0)
        return;
    QString cells = m_mask.cells(text());
    cells[position] = EditMask::blankCell;
    // Nothing moves up to fill the gap, so the caret steps past it and a repeated Delete reaches
    // the next digit.
    showCells(cells, stopAtOrAfter(position + 1));
}

QString MaskEdit::blankSelection(QString cells) const
{
    if (!hasSelectedText())
        return cells;
    for (qsizetype i = selectionStart(); i < selectionEnd(); ++i)
        if (m_mask.isDigitPosition(i))
            cells[i] = EditMask::blankCell;
    return cells;
}

qsizetype MaskEdit::endStop() const
{
    // One past the last digit position: 3 in the mask (99), before the closing bracket. With no
    // digit position it is -1 + 1 = 0.
    return m_mask.previousDigitPosition(m_mask.length()) + 1;
}

qsizetype MaskEdit::stopAtOrAfter(qsizetype position) const
{
    const qsizetype next = m_mask.nextDigitPosition(position);
    return next >= 0 ? next : endStop();
}

qsizetype MaskEdit::stopAtOrBefore(qsizetype position) const
{
    if (position >= endStop())
        return endStop();
    if (m_mask.isDigitPosition(position))
        return position;
    const qsizetype previous = m_mask.previousDigitPosition(position);
    // Before the first digit position there is no earlier stop; in (99) position 0 leads to 1.
    return previous >= 0 ? previous : stopAtOrAfter(position);
}

void MaskEdit::showCells(const QString& cells, qsizetype caret)
{
    const QString before = maskedText();
    setText(m_mask.display(cells));
    setCursorPosition(static_cast<int>(caret));
    // Stored texts are compared, not cells: under !99 a digit moving from the first to the second
    // position stores the same text, so no signal goes out. The signal comes last, when text and
    // caret are settled.
    const QString after = maskedText();
    if (after != before)
        Q_EMIT maskedTextChanged(after);
}

void MaskEdit::remember()
{
    m_undoCells = m_mask.cells(text());
}

} // namespace co2
