#pragma once

#include "search/passportgrid.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace co2::bench {

// Each benchmark figure is the median of this many timed runs.
inline constexpr int runs = 5;

// Month names as dates in passports spell them.
inline const QStringList monthNames = {
    QStringLiteral("января"),  QStringLiteral("февраля"), QStringLiteral("марта"),
    QStringLiteral("апреля"),  QStringLiteral("мая"),     QStringLiteral("июня"),
    QStringLiteral("июля"),    QStringLiteral("августа"), QStringLiteral("сентября"),
    QStringLiteral("октября"), QStringLiteral("ноября"),  QStringLiteral("декабря")};

inline double elapsedMilliseconds(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

inline double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Sorts the grid as a click on the column's title does.
inline void sortBy(PassportGrid& grid, int column)
{
    if (column == PassportGrid::DateColumn)
        grid.sortOnDate();
    else
        grid.sortOnColumn(column);
}

// The median time of a sort by column, each run on a grid of its own that owns its rows, as
// after a load.
inline double sortMilliseconds(const QList<PassportRow>& rows, int column)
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
    return median(std::move(times));
}

} // namespace co2::bench
