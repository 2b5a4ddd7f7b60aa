// Writes a folder of generated passport files for the process benchmarks:
//
//   bench_makepassports FOLDER COUNT   makes FOLDER/P000000.co2 ... unless it holds COUNT already
//
// Each passport is about 1 KB as labs keep them: three sections, 24 keys, Windows-1251, CR LF,
// with its date in one of the forms the date key reads (or no date key at all).
#include "benchsupport.h"
#include "search/passportfolder.h"
#include "toolkit/win1251.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace co2;
using namespace co2::bench;

namespace {

// Another text added here must not hold a percent sign followed by a digit, since the arg calls
// after the owner's in make would fill it in as a marker.
const QStringList owners = {
    QStringLiteral("ОАО \"Уральский завод тяжёлого машиностроения\", лаборатория НК"),
    QStringLiteral("ПАО \"Северсталь\", центральная заводская лаборатория"),
    QStringLiteral("АО \"Ижорские заводы\", служба неразрушающего контроля"),
    QStringLiteral("ООО \"Азовмаш-Диагностика\""),
    QStringLiteral("ФГУП \"Трубный завод\", отдел технического контроля"),
    QStringLiteral("ЗАО \"Мостострой-6\", лаборатория сварки и контроля")};

// Takes its random numbers from the DateMaker too, so dates and the other varying fields share one
// sequence, and the order of the calls in make decides what each passport gets.
class PassportMaker
{
public:
    explicit PassportMaker(unsigned seed) : m_dates(seed) {}

    QByteArray make(int index)
    {
        const QString date = m_dates.make();
        // A null date leaves out the whole line, key included, and not just its text. The line
        // brings its own line break, which is why the template has %1 directly before Number.
        const QString dateLine = date.isNull() ? QString() : QStringLiteral("Date=%1\n").arg(date);
        const QString& owner = owners[m_dates.between(0, int(owners.size()) - 1)];
        // The number keeps the last four digits of the index: 42 becomes 0042 and 10042 becomes
        // 0042 as well, so numbers repeat in folders of more than 10,000.
        QString text =
            QStringLiteral("[Header]\nFirmName=Центр стандартизации, метрологии и сертификации\n"
                           "Town=г. Екатеринбург\n%1Number=№ %2\nOwnerFirm=%3\n"
                           "CO_2Number=№ %4\nDateProduct= %5г.\n"
                           "Ref1=ультразвуковой дефектоскоп УД2-12 зав. № 3217, свидетельство о "
                           "поверке № 1045\n"
                           "Ref2=штангенциркуль ШЦ-II-250-0,05 № 3388, микрометр МК-25 № 1290\n"
                           "Ref3=ультразвуковой преобразователь\nPEP= П121-2,5-40-002\n")
                .arg(dateLine)
                .arg(index % 10000, 4, 10, QLatin1Char('0'))
                .arg(owner)
                .arg(m_dates.between(1, 99999))
                .arg(m_dates.between(1990, 2004));
        text += QStringLiteral(
            "[CommonData]\nWidth= 59 мм\nLenthEdit= 220 мм\nHeight= 30 мм\n"
            "Steel= сталь Ст20 ГОСТ 1050-88, нормализованная\nRz= Rz 5  \nAngleError=_0.2_\n"
            "Cl=_5920_\nCt=_3260_\nTimeCO2=_19,90_\nDiametrError=_0,05_\n"
            "EkvivalentSquare=_14,6_\n"
            "[Sign]\nPoveritel=Жилатов К.Р., инженер-метролог 1 категории\n"
            "SertificatNumber=___С48172_______\n");
        // Turns every line break into CR LF in one go, the one that came with the date line
        // included; the templates must therefore use a bare LF.
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return toWin1251(text);
    }

private:
    DateMaker m_dates;
};

bool makeFolder(const QString& path, int count)
{
    if (!QDir().mkpath(path))
        return false;
    // Only the number of files is compared. A folder with another count is written from P000000
    // on, over files of the same names.
    if (listPassportFiles(path).size() == count)
        return true;
    // With the count as the seed, the same count gives the same passports again from the same
    // build.
    PassportMaker maker(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        QFile file(QDir(path).filePath(QStringLiteral("P%1.co2").arg(i, 6, 10, QLatin1Char('0'))));
        const QByteArray bytes = maker.make(i);
        // A write that stores fewer bytes than the passport has counts as a failure, and the files
        // written before it stay in the folder.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool isNumber = false;
    // value(2) gives an empty string when the argument is missing, which toInt reports as no
    // number, so this line may come before the check of the argument count.
    const int count = args.value(2).toInt(&isNumber);
    // A count of 0 or less is refused here, so makeFolder has at least one file to write or find.
    if (args.size() != 3 || !isNumber || count < 1) {
        QTextStream(stderr) << QStringLiteral("usage: bench_makepassports FOLDER COUNT")
                            << Qt::endl;
        return 2;
    }
    if (!makeFolder(args[1], count)) {
        QTextStream(stderr) << QStringLiteral("cannot write passport files into %1").arg(args[1])
                            << Qt::endl;
        // 1 means the folder could not be written, while 2 above means wrong arguments, so a
        // calling script can tell them apart.
        return 1;
    }
    return 0;
}
