#include "app/printcommands.h"

#include "passport/settingsfile.h"
#include "print/pdfexport.h"
#include "print/printbatch.h"
#include "search/passportfolder.h"
#include "toolkit/error.h"

#include <QFileInfo>
#include <QTextStream>

namespace co2 {

namespace {

QPageSize pageSizeOf(Command::Paper paper)
{
    return QPageSize(paper == Command::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

// The files the inputs name: a file as given, a folder by its passport files.
QStringList filesOf(const QStringList& inputs, bool withSubfolders)
{
    QStringList files;
    for (const QString& input : inputs) {
        if (!QFileInfo(input).isDir()) {
            files.append(input);
            continue;
        }
        const QString folder = listingFolder(input);
        const QStringList names =
            withSubfolders ? listPassportFilesWithSubfolders(folder) : listPassportFiles(folder);
        for (const QString& name : names)
            files.append(joinPath(folder, name));
    }
    return files;
}

void reportSkipped(const QStringList& skipped)
{
    QTextStream err(stderr);
    for (const QString& path : skipped) {
        err << (QFileInfo(path).isFile() ? QStringLiteral("Not a passport file \"%1\".\n")
                                         : QStringLiteral("Cannot open file \"%1\".\n"))
                   .arg(path);
    }
}

// Prints the passports of the inputs; the exit code is 1 as well when any input was skipped.
int runBatch(const QStringList& inputs, bool withSubfolders,
             const std::function<void(const QList<PrintRequest>&)>& print)
{
    bool skipped = false;
    const int exitCode = exitCodeOf([&] {
        const PassportBatch batch = readPassportBatch(filesOf(inputs, withSubfolders));
        reportSkipped(batch.skipped);
        skipped = !batch.skipped.isEmpty();
        if (!batch.requests.isEmpty())
            print(batch.requests);
        else if (!skipped)
            throw Error(QStringLiteral("No passport files found"));
    });
    return skipped ? 1 : exitCode;
}

} // namespace

int runPdfCommand(const QStringList& inputs, bool withSubfolders, const QString& out, int dpi,
                  Command::Paper paper)
{
    return runBatch(inputs, withSubfolders, [&](const QList<PrintRequest>& requests) {
        writePdf(requests, out, dpi, pageSizeOf(paper));
    });
}

int runPrintCommand(const QStringList& inputs, bool withSubfolders, const QString& printer,
                    int copies)
{
    return runBatch(inputs, withSubfolders, [&](const QList<PrintRequest>& requests) {
        printCopies(requests, printer, copies);
    });
}

int exitCodeOf(const std::function<void()>& command)
{
    try {
        command();
        return 0;
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Error*>(&e);
        QTextStream(stderr) << (own ? own->message() : QString::fromLocal8Bit(e.what())) << ".\n";
        return 1;
    }
}

} // namespace co2
