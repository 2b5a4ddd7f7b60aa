// co2::Picture: the drawing at its own size times the scale, from the top-left corner, clipped
// to the control, white where it does not reach; and fitted whole into a rectangle for print.
#include "toolkit/picture.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

// Loads one SVG file into co2::Picture and judges the result by pixel colours. initTestCase writes
// the file once and the later slots find it through m_drawing, so m_dir, which removes its folder
// when destroyed, has to outlive them.
class TestPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showsAtItsOwnSizeTimesTheScale_data();
    void showsAtItsOwnSizeTimesTheScale();
    void rendersWholeIntoATarget();

private:
    QTemporaryDir m_dir;
    QString m_drawing;
};

// A black drawing of 10 x 5 pixels.
void TestPicture::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_drawing = m_dir.filePath(QStringLiteral("block.svg"));
    // Closed on leaving the function, so the whole drawing is on disk before a slot loads it.
    QFile file(m_drawing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="5">)"
               R"(<rect width="10" height="5" fill="black"/></svg>)");
}

void TestPicture::showsAtItsOwnSizeTimesTheScale_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("covered");
    QTest::newRow("designed size") << 1.0 << QSize(10, 5);
    // 1.5 times 10 x 5 is 15 x 7.5; the half row counts as covered, hence 8.
    QTest::newRow("larger screen") << 1.5 << QSize(15, 8);
    // 30 x 15 would be drawn, but the control ends at 20 x 12.
    QTest::newRow("clipped to the control") << 3.0 << QSize(20, 12);
}

void TestPicture::showsAtItsOwnSizeTimesTheScale()
{
    QFETCH(qreal, scale);
    QFETCH(QSize, covered);
    co2::Picture picture;
    picture.setPicture(m_drawing);
    picture.setPictureScale(scale);
    picture.resize(20, 12);
    QCOMPARE(picture.pictureSize(), QSize(10, 5));

    const QImage shown = picture.grab().toImage();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            // For 15 x 8, columns 0 to 13 in rows 0 to 6 must be black, and everything from column
            // 16 or row 9 on white; the edge between may hold blended colours and is not checked.
            const bool inside = x < covered.width() - 1 && y < covered.height() - 1;
            const bool outside = x > covered.width() || y > covered.height();
            if (inside)
                QCOMPARE(shown.pixelColor(x, y), QColor(Qt::black));
            else if (outside)
                QCOMPARE(shown.pixelColor(x, y), QColor(Qt::white));
        }
}

void TestPicture::rendersWholeIntoATarget()
{
    co2::Picture picture;
    picture.setPicture(m_drawing);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // 10 x 5 grows four times and fills 40 x 20 exactly, so (38, 18) is black and (38, 22), below
    // the target, stays white.
    picture.renderPicture(painter, QRectF(0, 0, 40, 20));
    painter.end();
    QCOMPARE(image.pixelColor(38, 18), QColor(Qt::black));
    QCOMPARE(image.pixelColor(38, 22), QColor(Qt::white));
}

QTEST_MAIN(TestPicture)
#include "tst_picture.moc"
