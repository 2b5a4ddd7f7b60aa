// The editor's start to its first shown frame, as a process that ends there, for bench_process:
//
//   bench_editorstart          starts the editor as the program does and ends at its first frame
//   bench_editorstart --bare   the floor: a bare window in the same kind of process
//
// Offscreen unless QT_QPA_PLATFORM says otherwise. The process ends at once after the window's
// first paint has been flushed, so the time of its shutdown plays no part.
#include "app/editorstart.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

namespace {

class FirstFrame : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            QTimer::singleShot(0, [] { std::_Exit(0); });
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool bare = argc == 2 && std::strcmp(argv[1], "--bare") == 0;
    co2::setUpProgram();
    QApplication app(argc, argv);
    FirstFrame firstFrame;
    app.installEventFilter(&firstFrame);
    if (!bare) {
        co2::setUpWindowedApplication();
        return co2::runEditor(QString());
    }
    QWidget window;
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
