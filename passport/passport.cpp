/*
 * Moves a passport between its stored texts and the sections of a profile file. The table
 * passportKeys drives both directions: the text at index i of m_texts belongs to entry i of the
 * table, so the two must stay in step. Controls are looked up by name in the same table, and
 * mirrors are resolved to the control they copy.
 */
#include "passport/passport.h"

#include "passport/saferead.h"

#include <algorithm>

namespace co2 {

std::optional<std::size_t> passportKeyOf(QAnyStringView control)
{
    for (std::size_t i = 0; i < passportKeys.size(); ++i)
        if (passportKeys[i].control == control)
            return i;
    return std::nullopt;
}

Passport Passport::fromProfile(const ProfileFile& profile)
{
    Passport passport;
    for (std::size_t i = 0; i < passportKeys.size(); ++i) {
        const PassportKey& field = passportKeys[i];
        // findText() keeps a key that is absent apart from one with an empty value, which a
        // default text would blur.
        passport.m_texts[i] = profile.findText(field.section, field.key);
    }
    return passport;
}

Passport Passport::readFile(const QString& path)
{
    return fromProfile(ProfileFile::read(path));
}

PassportFile PassportFile::read(const QString& path)
{
    const SmallFile file = readSmallFile(path);
    switch (file.status) {
    case SmallFile::Status::Read:
        break;
    case SmallFile::Status::Missing:
    case SmallFile::Status::NoFile:
        return {Fault::Missing, {}};
    case SmallFile::Status::TooLarge:
        return {Fault::TooLarge, {}};
    case SmallFile::Status::Unreadable:
        return {Fault::Unreadable, {}};
    }
    const ProfileFile profile = ProfileFile::fromBytes(file.bytes);
    const std::array sections{headerSection, commonDataSection, signSection};
    // One of the three sections is enough, even without a known key in it; such a file gives
    // Fault::None and a passport whose isEmpty() is true.
    if (std::none_of(sections.begin(), sections.end(),
                     [&](QLatin1StringView section) { return profile.hasSection(section); }))
        return {Fault::NoPassport, {}};
    return {Fault::None, Passport::fromProfile(profile)};
}

void Passport::store(ProfileFile& profile) const
{
    QLatin1StringView erased;
    for (std::size_t i = 0; i < passportKeys.size(); ++i) {
        const PassportKey& field = passportKeys[i];
        // Erases once per run of equal sections, so the fields of a section must stand together in
        // passportKeys. A section that came up again later would be erased with the keys already
        // written to it.
        if (field.section != erased) {
            profile.eraseSection(field.section);
            erased = field.section;
        }
        profile.writeText(field.section, field.key, m_texts[i].value_or(QString()));
    }
}

void Passport::storeFile(const QString& path) const
{
    ProfileFile profile = ProfileFile::readForUpdate(path);
    store(profile);
    profile.save(path);
}

std::optional<QString> Passport::text(QAnyStringView control) const
{
    for (const PassportMirror& mirror : mirrorControls)
        if (mirror.control == control)
            return text(mirror.source);
    if (const std::optional<std::size_t> key = passportKeyOf(control))
        return m_texts[*key];
    return std::nullopt;
}

bool Passport::setText(QAnyStringView control, const QString& text)
{
    const std::optional<std::size_t> key = passportKeyOf(control);
    if (!key)
        return false;
    m_texts[*key] = text;
    return true;
}

bool Passport::isEmpty() const
{
    // A present but empty text counts as present, so a passport just read back after store() is
    // not empty.
    return std::none_of(m_texts.begin(), m_texts.end(),
                        [](const auto& t) { return t.has_value(); });
}

} // namespace co2
