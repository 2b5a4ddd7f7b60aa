/*
 * Writes the passport files of a folder as a table, in text or CSV. runListCommand checks the
 * folder, loads the rows into a PassportGrid, sorts it and only then writes, so a folder that
 * cannot be read leaves out untouched.
 */
#include "app/listcommand.h"

#include "app/outputtext.h"
#include "search/passportcsv.h"
#include "search/passportfolder.h"
#include "search/passportgrid.h"

#include <QFileInfo>

namespace co2 {

namespace {

// The sort value is used as a grid column number, so the two numberings have to agree. A value
// below DateColumn leaves the rows in the order they were loaded.
void sortGrid(PassportGrid& grid, Command::Sort sort)
{
    const int choice = static_cast<int>(sort);
    if (choice == PassportGrid::DateColumn)
        grid.sortOnDate();
    else if (choice > PassportGrid::DateColumn)
        grid.sortOnColumn(choice);
}

void printRow(QTextStream& out, const PassportRow& row)
{
    // Escaping turns a tab inside a cell into \t, so the only real tabs are the separators and
    // each line has ColumnCount fields.
    for (int column = 0; column < PassportGrid::ColumnCount; ++column) {
        if (column > 0)
            out << '\t';
        out << escapedForOutput(row[column]);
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

int runListCommand(const QString& folder, Command::Sort sort, bool withSubfolders,
                   Command::Format format, QTextStream& out, QTextStream& err)
{
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        err << QStringLiteral("no folder that can be read: %1\n").arg(folder);
        return 1;
    }
    const QString listed = listingFolder(folder);
    PassportGrid grid;
    const QStringList names =
        withSubfolders ? listPassportFilesWithSubfolders(listed) : listPassportFiles(listed);
    grid.setRows(loadRows(listed, names));
    sortGrid(grid, sort);
    out.setEncoding(QStringConverter::Utf8);
    if (format == Command::Format::Csv)
        out << csvText(grid.rows());
    else
        printGrid(out, grid);
    out.flush();
    return 0;
}

} // namespace co2
