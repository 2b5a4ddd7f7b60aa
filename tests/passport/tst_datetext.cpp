// The month names, the date in words and the replaceable clock.
#include "passport/datetext.h"
#include "toolkit/error.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Compares monthName and dateText with fixed texts, and tests the clock through the override that
// setToday keeps outside this class. fixedToday clears that override itself, so the other slots do
// not depend on when it runs.
class TestDateText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void monthNames();
    void monthOutOfRange_data();
    void monthOutOfRange();
    void dateText_data();
    void dateText();
    void fixedToday();
};

void TestDateText::monthNames()
{
    const QStringList names = {u"января"_s,   u"февраля"_s, u"марта"_s,  u"апреля"_s,
                               u"мая"_s,      u"июня"_s,    u"июля"_s,   u"августа"_s,
                               u"сентября"_s, u"октября"_s, u"ноября"_s, u"декабря"_s};
    // Months count from 1 and the list from 0: month 5 is compared with names[4], мая.
    for (int month = 1; month <= 12; ++month)
        QCOMPARE(co2::monthName(month), names[month - 1]);
}

void TestDateText::monthOutOfRange_data()
{
    QTest::addColumn<int>("month");
    QTest::newRow("0") << 0;
    QTest::newRow("13") << 13;
}

void TestDateText::monthOutOfRange()
{
    QFETCH(int, month);
    try {
        co2::monthName(month);
        // Reached only if monthName returned, so a missing exception fails the row.
        QFAIL("no error");
    } catch (const co2::Error& e) {
        QCOMPARE(e.message(), u"Range check error"_s);
    }
}

void TestDateText::dateText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("one-digit day") << QDate(2000, 5, 6) << u"6 мая 2000г."_s;
    QTest::newRow("two-digit day") << QDate(1999, 8, 24) << u"24 августа 1999г."_s;
    QTest::newRow("first month") << QDate(2024, 1, 1) << u"1 января 2024г."_s;
    QTest::newRow("last month") << QDate(2023, 12, 31) << u"31 декабря 2023г."_s;
}

void TestDateText::dateText()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(co2::dateText(date), text);
}

void TestDateText::fixedToday()
{
    co2::setToday(QDate(2000, 5, 6));
    QCOMPARE(co2::today(), QDate(2000, 5, 6));
    co2::setToday(std::nullopt);
    // The date is read on both sides of the call: if midnight passes in between, today differs
    // from before but matches the second reading.
    const QDate before = QDate::currentDate();
    const QDate today = co2::today();
    QVERIFY(today == before || today == QDate::currentDate());
}

// No widget is used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
