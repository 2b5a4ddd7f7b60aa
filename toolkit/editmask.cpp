/*
 * Parses a mask definition and converts between three forms of a field's content: the cells, the
 * display with visible blanks, and the stored text. A null character in m_fixed marks a digit
 * position, and the position searches, matching and conversions rely on that. Program texts enter
 * through fit(), which tries to align them with the fixed characters before it falls back to their
 * bare digits.
 */
#include "toolkit/editmask.h"

#include <QStringList>
#include <algorithm>

namespace co2 {

namespace {

// QChar::isDigit() would also accept digits of other scripts; only ASCII ones may enter a mask.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString EditMask::digitsOf(const QString& text, bool withBlanks)
{
    QString kept;
    for (QChar c : text)
        if (isDigit(c) || (withBlanks && c == blankCell))
            kept.append(c);
    return kept;
}

EditMask::EditMask(const QString& definition)
{
    // The settings are taken from the end, so semicolons inside the mask itself survive: with
    // three or more parts the last gives the blank character, and the one before it is dropped
    // unread.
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
    // In mask 99.99.9999 the text 1.02.2020 has lastOffset 10 - 9 = 1; offset 0 puts its first dot
    // on a digit position, offset 1 matches, giving a blank before the 1. A text longer than the
    // mask makes lastOffset negative and skips the loop.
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
        // Digits beyond the last digit position are dropped.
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
    // Counts the blanks and collects the digits, then writes all blanks before all digits while
    // fixed characters stay put: under !99.99 the cells "1 .2 " become "  .12".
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
            // Blanks and digits together equal the number of digit positions, so next cannot run
            // past the end.
            stored[i] = digits.at(next++);
        }
    }
    return stored;
}

} // namespace co2
