#pragma once

#include <QString>
#include <QStringList>

namespace co2 {

// What a look over a folder of passports and their records found, one line each, tab-separated:
//   "changed outside the program <path>"   current bytes differ from the last save or restore
//   "version differs from its journal <path> <version>"   a kept version changed or went missing
//   "number used more than once <number> <path> <path>..."
//   "no history <path>"   a passport made before the records or by another program
struct FolderCheck
{
    QStringList findings;
    // Any of the first three kinds; passports without history alone do not count.
    bool faulty = false;
};

// Looks at the passport files (*.co2) of folder and at the records of its passports, those that
// were deleted included; with `recursive` at its subfolders too, numbers compared across all.
FolderCheck checkFolder(const QString& folder, bool recursive);

} // namespace co2
