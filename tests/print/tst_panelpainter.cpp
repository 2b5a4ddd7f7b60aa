// Drawing one panel at the print scale, read back from the image's pixels. Not covered here: which
// controls of the form make up a panel's content, and putting the panels on a printer page.
#include "print/panelpainter.h"
#include "toolkit/error.h"
#include "toolkit/fonts.h"

#include <QTest>

using co2::PanelContent;
using co2::PanelItem;

Q_DECLARE_METATYPE(PanelItem)

namespace {

// The panel drawn into an image of its scaled size, as a page draws it.
QImage renderPanel(const PanelContent& panel, long double scale)
{
    QImage image(co2::scaledPanelSize(panel, scale), QImage::Format_RGB32);
    QPainter painter(&image);
    co2::DrawPanel(painter, panel, scale);
    return image;
}

// The page's scale for a 2400 × 2895 printable area, a 48-bit real.
constexpr long double kPageScale = 0x1.84878c94f8p+1L;

QString fixture(const char* name)
{
    return QStringLiteral(CO2_TEST_DATA "/") + QLatin1String(name);
}

PanelItem text(int left, int top, int fontHeight, const QString& caption, bool bold = false,
               QColor color = Qt::black)
{
    PanelItem item;
    item.rect = QRect(left, top, 10, fontHeight + 1);
    item.fontHeight = fontHeight;
    item.bold = bold;
    item.color = color;
    item.text = caption;
    return item;
}

PanelItem picture(const QRect& rect, const char* name)
{
    PanelItem item;
    item.kind = PanelItem::Kind::Picture;
    item.rect = rect;
    item.picture = fixture(name);
    return item;
}

bool isDark(QRgb pixel)
{
    return qGray(pixel) < 64;
}

bool isLight(QRgb pixel)
{
    return qGray(pixel) > 191;
}

// The bounding box of the pixels in `area` that pass `test`.
template <class Test> QRect boundsOf(const QImage& image, const QRect& area, Test test)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (test(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The text cell as the painter must lay it out: at (x, y), the font's advance wide and its
// ascent plus descent high.
QRect expectedCell(const QImage& image, int x, int y, int pixels, bool bold, const QString& s)
{
    const QFontMetrics metrics(co2::formFont(pixels, bold), const_cast<QImage*>(&image));
    return QRect(x, y, metrics.horizontalAdvance(s), metrics.height());
}

} // namespace

class TestPanelPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void emptyPanelIsWhiteWithFrame_data();
    void emptyPanelIsWhiteWithFrame();
    void textCellAtScaledPositionAndFont_data();
    void textCellAtScaledPositionAndFont();
    void everyItemIsDrawnInOrder();
    void pictureFillsItsTruncatedRectangle_data();
    void pictureFillsItsTruncatedRectangle();
    void paintsThroughATranslatedPainter();
    void rejectsCoordinatesOutside16Bits_data();
    void rejectsCoordinatesOutside16Bits();
};

void TestPanelPainter::initTestCase()
{
    co2::installFontSubstitutions();
}

void TestPanelPainter::emptyPanelIsWhiteWithFrame_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("designSize");
    QTest::addColumn<QSize>("scaledSize");

    QTest::newRow("signature panel on the page")
        << double(kPageScale) << QSize(617, 63) << QSize(1872, 191);
    QTest::newRow("each side truncated") << 3.5 << QSize(3, 5) << QSize(10, 17);
    QTest::newRow("frame one pixel across") << 1.0 << QSize(5, 6) << QSize(5, 6);
    QTest::newRow("too small for a frame") << 1.0 << QSize(4, 9) << QSize(4, 9);
}

void TestPanelPainter::emptyPanelIsWhiteWithFrame()
{
    QFETCH(double, scale);
    QFETCH(QSize, designSize);
    QFETCH(QSize, scaledSize);

    const QImage image = renderPanel(PanelContent{designSize, {}}, scale);

    QCOMPARE(image.size(), scaledSize);
    QCOMPARE(co2::scaledPanelSize(PanelContent{designSize, {}}, scale), scaledSize);
    const int right = scaledSize.width() - 3;
    const int bottom = scaledSize.height() - 3;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = x >= 2 && x <= right && y >= 2 && y <= bottom;
            const bool outline = inside && (x == 2 || x == right || y == 2 || y == bottom);
            const QRgb expected = outline ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

void TestPanelPainter::textCellAtScaledPositionAndFont_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("designPosition");
    QTest::addColumn<int>("fontHeight");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<int>("pixels");

    // 12 px = 7 pt; trunc(7 × 3.5) = 24 pt = 40 px.
    QTest::newRow("12 px at 3.5") << 3.5 << QPoint(17, 90) << 12 << false << QPoint(59, 315) << 40;
    // 15 px = 9 pt; trunc(9 × 3.9) = 35 pt (not 35.1 or 36) = 58 px.
    QTest::newRow("15 px bold at 3.9")
        << 3.9 << QPoint(263, 49) << 15 << true << QPoint(1025, 191) << 58;
    // 12 px = 7 pt; trunc(7 × 3.035...) = 21 pt = 35 px.
    QTest::newRow("number on the drawing at the page's scale")
        << double(kPageScale) << QPoint(302, 129) << 12 << false << QPoint(916, 391) << 35;
    // 13 px = 7.8, taken to 8 pt; trunc(8 × 3.5) = 28 pt = 46.7, rounded to 47 px.
    QTest::newRow("13 px bold at 3.5")
        << 3.5 << QPoint(39, 110) << 13 << true << QPoint(136, 385) << 47;
}

void TestPanelPainter::textCellAtScaledPositionAndFont()
{
    QFETCH(double, scale);
    QFETCH(QPoint, designPosition);
    QFETCH(int, fontHeight);
    QFETCH(bool, bold);
    QFETCH(QPoint, position);
    QFETCH(int, pixels);

    // On a black ground the text's white cell shows.
    const QString caption = QStringLiteral("Ворселан 1999г.");
    const PanelContent panel{
        QSize(617, 233),
        {picture(QRect(0, 0, 617, 233), "print-black.svg"),
         text(designPosition.x(), designPosition.y(), fontHeight, caption, bold)}};
    const QImage image = renderPanel(panel, scale);

    const QRect cell = boundsOf(image, image.rect(), isLight);
    QCOMPARE(cell, expectedCell(image, position.x(), position.y(), pixels, bold, caption));
    QVERIFY(cell != expectedCell(image, position.x(), position.y(), pixels + 1, bold, caption));
    QVERIFY(cell != expectedCell(image, position.x(), position.y(), pixels - 1, bold, caption));
    const QRect ink = boundsOf(image, cell, isDark);
    QVERIFY(ink.height() > pixels / 2);
    QVERIFY(ink.width() > cell.width() / 2);
}

void TestPanelPainter::everyItemIsDrawnInOrder()
{
    const double scale = 3.5;
    const PanelItem covered = text(20, 20, 12, QStringLiteral("скрытый"));
    // Its item is 10 wide, its text far wider: the text is not cut to the item.
    const PanelItem longText = text(30, 60, 12, QStringLiteral("Технические данные, 2.1. Размеры"));
    const PanelContent panel{QSize(300, 120),
                             {covered, picture(QRect(0, 0, 150, 50), "print-black.svg"),
                              text(100, 10, 14, QStringLiteral("<<")), longText,
                              text(200, 90, 12, QStringLiteral("красный"), false, Qt::red)}};
    const QImage image = renderPanel(panel, scale);

    // The picture, drawn later, covers the first text whole.
    QCOMPARE(boundsOf(image, QRect(70, 70, 200, 40), isLight), QRect());
    // "<<" lies on the picture: its white cell and its glyphs show there.
    const QRect arrows = boundsOf(image, QRect(0, 0, 525, 175), isLight);
    QCOMPARE(arrows.topLeft(), QPoint(350, 35));
    QVERIFY(!boundsOf(image, arrows, isDark).isEmpty());
    const QRect longInk = boundsOf(image, QRect(105, 210, 945, 60), isDark);
    QVERIFY(longInk.left() < 105 + 35);
    QVERIFY(longInk.right() > 105 + 500);
    const QRect red = boundsOf(image, QRect(700, 315, 350, 70), [](QRgb pixel) {
        return qRed(pixel) > 191 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
    });
    QVERIFY(!red.isEmpty());
}

void TestPanelPainter::pictureFillsItsTruncatedRectangle_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("designRect");
    QTest::addColumn<QRect>("target");

    // trunc(3.5 × 3) + trunc(3.5 × 5) = 10 + 17 = 27, where trunc(3.5 × 8) would give 28.
    QTest::newRow("edges truncated separately")
        << 3.5 << QRect(3, 3, 5, 7) << QRect(QPoint(10, 10), QPoint(26, 33));
    QTest::newRow("the drawing at the page's scale") << double(kPageScale) << QRect(72, 8, 489, 209)
                                                     << QRect(QPoint(218, 24), QPoint(1701, 657));
}

void TestPanelPainter::pictureFillsItsTruncatedRectangle()
{
    QFETCH(double, scale);
    QFETCH(QRect, designRect);
    QFETCH(QRect, target);

    const PanelContent panel{QSize(617, 225), {picture(designRect, "print-frame.svg")}};
    const QImage image = renderPanel(panel, scale);

    // The fixture's black border marks the drawing's extent; inside the border it is white.
    QCOMPARE(boundsOf(image, target.adjusted(-3, -3, 3, 3), isDark), target);
    QVERIFY(isDark(image.pixel(target.topLeft())));
    QVERIFY(isDark(image.pixel(target.bottomRight())));
    QVERIFY(isLight(image.pixel(target.center())));
}

void TestPanelPainter::paintsThroughATranslatedPainter()
{
    const PanelContent panel{QSize(200, 60),
                             {picture(QRect(10, 5, 60, 40), "print-frame.svg"),
                              text(40, 30, 12, QStringLiteral("№ 0007"))}};
    const double scale = 2.25;
    const QImage alone = renderPanel(panel, scale);

    QImage page(alone.width() + 100, alone.height() + 80, QImage::Format_RGB32);
    page.fill(Qt::gray);
    const QRect place(QPoint(37, 41), alone.size());
    {
        QPainter painter(&page);
        painter.translate(place.topLeft());
        painter.setClipRect(QRect(QPoint(0, 0), place.size()));
        co2::DrawPanel(painter, panel, scale);
    }

    QCOMPARE(page.copy(place), alone);
    QCOMPARE(boundsOf(page, page.rect(), [](QRgb pixel) { return pixel != qRgb(160, 160, 164); }),
             place);
}

void TestPanelPainter::rejectsCoordinatesOutside16Bits_data()
{
    QTest::addColumn<QSize>("designSize");
    QTest::addColumn<PanelItem>("item");

    // At the scale 4, 8192 design pixels are 32768 printer pixels, one too many.
    QTest::newRow("panel width") << QSize(8192, 10) << text(0, 0, 12, QStringLiteral("x"));
    QTest::newRow("text position") << QSize(100, 100) << text(8192, 0, 12, QStringLiteral("x"));
    // 13653 px = 8192 pt, 32768 pt at the scale 4.
    QTest::newRow("font size") << QSize(100, 100) << text(0, 0, 13653, QStringLiteral("x"));
    // Left and width each fit; their sum does not.
    QTest::newRow("picture's right edge")
        << QSize(100, 100) << picture(QRect(6000, 0, 2192, 10), "print-black.svg");
}

void TestPanelPainter::rejectsCoordinatesOutside16Bits()
{
    QFETCH(QSize, designSize);
    QFETCH(PanelItem, item);

    try {
        renderPanel(PanelContent{designSize, {item}}, 4.0);
        QFAIL("no error");
    } catch (const co2::Error& error) {
        QCOMPARE(error.message(), QStringLiteral("Range check error"));
    }
}

QTEST_MAIN(TestPanelPainter)
#include "tst_panelpainter.moc"
