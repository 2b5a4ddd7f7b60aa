#pragma once

#include <QString>
#include <QTextStream>

namespace co2 {

// Prints the search grid of folder as the window shows it after a showing with the given sort
// choice ("name", "date", "number", "owner" or "block"): the title row, then the data rows
// (one empty row for a folder without passports), cells separated by tabs, lines ended by LF,
// in UTF-8 (out is switched to it). Returns 0; 1 when folder is no folder that can be read,
// 2 for another sort choice, each with a message on err.
int runListCommand(const QString& folder, const QString& sort, QTextStream& out, QTextStream& err);

} // namespace co2
