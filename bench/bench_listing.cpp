// Times the search window's work on folders of generated passport files: listing and loading
// the grid, each sort, beside cat reading the same files; and the peak memory of listing and
// loading the largest folder.
//
//   bench_listing FOLDER           makes FOLDER/1000, /10000 and /100000 (kept for later runs)
//                                  and reports the times
//   bench_listing --peak FOLDER    lists, loads and date-sorts FOLDER and prints the peak RSS;
//                                  run it from a small process (a shell), since a process
//                                  inherits the peak of the one it was forked from
#include "benchsupport.h"
#include "search/passportfolder.h"
#include "search/passportgrid.h"
#include "toolkit/win1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <vector>

using namespace co2;
using namespace co2::bench;

namespace {

// The lengths and first words differ, to give the owner column something to sort. A text here must
// not hold a percent sign followed by a digit, because the arg calls after it in make would fill
// that in as a marker.
const QStringList owners = {
    QStringLiteral("ОАО \"Уральский завод тяжёлого машиностроения\", лаборатория НК"),
    QStringLiteral("ПАО \"Северсталь\", центральная заводская лаборатория"),
    QStringLiteral("АО \"Ижорские заводы\", служба неразрушающего контроля"),
    QStringLiteral("ООО \"Азовмаш-Диагностика\""),
    QStringLiteral("ФГУП \"Трубный завод\", отдел технического контроля"),
    QStringLiteral("ЗАО \"Мостострой-6\", лаборатория сварки и контроля")};

// A passport of about 1 KB as labs keep them: three sections, 24 keys,
// Windows-1251, CR LF.
class PassportMaker
{
public:
    // The count of the folder serves as the seed, so a folder made anew with the same build gets
    // the same passports.
    explicit PassportMaker(unsigned seed) : m_random(seed) {}

    // Each call draws from the one generator, so a passport depends on the calls before it as well
    // as on its index. Another draw added here changes all the passports that follow.
    QByteArray make(int index)
    {
        // Days stop at 28 so that the date exists in every month, February included.
        const QString date = QStringLiteral(" %1 %2 %3г.")
                                 .arg(between(1, 28))
                                 .arg(monthNames[between(0, 11)])
                                 .arg(between(1995, 2005));
        const QString& owner = owners[between(0, int(owners.size()) - 1)];
        // The number is the index's last four digits, padded with zeros: index 7 gives 0007 and
        // index 12345 gives 2345. In the folder of 100,000 each number therefore comes ten times,
        // and sorting by it meets equal keys.
        QString text =
            QStringLiteral("[Header]\nFirmName=Центр стандартизации, метрологии и сертификации\n"
                           "Town=г. Екатеринбург\nDate=%1\nNumber=№ %2\nOwnerFirm=%3\n"
                           "CO_2Number=№ %4\nDateProduct= %5г.\n"
                           "Ref1=ультразвуковой дефектоскоп УД2-12 зав. № 3217, свидетельство о "
                           "поверке № 1045\n"
                           "Ref2=штангенциркуль ШЦ-II-250-0,05 № 3388, микрометр МК-25 № 1290\n"
                           "Ref3=ультразвуковой преобразователь\nPEP= П121-2,5-40-002\n")
                .arg(date)
                .arg(index % 10000, 4, 10, QLatin1Char('0'))
                .arg(owner)
                .arg(between(1, 99999))
                .arg(between(1990, 2004));
        text += QStringLiteral(
            "[CommonData]\nWidth= 59 мм\nLenthEdit= 220 мм\nHeight= 30 мм\n"
            "Steel= сталь Ст20 ГОСТ 1050-88, нормализованная\nRz= Rz 5  \nAngleError=_0.2_\n"
            "Cl=_5920_\nCt=_3260_\nTimeCO2=_19,90_\nDiametrError=_0,05_\n"
            "EkvivalentSquare=_14,6_\n"
            "[Sign]\nPoveritel=Жилатов К.Р., инженер-метролог 1 категории\n"
            "SertificatNumber=___С48172_______\n");
        // Done once on the whole text, after both parts are joined, so the templates above must
        // keep to a bare LF; a CR LF written there would end up with two CRs.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return toWin1251(text);
    }

private:
    // Both ends are included, so an index into a list needs its size minus one as the upper bound.
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(m_random);
    }

    std::mt19937 m_random;
};

bool makeFolder(const QString& path, int count)
{
    if (!QDir().mkpath(path))
        return false;
    // A folder that already lists the right number of files is taken as it is, without looking
    // into them. After a change to PassportMaker the old folders have to be deleted for it to
    // show.
    if (listPassportFiles(path).size() == count)
        return true;
    PassportMaker maker(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        // Six digits with leading zeros keep the order of names the order of indexes, from P000000
        // to P099999 in the largest folder.
        QFile file(QDir(path).filePath(QStringLiteral("P%1.co2").arg(i, 6, 10, QLatin1Char('0'))));
        const QByteArray bytes = maker.make(i);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

// The median of a few runs after one that warms the cache.
double medianMilliseconds(const std::function<void()>& work)
{
    // This run is not timed. It also means that work is called once more than runs, so it has to
    // be repeatable.
    work();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(elapsedMilliseconds(timer));
    }
    return median(std::move(times));
}

void catFiles(const QString& folder)
{
    // After -c and the script, bash takes the next argument as $0, so the folder reaches find
    // without being pasted into the script, and spaces or quotes in its path do no harm. The zero
    // bytes between names do the same for the files.
    QProcess::execute(
        QStringLiteral("bash"),
        {QStringLiteral("-c"),
         QStringLiteral("find \"$0\" -name '*.co2' -print0 | xargs -0 cat > /dev/null"), folder});
}

// setFolder has to come before update, and the names are taken only after it; they are passed with
// the list's own folder so that both belong together.
QList<PassportRow> listAndLoad(const QString& folder)
{
    PassportFolder list;
    list.setFolder(folder);
    list.update();
    return loadRows(list.folder(), list.names());
}

void report(QTextStream& out, const QString& folder, int count)
{
    const double cat = medianMilliseconds([&] { catFiles(folder); });
    // Declared outside the timed work because the rows of the last loading are the input of the
    // column sorts below.
    QList<PassportRow> rows;
    const double load = medianMilliseconds([&] { rows = listAndLoad(folder); });
    // Lists and loads again with a new grid in each run, so the sort does not start from rows that
    // an earlier run has already put in order. The figure therefore holds the whole way from the
    // folder to the sorted grid, and it is the one compared with cat: 90 ms against 50 ms gives
    // 1.80.
    const double listAndDate = medianMilliseconds([&] {
        PassportGrid grid;
        grid.setRows(listAndLoad(folder));
        grid.sortOnDate();
    });
    out << QStringLiteral("%1 files: cat %2 ms, list+load %3 ms, list+load+date sort %4 ms "
                          "(%5 x cat; goal <= 2)")
               .arg(count, 6)
               .arg(cat, 0, 'f', 1)
               .arg(load, 0, 'f', 1)
               .arg(listAndDate, 0, 'f', 1)
               .arg(listAndDate / cat, 0, 'f', 2)
        << Qt::endl;
    // Column 0 is left out of the sorts. The width of -19 pads the titles on the right, so the
    // times line up.
    for (int column = 1; column < PassportGrid::ColumnCount; ++column)
        out << QStringLiteral("%1 files: sort by %2: %3 ms")
                   .arg(count, 6)
                   .arg(PassportGrid::title(column), -19)
                   .arg(sortMilliseconds(rows, column), 0, 'f', 2)
            << Qt::endl;
}

// Linux gives ru_maxrss in kilobytes, so 204800 becomes 200.0 MB. It is the highest value so far
// and does not fall when memory is freed.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

int peak(const QString& folder)
{
    // Read before any listing, to show how much of the final peak the process had already reached
    // at its start.
    const double atStart = peakMegabytes();
    PassportGrid grid;
    grid.setRows(listAndLoad(folder));
    grid.sortOnDate();
    QTextStream(stdout) << QStringLiteral("listing %1: %2 rows, peak RSS %3 MB (%4 MB before)")
                               .arg(folder)
                               .arg(grid.rowCount())
                               .arg(peakMegabytes(), 0, 'f', 1)
                               .arg(atStart, 0, 'f', 1)
                        << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Has to come before the check for two arguments, which would answer this form with the usage
    // text.
    if (args.size() == 3 && args[1] == QStringLiteral("--peak"))
        return peak(args[2]);
    if (args.size() != 2) {
        QTextStream(stderr) << QStringLiteral("usage: bench_listing FOLDER | --peak FOLDER")
                            << Qt::endl;
        return 2;
    }
    QTextStream out(stdout);
    // From small to large, each folder reported as soon as it is measured, so the earlier figures
    // are already out when a later folder cannot be written.
    for (int count : {1000, 10000, 100000}) {
        const QString folder = QDir(args[1]).filePath(QString::number(count));
        if (!makeFolder(folder, count)) {
            out << QStringLiteral("cannot write passport files into %1").arg(folder) << Qt::endl;
            return 1;
        }
        report(out, folder, count);
    }
    return 0;
}
