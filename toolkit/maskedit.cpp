#include "toolkit/maskedit.h"

#include "toolkit/controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringList>
#include <algorithm>

namespace co2 {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

const QChar blankCell = QLatin1Char(' ');

// The characters of `text` that may go into digit positions: digits, and blanks when typed.
QString digitsOf(const QString& text, bool withBlanks)
{
    QString kept;
    for (QChar c : text)
        if (isDigit(c) || (withBlanks && c == blankCell))
            kept.append(c);
    return kept;
}

} // namespace

EditMask::EditMask(const QString& definition)
{
    QStringList parts = definition.split(QLatin1Char(';'));
    if (parts.size() >= 3) {
        const QString blank = parts.takeLast();
        if (!blank.isEmpty())
            m_blank = blank.front();
    }
    if (parts.size() >= 2)
        parts.removeLast();
    for (QChar c : parts.join(QLatin1Char(';'))) {
        if (c == QLatin1Char('!'))
            m_leadingBlanks = true;
        else if (c == QLatin1Char('9'))
            m_fixed.append(QChar());
        else if (c == QLatin1Char('/'))
            m_fixed.append(QLatin1Char('.'));
        else
            m_fixed.append(c);
    }
}

bool EditMask::isDigitPosition(qsizetype position) const
{
    return position >= 0 && position < length() && m_fixed.at(position).isNull();
}

qsizetype EditMask::nextDigitPosition(qsizetype from) const
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < length(); ++i)
        if (isDigitPosition(i))
            return i;
    return -1;
}

qsizetype EditMask::previousDigitPosition(qsizetype before) const
{
    for (qsizetype i = std::min(before, length()) - 1; i >= 0; --i)
        if (isDigitPosition(i))
            return i;
    return -1;
}

QString EditMask::fit(const QString& text) const
{
    if (m_fixed.isEmpty())
        return text;
    const qsizetype lastOffset = length() - text.size();
    for (qsizetype i = 0; i <= lastOffset; ++i) {
        const qsizetype offset = m_leadingBlanks ? lastOffset - i : i;
        if (matchesAt(text, offset)) {
            QString cells = emptyCells();
            cells.replace(offset, text.size(), text);
            return cells;
        }
    }
    return digitsFromLeft(text);
}

bool EditMask::matchesAt(const QString& text, qsizetype offset) const
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool fits = isDigitPosition(offset + i) ? isDigit(c) || c == blankCell
                                                      : c == m_fixed.at(offset + i);
        if (!fits)
            return false;
    }
    return true;
}

QString EditMask::emptyCells() const
{
    QString cells = m_fixed;
    for (QChar& c : cells)
        if (c.isNull())
            c = blankCell;
    return cells;
}

QString EditMask::digitsFromLeft(const QString& text) const
{
    QString cells = emptyCells();
    qsizetype position = nextDigitPosition(0);
    for (QChar c : digitsOf(text, false)) {
        if (position < 0)
            break;
        cells[position] = c;
        position = nextDigitPosition(position + 1);
    }
    return cells;
}

QString EditMask::display(const QString& cells) const
{
    return replacedAtDigits(cells, blankCell, m_blank);
}

QString EditMask::cells(const QString& display) const
{
    return replacedAtDigits(display, m_blank, blankCell);
}

QString EditMask::replacedAtDigits(QString text, QChar from, QChar to) const
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isDigitPosition(i) && text.at(i) == from)
            text[i] = to;
    return text;
}

QString EditMask::text(const QString& cells) const
{
    if (!m_leadingBlanks)
        return cells;
    QString digits;
    qsizetype blanks = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (!isDigitPosition(i))
            continue;
        if (cells.at(i) == blankCell)
            ++blanks;
        else
            digits.append(cells.at(i));
    }
    QString stored = cells;
    qsizetype next = 0;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (!isDigitPosition(i))
            continue;
        if (blanks > 0) {
            stored[i] = blankCell;
            --blanks;
        } else {
            stored[i] = digits.at(next++);
        }
    }
    return stored;
}

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
    showTextFromTop(this);
}

void MaskEdit::setEditMask(const QString& mask)
{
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
    place(digitsOf(QGuiApplication::clipboard()->text(), false));
}

void MaskEdit::eraseSelection()
{
    if (!hasSelectedText() || isReadOnly())
        return;
    showCells(blankSelection(m_mask.cells(text())), stopAtOrAfter(selectionStart()));
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_mask.cells(text()) != m_undoCells)
            showCells(m_undoCells, cursorPosition());
        event->ignore();
        return;
    }
    if (editByKey(event)) {
        event->accept();
        return;
    }
    moveByKey(event);
}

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
        place(digitsOf(event->text(), true));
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
    if (hasSelectedText() || moved == caret)
        return;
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
    const QString digits = digitsOf(event->mimeData()->text(), false);
    if (isReadOnly() || digits.isEmpty()) {
        event->ignore();
    } else {
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        place(digits);
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    // Ends the drag's caret display as Qt's own drop would.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    place(digitsOf(event->commitString(), true));
    event->accept();
}

void MaskEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        deselect();
        place(digitsOf(clipboard->text(QClipboard::Selection), false));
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
    const qsizetype position = m_mask.previousDigitPosition(cursorPosition());
    if (position < 0)
        return;
    QString cells = m_mask.cells(text());
    cells[position] = blankCell;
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
    cells[position] = blankCell;
    showCells(cells, stopAtOrAfter(position + 1));
}

QString MaskEdit::blankSelection(QString cells) const
{
    if (!hasSelectedText())
        return cells;
    for (qsizetype i = selectionStart(); i < selectionEnd(); ++i)
        if (m_mask.isDigitPosition(i))
            cells[i] = blankCell;
    return cells;
}

qsizetype MaskEdit::endStop() const
{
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
    return previous >= 0 ? previous : stopAtOrAfter(position);
}

void MaskEdit::showCells(const QString& cells, qsizetype caret)
{
    const QString before = maskedText();
    setText(m_mask.display(cells));
    setCursorPosition(static_cast<int>(caret));
    const QString after = maskedText();
    if (after != before)
        Q_EMIT maskedTextChanged(after);
}

void MaskEdit::remember()
{
    m_undoCells = m_mask.cells(text());
}

} // namespace co2
