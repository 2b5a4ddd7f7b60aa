#pragma once

#include "toolkit/win1251.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

namespace co2::test {

// Writes text as labs keep their profile files: Windows-1251, CR LF line ends.
inline void writeProfileFile(const QString& path, QString text)
{
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    const QByteArray bytes = toWin1251(text);
    QCOMPARE(file.write(bytes), bytes.size());
}

// A whole passport with the four listed header fields given.
inline QString passportText(const QString& date, const QString& number, const QString& owner,
                            const QString& block)
{
    return QStringLiteral("[Header]\nFirmName=ЦСМ Урал\nTown=г. Пермь\nDate=%1\nNumber=%2\n"
                          "OwnerFirm=%3\nCO_2Number=%4\nDateProduct= 1998г.\n"
                          "[CommonData]\nWidth= 59 мм\nSteel= сталь Ст20\n"
                          "[Sign]\nPoveritel=Петров А.А.\nSertificatNumber=№ 555\n")
        .arg(date, number, owner, block);
}

inline void writePassport(const QDir& folder, const QString& name, const QString& date,
                          const QString& number, const QString& owner, const QString& block)
{
    writeProfileFile(folder.filePath(name), passportText(date, number, owner, block));
}

} // namespace co2::test
