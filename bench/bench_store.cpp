// Times stores of a passport in a folder of many files against the same stores in an empty
// folder: the store must not list the folder each time to find leftover temporaries.
//
//   bench_store FOLDER                    runs the stores below in an empty folder and in FOLDER
//                                         (bench_listing's 100000-file folder), alternating, as
//                                         processes of their own; wall and CPU time, minimum and
//                                         median
//   bench_store --stores N FOLDER         stores a passport N times into FOLDER/bench-store.co2,
//                                         then removes it
#include "benchsupport.h"
#include "passport/passport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

using namespace co2;
using namespace co2::bench;

extern char** environ;

namespace {

constexpr int storesPerProcess = 100;
constexpr int processRuns = 7;

const QString storedName = QStringLiteral("bench-store.co2");

int store(int count, const QString& folder)
{
    Passport passport;
    for (const PassportKey& field : passportKeys)
        passport.setText(field.control, QStringLiteral("Поле ") + field.control);
    const QString path = QDir(folder).filePath(storedName);
    for (int i = 0; i < count; ++i) {
        passport.setText(std::size_t{0}, QString::number(i));
        passport.storeFile(path);
    }
    return QFile::remove(path) ? 0 : 1;
}

struct Times
{
    double wall;
    double cpu;
};

double milliseconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// One process of storesPerProcess stores; its wall time and its own CPU time.
Times runStores(const QByteArray& program, const QString& folder)
{
    const QByteArray count = QByteArray::number(storesPerProcess);
    const QByteArray where = QFile::encodeName(folder);
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("--stores"),
                          const_cast<char*>(count.constData()),
                          const_cast<char*>(where.constData()), nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    if (::posix_spawn(&child, program.constData(), nullptr, nullptr, argv, environ) != 0)
        return {-1, -1};
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    const double wall = elapsedMilliseconds(clock);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {-1, -1};
    return {wall, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
}

QString summary(const std::vector<double>& times)
{
    const Timing t = timing(times);
    return QStringLiteral("min %1 ms, median %2 ms").arg(t.min, 0, 'f', 1).arg(t.median, 0, 'f', 1);
}

int compare(const QString& full)
{
    const qsizetype files = QDir(full).entryList(QDir::Files).size();
    QTemporaryDir empty;
    if (!empty.isValid() || files == 0) {
        QTextStream(stderr) << QStringLiteral("no files in %1").arg(full) << Qt::endl;
        return 1;
    }
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
    for (int run = 0; run < processRuns; ++run) {
        for (int which = 0; which < 2; ++which) {
            const Times times = runStores(program, which == 0 ? empty.path() : full);
            if (times.wall < 0)
                return 1;
            wall[which].push_back(times.wall);
            cpu[which].push_back(times.cpu);
        }
    }
    QTextStream out(stdout);
    out << QStringLiteral("%1 stores, empty folder: wall %2; CPU %3")
               .arg(storesPerProcess)
               .arg(summary(wall[0]), summary(cpu[0]))
        << Qt::endl;
    out << QStringLiteral("%1 stores, %2 files: wall %3; CPU %4 (median %5 x empty; goal <= 2)")
               .arg(storesPerProcess)
               .arg(files)
               .arg(summary(wall[1]), summary(cpu[1]))
               .arg(timing(wall[1]).median / timing(wall[0]).median, 0, 'f', 2)
        << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QStringLiteral("--stores"))
        return store(args[2].toInt(), args[3]);
    if (args.size() != 2) {
        QTextStream(stderr) << QStringLiteral("usage: bench_store FOLDER | --stores N FOLDER")
                            << Qt::endl;
        return 2;
    }
    return compare(args[1]);
}
