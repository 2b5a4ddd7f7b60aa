#include "print/cupsqueue.h"

#include "toolkit/error.h"

#include <cstring>
#include <cups/cups.h>

namespace co2 {

void checkQueueAccepts(const QString& printer)
{
    const QByteArray name = printer.toUtf8();
    cups_dest_t* const dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return; // not a queue CUPS knows: the printer reports its own error
    const char* const accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    if (refuses)
        throw Error(QStringLiteral("Printer %1 does not accept jobs").arg(printer));
}

void checkJobAccepted(const QString& printer)
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    QString reason = QString::fromUtf8(cupsLastErrorString());
    // The message of an error gets its full stop where it is shown.
    if (reason.endsWith(u'.'))
        reason.chop(1);
    throw Error(QStringLiteral("Printer %1 refused the job: %2").arg(printer, reason));
}

} // namespace co2
