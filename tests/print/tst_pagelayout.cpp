// Placement of the four panels on the page. Not covered here: drawing the panels (tst_panelpainter)
// and the software arithmetic's agreement with the hardware (tst_softextended).
#include "print/pagelayout.h"
#include "print/real48.h"
#include "toolkit/error.h"

#include <QTest>

using co2::layOutPage;
using co2::PageLayout;

namespace {

// The form at its design size: panel sizes from the top, the title width and the scroll range.
const std::array<QSize, 4> kPanels = {QSize(617, 233), QSize(617, 239), QSize(617, 225),
                                      QSize(617, 63)};
constexpr int kTitleWidth = 617;
// The panel heights add up to 760, so this is not their sum. The vertical scale is worked from it:
// 2895 * 0.8 / 763 = 3.0353866.
constexpr int kScrollRange = 763;

// Lists left, top, right and bottom panel by panel, the order the rows below use, so one
// comparison covers the whole page.
QList<int> flatten(const PageLayout& layout)
{
    QList<int> values;
    for (const co2::PanelRect& r : layout.rects)
        values << r.left << r.top << r.right << r.bottom;
    return values;
}

} // namespace

class TestPageLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds a test's rows by this name plus "_data", so the two must be renamed together.
    // The type in QFETCH must match the column's.
    void placesPanels_data();
    void placesPanels();
    void scalesAreStoredAs48BitReals();
    void rejectsCoordinatesOutside16Bits_data();
    void rejectsCoordinatesOutside16Bits();
    void rejectsAZeroDesignLength();
};

void TestPageLayout::placesPanels_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<bool>("widthLimits");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<QList<int>>("rects");

    // MY = 2895 * 0.8 / 763 = 3.0354 is below MX = 2400 * 0.8 / 617 = 3.1118. The margins are
    // halves of what is left over, truncated: (2895 - 2316) / 2 = 289 and (2400 - 1872.8) / 2 =
    // 263. The first panel is 1872 by 707, so it ends at 2135, 996, and the next starts 4 pixels
    // lower, at 1000.
    QTest::newRow("2400x2895, height limits")
        << 2400 << 2895 << false << 289 << 263
        << QList<int>{263, 289,  2135, 996,  263, 1000, 2135, 1725,
                      263, 1729, 2135, 2411, 263, 2415, 2135, 2606};
    // The stored MX lies just above 1920 / 617, so the margin is just below 240: double
    // precision would give 240.
    QTest::newRow("2400x3150, width limits, L just below 240")
        << 2400 << 3150 << true << 387 << 239
        << QList<int>{239, 387,  2159, 1112, 239, 1116, 2159, 1859,
                      239, 1863, 2159, 2563, 239, 2567, 2159, 2763};
    // The width is 1983 here, 2231 - 248, although 2480 * 0.8 is 1984: the product with the stored
    // scale falls just short and is truncated.
    QTest::newRow("A4 300 dpi") << 2480 << 3508 << true << 527 << 248
                                << QList<int>{248, 527,  2231, 1276, 248, 1280, 2231, 2048,
                                              248, 2052, 2231, 2775, 248, 2779, 2231, 2981};
    QTest::newRow("A4 600 dpi") << 4960 << 7016 << true << 1054 << 496
                                << QList<int>{496, 1054, 4463, 2552, 496, 2556, 4463, 4093,
                                              496, 4097, 4463, 5544, 496, 5548, 4463, 5953};
    QTest::newRow("Letter 300 dpi") << 2550 << 3300 << true << 388 << 255
                                    << QList<int>{255, 388,  2294, 1158, 255, 1162, 2294, 1952,
                                                  255, 1956, 2294, 2699, 255, 2703, 2294, 2911};
    QTest::newRow("A4 landscape 300 dpi")
        << 3508 << 2480 << false << 248 << 951
        << QList<int>{951, 248,  2555, 853,  951, 857,  2555, 1478,
                      951, 1482, 2555, 2067, 951, 2071, 2555, 2234};
    // Panels shrink to a few pixels, the last to none; the 4-pixel gaps stay.
    QTest::newRow("tiny page") << 10 << 10 << false << 0 << 1
                               << QList<int>{1, 0, 7, 2, 1, 6, 7, 8, 1, 12, 7, 14, 1, 18, 7, 18};
}

void TestPageLayout::placesPanels()
{
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(bool, widthLimits);
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(QList<int>, rects);

    const PageLayout layout = layOutPage(pageWidth, pageHeight, kTitleWidth, kScrollRange, kPanels);

    QCOMPARE(layout.M, widthLimits ? layout.MX : layout.MY);
    // Checks the row's own claim about which scale is smaller; the line above would otherwise only
    // follow the column.
    QCOMPARE(layout.MX < layout.MY, widthLimits);
    QCOMPARE(layout.T, top);
    QCOMPARE(layout.L, left);
    QCOMPARE(flatten(layout), rects);
}

void TestPageLayout::scalesAreStoredAs48BitReals()
{
    const PageLayout layout = layOutPage(2400, 2895, kTitleWidth, kScrollRange, kPanels);

    QVERIFY(qAbs(layout.MX - 3.1118314L) < 1e-7L);
    QVERIFY(qAbs(layout.MY - 3.0353866L) < 1e-7L);
    // Rounding to 48 bits again must change nothing, which holds only if the scale already is such
    // a value.
    QCOMPARE(co2::toReal48(layout.MX), layout.MX);
    QCOMPARE(co2::toReal48(layout.MY), layout.MY);
    // 1920 / 617 has no finite binary form, so the wider quotient keeps digits that a 48-bit real
    // drops. Equality would mean the scale was never rounded.
    QVERIFY(layout.MX != 2400 * 0.8L / kTitleWidth);
}

void TestPageLayout::rejectsCoordinatesOutside16Bits_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<QString>("message");

    // The scale is 80 / 617, so the form is about 99 pixels high and the top margin near 49950,
    // above 32767.
    QTest::newRow("top margin") << 100 << 100000 << QStringLiteral("Range check error");
    // The margins fit, but the width is about 50000 * 0.8 = 40000.
    QTest::newRow("panel width") << 50000 << 80000 << QStringLiteral("Range check error");
    // Left is about 4000 and the width about 32000. Each fits in 16 bits, their sum does not,
    // hence the other message.
    QTest::newRow("right edge") << 40000 << 50000 << QStringLiteral("Integer overflow");
    // The third panel still ends at 32279; adding the gap of 4 and the last height of 2450 gives
    // 34733.
    QTest::newRow("last bottom edge") << 30000 << 40000 << QStringLiteral("Integer overflow");
}

void TestPageLayout::rejectsCoordinatesOutside16Bits()
{
    QFETCH(int, pageWidth);
    QFETCH(int, pageHeight);
    QFETCH(QString, message);

    try {
        layOutPage(pageWidth, pageHeight, kTitleWidth, kScrollRange, kPanels);
        QFAIL("no error");
    } catch (const co2::Error& error) {
        QCOMPARE(error.message(), message);
    }
}

void TestPageLayout::rejectsAZeroDesignLength()
{
    try {
        // The page size is one that works elsewhere in this test, so only the zero title width can
        // cause the error.
        layOutPage(2400, 2895, 0, kScrollRange, kPanels);
        QFAIL("no error");
    } catch (const co2::Error& error) {
        QCOMPARE(error.message(), QStringLiteral("Floating point division by zero"));
    }
}

QTEST_GUILESS_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
