#pragma once

#include <QByteArray>
#include <QString>

namespace co2 {

// Passport and settings files are Windows-1251 text.
QString fromWin1251(const QByteArray& bytes);
// A character that the code page lacks is written as "?", one per UTF-16 unit.
QByteArray toWin1251(const QString& text);
bool fitsWin1251(QChar c);
bool fitsWin1251(const QString& text);

} // namespace co2
