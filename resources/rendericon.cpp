// Build-time tool: renders an SVG icon into a square PNG for the fixed-size folders of the icon
// theme, so that desktops without SVG support still find the program's icon.
//   co2rendericon INPUT.svg OUTPUT.png SIZE

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

int fail(const char* message, const char* argument)
{
    std::fprintf(stderr, "co2rendericon: %s%s\n", message, argument);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Runs inside the build, where there may be no display; text in an icon still needs fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4)
        return fail("usage: co2rendericon INPUT.svg OUTPUT.png SIZE", "");

    bool sizeOk = false;
    const int size = QString::fromLocal8Bit(argv[3]).toInt(&sizeOk);
    if (!sizeOk || size < 1 || size > 4096)
        return fail("bad size: ", argv[3]);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid())
        return fail("cannot read ", argv[1]);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG"))
        return fail("cannot write ", argv[2]);
    return 0;
}
