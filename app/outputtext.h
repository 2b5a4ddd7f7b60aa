#pragma once

#include <QString>

namespace co2 {

// A name or a value as the text commands write it: tab, line feed, carriage return and
// backslash as \t, \n, \r and \\, every other control character (C0, DEL, C1) as \xHH, so that
// a row is one line with exactly its columns and no byte of a file reaches the terminal as a
// command.
QString escapedForOutput(const QString& text);

} // namespace co2
