#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace co2 {

// MonthName: the Russian name of month 1 to 12 in the genitive case ("мая").
// Raises the range check error outside 1 to 12.
QString monthName(int month);

// The date in words as the passport writes it: "6 мая 2000г." (no leading zero, no blank).
QString dateText(const QDate& date);

// Today's date from the system clock, unless a fixed date has been set in its place.
QDate today();
// Puts a fixed date in place of the clock (tests); std::nullopt brings the clock back.
void setToday(std::optional<QDate> fixed);

} // namespace co2
