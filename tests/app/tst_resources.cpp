// The compiled-in images: present without Q_INIT_RESOURCE, loadable, of their designed sizes, and
// the drawing of the block laid out in the pixels of its 493 x 219 bitmap.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <cstdlib>

namespace {

// Draws the SVG at its own default size. images() checks that the view box equals that size, so
// one drawing unit falls on one pixel and the coordinates in the tables below are pixel positions.
QImage renderDrawing()
{
    QSvgRenderer renderer(QStringLiteral(":/images/co2block.svg"));
    QImage image(renderer.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::red); // the drawing must paint its own white ground
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// Splits pixels at mid grey: an edge pixel of grey 127 counts as ink, one of 128 as ground. The
// red of renderDrawing() has a grey of 87, so any spot the drawing leaves unpainted counts as ink
// and fails the ground rows.
bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The bounding box of the dark pixels inside `area`.
QRect inkBox(const QImage& image, const QRect& area)
{
    // Starts as a null rectangle, which the union ignores, so the first dark pixel sets the box.
    // Without any ink it stays null (left 0, right -1), which matches none of the expected boxes.
    QRect box;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once for each
// row added there, so the names must stay in step.
class TestResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void images_data();
    void images();
    void drawingLines_data();
    void drawingLines();
    void drawingParts_data();
    void drawingParts();
};

void TestResources::images_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    QTest::newRow("drawing") << ":/images/co2block.svg" << QSize(493, 219);
    for (const char* name : {"new", "open", "save", "delete", "print", "help"})
        QTest::newRow(name) << QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))
                            << QSize(16, 16);
    QTest::newRow("window icon") << ":/icons/co2passport.svg" << QSize(32, 32);
}

// Checks existence before parsing, so a missing resource and a malformed SVG fail on different
// lines.
void TestResources::images()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QVERIFY(QFile(path).exists());
    QSvgRenderer renderer(path);
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    QCOMPARE(renderer.viewBox(), QRect(QPoint(0, 0), size));
    // Tool buttons and the window take them as icons, through the SVG icon engine.
    QVERIFY(!QIcon(path).pixmap(size).isNull());
}

// Pairs an inked pixel with a clear neighbour to pin an edge. On the left side x 15 is dark while
// 14 and 16 are clear, so the line is exactly one pixel wide there.
void TestResources::drawingLines_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("ink");

    QTest::newRow("ground, top left") << QPoint(0, 0) << false;
    QTest::newRow("ground, bottom right") << QPoint(492, 218) << false;
    QTest::newRow("outline, top left") << QPoint(15, 26) << true;
    QTest::newRow("outline, bottom right") << QPoint(462, 184) << true;
    QTest::newRow("outline, left side") << QPoint(15, 100) << true;
    QTest::newRow("outside the outline") << QPoint(14, 100) << false;
    QTest::newRow("inside the outline") << QPoint(16, 100) << false;
    QTest::newRow("long tick, end") << QPoint(393, 35) << true;
    QTest::newRow("long tick, below its end") << QPoint(393, 36) << false;
    // The rows at y 29 and 32 leave the exact end of this tick open by two pixels, unlike the long
    // tick above, which must end at y 35.
    QTest::newRow("short tick") << QPoint(137, 29) << true;
    QTest::newRow("short tick, below its end") << QPoint(137, 32) << false;
    QTest::newRow("lower 70 tick, top") << QPoint(235, 172) << true;
    QTest::newRow("lower 70 tick, above") << QPoint(235, 171) << false;
    QTest::newRow("lower 80 tick, top") << QPoint(356, 169) << true;
    QTest::newRow("lower short tick") << QPoint(346, 179) << true;
    QTest::newRow("lower short tick, above") << QPoint(346, 178) << false;
    QTest::newRow("hole, horizontal axis") << QPoint(113, 134) << true;
    QTest::newRow("hole, vertical axis") << QPoint(129, 151) << true;
    QTest::newRow("leader shelf, end") << QPoint(181, 152) << true;
    QTest::newRow("under the number label") << QPoint(250, 128) << false;
}

void TestResources::drawingLines()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, ink);
    // Rendered on the first row only and kept for the rest. As a local static it is made after the
    // application object exists.
    static const QImage image = renderDrawing();
    QCOMPARE(isInk(image.pixel(pixel)), ink);
}

void TestResources::drawingParts_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("expected");

    // Takes both corners as inclusive pixels: span(260, 90, 307, 104) is 48 wide and 15 high.
    const auto span = [](int x0, int y0, int x1, int y1) {
        return QRect(QPoint(x0, y0), QPoint(x1, y1));
    };
    // The first rectangle is where to look, the second the ink expected there. The search area
    // must hold no ink of a neighbouring part, since inkBox() joins all it finds.
    QTest::newRow("СО-2") << span(250, 80, 320, 110) << span(260, 90, 307, 104);
    QTest::newRow("20мкс") << span(28, 85, 95, 112) << span(35, 92, 85, 105);
    QTest::newRow("Ø6") << span(150, 130, 190, 151) << span(156, 136, 180, 150);
    QTest::newRow("α, upper scale") << span(98, 37, 122, 52) << span(107, 39, 119, 48);
    QTest::newRow("0, upper scale") << span(123, 37, 135, 52) << span(126, 39, 132, 48);
    // The areas of the two lower numbers stop above their ticks: this one ends at y 168 and the
    // tick starts at 172, that of 80 ends at 166 and its tick starts at 169. A taller area would
    // take the tick into the box.
    QTest::newRow("70, lower scale") << span(222, 150, 250, 168) << span(230, 159, 240, 167);
    QTest::newRow("80, lower scale") << span(342, 150, 364, 166) << span(350, 157, 360, 165);
    QTest::newRow("α, lower scale") << span(364, 150, 392, 172) << span(368, 157, 380, 165);
    QTest::newRow("upward chevron") << span(36, 50, 80, 80) << span(42, 57, 73, 73);
    QTest::newRow("downward chevron") << span(36, 128, 80, 156) << span(44, 134, 75, 150);
    QTest::newRow("upper aiming mark") << span(408, 44, 440, 70) << span(416, 49, 430, 63);
    QTest::newRow("lower aiming mark") << span(412, 156, 445, 180) << span(421, 161, 435, 175);
}

// Text and slanted lines may spread a pixel either way with the font's rasterisation.
void TestResources::drawingParts()
{
    QFETCH(QRect, area);
    QFETCH(QRect, expected);
    static const QImage image = renderDrawing();
    const QRect box = inkBox(image, area);
    // Each side is compared on its own: for an expected 35, the values 34 to 36 pass and 37 fails.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    const bool fits = near(box.left(), expected.left()) && near(box.right(), expected.right()) &&
                      near(box.top(), expected.top()) && near(box.bottom(), expected.bottom());
    QVERIFY2(fits, qPrintable(QStringLiteral("ink at x %1..%2, y %3..%4")
                                  .arg(box.left())
                                  .arg(box.right())
                                  .arg(box.top())
                                  .arg(box.bottom())));
}

// An application object is needed here because images() makes pixmaps from icons.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
