/*
 * Runs the PDF and print commands. filesOf expands the inputs into a flat list of files; runBatch
 * reads them, reports the skipped ones and passes the rest to a callback that writes the PDF or
 * prints. The work runs inside exitCodeOf, so a thrown Error becomes a message and exit code 1.
 */
#include "app/printcommands.h"

#include "app/exitcode.h"
#include "passport/settingsfile.h"
#include "print/pdfexport.h"
#include "print/printbatch.h"
#include "search/passportfolder.h"
#include "toolkit/error.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <sys/stat.h>

namespace co2 {

namespace {

QPageSize pageSizeOf(Command::Paper paper)
{
    return QPageSize(paper == Command::Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

// Compares device and inode numbers, which stat() takes from the target of a symbolic link, so
// hard and symbolic links to a file count as that file. If either path cannot be examined the
// answer is false, as when the PDF does not exist yet.
bool isSameFile(const QString& a, const QString& b)
{
    struct stat first = {};
    struct stat second = {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The files the inputs name: a file as given, a folder by its passport files.
QStringList filesOf(const QStringList& inputs, bool withSubfolders)
{
    QStringList files;
    for (const QString& input : inputs) {
        // A path that does not exist is no folder either and stays in the list, to be dealt with
        // when the batch is read. A file named twice is listed twice.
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

void reportSkipped(const PassportBatch& batch)
{
    QTextStream err(stderr);
    for (const PassportBatch::Skipped& file : batch.skipped)
        err << passportFileError(file.fault, file.path).message() << ".\n";
}

// Prints the passports of the files; the exit code is 1 as well when any file was skipped.
int runBatch(const QStringList& files, const std::function<void(const QList<PrintRequest>&)>& print)
{
    // Kept outside the lambda because exitCodeOf only tells success from a thrown error. If one of
    // three files is skipped, the others are still printed but the result is 1; if all are
    // skipped, nothing is printed and no further message is added.
    bool skipped = false;
    const int exitCode = exitCodeOf([&] {
        const PassportBatch batch = readPassportBatch(files);
        reportSkipped(batch);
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
    const QStringList files = filesOf(inputs, withSubfolders);
    // Writing the pages would destroy a passport they show, also through a link.
    for (const QString& file : files)
        if (isSameFile(file, out))
            return exitCodeOf([&] {
                throw Error(QStringLiteral("The PDF file \"%1\" is the passport file").arg(out));
            });
    return runBatch(files, [&](const QList<PrintRequest>& requests) {
        writePdf(requests, out, dpi, pageSizeOf(paper));
    });
}

int runPrintCommand(const QStringList& inputs, bool withSubfolders, const QString& printer,
                    int copies)
{
    return runBatch(filesOf(inputs, withSubfolders), [&](const QList<PrintRequest>& requests) {
        printCopies(requests, printer, copies);
    });
}

int runPrintCommand(const QStringList& inputs, bool withSubfolders, PrintTarget& target, int copies)
{
    return runBatch(filesOf(inputs, withSubfolders), [&](const QList<PrintRequest>& requests) {
        printCopies(target, requests, copies);
    });
}

} // namespace co2
