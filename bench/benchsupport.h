#pragma once

#include "search/passportgrid.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace co2::bench {

// Each sort is timed this many times.
inline constexpr int runs = 11;

// Month names as dates in passports spell them.
inline const QStringList monthNames = {
    QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
    QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
    QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
    QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};

// Date texts in every form the date key reads, in about equal shares: day, month name and year
// (one or two digit days, small letters and capitals), digits only, a year alone, a month and a
// year, no date at all, an empty text. A null text stands for a passport without the key.
class DateMaker
{
public:
    explicit DateMaker(unsigned seed) : m_random(seed) {}

    QString make()
    {
        const int day = between(1, 28);
        const int month = between(0, 11);
        const int year = between(1995, 2005);
        switch (between(0, 8)) {
        case 0:
            return QStringLiteral(" %1 %2 %3г.").arg(day).arg(monthNames[month]).arg(year);
        case 1:
            return QStringLiteral("%1 %2 %3г.").arg(day + 10).arg(monthNames[month]).arg(year);
        case 2:
            return QStringLiteral("%1 %2 %3Г.").arg(day).arg(monthNames[month].toUpper()).arg(year);
        case 3:
            return QStringLiteral("%1.%2.%3")
                .arg(day, 2, 10, QLatin1Char('0'))
                .arg(month + 1, 2, 10, QLatin1Char('0'))
                .arg(year);
        case 4:
            return QStringLiteral("%1г.").arg(year);
        case 5:
            return QStringLiteral("%1 %2").arg(monthNames[month]).arg(year);
        case 6:
            return QStringLiteral("без даты");
        case 7:
            return QStringLiteral("");
        default:
            return QString();
        }
    }

    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

private:
    std::mt19937 m_random;
};

inline double elapsedMilliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

struct Timing
{
    double min;
    double median;
};

inline Timing timing(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// Sorts the grid as a click on the column's title does.
inline void sortBy(PassportGrid& grid, int column)
{
    if (column == PassportGrid::DateColumn)
        grid.sortOnDate();
    else
        grid.sortOnColumn(column);
}

// The times of a sort by column, each run on a grid of its own that owns its rows, as after a
// load. One thread: the wall time is its CPU time.
inline Timing sortMilliseconds(const QList<PassportRow>& rows, int column)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        PassportGrid grid;
        QList<PassportRow> loaded = rows;
        loaded.detach();
        grid.setRows(std::move(loaded));
        QElapsedTimer timer;
        timer.start();
        sortBy(grid, column);
        times.push_back(elapsedMilliseconds(timer));
    }
    return timing(std::move(times));
}

} // namespace co2::bench
