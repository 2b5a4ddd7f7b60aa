#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace co2 {

// Passport and settings files are Windows-1251 text. The conversions go by the code page's table
// and give what the system's windows-1251 codec gives.
QString fromWin1251(QByteArrayView bytes);
// A character that the code page lacks is written as "?", one per UTF-16 unit.
QByteArray toWin1251(QStringView text);
// The code page's byte of c, or -1 when it has none.
int win1251ByteOf(QChar c);
bool fitsWin1251(QChar c);
bool fitsWin1251(QStringView text);

} // namespace co2
