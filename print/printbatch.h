#pragma once

#include "print/printjob.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace co2 {

// Passports read from their files for printing together, each as a fresh editor window would
// show it, with the file's full path as its caption, in the order of the paths.
struct PassportBatch
{
    QList<PrintRequest> requests;
    // The paths that name no file or a file that holds no passport, in the order given.
    QStringList skipped;
};
PassportBatch readPassportBatch(const QStringList& paths);

} // namespace co2
