/*
 * Turns grid rows into one CSV string. csvText starts it with the byte-order mark, then passes the
 * titles and each row through appendRow, which puts every cell through csvField.
 */
#include "search/passportcsv.h"

namespace co2 {

namespace {

bool startsFormula(const QString& text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front());
}

QString csvField(const QString& text)
{
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =1;2 becomes
    // "'=1;2".
    QString field = startsFormula(text) ? QLatin1Char('\'') + text : text;
    if (field.contains(QLatin1Char(';')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added, which must stay single.
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        field = QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

void appendRow(QString& csv, const PassportRow& row)
{
    for (int column = 0; column < PassportGrid::ColumnCount; ++column) {
        if (column > 0)
            csv += QLatin1Char(';');
        csv += csvField(row[column]);
    }
    csv += QStringLiteral("\r\n");
}

} // namespace

QString csvText(const QList<PassportRow>& rows)
{
    PassportRow titles;
    for (int column = 0; column < PassportGrid::ColumnCount; ++column)
        titles[column] = PassportGrid::title(column);
    QString csv(1, QChar(0xFEFF));
    appendRow(csv, titles);
    for (const PassportRow& row : rows)
        appendRow(csv, row);
    return csv;
}

} // namespace co2
