#pragma once

#include "passport/passport.h"
#include "print/printjob.h"
#include "toolkit/error.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace co2 {

// Why a file gives no passport to print, as the command line and the window say it.
Error passportFileError(PassportFile::Fault fault, const QString& path);

// Passports read from their files for printing together, each as a fresh editor window would
// show it, with the file's full path as its caption, in the order of the paths.
struct PassportBatch
{
    struct Skipped
    {
        QString path;
        PassportFile::Fault fault;
    };
    QList<PrintRequest> requests;
    // The paths that give no passport (missing, unreadable, too large, none of its sections), in
    // the order given.
    QList<Skipped> skipped;

    QStringList skippedPaths() const;
};
PassportBatch readPassportBatch(const QStringList& paths);

} // namespace co2
