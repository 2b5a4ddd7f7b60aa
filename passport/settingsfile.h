#pragma once

#include "passport/passport.h"

#include <QLatin1StringView>
#include <QString>
#include <cstdint>

namespace co2 {

inline constexpr QLatin1StringView settingSection{"Setting"};
inline constexpr QLatin1StringView filePathKey{"FilePath"};
inline constexpr QLatin1StringView numberKey{"Number"};

// The program settings file holds section Setting and the template. Nothing of it is cached:
// every read opens the file anew, every write is read, change and atomic replace of the whole
// file (its folder is created when missing, as a fresh per-user configuration folder may be).

// Test seam: use this file instead of the rule below; an empty path restores the rule.
void setProgramSettingsPath(const QString& path);
// The settings file of this executable (see programSettingsPathFor).
QString programSettingsPath();
// The executable's path with ".ini" for its extension when a file of that name lies beside it
// (a portable copy is made by creating that file), else co2passport.ini in the per-user
// configuration folder. Whether the executable's folder is writable does not count: a home
// install or a build tree is no portable copy.
QString programSettingsPathFor(const QString& executable);
bool isPortableInstall();
// The executable's folder when portable, else the subfolder "Паспорта СО-2" of the user's
// documents folder; ends in a separator.
QString defaultPassportFolder();

// Setting/FilePath, whole and as typed; the default folder when missing, "" when present empty.
QString passportFolder();
// The stored folder for a dialog or the search window to open on; the default folder is made
// when it does not exist yet (a folder the user stored is left as it is).
QString passportFolderToOpen();
void storePassportFolder(const QString& folder);

// Setting/Number, 0 when missing or no number: both the counter of a new passport and the number
// of the passport-number dialog. A value outside -32768..32767 throws the range check error.
std::int16_t passportCounter();
void storePassportCounter(std::int16_t number);

// The template: the passport's three sections in the settings file; Setting is never touched.
void storeTemplate(const Passport& passport);

// folder + separator + name, without doubling a separator the folder already ends in; an
// empty folder gives the name alone. Nothing is cut.
QString joinPath(const QString& folder, const QString& name);

} // namespace co2
