#pragma once

#include "toolkit/dialogs.h"

namespace co2 {

// Qt's boxes and file dialogs: modal, centred on the screen, with English buttons whatever Qt's
// translation.
Dialogs& qtDialogs();

} // namespace co2
