/*
 * Runs the commands that number, change, list, restore and check passports without a window. Four
 * of them work inside exitCodeOf, so a helper deeper down just throws Error and the command ends
 * with the message on err and exit code 1. A change is made on a passport in memory, and
 * PassportHistory gets it only once it is complete. The folder check instead takes its exit code
 * from what it found.
 */
#include "app/recordcommands.h"

#include "app/exitcode.h"
#include "passport/history.h"
#include "passport/historycheck.h"
#include "passport/numbercounter.h"
#include "passport/passport.h"
#include "passport/settingsfile.h"
#include "print/formdesign.h"
#include "toolkit/error.h"
#include "toolkit/win1251.h"

#include <QFileInfo>
#include <QTextStream>

namespace co2 {

namespace {

// isFile() is false for a folder too, so the path of a folder gets the same message as a missing
// file.
void requireFile(const QString& file)
{
    if (!QFileInfo(file).isFile())
        throw Error(QStringLiteral("Файл ") + file + QStringLiteral(" не существует"));
}

std::size_t keyNamed(const QString& name)
{
    for (std::size_t i = 0; i < passportKeys.size(); ++i)
        if (name.compare(passportKeys[i].key, Qt::CaseInsensitive) == 0)
            return i;
    throw Error(QStringLiteral("unknown key '%1'").arg(name));
}

// The passport as Open then typing would leave the editor: missing texts the form's, the new
// texts set, masked fields fitted.
Passport changedPassport(const QString& file, const QStringList& assignments)
{
    Passport passport = Passport::readFile(file);
    for (const QString& assignment : assignments) {
        // Splits at the first equals sign: "Town=a=b" sets Town to "a=b" and "Town=" sets an empty
        // text, while "Town" alone is refused below.
        const qsizetype equals = assignment.indexOf(u'=');
        const std::size_t key = keyNamed(equals < 0 ? assignment : assignment.left(equals));
        const QString text = equals < 0 ? QString() : assignment.sliced(equals + 1);
        if (equals < 0 || !fitsWin1251(text))
            throw Error(QStringLiteral("'%1' is no text a passport file can hold").arg(assignment));
        passport.setText(key, text);
    }
    return FormDesign::passportForm().completed(passport);
}

// The passport-files folder of the settings, however it is written: its counter starts from
// Setting/Number and keeps it equal, as New does.
bool isSettingsFolder(const QString& folder)
{
    if (folder.isEmpty())
        return true;
    // The canonical path of a folder that does not exist is empty; without the test for that, two
    // missing folders would count as the same one.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(passportFolder()).canonicalFilePath();
}

} // namespace

int runNumberCommand(const QString& folder, QTextStream& out, QTextStream& err)
{
    out.setEncoding(QStringConverter::Utf8);
    return exitCodeOf(err, [&] {
        const std::int16_t number =
            isSettingsFolder(folder) ? takeNextPassportNumber() : NumberCounter(folder).takeNext(0);
        out << numberText(number) << Qt::endl;
    });
}

int runSetCommand(const QString& file, const QStringList& assignments, QTextStream& err)
{
    return exitCodeOf(err, [&] {
        requireFile(file);
        // changedPassport finishes before store is called, so an error in any assignment leaves
        // the file as it was.
        PassportHistory(file).store(changedPassport(file, assignments));
    });
}

int runHistoryCommand(const QString& file, QTextStream& out, QTextStream& err)
{
    out.setEncoding(QStringConverter::Utf8);
    return exitCodeOf(err, [&] {
        const PassportHistory history(file);
        const QList<PassportEvent> events = history.events();
        // The file is required only when there are no events, so the history of a passport whose
        // file is gone can still be listed.
        if (events.isEmpty())
            requireFile(file);
        out << journalTitle() << '\n';
        for (const PassportEvent& event : events)
            out << journalLine(event) << '\n';
        out.flush();
    });
}

int runRestoreCommand(const QString& file, const QString& version, QTextStream& err)
{
    return exitCodeOf(err, [&] { PassportHistory(file).restore(version); });
}

int runVerifyCommand(const QString& folder, bool recursive, QTextStream& out, QTextStream& err)
{
    if (!QFileInfo(folder).isDir()) {
        err << QStringLiteral("no folder that can be read: %1\n").arg(folder);
        return 1;
    }
    out.setEncoding(QStringConverter::Utf8);
    const FolderCheck check = checkFolder(folder, recursive);
    for (const QString& finding : check.findings)
        out << finding << '\n';
    out.flush();
    // Findings alone do not make the command fail: they are all printed, but only a fault among
    // them gives 1.
    return check.faulty ? 1 : 0;
}

} // namespace co2
