/*
 * Copies the stored passport fields between a profile and the controls of a form, which it reaches
 * only through the two callbacks. Both directions walk passportKeys in order.
 */
#include "passport/passportfile.h"

namespace co2 {

void storePassport(ProfileFile& profile, const ControlText& textOf)
{
    QLatin1StringView erased;
    for (const PassportKey& field : passportKeys) {
        // Relies on the fields of a section standing together in the table; a second erase would
        // drop keys already written.
        if (field.section != erased) {
            profile.eraseSection(field.section);
            erased = field.section;
        }
        profile.writeText(field.section, field.key, textOf(field.control));
    }
}

void loadPassport(const ProfileFile& profile, const ControlText& textOf,
                  const SetControlText& setText)
{
    for (const PassportKey& field : passportKeys) {
        // Read once, to serve both as the default for a missing key and for the comparison below.
        const QString current = textOf(field.control);
        const QString text = profile.readText(field.section, field.key, current);
        if (text != current)
            setText(field.control, text);
    }
}

void storePassportFile(const QString& path, const ControlText& textOf)
{
    ProfileFile profile = ProfileFile::readForUpdate(path);
    storePassport(profile, textOf);
    profile.save(path);
}

void loadPassportFile(const QString& path, const ControlText& textOf, const SetControlText& setText)
{
    loadPassport(ProfileFile::read(path), textOf, setText);
}

} // namespace co2
