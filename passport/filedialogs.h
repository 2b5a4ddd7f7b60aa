#pragma once

#include "toolkit/dialogs.h"

namespace co2 {

// The file dialogs of the file commands, which add the folder to start in.

// Opens a passport file.
extern const Dialogs::FileRequest OpenDialog;
// Saves the passport under a name; proposes "noname" and forces the extension ".co2".
extern const Dialogs::FileRequest SaveDialog;
// Picks the passport file to delete (a save dialog, as the user names a file to overwrite).
extern const Dialogs::FileRequest DeleteDialog;

} // namespace co2
