// A second workstation for the records tests, as a process of its own:
//   recordsworker take FOLDER N        takes N numbers from the folder's counter, one a line
//   recordsworker hold FOLDER          holds the counter's lock, says "locked", waits to be killed
//   recordsworker settings INI KEY N   N changes of one key of the settings file
#include "passport/numbercounter.h"
#include "passport/recordlock.h"
#include "passport/settingsfile.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>
#include <cstdio>

namespace {

int take(const QString& folder, int count)
{
    QTextStream out(stdout);
    const co2::NumberCounter counter(folder);
    for (int i = 0; i < count; ++i)
        out << counter.takeNext(0) << '\n';
    return 0;
}

int hold(const QString& folder)
{
    const co2::NumberCounter counter(folder);
    counter.set(0);
    const co2::RecordLock lock(counter.path());
    std::puts("locked");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

int changeSettings(const QString& ini, const QString& key, int count)
{
    co2::setProgramSettingsPath(ini);
    for (int i = 1; i <= count; ++i) {
        if (key == QLatin1StringView("FilePath"))
            co2::storePassportFolder(QStringLiteral("/folder/%1").arg(i));
        else
            co2::storePassportCounter(static_cast<std::int16_t>(i));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    try {
        if (args.value(1) == QLatin1StringView("take"))
            return take(args.value(2), args.value(3).toInt());
        if (args.value(1) == QLatin1StringView("hold"))
            return hold(args.value(2));
        if (args.value(1) == QLatin1StringView("settings"))
            return changeSettings(args.value(2), args.value(3), args.value(4).toInt());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
