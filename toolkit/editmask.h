#pragma once

#include <QString>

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

    // The content of an empty digit position.
    static constexpr QChar blankCell{u' '};
    // The characters of `text` that may go into digit positions: digits, and blanks when typed.
    static QString digitsOf(const QString& text, bool withBlanks);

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

} // namespace co2
