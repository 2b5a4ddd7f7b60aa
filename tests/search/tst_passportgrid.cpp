// The grid model: its titles, its rows and the sorts that exchange whole rows. The keys and the
// order itself are tested in tst_sortkeys and tst_sortorder.
#include "search/passportgrid.h"
#include "toolkit/error.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace co2;

namespace {

PassportRow passport(const char* file, const char* date, const char* number, const char* owner,
                     const char* block)
{
    // Fields go in the order of the grid's columns 0 to 4, which the tests rely on when they
    // address a cell by number. fromUtf8() is needed because the literals hold Cyrillic text.
    return {QString::fromUtf8(file), QString::fromUtf8(date), QString::fromUtf8(number),
            QString::fromUtf8(owner), QString::fromUtf8(block)};
}

QStringList fileNames(const PassportGrid& grid)
{
    QStringList names;
    // An emptied grid still has one blank row, so for it this gives a list with one empty string,
    // not an empty list.
    for (int row = 0; row < grid.rowCount(); ++row)
        names.append(grid.index(row, 0).data().toString());
    return names;
}

void sortBy(PassportGrid& grid, int column)
{
    // Dates have a sort of their own, so column 1 must not go through sortOnColumn() here.
    if (column == PassportGrid::DateColumn)
        grid.sortOnDate();
    else
        grid.sortOnColumn(column);
}

} // namespace

class TestPassportGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titlesAndCells();
    void singleRowStays_data();
    void singleRowStays();
    void sortsWholeRows_data();
    void sortsWholeRows();
    void sortKeepsRowIndices();
    void reloadKeepsLeadingRows();
    void columnOutOfRange();
};

void TestPassportGrid::titlesAndCells()
{
    PassportGrid grid;
    // The tester listens to the model and fails the test when a signal or index breaks the item
    // model rules, so it must be attached before setRows(). Declared after the grid, it is also
    // destroyed before it.
    QAbstractItemModelTester tester(&grid);
    QCOMPARE(grid.columnCount(), 5);
    const QStringList titles = {QStringLiteral("Имя файла"), QStringLiteral("Дата"),
                                QStringLiteral("№ паспорта"), QStringLiteral("Наимен. организации"),
                                QStringLiteral("№ СО-2")};
    for (int column = 0; column < 5; ++column)
        QCOMPARE(grid.headerData(column, Qt::Horizontal).toString(), titles[column]);

    grid.setRows({passport("a.co2", " 6 мая 2000г.", "№ 0007", "ОАО Завод", "123")});
    QCOMPARE(grid.rowCount(), 1);
    QCOMPARE(grid.index(0, 3).data().toString(), QStringLiteral("ОАО Завод"));
    QCOMPARE(grid.text(0, 2), QStringLiteral("№ 0007"));
    QVERIFY(!(grid.flags(grid.index(0, 1)) & Qt::ItemIsEditable));
}

void TestPassportGrid::singleRowStays_data()
{
    QTest::addColumn<QList<PassportRow>>("rows");
    QTest::addColumn<QList<PassportRow>>("shown");

    const QList<PassportRow> one = {passport("a.co2", "НЕТ", "№ 0001", "Завод", "9")};
    // QList<PassportRow>(1) is a list holding one default row: loading nothing shows a single
    // blank row, and each sort must cope with it.
    QTest::newRow("empty folder") << QList<PassportRow>() << QList<PassportRow>(1);
    QTest::newRow("one passport") << one << one;
}

void TestPassportGrid::singleRowStays()
{
    QFETCH(QList<PassportRow>, rows);
    QFETCH(QList<PassportRow>, shown);

    PassportGrid grid;
    grid.setRows(rows);
    // The grid is not loaded again between sorts, so each one starts from what the previous one
    // left.
    for (int column = 1; column <= 4; ++column) {
        sortBy(grid, column);
        QCOMPARE(grid.rows(), shown);
    }
}

void TestPassportGrid::sortsWholeRows_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("files");

    // Year 2000 (b) comes before 1999 (a). The undated c and d follow in reverse of their loaded
    // order, so this sort is not stable.
    QTest::newRow("newest first, undated rotate")
        << 1 << QStringList{"b.co2", "a.co2", "d.co2", "c.co2"};
    // 7, 12 and 100 ascend, and the row with НЕТ in place of a number ends up last.
    QTest::newRow("passport numbers") << 2 << QStringList{"d.co2", "a.co2", "b.co2", "c.co2"};
    // The owners of a, b and c differ in case only and count as equal, yet a, b, c comes out as c,
    // a, b. Expected orders here must follow the exchanges, not a stable sort.
    QTest::newRow("equal names rotate") << 3 << QStringList{"c.co2", "a.co2", "b.co2", "d.co2"};
    // Compared as text, "123" comes before "45", digits come before letters, and "АБ-7" comes
    // before "НЕТ".
    QTest::newRow("block numbers as text") << 4 << QStringList{"c.co2", "a.co2", "d.co2", "b.co2"};
}

void TestPassportGrid::sortsWholeRows()
{
    QFETCH(int, column);
    QFETCH(QStringList, files);

    PassportGrid grid;
    const QList<PassportRow> rows = {
        passport("a.co2", "24 августа 1999г.", "№ 0012", "ОАО Завод", "45"),
        passport("b.co2", " 6 мая 2000г.", "№ 0100", "оао завод", "НЕТ"),
        passport("c.co2", "НЕТ", "НЕТ", "ОАО ЗАВОД", "123"),
        passport("d.co2", "", "№ 0007", "Ярмарка", "АБ-7")};
    grid.setRows(rows);
    sortBy(grid, column);

    QCOMPARE(fileNames(grid), files);
    // Matching file names alone would not show that the other four cells moved with them, so each
    // row must equal a loaded one in full.
    for (const PassportRow& row : grid.rows())
        QVERIFY(rows.contains(row));
}

// The grid's cells are rewritten in place, so a view keeps its selected row index.
void TestPassportGrid::sortKeepsRowIndices()
{
    PassportGrid grid;
    QAbstractItemModelTester tester(&grid);
    grid.setRows({passport("a.co2", "1999", "", "", ""), passport("b.co2", "2000", "", "", "")});
    // This index stands on b.co2. After the sort it must still say row 1, although that row then
    // shows a.co2.
    const QPersistentModelIndex selected = grid.index(1, 0);
    QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
    QSignalSpy layout(&grid, &QAbstractItemModel::layoutChanged);

    grid.sortOnDate();

    QCOMPARE(fileNames(grid), (QStringList{"b.co2", "a.co2"}));
    QCOMPARE(selected.row(), 1);
    QCOMPARE(layout.count(), 0);
    // One signal spans both rows and all five columns, from cell (0, 0) to cell (1, 4).
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), grid.index(0, 0));
    QCOMPARE(changed[0][1].toModelIndex(), grid.index(1, 4));
}

// A reload grows or shrinks the grid at its end, as a string grid's row count does.
void TestPassportGrid::reloadKeepsLeadingRows()
{
    PassportGrid grid;
    QAbstractItemModelTester tester(&grid);
    QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
    const PassportRow row = passport("a.co2", "", "", "", "");

    grid.setRows({row, row, row, row});
    QCOMPARE(inserted.count(), 1);
    // Arguments 1 and 2 of the signal are the first and last new row. The grid starts with its one
    // blank row, so four passports add rows 1 to 3.
    QCOMPARE(inserted[0][1].toInt(), 1);
    QCOMPARE(inserted[0][2].toInt(), 3);

    const QPersistentModelIndex first = grid.index(0, 0);
    grid.setRows({});
    QCOMPARE(removed.count(), 1);
    // Row 0 is blanked and not removed, which keeps the persistent index valid.
    QCOMPARE(removed[0][1].toInt(), 1);
    QCOMPARE(removed[0][2].toInt(), 3);
    QCOMPARE(first.row(), 0);
    QCOMPARE(grid.rows(), QList<PassportRow>(1));
}

void TestPassportGrid::columnOutOfRange()
{
    PassportGrid grid;
    // Valid columns are 0 to 4, so 5 is the first one outside.
    QVERIFY_THROWS_EXCEPTION(Error, grid.sortOnColumn(5));
    // A new grid already has row 0, so row 1 is the first one outside.
    QVERIFY_THROWS_EXCEPTION(Error, grid.text(1, 0));
}

// The model needs no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPassportGrid)
#include "tst_passportgrid.moc"
