/*
 * Reads passport files into print requests and words the reasons why a file gives none. A path
 * ends up either in the requests or among the skipped, so one bad file does not stop the rest.
 * Duplicate paths are kept and print twice.
 */
#include "print/printbatch.h"

#include "print/formdesign.h"

namespace co2 {

Error passportFileError(PassportFile::Fault fault, const QString& path)
{
    switch (fault) {
    case PassportFile::Fault::TooLarge:
        return Error(QStringLiteral("File \"%1\" is larger than 1 MiB: no passport").arg(path));
    case PassportFile::Fault::Unreadable:
        return Error(QStringLiteral("Cannot read file \"%1\"").arg(path));
    case PassportFile::Fault::NoPassport:
        return Error(QStringLiteral("File \"%1\" holds no passport").arg(path));
    default:
        return Error(QStringLiteral("Cannot open file \"%1\"").arg(path));
    }
}

QStringList PassportBatch::skippedPaths() const
{
    QStringList paths;
    for (const Skipped& file : skipped)
        paths.append(file.path);
    return paths;
}

PassportBatch readPassportBatch(const QStringList& paths)
{
    PassportBatch batch;
    for (const QString& path : paths) {
        const PassportFile read = PassportFile::read(path);
        if (read.fault != PassportFile::Fault::None) {
            batch.skipped.append({path, read.fault});
            continue;
        }
        // The passport is completed with the form's texts once, here, and stored in the closure.
        // Every later call returns that same passport, so changes to the file after reading do not
        // reach the print.
        batch.requests.append({path, [passport = FormDesign::passportForm().completed(
                                          read.passport)] { return passport; }});
    }
    return batch;
}

} // namespace co2
