// The profile reader on arbitrary bytes: reads stay bounded, the written form is stable, and a
// write, an erase and a passport store do what they say on whatever the file held.
#include "fuzzcheck.h"
#include "passport/passport.h"
#include "passport/profile.h"
#include "tests/support/readback.h"
#include "toolkit/win1251.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

using co2::ProfileFile;
using namespace Qt::StringLiterals;
using co2::test::readBack;

namespace {

// No decoded file holds U+FFFF, so this default is never a value read from a file.
const QString fallback = u"\uFFFF"_s;
const QStringList sections{u"Header"_s,  u"HEADER"_s, u"CommonData"_s, u"Sign"_s,
                           u"Setting"_s, u"S"_s,      u"Раздел"_s,     QString()};
const QStringList keys{u"Date"_s,     u"number"_s, u"K"_s,          u"Width"_s,
                       u"FilePath"_s, u"Ключ"_s,   u"CO_2Number"_s, QString()};

// Each section with a key that the input's size shifts, so the probes vary from input to input.
void checkReads(const ProfileFile& profile, std::size_t shift)
{
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QString& section = sections.at(i);
        const QString& key = keys.at((i + static_cast<qsizetype>(shift)) % keys.size());
        const QString text = profile.readText(section, key, fallback);
        CO2_FUZZ_CHECK(text.size() <= ProfileFile::maxValueLength);
        CO2_FUZZ_CHECK(text == profile.readLongText(section, key, fallback).left(text.size()));
        profile.readInteger(section, key, 0);
    }
}

void checkWrite(const ProfileFile& profile, const QString& section, const QString& key,
                const QString& value)
{
    ProfileFile changed = profile;
    changed.writeText(section, key, value);
    CO2_FUZZ_CHECK(ProfileFile::fromBytes(changed.bytes()).readText(section, key, fallback) ==
                   readBack(value));
    changed.writeInteger(section, key, -32768);
    CO2_FUZZ_CHECK(ProfileFile::fromBytes(changed.bytes()).readInteger(section, key, 0) == -32768);
    changed.eraseSection(section);
    CO2_FUZZ_CHECK(changed.readText(section, key, fallback) == fallback);
}

void checkPassportStore(const ProfileFile& profile, const QString& text)
{
    co2::Passport passport;
    for (const co2::PassportKey& field : co2::passportKeys)
        passport.setText(field.control, field.control + text);
    ProfileFile fresh;
    passport.store(fresh);
    ProfileFile stored = profile;
    passport.store(stored);
    const QByteArray bytes = stored.bytes();
    CO2_FUZZ_CHECK(bytes.endsWith(fresh.bytes()));
    const co2::Passport loaded = co2::Passport::fromProfile(ProfileFile::fromBytes(bytes));
    for (const co2::PassportKey& field : co2::passportKeys)
        CO2_FUZZ_CHECK(loaded.text(field.control) == readBack(field.control + text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ProfileFile profile = ProfileFile::fromBytes(bytes);
    const QByteArray written = profile.bytes();
    CO2_FUZZ_CHECK(ProfileFile::fromBytes(written).bytes() == written);
    checkReads(profile, size);

    // The input's own first line is the value written, so the fuzzer steers both.
    const QString value = co2::fromWin1251(bytes.left(bytes.indexOf('\n'))).left(300);
    checkWrite(profile, sections.at(size % 7), keys.at((size / 7) % 7), value);
    checkPassportStore(profile, value);
    return 0;
}
