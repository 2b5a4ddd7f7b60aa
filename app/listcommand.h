#pragma once

#include "app/commandline.h"

#include <QString>
#include <QTextStream>

namespace co2 {

// Prints the search grid of folder as the window shows it after a showing with the given sort
// choice: the title row, then the data rows
// (one empty row for a folder without passports), cells escaped (escapedForOutput) and
// separated by tabs, lines ended by LF, in UTF-8 (out is switched to it). Returns 0; 1 with a
// message on err when folder is no folder that can be read.
int runListCommand(const QString& folder, Command::Sort sort, QTextStream& out, QTextStream& err);

} // namespace co2
