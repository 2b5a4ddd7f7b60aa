// The order of the selection sort, checked against the sort loop played literally: keys computed
// afresh at every comparison, the text key as the pair of extended numbers of the first eight and
// the further characters.
#include "search/sortkeys.h"
#include "search/sortorder.h"

#include <QStringList>
#include <QTest>
#include <algorithm>
#include <numeric>
#include <random>

using namespace co2;

namespace {

// Compared by hi first and by lo when hi is equal. Both numbers are zero or negative, so the
// greater pair belongs to the text that comes earlier in the alphabet.
struct TextPair
{
    long double hi;
    long double lo;
};

// Reads the bytes as digits of a base-256 number and negates it. "АБ" is 0xC0 0xC1 and gives -(192
// + 193/256), about -192.754; "А" alone gives -192, which is greater, so a prefix wins over the
// longer text. Eight bytes need 64 bits, which the 80-bit extended format just holds, so one
// number takes no more than eight.
long double minusBase256(const QByteArray& bytes, qsizetype from, qsizetype to)
{
    long double value = 0;
    long double divisor = 1;
    for (qsizetype p = from; p < to; ++p) {
        // The cast keeps Cyrillic bytes, which are above 127, from turning negative where char is
        // signed.
        value = value - static_cast<unsigned char>(bytes.at(p)) / divisor;
        divisor = divisor * 256;
    }
    return value;
}

TextPair literalTextKey(const QString& text)
{
    const QByteArray capitals = capitalsWin1251(text);
    const qsizetype length = capitals.size();
    // The clamps keep both ranges valid: five bytes give 0 to 5 and the empty 8 to 8, so lo is 0;
    // ten bytes give 0 to 8 and 8 to 10.
    return {minusBase256(capitals, 0, std::min<qsizetype>(length, 8)),
            minusBase256(capitals, 8, std::max<qsizetype>(length, 8))};
}

// An equal pair wins too, so among equal keys the last row scanned is taken. The date rule in
// literalDateSort() has the same >=.
bool literalTextWins(const TextPair& num, const TextPair& max)
{
    return num.hi > max.hi || (num.hi == max.hi && num.lo >= max.lo);
}

// Rows 0..n-1 stand for the grid's rows 1..R-1; passes for j = 1..R-2.
template <typename KeyOf, typename Wins>
std::vector<int> literalSort(const QStringList& cells, KeyOf keyOf, Wins wins)
{
    QStringList rows = cells;
    // Follows the same exchanges as the rows, so that in the end origin[k] is the index in cells
    // of the row that landed in place k. selectionSortOrder() is expected to give the same form.
    std::vector<int> origin(cells.size());
    std::iota(origin.begin(), origin.end(), 0);
    const qsizetype rowCount = rows.size() + 1;
    // With no rows rowCount is 1 and with one row it is 2, so the loop does not run and rows[j -
    // 1] is not touched.
    for (qsizetype j = 1; j <= rowCount - 2; ++j) {
        auto max = keyOf(rows[j - 1]);
        qsizetype n = j;
        for (qsizetype i = j; i <= rowCount - 1; ++i) {
            const auto num = keyOf(rows[i - 1]);
            if (wins(num, max)) {
                max = num;
                n = i;
            }
        }
        // The displaced row goes to the winner's old place, so equal rows do not keep their order.
        // Three equal rows 0, 1, 2 become 2, 1, 0 after the first pass and 2, 0, 1 after the
        // second; a stable sort would not give this.
        rows.swapItemsAt(j - 1, n - 1);
        std::swap(origin[j - 1], origin[n - 1]);
    }
    return origin;
}

std::vector<int> literalDateSort(const QStringList& cells)
{
    return literalSort(cells, DateFunctional,
                       [](long double num, long double max) { return num >= max; });
}

std::vector<int> literalTextSort(const QStringList& cells)
{
    return literalSort(cells, literalTextKey, literalTextWins);
}

// Unlike the literal sort, this computes each key once and passes them all to
// selectionSortOrder(); the tests check that the resulting order is the same.
std::vector<int> dateSort(const QStringList& cells)
{
    std::vector<long double> keys;
    for (const QString& cell : cells)
        keys.push_back(DateFunctional(cell));
    return selectionSortOrder(keys);
}

std::vector<int> textSort(const QStringList& cells)
{
    std::vector<QByteArray> keys;
    for (const QString& cell : cells)
        keys.push_back(Functional(cell));
    return selectionSortOrder(keys);
}

// Few distinct dates, so most keys are tied; some texts have no date at all.
QStringList randomDates(std::mt19937& random, int count, int distinct)
{
    // A day of 32 without a month adds (32/13)/32 = 1/13, as much as January without a day, so the
    // last two texts can tie although they differ.
    const QStringList pool = {QStringLiteral(" 6 мая 2000г."),
                              QStringLiteral("24 августа 1999г."),
                              QStringLiteral("НЕТ"),
                              QString(),
                              QStringLiteral("2000г."),
                              QStringLiteral("06.05.2000"),
                              QStringLiteral("1 января 2000г."),
                              QStringLiteral("31 декабря 1999г."),
                              QStringLiteral("32 2000"),
                              QStringLiteral("января 2000")};
    // Picks from the first "distinct" texts of the pool: 1 makes every row the same, 10 uses them
    // all. Both bounds are inclusive, hence the -1.
    std::uniform_int_distribution<int> pick(0, std::min<int>(distinct, int(pool.size())) - 1);
    QStringList cells;
    for (int i = 0; i < count; ++i)
        cells.append(pool[pick(random)]);
    return cells;
}

// Up to sixteen characters of a small alphabet with small and capital letters: many equal keys
// and many prefixes of one another.
QStringList randomTexts(std::mt19937& random, int count, int maxLength)
{
    const QString alphabet = QStringLiteral("аАбБяЯёЁ1 №zZ");
    std::uniform_int_distribution<int> length(0, maxLength);
    std::uniform_int_distribution<int> letter(0, int(alphabet.size()) - 1);
    QStringList cells;
    for (int i = 0; i < count; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text.append(alphabet[letter(random)]);
        cells.append(text);
    }
    return cells;
}

// Every size from 0 to 40, which includes the grids too small for any pass, then some larger ones,
// among them neighbours of 64 and 512.
QList<int> sizesToTry()
{
    QList<int> sizes;
    for (int n = 0; n <= 40; ++n)
        sizes.append(n);
    sizes << 63 << 64 << 65 << 200 << 513;
    return sizes;
}

} // namespace

// Fixed grids pin the exact order, ties included. The random tests then compare dateSort() and
// textSort() with the literal sort over many sizes, where equal keys are frequent and the order
// among them matters.
class TestSortOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void smallGrids_data();
    void smallGrids();
    void threePassportsByDate();
    void datesAsTheLiteralSort();
    void textsAsTheLiteralSort();
    void zerosAndEqualHeadsAsTheComparison();
};

void TestSortOrder::smallGrids_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<std::vector<int>>("order");

    const QString may = QStringLiteral(" 6 мая 2000г.");
    const QString org = QStringLiteral("ОАО Завод");
    QTest::newRow("no rows") << QStringList() << true << std::vector<int>{};
    QTest::newRow("one row") << QStringList{may} << true << std::vector<int>{0};
    QTest::newRow("two equal dates exchange")
        << QStringList{may, may} << true << std::vector<int>{1, 0};
    QTest::newRow("three equal dates rotate")
        << QStringList{may, may, may} << true << std::vector<int>{2, 0, 1};
    QTest::newRow("three equal texts rotate")
        << QStringList{org, org.toLower(), org.toUpper()} << false << std::vector<int>{2, 0, 1};
    // The first pass takes the last А, row 3, and exchanges it with row 0, giving 3, 1, 2, 0. The
    // second keeps row 1, and the third puts Б before В: 3, 1, 0, 2.
    QTest::newRow("last of the equal greatest first")
        << QStringList{QStringLiteral("Б"), QStringLiteral("А"), QStringLiteral("В"),
                       QStringLiteral("а")}
        << false << std::vector<int>{3, 1, 0, 2};
}

void TestSortOrder::smallGrids()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, byDate);
    QFETCH(std::vector<int>, order);

    QCOMPARE(byDate ? dateSort(cells) : textSort(cells), order);
}

void TestSortOrder::threePassportsByDate()
{
    QStringList cells = {QStringLiteral("24 августа 1999г."), QStringLiteral(" 6 мая 2000г."),
                         QStringLiteral("НЕТ")};
    // next_permutation() returns false after the last arrangement, so starting from the sorted one
    // makes the loop visit all six.
    std::sort(cells.begin(), cells.end());
    do {
        QStringList sorted;
        for (int from : dateSort(cells))
            sorted.append(cells[from]);
        QCOMPARE(sorted, (QStringList{QStringLiteral(" 6 мая 2000г."),
                                      QStringLiteral("24 августа 1999г."), QStringLiteral("НЕТ")}));
    } while (std::next_permutation(cells.begin(), cells.end()));
}

void TestSortOrder::datesAsTheLiteralSort()
{
    // The fixed seed makes a failing grid come up again on the next run.
    std::mt19937 random(20000506);
    for (int size : sizesToTry()) {
        for (int distinct : {1, 2, 3, 10}) {
            const QStringList cells = randomDates(random, size, distinct);
            QCOMPARE(dateSort(cells), literalDateSort(cells));
        }
    }
}

void TestSortOrder::textsAsTheLiteralSort()
{
    std::mt19937 random(19990824);
    for (int size : sizesToTry()) {
        // Sixteen is the most the literal key can take, eight bytes in each of its two numbers;
        // longer texts could be rounded and tie wrongly.
        for (int maxLength : {1, 2, 4, 16}) {
            const QStringList cells = randomTexts(random, size, maxLength);
            QCOMPARE(textSort(cells), literalTextSort(cells));
        }
    }
}

// Keys that end in zero bytes or share their first eight bytes, of lengths on both sides of
// eight: where the order must look past the keys' heads. The literal key takes a closing zero
// byte for none, so here the selection sort is played on compareTextKeys itself.
void TestSortOrder::zerosAndEqualHeadsAsTheComparison()
{
    std::mt19937 random(20001224);
    const QString head = QStringLiteral("ОАО Заво");
    std::uniform_int_distribution<int> headLength(5, 8);
    std::uniform_int_distribution<int> tailLength(0, 3);
    std::uniform_int_distribution<int> letter(0, 2);
    // The small and the capital letter give the same key byte, while the zero adds length but no
    // value: eight characters with and without a closing zero both have lo equal to 0 in the
    // literal key.
    const QChar tails[] = {QChar(0), u'д', u'Д'};
    const auto wins = [](const QByteArray& num, const QByteArray& max) {
        // compareTextKeys() puts the earlier text lower, so here the smaller key wins, the reverse
        // of the negated numbers; equality still lets the later row win.
        return compareTextKeys(num, max) <= 0;
    };
    for (int round = 0; round < 50; ++round) {
        QStringList cells;
        for (int i = 0; i < 40; ++i) {
            QString text = head.left(headLength(random));
            for (int n = tailLength(random); n > 0; --n)
                text.append(tails[letter(random)]);
            cells.append(text);
        }
        QCOMPARE(textSort(cells), literalSort(cells, Functional, wins));
    }
}

QTEST_GUILESS_MAIN(TestSortOrder)
#include "tst_sortorder.moc"
