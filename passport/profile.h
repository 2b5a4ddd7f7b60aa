#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace co2 {

// A profile (INI) file in the layout that the Windows private-profile functions read and write:
// Windows-1251, CR LF lines, case-insensitive section and key names. The whole file is held as
// its lines, so that unknown sections, keys and comments stay exactly where they are.
class ProfileFile
{
public:
    ProfileFile() = default;
    // A missing or unreadable file gives an empty profile: reads fall back to their defaults.
    static ProfileFile read(const QString& path);
    static ProfileFile fromBytes(const QByteArray& bytes);

    // The value after the first "=", trimmed of blanks and cut to 255 characters; the default
    // when the section or key is missing; a present empty value is the empty text.
    QString readText(const QString& section, const QString& key, const QString& defaultText) const;
    // Decimal, "0x" or "$" hexadecimal; anything else, or empty, gives the default.
    qint32 readInteger(const QString& section, const QString& key, qint32 defaultValue) const;

    // Replaces the key's line where it stands, else adds it at the end of its section; a missing
    // section is added at the end of the file.
    void writeText(const QString& section, const QString& key, const QString& text);
    void writeInteger(const QString& section, const QString& key, qint32 value);
    // Removes the section's name line and all its lines; a missing section changes nothing.
    void eraseSection(const QString& section);

    QByteArray bytes() const;
    // Replaces the file at path in one atomic step; throws "Unable to write to <path>" and leaves
    // the old file untouched when the system refuses.
    void save(const QString& path) const;

private:
    QStringList m_lines;
};

} // namespace co2
