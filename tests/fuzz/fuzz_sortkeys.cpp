// The sort keys on arbitrary bytes read as Windows-1251 and as UTF-8: every text gets bounded
// keys, and the order of a grid of the input's lines is sorted and matches the grid's literal
// selection sort.
#include "fuzzcheck.h"
#include "search/sortkeys.h"
#include "search/sortorder.h"
#include "toolkit/win1251.h"

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace {

// Year 9999, December and day 99: a day past 31 adds more than a month does.
constexpr long double greatestDateKey = (9999 + 12.0L / 13) + (99.0L / 13) / 32;

void checkKeys(const QString& text)
{
    const long double date = co2::DateFunctional(text);
    CO2_FUZZ_CHECK(date >= 0 && date <= greatestDateKey);
    const QByteArray key = co2::Functional(text);
    CO2_FUZZ_CHECK(key.size() == text.size());
    CO2_FUZZ_CHECK(co2::Functional(co2::fromWin1251(key)) == key);
}

// Passes j = 0 .. n-2: the last row of the greatest key from j on changes places with row j.
std::vector<int> literalDateSort(const QStringList& rows)
{
    std::vector<int> origin(rows.size());
    std::iota(origin.begin(), origin.end(), 0);
    for (std::size_t j = 0; j + 1 < origin.size(); ++j) {
        std::size_t n = j;
        long double max = co2::DateFunctional(rows.at(origin[j]));
        for (std::size_t i = j; i < origin.size(); ++i) {
            const long double num = co2::DateFunctional(rows.at(origin[i]));
            if (num >= max) {
                max = num;
                n = i;
            }
        }
        std::swap(origin[j], origin[n]);
    }
    return origin;
}

void checkGrid(const QStringList& rows)
{
    std::vector<long double> dates;
    std::vector<QByteArray> texts;
    for (const QString& row : rows) {
        dates.push_back(co2::DateFunctional(row));
        texts.push_back(co2::Functional(row));
    }
    const std::vector<int> byDate = co2::selectionSortOrder(dates);
    const std::vector<int> byText = co2::selectionSortOrder(texts);
    // The literal sort computes n * n keys; small grids show its order well enough.
    CO2_FUZZ_CHECK(rows.size() > 16 || byDate == literalDateSort(rows));
    for (std::size_t p = 0; p + 1 < byDate.size(); ++p)
        CO2_FUZZ_CHECK(dates[byDate[p]] >= dates[byDate[p + 1]]);
    CO2_FUZZ_CHECK(std::is_permutation(byText.begin(), byText.end(), byDate.begin()));
    for (std::size_t p = 0; p + 1 < byText.size(); ++p)
        CO2_FUZZ_CHECK(co2::compareTextKeys(texts[byText[p]], texts[byText[p + 1]]) <= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& text : {co2::fromWin1251(bytes), QString::fromUtf8(bytes)}) {
        checkKeys(text);
        QStringList rows = text.split(u'\n');
        if (rows.size() <= 64)
            checkGrid(rows);
    }
    return 0;
}
