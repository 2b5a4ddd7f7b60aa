/*
 * Works out which INI file holds the program's settings and reads or changes single values in it.
 * The path is found afresh on each call: the override if one is set, else an existing file beside
 * the executable, else the per-user one. Readers load a ProfileFile from that path and fall back
 * to a default, while the store functions hand updateSettings a lambda that edits the profile
 * between its load and its save.
 */
#include "passport/settingsfile.h"

#include "passport/profile.h"
#include "toolkit/checkedint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace co2 {

namespace {

QString& settingsPathOverride()
{
    // Built on the first call and handed out by reference, so the setter assigns straight through
    // it.
    static QString path;
    return path;
}

QString besideExecutable(const QString& executable)
{
    const QFileInfo file(executable);
    // Only the last suffix is dropped: "co2.v2.exe" gives "co2.v2.ini", and a name without a dot
    // just gains ".ini".
    return joinPath(QDir::toNativeSeparators(file.absolutePath()),
                    file.completeBaseName() + QLatin1StringView(".ini"));
}

QString withSeparator(const QString& folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

void updateSettings(const std::function<void(ProfileFile&)>& change)
{
    const QString path = programSettingsPath();
    // A folder that cannot be made shows as the refused save below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Throws for an existing file that cannot be read whole, so change never runs on a falsely
    // empty profile whose save would wipe the other sections.
    ProfileFile profile = ProfileFile::readForUpdate(path);
    change(profile);
    profile.save(path);
}

} // namespace

void setProgramSettingsPath(const QString& path)
{
    settingsPathOverride() = path;
}

QString programSettingsPath()
{
    if (!settingsPathOverride().isEmpty())
        return settingsPathOverride();
    return programSettingsPathFor(QCoreApplication::applicationFilePath());
}

QString programSettingsPathFor(const QString& executable)
{
    QString beside = besideExecutable(executable);
    if (QFileInfo::exists(beside))
        return beside;
    return joinPath(QDir::toNativeSeparators(
                        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)),
                    QStringLiteral("co2passport.ini"));
}

bool isPortableInstall()
{
    return QFileInfo::exists(besideExecutable(QCoreApplication::applicationFilePath()));
}

QString defaultPassportFolder()
{
    if (isPortableInstall())
        return withSeparator(QCoreApplication::applicationDirPath());
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return withSeparator(joinPath(withSeparator(documents), QStringLiteral("Паспорта СО-2")));
}

QString passportFolder()
{
    // The uncut read matters here, as readText would shorten a path of more than 255 characters.
    return ProfileFile::read(programSettingsPath())
        .readLongText(settingSection, filePathKey, defaultPassportFolder());
}

QString passportFolderToOpen()
{
    QString folder = passportFolder();
    // Compared as text, closing separator included: a stored path that spells the same folder
    // without it counts as the user's own and is not made.
    const QString byDefault = defaultPassportFolder();
    // Should it not be made, the dialog or the window opening on it reports the folder.
    if (folder == byDefault)
        QDir().mkpath(folder);
    return folder;
}

void storePassportFolder(const QString& folder)
{
    updateSettings(
        [&](ProfileFile& profile) { profile.writeText(settingSection, filePathKey, folder); });
}

std::int16_t passportCounter()
{
    // Text that is no number already gives 0 in readInteger, but 40000 fits its 32 bits and fails
    // only in toInt16.
    return toInt16(
        ProfileFile::read(programSettingsPath()).readInteger(settingSection, numberKey, 0));
}

void storePassportCounter(std::int16_t number)
{
    updateSettings(
        [&](ProfileFile& profile) { profile.writeInteger(settingSection, numberKey, number); });
}

void storeTemplate(const Passport& passport)
{
    updateSettings([&](ProfileFile& profile) { passport.store(profile); });
}

QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/') || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + QDir::separator() + name;
}

} // namespace co2
