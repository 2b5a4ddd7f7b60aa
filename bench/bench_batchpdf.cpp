// Times one PDF of many passports against the PDF of one, both as runs of the program itself,
// alternating on the same files, and reports the size of a page.
//
//   bench_batchpdf PROGRAM FOLDER     FOLDER holds the passports (bench_listing's FOLDER/1000)
#include "benchsupport.h"
#include "search/passportfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>
#include <vector>

using namespace co2;
using namespace co2::bench;

namespace {

// Timed runs of each kind. One and all take turns, so a slow spell of the machine falls on both
// and not on one side of the ratio.
constexpr int alternations = 5;

// One entry per successful run in each list; runTimed appends to both together, so the same index
// means the same run.
struct Times
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

// User plus system time of the child processes that have ended and been waited for. A running
// child is not in it yet, so runTimed reads it again only after waitForFinished.
double childrenCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

bool runTimed(const QString& program, const QStringList& arguments, Times& times)
{
    // The total covers all children so far, so the cost of one run is the difference between two
    // readings.
    const double cpuBefore = childrenCpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    // Waits at most 600,000 ms, which is ten minutes. A program that does not start, runs longer
    // or returns another code than 0 leaves no entry in times.
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return false;
    times.wall.push_back(elapsedMilliseconds(timer));
    times.cpu.push_back(childrenCpuMilliseconds() - cpuBefore);
    return true;
}

// The list must not be empty, as the end iterator would be dereferenced; main calls this only
// after every run has succeeded.
double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

QString figures(const Times& times)
{
    return QStringLiteral("wall min %1 / median %2 ms, CPU min %3 / median %4 ms")
        .arg(minimum(times.wall), 0, 'f', 1)
        .arg(timing(times.wall).median, 0, 'f', 1)
        .arg(minimum(times.cpu), 0, 'f', 1)
        .arg(timing(times.cpu).median, 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: bench_batchpdf PROGRAM FOLDER" << Qt::endl;
        return 2;
    }
    const QString& program = args[1];
    const QString folder = listingFolder(args[2]);
    const QStringList names = listPassportFiles(folder);
    QTemporaryDir scratch;
    if (names.isEmpty() || !scratch.isValid()) {
        out << "no passports in " << folder << Qt::endl;
        return 1;
    }
    const QString onePdf = scratch.filePath(QStringLiteral("one.pdf"));
    const QString allPdf = scratch.filePath(QStringLiteral("all.pdf"));
    // The single run prints the first file of the very folder that the batch run is given whole,
    // so its page is one of the batch's pages.
    const QStringList one = {QStringLiteral("pdf"), QDir(folder).filePath(names.first()),
                             QStringLiteral("-o"), onePdf};
    const QStringList all = {QStringLiteral("pdf"), folder, QStringLiteral("-o"), allPdf};
    Times single;
    Times batch;
    // A run of each first fills the file cache and the font cache.
    Times warmUp;
    // The warm-up times go into a list of their own that is not reported, so the slower first runs
    // stay out of the medians.
    if (!runTimed(program, one, warmUp) || !runTimed(program, all, warmUp)) {
        out << "the program failed" << Qt::endl;
        return 1;
    }
    for (int run = 0; run < alternations; ++run) {
        if (!runTimed(program, one, single) || !runTimed(program, all, batch))
            return 1;
    }
    const auto pages = double(names.size());
    out << QStringLiteral("pdf of 1 passport:     %1").arg(figures(single)) << Qt::endl;
    out << QStringLiteral("pdf of %1 passports: %2").arg(names.size()).arg(figures(batch))
        << Qt::endl;
    // With 1000 passports, a batch median of 2000 ms and a single median of 125 ms this prints
    // 16.0 x and 2.00 ms per page. The cost per page includes its share of the program's start.
    out << QStringLiteral("%1 pages / 1 page, median wall: %2 x (goal < 20 x); %3 ms per page")
               .arg(names.size())
               .arg(timing(batch.wall).median / timing(single.wall).median, 0, 'f', 1)
               .arg(timing(batch.wall).median / pages, 0, 'f', 2)
        << Qt::endl;
    out << QStringLiteral("size: %1 KB for %2 pages, %3 KB per page (1 page alone: %4 KB)")
               .arg(double(QFileInfo(allPdf).size()) / 1024.0, 0, 'f', 0)
               .arg(names.size())
               .arg(double(QFileInfo(allPdf).size()) / 1024.0 / pages, 0, 'f', 1)
               .arg(double(QFileInfo(onePdf).size()) / 1024.0, 0, 'f', 1)
        << Qt::endl;
    return 0;
}
