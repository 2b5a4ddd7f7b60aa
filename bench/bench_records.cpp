// The cost of keeping records, program against floor as processes on the same files, runs
// alternating, wall and CPU time (the child's user + system), minimum and median:
//   a store with history (a version, the journal, the lock) against the same store without, into
//   a passport of a folder of 10,000 passports, both from this program as a process of its own;
//   `co2passport verify` over 10,000 passports with journals against `cat` of the same files.
// bench_records CO2PASSPORT FOLDER    (FOLDER keeps the generated passports between runs)
// bench_records --store kept|plain FILE   (one store, the child of the first figure)
#include "passport/history.h"
#include "passport/passport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int passportCount = 10'000;
constexpr int storeRuns = 40;
constexpr int verifyRuns = 7;

struct Times
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

double seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double now()
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the command as a process, its output thrown away; adds its wall and CPU time.
void run(const std::vector<QByteArray>& command, Times& times)
{
    std::vector<char*> argv;
    for (const QByteArray& arg : command)
        argv.push_back(const_cast<char*>(arg.constData()));
    argv.push_back(nullptr);
    // What is buffered goes out once, not once more from each child.
    std::fflush(stdout);
    const double start = now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    times.wall.push_back((now() - start) * 1e3);
    times.cpu.push_back((seconds(usage.ru_utime) + seconds(usage.ru_stime)) * 1e3);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        std::fprintf(stderr, "failed: %s\n", command.front().constData());
}

double minimum(std::vector<double> v)
{
    return *std::min_element(v.begin(), v.end());
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void report(const char* what, const Times& program, const Times& floor, const char* floorName)
{
    std::printf("%s: wall min %.1f median %.1f ms, CPU min %.1f median %.1f ms; %s: wall min "
                "%.1f median %.1f ms, CPU min %.1f median %.1f ms; median wall ratio %.2f\n",
                what, minimum(program.wall), median(program.wall), minimum(program.cpu),
                median(program.cpu), floorName, minimum(floor.wall), median(floor.wall),
                minimum(floor.cpu), median(floor.cpu), median(program.wall) / median(floor.wall));
}

co2::Passport numbered(int number)
{
    co2::Passport passport;
    passport.setText(u"NumberProtocolEdit", QStringLiteral("№ %1").arg(number, 5, 10, QChar(u'0')));
    passport.setText(u"OwnerFirmEdit", QStringLiteral("ОАО Завод %1").arg(number % 97));
    passport.setText(u"TownEdit", QStringLiteral("Тверь"));
    return passport;
}

// Passports saved through the program, each with its journal, made once.
void makeFolder(const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < passportCount; ++i) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("p%1.co2").arg(i, 5, 10, QChar(u'0')));
        if (!QFileInfo::exists(path))
            co2::PassportHistory(path).store(numbered(i));
    }
}

int storeOnce(const QString& how, const QString& file)
{
    static int change = 0;
    co2::Passport passport = co2::Passport::readFile(file);
    passport.setText(u"TownEdit", QStringLiteral("Тверь %1").arg(::getpid() + ++change));
    if (how == QLatin1StringView("kept"))
        co2::PassportHistory(file).store(passport);
    else
        passport.storeFile(file);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == QLatin1StringView("--store"))
        return storeOnce(args.value(2), args.value(3));
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: bench_records CO2PASSPORT FOLDER\n");
        return 2;
    }
    const QString folder = args.value(2) + QStringLiteral("/records10000");
    makeFolder(folder);
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    // One passport of the folder for each kind of store, so that each keeps its own journal.
    const QByteArray kept = (folder + QStringLiteral("/p00001.co2")).toLocal8Bit();
    const QByteArray plain = (folder + QStringLiteral("/p00002.co2")).toLocal8Bit();
    Times withHistory;
    Times without;
    for (int i = 0; i < storeRuns; ++i) {
        run({self, "--store", "kept", kept}, withHistory);
        run({self, "--store", "plain", plain}, without);
    }
    report("store with history", withHistory, without, "store without history");

    const QByteArray program = args.value(1).toLocal8Bit();
    const QByteArray cat = "cat \"$0\"/*.co2 > /dev/null";
    Times verify;
    Times catTimes;
    for (int i = 0; i < verifyRuns; ++i) {
        run({program, "verify", folder.toLocal8Bit()}, verify);
        run({"sh", "-c", cat, folder.toLocal8Bit()}, catTimes);
    }
    report("verify of 10,000 passports", verify, catTimes, "cat of them");
    return 0;
}
