#include "print/cupsqueue.h"

#include "toolkit/error.h"

#include <QLibrary>
#include <cstring>
#include <cups/cups.h>

namespace co2 {

namespace {

// CUPS is asked only when a job goes to a printer, so the library is loaded then, not at every
// start of the program: its thirty-odd dependencies would cost each command a few milliseconds.
// Qt's own printing has it loaded by then, and a library is loaded once per process, so the
// last error of a job Qt submitted is the one read here. Without CUPS there is no one to ask.
struct Cups
{
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;
    decltype(&cupsLastErrorString) lastErrorString = nullptr;

    bool loaded() const
    {
        return getNamedDest && getOption && freeDests && lastError && lastErrorString;
    }
};

template <typename F> void resolve(QLibrary& library, F& function, const char* name)
{
    function = reinterpret_cast<F>(library.resolve(name));
}

const Cups& cups()
{
    static const Cups loaded = [] {
        Cups functions;
        QLibrary library(QStringLiteral("cups"), 2);
        resolve(library, functions.getNamedDest, "cupsGetNamedDest");
        resolve(library, functions.getOption, "cupsGetOption");
        resolve(library, functions.freeDests, "cupsFreeDests");
        resolve(library, functions.lastError, "cupsLastError");
        resolve(library, functions.lastErrorString, "cupsLastErrorString");
        return functions;
    }();
    return loaded;
}

} // namespace

void checkQueueAccepts(const QString& printer)
{
    const Cups& api = cups();
    if (!api.loaded())
        return;
    const QByteArray name = printer.toUtf8();
    cups_dest_t* const dest = api.getNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return; // not a queue CUPS knows: the printer reports its own error
    const char* const accepting =
        api.getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && std::strcmp(accepting, "false") == 0;
    api.freeDests(1, dest);
    if (refuses)
        throw Error(QStringLiteral("Printer %1 does not accept jobs").arg(printer));
}

void checkJobAccepted(const QString& printer)
{
    const Cups& api = cups();
    if (!api.loaded() || api.lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return;
    QString reason = QString::fromUtf8(api.lastErrorString());
    // The message of an error gets its full stop where it is shown.
    if (reason.endsWith(u'.'))
        reason.chop(1);
    throw Error(QStringLiteral("Printer %1 refused the job: %2").arg(printer, reason));
}

} // namespace co2
