// The records' part of the benchmarks, timed by bench_process (bench/run.sh):
//   bench_records make FOLDER        10,000 passports saved through the program, each with its
//                                    journal (made once; kept between runs)
//   bench_records store kept FILE    one store as Save does it, keeping a version and the event
//   bench_records store plain FILE   the same store without records, the floor of the first
// The two stores go into passports of that folder, so each looks at a folder of 10,000 passports.
#include "passport/history.h"
#include "passport/passport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int passportCount = 10'000;

co2::Passport numbered(int number)
{
    co2::Passport passport;
    passport.setText(u"NumberProtocolEdit",
                     QStringLiteral("№ %1").arg(number, 5, 10, QLatin1Char('0')));
    passport.setText(u"OwnerFirmEdit", QStringLiteral("ОАО Завод %1").arg(number % 97));
    passport.setText(u"TownEdit", QStringLiteral("Тверь"));
    return passport;
}

int makeFolder(const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < passportCount; ++i) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("p%1.co2").arg(i, 5, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(path))
            co2::PassportHistory(path).store(numbered(i));
    }
    return 0;
}

// Each store changes the passport, as a user's Save after an edit does.
int storeOnce(const QString& how, const QString& file)
{
    co2::Passport passport = co2::Passport::readFile(file);
    passport.setText(u"TownEdit", QStringLiteral("Тверь %1").arg(::getpid()));
    if (how == QLatin1StringView("kept"))
        co2::PassportHistory(file).store(passport);
    else
        passport.storeFile(file);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1StringView("make"))
        return makeFolder(args[2]);
    if (args.size() == 4 && args[1] == QLatin1StringView("store"))
        return storeOnce(args[2], args[3]);
    std::fputs("usage: bench_records make FOLDER | store kept|plain FILE\n", stderr);
    return 2;
}
