#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <compare>

namespace co2 {

// Sort keys of the passport grid's cells. Each is a pure function of the cell text, so a sort
// may compute it once per cell.

// The Windows-1251 bytes of text in capitals, as Windows makes them for that code page: Latin
// letters, Russian letters (with ё) and the other Cyrillic letters of the code page. A letter
// whose capital the code page lacks (µ) stays as it is.
QByteArray capitalsWin1251(QStringView text);

// The year, month and day read out of a free date text such as " 6 мая 2000г.". St holds
// capitalised Windows-1251 bytes (capitalsWin1251); each gives 0 when the text holds none.
long double WhotIsYear(const QByteArray& St);
long double WhotIsMonth(const QByteArray& St);
long double WhotIsDay(const QByteArray& St);

// The date key: year, then month, then day, all in one extended number; a greater key is a later
// date, and a text without a date has the key 0.
long double DateFunctional(QStringView St);

// The text key: the capitalised Windows-1251 bytes of St. Keys compare with compareTextKeys.
QByteArray Functional(QStringView St);

// Byte by byte on unsigned codes, a prefix before its extensions: less means a sorts first.
std::strong_ordering compareTextKeys(QByteArrayView a, QByteArrayView b);

} // namespace co2
