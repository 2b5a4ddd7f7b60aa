#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace co2 {

// A profile (INI) file in the layout that the Windows private-profile functions read and write:
// Windows-1251, CR LF lines, case-insensitive section and key names. The whole file is held as
// its lines, so that unknown sections, keys and comments stay exactly where they are.
//
// Lines: "[name]" (leading blanks allowed, text after "]" ignored) opens a section; inside a
// section, "key=value" with a non-empty key is a key line. Comments (";" first), blank lines and
// any other line are kept where they stand and never match a key. CR LF, LF and a lone CR all
// end a line; every line is written back ending in CR LF. When a section or a key occurs twice,
// the first one is read and written; erasing a section removes every section of that name.
class ProfileFile
{
public:
    static constexpr qsizetype maxValueLength = 255;
    static constexpr qsizetype maxNameLength = 127;
    ProfileFile() = default;
    // A missing, unreadable or oversized file (over smallFileCap), or a path that is no regular
    // file, gives an empty profile: reads fall back to their defaults.
    static ProfileFile read(const QString& path);
    // For a read-modify-write by save(path): a missing file gives an empty profile, but one that
    // exists and cannot be read whole, or that a store would refuse (readForReplace), throws
    // "Unable to write to <path>", so a store never drops its lines.
    static ProfileFile readForUpdate(const QString& path);
    static ProfileFile fromBytes(const QByteArray& bytes);

    // The value after the first "=", trimmed of blanks and cut to 255 characters; the default
    // when the section or key is missing; a present empty value is the empty text.
    QString readText(const QString& section, const QString& key, const QString& defaultText) const;
    bool hasSection(const QString& section) const { return findSection(section).has_value(); }
    // As readText, with nothing for a missing section or key.
    std::optional<QString> findText(const QString& section, const QString& key) const;
    // As readText, without the cut: folder paths are kept whole.
    QString readLongText(const QString& section, const QString& key,
                         const QString& defaultText) const;
    // Decimal (optional sign), "0x" or "$" hexadecimal (the 32-bit pattern, so "$FFFFFFFF" is
    // -1); anything else, a value out of range, or empty gives the default.
    qint32 readInteger(const QString& section, const QString& key, qint32 defaultValue) const;

    // Replaces the key's line where it stands, else adds it after the last key line of its
    // section; a missing section is added at the end of the file. The line is key=text exactly;
    // a line break inside the text would split the line, so CR and LF are written as blanks.
    void writeText(const QString& section, const QString& key, const QString& text);
    void writeInteger(const QString& section, const QString& key, qint32 value);
    // Removes the section's name line and all its lines; a missing section changes nothing.
    void eraseSection(const QString& section);

    QByteArray bytes() const;
    // Replaces the file at path in one atomic step under the rules of replaceFile (filereplace.h);
    // throws "Unable to write to <path>" and leaves the old file untouched when it is refused.
    void save(const QString& path) const;

private:
    struct Span
    {
        qsizetype nameLine;
        qsizetype end; // the next section's name line, or the line count
    };
    // Where a line's text stands in m_text.
    struct Line
    {
        qsizetype start;
        qsizetype length;
    };

    QStringView lineAt(qsizetype i) const;
    Line appendLine(QStringView text);
    std::optional<Span> findSection(const QString& section) const;
    std::optional<qsizetype> findKey(const Span& span, const QString& key) const;
    qsizetype lastKeyLine(const Span& span) const;
    std::optional<QStringView> rawValue(const QString& section, const QString& key) const;

    // The decoded file, then every line written since, one after another: reading a file costs
    // one text, not one per line. A replaced line's old text stays until the profile goes; a
    // profile lives for one read or one store.
    QString m_text;
    QList<Line> m_lines;
};

} // namespace co2
