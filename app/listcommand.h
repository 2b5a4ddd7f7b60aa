#pragma once

#include "app/commandline.h"

#include <QString>
#include <QTextStream>

namespace co2 {

// Prints the search grid of folder as the window shows it after a showing with the given sort
// choice, with the passports of the subfolders when `withSubfolders` as its check box lists
// them: the title row, then the data rows (one empty row for a folder without passports), in
// UTF-8 (out is switched to it). As text, cells are escaped (escapedForOutput) and separated by
// tabs, lines ended by LF; as CSV, the rows are written as the window exports them (csvText).
// Returns 0; 1 with a message on err when folder is no folder that can be read.
int runListCommand(const QString& folder, Command::Sort sort, bool withSubfolders,
                   Command::Format format, QTextStream& out, QTextStream& err);

} // namespace co2
