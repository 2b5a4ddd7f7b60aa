#pragma once

#include <QByteArray>
#include <QString>

namespace co2 {

// Passport and settings files are Windows-1251 text.
QString fromWin1251(const QByteArray& bytes);
QByteArray toWin1251(const QString& text);
bool fitsWin1251(QChar c);
bool fitsWin1251(const QString& text);

} // namespace co2
