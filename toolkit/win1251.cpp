#include "toolkit/win1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace co2 {

namespace {
constexpr const char* codecName = "windows-1251";
}

QString fromWin1251(const QByteArray& bytes)
{
    QStringDecoder decoder(codecName);
    return decoder.decode(bytes);
}

QByteArray toWin1251(const QString& text)
{
    QStringEncoder encoder(codecName);
    return encoder.encode(text);
}

bool fitsWin1251(QChar c)
{
    if (c.unicode() < 0x80)
        return true;
    QStringEncoder encoder(codecName, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(QString(c));
    return !encoder.hasError() && bytes.size() == 1 && bytes.at(0) != '?';
}

bool fitsWin1251(const QString& text)
{
    for (QChar c : text)
        if (!fitsWin1251(c))
            return false;
    return true;
}

} // namespace co2
