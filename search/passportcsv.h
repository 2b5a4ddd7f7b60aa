#pragma once

#include "search/passportgrid.h"

#include <QList>
#include <QString>

namespace co2 {

// The grid's title row and then `rows`, as the CSV text that spreadsheet programs in a Russian
// locale open without questions: a byte-order mark first (so that, written as UTF-8, the file
// is known as UTF-8), ";" between fields, CR LF after each row, and a field quoted by RFC 4180
// when it holds ";", a quote or a line break. The texts come from files anyone can write, so a
// field that would begin with "=", "+", "-", "@", a tab or a CR gets a leading "'" and is shown
// as text rather than run as a formula.
QString csvText(const QList<PassportRow>& rows);

} // namespace co2
