#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace co2 {

// The command line's records of passports, without a window. Each returns the exit code: 0, or 1
// after writing its error to err (UTF-8).

// Takes the next passport number as New does and prints it ("№ 0007"). An empty folder is the
// passport-files folder of the settings, whose Setting/Number is kept equal; the counter of
// another folder starts from 0.
int runNumberCommand(const QString& folder, QTextStream& out, QTextStream& err);
// Changes stored fields of an existing passport file by their key names ("Town=Москва", the
// names matched without regard to letter case), fitting masked fields into their masks as a load
// does, and stores the file as Save does. A missing file, an unknown key or a text that
// Windows-1251 cannot hold is an error, and nothing is written.
int runSetCommand(const QString& file, const QStringList& assignments, QTextStream& err);
// The passport's events, tab-separated with a title row; the first column is the version.
int runHistoryCommand(const QString& file, QTextStream& out, QTextStream& err);
// Stores the texts of the version of that identifier, keeping the version it replaces.
int runRestoreCommand(const QString& file, const QString& version, QTextStream& err);
// The findings of checkFolder, one a line; 1 when there is a fault among them.
int runVerifyCommand(const QString& folder, bool recursive, QTextStream& out, QTextStream& err);

} // namespace co2
