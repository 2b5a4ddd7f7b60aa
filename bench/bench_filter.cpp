// Times the search window's filter field on a folder of 100,000 passports through the real
// window, offscreen: each keystroke from the key press until the grid has been painted again,
// as a user types a word and erases it. The floor is the same keystroke into a line edit of
// its own, with nothing connected to it.
//
//   bench_filter FOLDER     FOLDER holds the passports (bench_listing's FOLDER/100000)
#include "benchsupport.h"
#include "passport/settingsfile.h"
#include "search/serchfileform.h"
#include "search/stringgridview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <ctime>
#include <vector>

using namespace co2;
using namespace co2::bench;

namespace {

const QString word = QStringLiteral("уральский");

double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Times
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

void press(QWidget* edit, Qt::Key key, const QString& text, QWidget* painted, Times& times)
{
    const double cpuBefore = cpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &up);
    painted->repaint();
    QApplication::processEvents();
    times.wall.push_back(elapsedMilliseconds(timer));
    times.cpu.push_back(cpuMilliseconds() - cpuBefore);
}

// Types the word and erases it again, key by key.
Times typeAndErase(QLineEdit* edit, QWidget* painted)
{
    Times times;
    for (const QChar c : word)
        press(edit, Qt::Key(c.toUpper().unicode()), QString(c), painted, times);
    for (qsizetype i = 0; i < word.size(); ++i)
        press(edit, Qt::Key_Backspace, QString(), painted, times);
    return times;
}

QString figures(const Times& times)
{
    return QStringLiteral("wall min %1 / median %2 / max %3 ms, CPU median %4 ms")
        .arg(*std::min_element(times.wall.begin(), times.wall.end()), 0, 'f', 2)
        .arg(timing(times.wall).median, 0, 'f', 2)
        .arg(*std::max_element(times.wall.begin(), times.wall.end()), 0, 'f', 2)
        .arg(timing(times.cpu).median, 0, 'f', 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: bench_filter FOLDER" << Qt::endl;
        return 2;
    }
    QTemporaryDir settings;
    setProgramSettingsPath(settings.filePath(QStringLiteral("co2passport.ini")));
    storePassportFolder(app.arguments()[1]);
    TSerchFileForm form(1.0);
    form.show();
    QApplication::processEvents();
    auto* filter = form.findChild<QLineEdit*>(QStringLiteral("FilterEdit"));
    auto* grid = form.findChild<StringGridView*>(QStringLiteral("FileStringGrid"));
    const int rows = grid->model()->rowCount();
    QLineEdit floor;
    floor.show();
    Times filtered;
    Times alone;
    for (int run = 0; run < runs; ++run) {
        const Times a = typeAndErase(&floor, &floor);
        const Times f = typeAndErase(filter, grid->viewport());
        alone.wall.insert(alone.wall.end(), a.wall.begin(), a.wall.end());
        alone.cpu.insert(alone.cpu.end(), a.cpu.begin(), a.cpu.end());
        filtered.wall.insert(filtered.wall.end(), f.wall.begin(), f.wall.end());
        filtered.cpu.insert(filtered.cpu.end(), f.cpu.begin(), f.cpu.end());
    }
    out << QStringLiteral("filter on %1 rows, %2 keystrokes typing \"%3\" and erasing it:")
               .arg(rows)
               .arg(filtered.wall.size())
               .arg(word)
        << Qt::endl;
    out << QStringLiteral("  filter field: %1").arg(figures(filtered)) << Qt::endl;
    out << QStringLiteral("  bare line edit: %1").arg(figures(alone)) << Qt::endl;
    return 0;
}
