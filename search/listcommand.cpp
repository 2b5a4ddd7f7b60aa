/*
 * Lists a folder's passports as text on a stream. The command checks its two arguments, fills a
 * PassportGrid with the rows loaded from the folder, sorts it and writes it out, titles first. The
 * position of the sort word in sortChoices serves as the number of the column to sort on.
 */
#include "search/listcommand.h"

#include "search/passportfolder.h"
#include "search/passportgrid.h"

#include <QFileInfo>
#include <QStringList>

namespace co2 {

namespace {

// The sort choices in the order of the window's radio group; 0 keeps the name order.
const QStringList& sortChoices()
{
    static const QStringList choices = {QStringLiteral("name"), QStringLiteral("date"),
                                        QStringLiteral("number"), QStringLiteral("owner"),
                                        QStringLiteral("block")};
    return choices;
}

// The rows come in name order already, so choice 0 does nothing. "owner" is at position 3, the
// cell where loadRow puts the owner, and leads to sortOnColumn(3).
void sortGrid(PassportGrid& grid, qsizetype choice)
{
    if (choice == PassportGrid::DateColumn)
        grid.sortOnDate();
    else if (choice > PassportGrid::DateColumn)
        grid.sortOnColumn(static_cast<int>(choice));
}

void printRow(QTextStream& out, const PassportRow& row)
{
    for (int column = 0; column < PassportGrid::ColumnCount; ++column) {
        if (column > 0)
            out << '\t';
        out << row[column];
    }
    out << '\n';
}

void printGrid(QTextStream& out, const PassportGrid& grid)
{
    PassportRow titles;
    for (int column = 0; column < PassportGrid::ColumnCount; ++column)
        titles[column] = PassportGrid::title(column);
    printRow(out, titles);
    for (const PassportRow& row : grid.rows())
        printRow(out, row);
}

} // namespace

int runListCommand(const QString& folder, const QString& sort, QTextStream& out, QTextStream& err)
{
    const qsizetype choice = sortChoices().indexOf(sort);
    // The match is exact, so "Date" is refused. This test comes first: with a bad folder as well,
    // the result is still 2.
    if (choice < 0) {
        err << QStringLiteral("unknown sort \"%1\"; use one of: %2\n")
                   .arg(sort, sortChoices().join(QStringLiteral(", ")));
        return 2;
    }
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        err << QStringLiteral("no folder that can be read: %1\n").arg(folder);
        return 1;
    }
    const QString listed = listingFolder(folder);
    PassportGrid grid;
    grid.setRows(loadRows(listed, listPassportFiles(listed)));
    sortGrid(grid, choice);
    // Set before the first write, so that all of the listing is in one encoding.
    out.setEncoding(QStringConverter::Utf8);
    printGrid(out, grid);
    out.flush();
    return 0;
}

} // namespace co2
