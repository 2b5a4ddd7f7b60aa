/*
 * Reads, edits and writes INI-style text as a list of lines, keeping the lines it does not touch
 * in their order. Decoded text lies in one buffer, m_text, and m_lines holds the start and length
 * of each line in it. Edits append new text to the buffer and change m_lines, so replaced text
 * stays behind unused and bytes() writes out just what m_lines names. Lookups take the first
 * section and the first key that match, ignoring case.
 */
#include "passport/profile.h"

#include "passport/filereplace.h"
#include "passport/saferead.h"
#include "toolkit/win1251.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace co2 {

namespace {

bool isBlank(QChar c)
{
    // Other white space, such as a no-break space, stays part of a name or value.
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// A name or text that goes into one line of the file must not break it.
QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString fileName(const QString& name)
{
    return oneLine(name.left(ProfileFile::maxNameLength));
}

// A name as the lines of the file hold it (fileName) for looking it up: a view of the name
// itself unless it holds a line break, so a lookup copies nothing.
class NameInFile
{
public:
    // Cuts and cleans as fileName() does, so a name too long for the file is still found under its
    // shortened form. The view may point into the caller's string, which must outlive this object.
    explicit NameInFile(const QString& name)
        : m_view(QStringView(name).left(ProfileFile::maxNameLength))
    {
        if (m_view.contains(u'\r') || m_view.contains(u'\n')) {
            m_changed = oneLine(m_view.toString());
            m_view = m_changed;
        }
    }
    // Not copyable: m_view may point into this object's own m_changed, and a copy's view would
    // still point into the first object.
    NameInFile(const NameInFile&) = delete;
    NameInFile& operator=(const NameInFile&) = delete;

    QStringView view() const { return m_view; }

private:
    QString m_changed;
    QStringView m_view;
};

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Text after the first closing bracket is ignored: "[ Sign ] x" gives "Sign". A line without that
// bracket is no section line, while "[]" names a section with an empty name.
std::optional<QStringView> sectionNameOf(QStringView line)
{
    line = trimBlanks(line);
    if (!line.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = line.indexOf(u']');
    if (close < 0)
        return std::nullopt;
    return trimBlanks(line.sliced(1, close - 1));
}

// A line with nothing before the equals sign, or one starting with a semicolon, holds no key, so
// ";Town=x" is never found or replaced.
std::optional<QStringView> keyOf(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringView key = trimBlanks(line.first(equals));
    if (key.isEmpty() || key.startsWith(u';'))
        return std::nullopt;
    return key;
}

// Expects a line that keyOf() accepted. The split is at the first equals sign, so "a=b=c" has the
// value "b=c".
QStringView valueOf(QStringView keyLine)
{
    return trimBlanks(keyLine.sliced(keyLine.indexOf(u'=') + 1));
}

bool isDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigitValue(QChar c)
{
    if (isDecimalDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Up to eight significant hexadecimal digits, taken as a 32-bit pattern.
std::optional<qint32> parseHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<quint64>(digit);
        // Checked after each digit, so the value cannot overflow its 64 bits, and leading zeros do
        // no harm. "FFFFFFFF" passes and becomes -1; "100000000" is refused.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<qint32>(static_cast<quint32>(value));
}

std::optional<qint32> parseDecimal(QStringView text)
{
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        // Lets 2147483648 through, one more than the largest positive value, because "-2147483648"
        // is valid. Stopping here also keeps a long row of digits from overflowing.
        if (value > qint64(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Without a minus sign 2147483648 is still too large and is refused here.
    if (value > INT32_MAX)
        return std::nullopt;
    return static_cast<qint32>(value);
}

// The prefix must come first, so "-0x10" is read as decimal and refused at the "x". A bare "0x" or
// "$" has no digits and is refused too.
std::optional<qint32> parseInteger(QStringView text)
{
    if (text.startsWith(u"0x", Qt::CaseInsensitive))
        return parseHex(text.sliced(2));
    if (text.startsWith(u'$'))
        return parseHex(text.sliced(1));
    return parseDecimal(text);
}

} // namespace

ProfileFile ProfileFile::read(const QString& path)
{
    const SmallFile file = readSmallFile(path);
    return file.isRead() ? fromBytes(file.bytes) : ProfileFile();
}

ProfileFile ProfileFile::readForUpdate(const QString& path)
{
    const std::optional<QByteArray> bytes = readForReplace(path);
    return bytes ? fromBytes(*bytes) : ProfileFile();
}

// CR LF, LF and a lone CR each end a line; a last line without an end counts too. A byte is one
// character, so the line ends are found in the bytes, by the library's fast search for a byte.
ProfileFile ProfileFile::fromBytes(const QByteArray& bytes)
{
    ProfileFile profile;
    profile.m_text = fromWin1251(bytes);
    const char* const begin = bytes.constData();
    const char* const end = begin + bytes.size();
    profile.m_lines.reserve(std::count(begin, end, '\n') + 1);
    const char* start = begin;
    while (start < end) {
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)));
        const char* const lineEnd = lf != nullptr ? lf : end;
        const auto* cr =
            static_cast<const char*>(std::memchr(start, '\r', size_t(lineEnd - start)));
        // A CR with more text before the LF ends a line by itself: in "a\rb\n" the line "a" ends
        // at the CR and the search goes on at "b". In "a\r\n" the CR stands right before the LF,
        // so both end one line.
        if (cr != nullptr && cr + 1 < lineEnd) {
            profile.m_lines.append({start - begin, cr - start});
            start = cr + 1;
            continue;
        }
        const char* const textEnd = cr != nullptr ? cr : lineEnd;
        profile.m_lines.append({start - begin, textEnd - start});
        start = lineEnd + (lf != nullptr ? 1 : 0);
    }
    return profile;
}

// The view points into m_text and must not be used after appendLine(), which may move the buffer.
QStringView ProfileFile::lineAt(qsizetype i) const
{
    const Line& line = m_lines[i];
    return QStringView(m_text).sliced(line.start, line.length);
}

ProfileFile::Line ProfileFile::appendLine(QStringView text)
{
    const Line line{m_text.size(), text.size()};
    m_text += text;
    return line;
}

std::optional<ProfileFile::Span> ProfileFile::findSection(const QString& section) const
{
    const NameInFile wanted(section);
    const qsizetype count = m_lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        const std::optional<QStringView> name = sectionNameOf(lineAt(i));
        if (!name || !sameName(*name, wanted.view()))
            continue;
        // The section runs up to the next line that names a section, or to the end of the file;
        // `end` is one past its last line.
        qsizetype end = i + 1;
        while (end < count && !sectionNameOf(lineAt(end)))
            ++end;
        return Span{i, end};
    }
    return std::nullopt;
}

std::optional<qsizetype> ProfileFile::findKey(const Span& span, const QString& key) const
{
    const NameInFile wanted(key);
    for (qsizetype i = span.nameLine + 1; i < span.end; ++i) {
        const std::optional<QStringView> name = keyOf(lineAt(i));
        if (name && sameName(*name, wanted.view()))
            return i;
    }
    return std::nullopt;
}

// Gives the line after which a new key goes, so blank lines and comments at the end of a section
// stay below it. A section without keys gives its name line.
qsizetype ProfileFile::lastKeyLine(const Span& span) const
{
    for (qsizetype i = span.end - 1; i > span.nameLine; --i)
        if (keyOf(lineAt(i)))
            return i;
    return span.nameLine;
}

std::optional<QStringView> ProfileFile::rawValue(const QString& section, const QString& key) const
{
    const std::optional<Span> span = findSection(section);
    if (!span)
        return std::nullopt;
    const std::optional<qsizetype> line = findKey(*span, key);
    if (!line)
        return std::nullopt;
    return valueOf(lineAt(*line));
}

std::optional<QString> ProfileFile::findText(const QString& section, const QString& key) const
{
    const std::optional<QStringView> value = rawValue(section, key);
    if (!value)
        return std::nullopt;
    // The value is cut to maxValueLength and copied out of the buffer; readLongText() returns it
    // whole.
    return value->left(maxValueLength).toString();
}

QString ProfileFile::readText(const QString& section, const QString& key,
                              const QString& defaultText) const
{
    return findText(section, key).value_or(defaultText);
}

QString ProfileFile::readLongText(const QString& section, const QString& key,
                                  const QString& defaultText) const
{
    const std::optional<QStringView> value = rawValue(section, key);
    return value ? value->toString() : defaultText;
}

qint32 ProfileFile::readInteger(const QString& section, const QString& key,
                                qint32 defaultValue) const
{
    // A missing key reads as an empty text, which does not parse, so it gives the default just as
    // "12abc" or a number out of range does.
    return parseInteger(readText(section, key, QString())).value_or(defaultValue);
}

void ProfileFile::writeText(const QString& section, const QString& key, const QString& text)
{
    // Appending before the lookup is harmless: the line joins the file only when it enters
    // m_lines, and the span holds line indices, not views.
    const Line line = appendLine(fileName(key) + u'=' + oneLine(text));
    const std::optional<Span> span = findSection(section);
    if (!span) {
        // The buffer now holds the key's text ahead of the section's name; the order in the file
        // is that of m_lines alone.
        m_lines.append(appendLine(u'[' + fileName(section) + u']'));
        m_lines.append(line);
        return;
    }
    if (const std::optional<qsizetype> at = findKey(*span, key))
        m_lines[*at] = line;
    else
        m_lines.insert(lastKeyLine(*span) + 1, line);
}

void ProfileFile::writeInteger(const QString& section, const QString& key, qint32 value)
{
    writeText(section, key, QString::number(value));
}

// One pass: removing the sections one by one would cost a scan of the file for each of them.
void ProfileFile::eraseSection(const QString& section)
{
    const NameInFile name(section);
    QList<Line> kept;
    bool erasing = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        // Each section line switches erasing on or off, so every section of this name goes, with
        // its comments and blank lines. Lines ahead of the first section are kept.
        if (const std::optional<QStringView> sectionName = sectionNameOf(lineAt(i)))
            erasing = sameName(*sectionName, name.view());
        if (!erasing)
            kept.append(m_lines[i]);
    }
    m_lines = std::move(kept);
}

// Each line gets CR LF whatever ended it when read, so a file with other line ends is changed
// throughout and a last line without an end gains one.
QByteArray ProfileFile::bytes() const
{
    QString text;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        text += lineAt(i);
        text += u"\r\n";
    }
    return toWin1251(text);
}

void ProfileFile::save(const QString& path) const
{
    replaceFile(path, bytes());
}

} // namespace co2
