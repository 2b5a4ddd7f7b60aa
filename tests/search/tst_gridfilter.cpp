// The grid as the filter text shows it: which rows match, letter case, the order of the rows
// left after a sort, and the grid's changes passing through while no text is set. The filter
// field of the window is tested in tst_serchfileform.
#include "search/gridfilter.h"
#include "search/passportgrid.h"

#include <QSignalSpy>
#include <QTest>

using namespace co2;

namespace {

// The rows stand in name order and are chosen so that a short text picks a known subset: 12 sits
// in № 0012 of b.co2 and in the last cell, 123, of d.co2.
QList<PassportRow> passports()
{
    return {{"a.co2", " 6 мая 2000г.", "№ 0100", "ОАО УРАЛМАШ", "17"},
            {"b.co2", "24 августа 1999г.", "№ 0012", "АО Мост", "45"},
            {"c.co2", "НЕТ", "№ 0200", "уралмашзавод", "8"},
            {"d.co2", "1 мая 2001г.", "№ 0013", "ЦСМ", "123"}};
}

// Reads column 0 through the filter's own index, so a wrong mapping from shown rows to grid rows
// shows up as a wrong name.
QStringList shownNames(const GridFilter& filter)
{
    QStringList names;
    for (int row = 0; row < filter.rowCount(); ++row)
        names.append(filter.index(row, 0).data().toString());
    return names;
}

} // namespace

class TestGridFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matches_data();
    void matches();
    void keepsTheSortAndClears();
    void passesChangesThroughWithoutText();
};

void TestGridFilter::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("small letters find capitals") << "уралмаш" << QStringList{"a.co2", "c.co2"};
    QTest::newRow("capitals find small letters") << "ЗАВОД" << QStringList{"c.co2"};
    QTest::newRow("a date") << "мая" << QStringList{"a.co2", "d.co2"};
    QTest::newRow("Latin letters of file names") << "B.CO2" << QStringList{"b.co2"};
    QTest::newRow("a number in any column") << "12" << QStringList{"b.co2", "d.co2"};
    // The number of a.co2 ends in 0100 and its owner starts with ОАО, so a search over joined
    // cells would find that row.
    QTest::newRow("never across two cells") << "0100ОАО" << QStringList{};
    QTest::newRow("no match") << "Мостострой" << QStringList{};
    QTest::newRow("no text") << "" << QStringList{"a.co2", "b.co2", "c.co2", "d.co2"};
}

void TestGridFilter::matches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    PassportGrid grid;
    grid.setRows(passports());
    GridFilter filter(&grid);

    filter.setText(text);

    QCOMPARE(shownNames(filter), names);
    QCOMPARE(filter.shownRows().size(), names.size());
    // Each shown row must lead back to its grid row: for the text 12, shown rows 0 and 1 are grid
    // rows 1 and 3.
    for (int row = 0; row < names.size(); ++row)
        QCOMPARE(grid.text(filter.gridRow(row), 0), names[row]);
    QCOMPARE(filter.headerData(3, Qt::Horizontal).toString(), PassportGrid::title(3));
}

// The rows left are those of the sorted grid in its order; clearing shows that order whole.
void TestGridFilter::keepsTheSortAndClears()
{
    PassportGrid grid;
    grid.setRows(passports());
    GridFilter filter(&grid);
    filter.setText(QStringLiteral("мая"));
    // Made after the text is set, so that only resets caused by the grid's changes are counted.
    QSignalSpy resets(&filter, &QAbstractItemModel::modelReset);

    grid.sortOnDate();
    // The newest date comes first: 1 мая 2001 before 6 мая 2000.
    QCOMPARE(shownNames(filter), (QStringList{"d.co2", "a.co2"}));
    QCOMPARE(resets.size(), 1);
    grid.setRows(passports().mid(0, 3));
    QCOMPARE(shownNames(filter), QStringList{"a.co2"});

    // The last cells 17, 45 and 8 compare as text, so c.co2 comes last; as numbers, 8 would put it
    // first.
    grid.sortOnColumn(4);
    filter.setText(QString());
    QCOMPARE(shownNames(filter), (QStringList{"a.co2", "b.co2", "c.co2"}));
    QVERIFY(!filter.isFiltering());
}

void TestGridFilter::passesChangesThroughWithoutText()
{
    PassportGrid grid;
    grid.setRows(passports());
    GridFilter filter(&grid);
    QSignalSpy changed(&filter, &QAbstractItemModel::dataChanged);
    QSignalSpy removed(&filter, &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(&filter, &QAbstractItemModel::modelReset);

    grid.sortOnColumn(3);
    grid.setRows(passports().mid(1));

    // The sort and the new list together make two dataChanged signals, and going from four rows to
    // three makes one rowsRemoved. A reset would make an attached view drop its selection and
    // current row.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(removed.size(), 1);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(shownNames(filter), (QStringList{"b.co2", "c.co2", "d.co2"}));
}

QTEST_GUILESS_MAIN(TestGridFilter)
#include "tst_gridfilter.moc"
