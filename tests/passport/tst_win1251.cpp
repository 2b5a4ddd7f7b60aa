// The Windows-1251 conversions of the passport and settings files, checked against Qt's codec.
#include "toolkit/win1251.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWin1251 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyByteRoundTrips();
    void encodesEveryUnitAsTheCodec();
    void unencodableBecomesQuestionMark();
};

void TestWin1251::everyByteRoundTrips()
{
    QByteArray bytes;
    for (int byte = 0; byte <= 0xFF; ++byte)
        bytes.append(static_cast<char>(byte));
    // 256 bytes give 256 characters, and each goes back to its own byte, so no two bytes share a
    // character.
    const QString text = co2::fromWin1251(bytes);
    QCOMPARE(text, QStringDecoder("windows-1251").decode(bytes));
    QCOMPARE(text.size(), 256);
    QVERIFY(co2::fitsWin1251(text));
    QCOMPARE(co2::toWin1251(text), bytes);
    QCOMPARE(co2::fromWin1251("\xB9 \xA8\xC0\xFF"), u"№ ЁАя"_s);
}

void TestWin1251::encodesEveryUnitAsTheCodec()
{
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar c(static_cast<char16_t>(unit));
        // Made anew for each unit: an encoder remembers errors and a pending high surrogate, which
        // would spoil the results for the units after it.
        QStringEncoder encoder("windows-1251");
        const QByteArray bytes = encoder.encode(QString(c));
        const bool encodes = !encoder.hasError() && bytes.size() == 1;
        const QByteArray expected = encodes ? bytes : QByteArray("?");
        if (co2::fitsWin1251(c) != encodes || co2::toWin1251(QString(c)) != expected)
            QFAIL(qPrintable(u"U+%1"_s.arg(unit, 4, 16, QChar(u'0'))));
    }
}

void TestWin1251::unencodableBecomesQuestionMark()
{
    // Only ∑ fails here; € has a byte in Windows-1251, 88, as the next line shows.
    QVERIFY(!co2::fitsWin1251(u"Ворселан €∑"_s));
    QCOMPARE(co2::toWin1251(u"Я∑€"_s), QByteArray("\xDF?\x88"));
    // The emoji is a surrogate pair, and each of its two units becomes a question mark, so the
    // length in units is kept: four in, four out.
    QCOMPARE(co2::toWin1251(u"a😀b"_s), QByteArray("a??b"));
}

QTEST_GUILESS_MAIN(TestWin1251)
#include "tst_win1251.moc"
