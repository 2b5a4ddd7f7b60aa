// The date and text keys of grid cells. The orderings built on them are tested in tst_sortorder.
#include "search/sortkeys.h"
#include "toolkit/win1251.h"

#include <QTest>

using namespace co2;

namespace {

// The key expected of DateFunctional(). Month 12 adds 12/13, less than a year, and day 31 adds
// 31/416, less than the 1/13 of a month, so the parts of a real date never overlap. 6 May 2000
// gives 2000 + 5/13 + 6/416, about 2000.399. dateParts() compares with ==, so the grouping of the
// operations matters: another order could round differently.
long double dateKey(long double year, long double month, long double day)
{
    return (year + month / 13) + (day / 13) / 32;
}

} // namespace

class TestSortKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateParts_data();
    void dateParts();
    void monthInsideWords_data();
    void monthInsideWords();
    void capitals_data();
    void capitals();
    void textOrder_data();
    void textOrder();
};

void TestSortKeys::dateParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");

    QTest::newRow("new passport's date") << QStringLiteral(" 6 мая 2000г.") << 2000 << 5 << 6;
    QTest::newRow("two-digit day") << QStringLiteral("24 августа 1999г.") << 1999 << 8 << 24;
    QTest::newRow("capitals as small") << QStringLiteral("24 АВГУСТА 1999Г.") << 1999 << 8 << 24;
    QTest::newRow("every month") << QStringLiteral("3 декабря 2001г.") << 2001 << 12 << 3;
    // Without a year, month or day the key is 0, which lies below that of a text with any of them.
    QTest::newRow("missing key") << QStringLiteral("НЕТ") << 0 << 0 << 0;
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
    QTest::newRow("no digits, no month") << QStringLiteral("без даты") << 0 << 0 << 0;
    QTest::newRow("year alone") << QStringLiteral("2000г.") << 2000 << 0 << 0;
    // Months are recognised by name and not by number, so 05 is not the month. It is the last
    // group of at most two digits and so becomes the day, while 2000 is the year.
    QTest::newRow("digits only") << QStringLiteral("06.05.2000") << 2000 << 0 << 5;
    // The four digits nearest the end of the run are "0005", hence the year 5.
    QTest::newRow("five digits: last four") << QStringLiteral("20005г.") << 5 << 0 << 0;
    QTest::newRow("last year wins") << QStringLiteral("1999-2000г.") << 2000 << 0 << 0;
    QTest::newRow("year needs four adjacent digits") << QStringLiteral("20 00") << 0 << 0 << 0;
    QTest::newRow("last day wins") << QStringLiteral("1 и 2") << 0 << 0 << 2;
    QTest::newRow("leading zero day") << QStringLiteral("06") << 0 << 0 << 6;
    QTest::newRow("three digits are no day") << QStringLiteral("007") << 0 << 0 << 0;
    QTest::newRow("month name at the very end") << QStringLiteral("6 мая") << 0 << 5 << 6;
    // The name is sought as МАЯ, and МАЙ does not match it.
    QTest::newRow("nominative May is no month") << QStringLiteral("май 2000") << 2000 << 0 << 0;
    QTest::newRow("last month wins") << QStringLiteral("январь-февраль") << 0 << 2 << 0;
    QTest::newRow("capital Latin is no Cyrillic") << QStringLiteral("MAR 5") << 0 << 0 << 5;
}

void TestSortKeys::dateParts()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);

    // The three readers expect capitals in Windows-1251 bytes, while DateFunctional() below takes
    // the text as it is.
    const QByteArray capitals = capitalsWin1251(text);
    QCOMPARE(WhotIsYear(capitals), static_cast<long double>(year));
    QCOMPARE(WhotIsMonth(capitals), static_cast<long double>(month));
    QCOMPARE(WhotIsDay(capitals), static_cast<long double>(day));
    QVERIFY(DateFunctional(text) == dateKey(year, month, day));
}

void TestSortKeys::monthInsideWords_data()
{
    QTest::addColumn<QString>("capitals");
    QTest::addColumn<int>("month");

    const char* const names[] = {"ЯНВАРЯ", "ФЕВРАЛЯ", "МАРТА",    "АПРЕЛЯ",  "МАЯ",    "ИЮНЯ",
                                 "ИЮЛЯ",   "АВГУСТА", "СЕНТЯБРЯ", "ОКТЯБРЯ", "НОЯБРЯ", "ДЕКАБРЯ"};
    // The names stand in calendar order, so the index gives the expected number: names[4] is МАЯ
    // and m is 5.
    for (int m = 1; m <= 12; ++m)
        QTest::newRow(names[m - 1]) << QString::fromUtf8(names[m - 1]) << m;
    QTest::newRow("ИЮЛЬ") << QStringLiteral("ИЮЛЬ") << 7;
    // Letters 4 to 6 are МАЯ; the search does not ask for a word boundary.
    QTest::newRow("inside a word") << QStringLiteral("ПРИМАЯК") << 5;
    QTest::newRow("small letters are not capitals") << QStringLiteral("мая") << 0;
    QTest::newRow("too short") << QStringLiteral("МА") << 0;
}

// WhotIsMonth takes a text already in capitals.
void TestSortKeys::monthInsideWords()
{
    QFETCH(QString, capitals);
    QFETCH(int, month);

    // toWin1251() converts without changing case, so the row with small letters reaches
    // WhotIsMonth() as small letters and gives 0.
    QCOMPARE(WhotIsMonth(toWin1251(capitals)), static_cast<long double>(month));
}

void TestSortKeys::capitals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Latin") << QStringLiteral("abcxyz ABC") << QStringLiteral("ABCXYZ ABC");
    QTest::newRow("Russian") << QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя")
                             << QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    QTest::newRow("other Cyrillic")
        << QStringLiteral("ђѓљњќћџўјґєїіѕ") << QStringLiteral("ЂЃЉЊЌЋЏЎЈҐЄЇІЅ");
    QTest::newRow("capitals stay")
        << QStringLiteral("АЯЁЂЃЉЊЌЋЏЎЈҐЄЇІЅ") << QStringLiteral("АЯЁЂЃЉЊЌЋЏЎЈҐЄЇІЅ");
    // The Unicode capital of µ is the Greek letter Μ, which Windows-1251 lacks, so the sign has to
    // stay unchanged.
    QTest::newRow("no capital in the code page") << QStringLiteral("µ") << QStringLiteral("µ");
    // The expected text goes through toWin1251() as well, so this row does not fix what Ω and the
    // emoji turn into, just that ж and z beside them become capitals.
    QTest::newRow("outside the code page as the conversion makes it")
        << QString::fromUtf8("Ωж\U0001F600z") << QString::fromUtf8("ΩЖ\U0001F600Z");
    QTest::newRow("signs stay") << QStringLiteral("№ 0007 «»-.,") << QStringLiteral("№ 0007 «»-.,");
}

void TestSortKeys::capitals()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(capitalsWin1251(text), toWin1251(expected));
    QCOMPARE(Functional(text), toWin1251(expected));
}

void TestSortKeys::textOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("order");

    // НЕТ has no special place in text order: it sorts by its letters, between М and О.
    QTest::newRow("НЕТ after А to М") << QStringLiteral("МОСТ") << QStringLiteral("НЕТ") << -1;
    QTest::newRow("НЕТ before О to Я") << QStringLiteral("НЕТ") << QStringLiteral("ОАО") << -1;
    QTest::newRow("small equals capital")
        << QStringLiteral("ооо ток") << QStringLiteral("ООО ТОК") << 0;
    QTest::newRow("prefix first") << QStringLiteral("ОАО Завод")
                                  << QStringLiteral("ОАО Завод Прибор") << -1;
    // Digits compare as characters: "1" is below "4", so 123 comes before 45. Numbers padded to
    // equal length, as in the next row, do come out in numeric order.
    QTest::newRow("not numeric") << QStringLiteral("123") << QStringLiteral("45") << -1;
    QTest::newRow("four-digit numbers")
        << QStringLiteral("№ 0099") << QStringLiteral("№ 0100") << -1;
    // Я is byte 0xDF and Z is 0x5A. Read as signed char, Я would be negative and come first.
    QTest::newRow("codes unsigned") << QStringLiteral("Z") << QStringLiteral("я") << -1;
    // In Windows-1251 Ё is 0xA8, № is 0xB9 and А is 0xC0, so Ё comes before both. In the next row
    // № is the first operand, hence 1.
    QTest::newRow("Ё before А") << QStringLiteral("ёж") << QStringLiteral("АИСТ") << -1;
    QTest::newRow("Ё after №") << QStringLiteral("№") << QStringLiteral("Ё") << 1;
    // The texts differ at their 24th character, so a key cut at sixteen would make them equal.
    QTest::newRow("beyond sixteen characters") << QStringLiteral("Организация номер один А")
                                               << QStringLiteral("Организация номер один Б") << -1;
    QTest::newRow("empty first") << QString() << QStringLiteral(" ") << -1;
}

void TestSortKeys::textOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, order);

    // Turns -1, 0 or 1 into the ordering type that compareTextKeys() is compared with.
    const auto expected = order <=> 0;
    QVERIFY(compareTextKeys(Functional(first), Functional(second)) == expected);
    // <=> binds tighter than ==, so the right side is 0 <=> expected, the reverse of the expected
    // order: swapping the operands must swap the result.
    QVERIFY(compareTextKeys(Functional(second), Functional(first)) == 0 <=> expected);
}

QTEST_GUILESS_MAIN(TestSortKeys)
#include "tst_sortkeys.moc"
