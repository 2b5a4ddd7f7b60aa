/*
 * Turns a caught exception into one message for the current dialogs.
 */
#include "toolkit/errorreport.h"

#include "toolkit/dialogs.h"
#include "toolkit/error.h"

namespace co2 {

void reportError(const std::exception& error)
{
    const auto* own = dynamic_cast<const Error*>(&error);
    // Other exceptions offer only what(), read here in the local 8-bit encoding.
    const QString message = own ? own->message() : QString::fromLocal8Bit(error.what());
    dialogs().errorReport(message + QLatin1Char('.'));
}

} // namespace co2
