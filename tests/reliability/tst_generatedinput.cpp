// Thousands of generated inputs, seeded and so reproducible: the profile reader on random bytes
// and on INI-like text built to break it, and the sort keys on random texts, checked against
// properties that must hold for every input and against literal references.
#include "passport/passport.h"
#include "passport/profile.h"
#include "readback.h"
#include "search/sortkeys.h"
#include "search/sortorder.h"
#include "toolkit/win1251.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>

using co2::ProfileFile;
using namespace Qt::StringLiterals;
using co2::test::readBack;

namespace {

// Year 9999, December and day 99: a day past 31 adds more than a month does.
constexpr long double greatestDateKey = (9999 + 12.0L / 13) + (99.0L / 13) / 32;

constexpr int profileInputs = 2000;
constexpr int sortTexts = 3000;
constexpr int sortGrids = 400;

// No decoded file holds U+FFFF, so this default is never a value read from a file.
const QString fallback = u"\uFFFF<default>"_s;

// One name comes in three letter cases, so generated files can hold sections whose names differ in
// case alone. "S" and "Header" also name the sections that profileInput and manySections build, so
// the checks can land in them.
const QStringList sectionNames{u"Header"_s, u"HEADER"_s,  u"header"_s, u"CommonData"_s,
                               u"Sign"_s,   u"Setting"_s, u"S"_s,      u"Раздел"_s};
// "K" and "Date" are the keys of the long line in profileInput and of the lines in manySections.
const QStringList keyNames{u"Date"_s,  u"DATE"_s,     u"Number"_s, u"K"_s,
                           u"Width"_s, u"FilePath"_s, u"Ключ"_s,   u"CO_2Number"_s};

// A single random stream feeds both the inputs and the choices the checks make about them. Adding,
// dropping or reordering one draw therefore changes every later input of that test, and a failure
// seen at a given input number moves elsewhere.
class Generator
{
public:
    explicit Generator(quint32 seed) : m_random(seed) {}

    // The result runs from 0 to n - 1, so n has to be positive; callers who want the limit
    // included pass one more.
    int below(int n) { return static_cast<int>(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // The reference points into the list, so the list has to outlive it and must not be empty.
    // Callers that keep the reference pass static lists.
    template <typename T> const T& pick(const QList<T>& list)
    {
        return list.at(below(static_cast<int>(list.size())));
    }

    QByteArray randomBytes(int maxLength)
    {
        // The length runs from 0 to maxLength inclusive. The bytes may start uninitialized because
        // the loop overwrites each of them.
        QByteArray bytes(below(maxLength + 1), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = static_cast<char>(below(256));
        return bytes;
    }

    // Bytes of a value: blanks at the ends, "=", "[", NUL, the unassigned byte 0x98, Cyrillic,
    // numbers in every notation the integer reader knows and ones it must refuse.
    QByteArray valueBytes()
    {
        // The NUL is built by count, as a plain "\0" literal would convert to an empty array. The
        // numbers sit on the limits: -2147483648 still fits 32 signed bits, 2147483648 is one too
        // many, and $FFFFFFFF reads as -1.
        static const QList<QByteArray> pieces{
            " ",    "\t",       "=",    "[",         "]",           QByteArray(1, '\0'), "\x98",
            "\xFF", "\xE0\xE1", "0x1F", "$FFFFFFFF", "-2147483648", "2147483648",        "+7",
            "007",  "0x",       "$",    "-",         "12 34",       "\xB9 0007",         ";"};
        QByteArray value;
        // Zero to five pieces are joined without a separator, so new notations arise across the
        // seams: "0x" followed by "007" is a valid 7, while "-" followed by "+7" is no number.
        for (int n = below(6); n > 0; --n)
            value += chance(70) ? pick(pieces) : randomBytes(8);
        return value;
    }

    QByteArray nameBytes(const QStringList& names)
    {
        // The remaining fifth is raw bytes, which may contain "]", "=" or a line break and so
        // change the structure of the line they stand in.
        if (chance(80))
            return co2::toWin1251(pick(names));
        return randomBytes(6);
    }

    QByteArray lineBytes()
    {
        // Values 9 to 11 have no case of their own, so a quarter of the lines are ordinary key
        // lines, with blanks around the key. The other cases bend one rule each: text after "]", a
        // missing "]", a key without "=", an "=" without a key, a leading ";".
        switch (below(12)) {
        case 0:
            return "[" + nameBytes(sectionNames) + "]";
        case 1:
            return "  [ " + nameBytes(sectionNames) + " ] trailing";
        case 2:
            return "[";
        case 3:
            return "[" + nameBytes(sectionNames);
        case 4:
            return nameBytes(keyNames);
        case 5:
            return "=" + valueBytes();
        case 6:
            return ";" + nameBytes(keyNames) + "=" + valueBytes();
        case 7:
            return QByteArray();
        case 8:
            return randomBytes(40);
        default:
            return " " + nameBytes(keyNames) + " =" + valueBytes();
        }
    }

    QByteArray lineEnd()
    {
        // CR LF stands three times among seven entries to be drawn more often than the rest. The
        // empty entry glues a line to the next one, or leaves the last line of a file unended.
        static const QList<QByteArray> ends{"\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r", ""};
        return pick(ends);
    }

    QByteArray iniText(int lines)
    {
        QByteArray text;
        for (int i = 0; i < lines; ++i)
            text += lineBytes() + lineEnd();
        return text;
    }

    QByteArray manySections()
    {
        QByteArray text;
        // Between 1000 and 2999 sections, about a fifth of them repeating "[Header]". Each carries
        // a Date with its own number, so the duplicates hold different values.
        const int count = 1000 + below(2000);
        for (int i = 0; i < count; ++i) {
            text += chance(20) ? "[Header]\r\n" : "[S" + QByteArray::number(i) + "]\r\n";
            text += "Date=" + QByteArray::number(i) + "\r\n";
        }
        return text;
    }

    QByteArray profileInput()
    {
        // Of the 100 values, 0 to 24 give raw bytes, 25 gives many sections, 26 a very long value,
        // and 27 to 99 INI-like text. The two large shapes thus come up about 20 times each in
        // 2000 inputs.
        const int kind = below(100);
        if (kind < 25)
            return randomBytes(2048);
        if (kind < 26)
            return manySections();
        if (kind < 27)
            return iniText(5) + "[S]\r\nK=" + QByteArray(100000 + below(100000), 'x') + "\r\n" +
                   iniText(5);
        // Zero to 59 lines; zero gives an empty file.
        return iniText(below(60));
    }

    // Texts a form may hold: any UTF-16 units (unpaired surrogates too), line breaks, long runs.
    QString formText()
    {
        // The pieces mix characters the code page holds with ones it lacks, such as U+4E2D and a
        // lone surrogate. The run of 300 letters makes a single long value.
        static const QStringList pieces{u" "_s,
                                        u"\r\n"_s,
                                        u"\n"_s,
                                        u"="_s,
                                        u"["_s,
                                        u"№ 0007"_s,
                                        u"я"_s,
                                        u"\u20AC"_s,
                                        u"\u0098"_s,
                                        u"\u4E2D"_s,
                                        QString(1, QChar(0xD800)),
                                        QString(300, u'ж')};
        QString text;
        for (int n = below(5); n > 0; --n)
            text += chance(70) ? pick(pieces) : QString(1, QChar(char16_t(below(0x10000))));
        return text;
    }

    // Date-like texts: digits, month names in any case, separators, stray characters.
    QString dateText()
    {
        // Pieces combine into dates by chance: "ЯН" and "В" together make a month, and "24" before
        // "2000" makes a run of six digits. "НЕТ" and "май" match no month of literalDateKey. The
        // NUL piece is one character long, because the _s suffix takes the length from the
        // literal.
        static const QStringList pieces{u"6"_s,     u"24"_s,   u"2000"_s,
                                        u"19995"_s, u"г."_s,   u" "_s,
                                        u"мая"_s,   u"МАЯ"_s,  u"августа"_s,
                                        u"ДЕК"_s,   u"июль"_s, u"НЕТ"_s,
                                        u"."_s,     u"-"_s,    u"май"_s,
                                        u"ЯН"_s,    u"В"_s,    u"0"_s,
                                        u"ё"_s,     u"\0"_s,   QString(1, QChar(0xD83D))};
        QString text;
        for (int n = below(9); n > 0; --n)
            text += chance(85) ? pick(pieces) : QString(1, QChar(char16_t(below(0x10000))));
        return text;
    }

    // Short texts of a small alphabet with both letter cases: many ties and prefixes.
    QString gridText()
    {
        static const QString alphabet = u"аАяЯёЁzZ1 №\u4E2D"_s;
        QString text;
        // The length is 0 to 12. It has to stay within sixteen characters, since sortOrders
        // expects the pair of literalTextKey to order exactly as the bytes do.
        for (int n = below(13); n > 0; --n)
            text += alphabet.at(below(static_cast<int>(alphabet.size())));
        return text;
    }

private:
    QRandomGenerator m_random;
};

// Lines of a file as the profile writes it: each ended by CR LF.
QStringList linesOf(const QByteArray& bytes)
{
    // The final CR LF leaves an empty piece after it, which removeLast drops: "a\r\nb\r\n" splits
    // into "a", "b" and "". Empty bytes split into one empty piece and so give no lines. Text
    // without a final CR LF would lose its last line here.
    QStringList lines = co2::fromWin1251(bytes).split(u"\r\n"_s);
    lines.removeLast();
    return lines;
}

bool isSubsequence(const QStringList& part, const QStringList& whole)
{
    // Matching each line at its earliest chance is enough to decide this. Every line of part uses
    // up one line of whole, so {a, a} is not found in {a, b}; an empty part is found in anything.
    qsizetype at = 0;
    for (const QString& line : whole)
        if (at < part.size() && part.at(at) == line)
            ++at;
    return at == part.size();
}

// True when the file is already in the form the profile writes: only CR LF line ends, each line
// ended, every byte one that the code page takes back as it gave it.
bool isCanonical(const QByteArray& bytes)
{
    // An empty file counts as canonical. For the others this also rules out an unended last line.
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
            return false;
        if (bytes.at(i) == '\r' && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n'))
            return false;
    }
    // Bytes that pass the line-end checks can still change when decoded and encoded again, and
    // such a file cannot be expected back byte for byte.
    return co2::toWin1251(co2::fromWin1251(bytes)) == bytes;
}

std::optional<qint32> hexOf(const char* begin, const char* end)
{
    // Reading into an unsigned value lets all 32 bits through: FFFFFFFF becomes -1 in the cast,
    // while a value needing a 33rd bit is out of range and refused. The stop check refuses
    // trailing characters, and a bare prefix leaves nothing to read.
    quint32 value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, 16);
    if (begin == end || error != std::errc() || stop != end)
        return std::nullopt;
    return static_cast<qint32>(value);
}

// The integer reading of a text, by the standard library: "0x" or "$" hexadecimal as a 32-bit
// pattern, else decimal with an optional sign.
std::optional<qint32> referenceInteger(const QString& text)
{
    const QByteArray latin = text.toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    if (latin.startsWith("0x") || latin.startsWith("0X"))
        return hexOf(begin + 2, end);
    if (latin.startsWith('$'))
        return hexOf(begin + 1, end);
    // std::from_chars takes a minus sign but no plus, so the plus is skipped by hand. Without the
    // check that follows, "+-5" would then read as -5.
    if (latin.startsWith('+')) {
        ++begin;
        if (begin != end && *begin == '-')
            return std::nullopt;
    }
    qint32 value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, 10);
    // All three conditions are needed for a whole-text reading: "12 34" parses 12 but stops at the
    // blank, and 2147483648 parses to the end but reports a range error.
    if (begin == end || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The lines after one writeText are the lines before, with the key's line replaced in place, or
// added once inside the file, or added at the end under its new section line.
bool isOneWrite(const QStringList& before, const QStringList& after, const QString& section,
                const QString& line)
{
    // A changed line counts 1 if it is the written line and 2 if it is anything else, so a total
    // of at most 1 means one correct replacement or none. None is right when the file already held
    // that very line.
    if (after.size() == before.size()) {
        qsizetype changed = 0;
        for (qsizetype i = 0; i < after.size(); ++i)
            if (after.at(i) != before.at(i))
                changed += after.at(i) == line ? 1 : 2;
        return changed <= 1;
    }
    // Two more lines are accepted in one form only: the section line and then the key line, both
    // after everything that was there.
    if (after.size() == before.size() + 2)
        return after == before + QStringList{u'[' + section + u']', line};
    if (after.size() != before.size() + 1)
        return false;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after.at(i) != line)
            continue;
        // The file may hold several lines equal to the written one, so each is tried as the added
        // line; removing the right one gives back the old file.
        QStringList without = after;
        without.removeAt(i);
        if (without == before)
            return true;
    }
    return false;
}

// Keeps the raw texts beside the passport made from them, so that checkPassportStore can work out
// what each field should read back as. The map is keyed by control name.
struct Form
{
    QMap<QString, QString> texts;

    co2::Passport passport() const
    {
        co2::Passport result;
        for (const co2::PassportKey& field : co2::passportKeys)
            result.setText(field.control, texts.value(field.control));
        return result;
    }
};

Form randomForm(Generator& random)
{
    Form form;
    for (const co2::PassportKey& field : co2::passportKeys)
        form.texts.insert(field.control, random.formText());
    return form;
}

// Year, month and day read the literal way, character by character with 1-based positions.
long double literalDateKey(const QString& text)
{
    const QByteArray s = co2::capitalsWin1251(text);
    const qsizetype length = s.size();
    const auto c = [&](qsizetype p) { return static_cast<unsigned char>(s.at(p - 1)); };
    // The range test comes before c(p), so positions 0 and length + 1 simply count as no digit.
    // The loops below rely on that when they look at neighbours.
    const auto digit = [&](qsizetype p) {
        return p >= 1 && p <= length && c(p) >= 48 && c(p) <= 57;
    };
    long double year = 0;
    // Every window of four digits is tried and the last one wins: "19995" matches 1999 and then
    // 9995, so the year is 9995. Without a match the year stays 0.
    for (qsizetype p = 1; p + 3 <= length; ++p)
        if (digit(p) && digit(p + 1) && digit(p + 2) && digit(p + 3))
            year =
                (c(p) - 48) * 1000 + (c(p + 1) - 48) * 100 + (c(p + 2) - 48) * 10 + c(p + 3) - 48;
    static const QStringList months{u"ЯНВ"_s, u"ФЕВ"_s, u"МАР"_s, u"АПР"_s, u"МАЯ"_s, u"ИЮН"_s,
                                    u"ИЮЛ"_s, u"АВГ"_s, u"СЕН"_s, u"ОКТ"_s, u"НОЯ"_s, u"ДЕК"_s};
    long double month = 0;
    // The last month found in the text wins, wherever it stands, and matching three letters is
    // enough: "августа" gives 8. No match leaves 0.
    for (qsizetype p = 1; p + 2 <= length; ++p)
        for (int m = 0; m < 12; ++m)
            if (s.mid(p - 1, 3) == co2::toWin1251(months.at(m)))
                month = m + 1;
    long double day = 0;
    // Only runs of exactly one or two digits count as a day, and the last such run wins. A run is
    // looked at from its first digit, so "24" gives 24 and not 4, and the digits of "2000" give no
    // day.
    for (qsizetype p = 1; p <= length; ++p) {
        if (!digit(p) || digit(p - 1))
            continue;
        if (!digit(p + 1))
            day = c(p) - 48;
        else if (!digit(p + 2))
            day = (c(p) - 48) * 10 + c(p + 1) - 48;
    }
    // "6 мая 2000" gives 2000 + 5/13 + (6/13)/32, about 2000.399. The grouping matters: sortKeys
    // compares with ==, and another order of the same operations may round differently.
    return (year + month / 13) + (day / 13) / 32;
}

// Both parts are negated sums, so the text that comes earlier has the greater pair; a sort that
// puts the greatest key first then runs in alphabetical order.
struct TextPair
{
    long double hi = 0;
    long double lo = 0;
};

// The pair of extended numbers: minus the first eight codes and minus the rest, base 256.
TextPair literalTextKey(const QString& text)
{
    const QByteArray s = co2::capitalsWin1251(text);
    TextPair key;
    long double divisor = 1;
    // "AB" gives -(65 + 66/256), about -65.258, and "A" gives -65, so the shorter text has the
    // greater key and comes first. Eight codes of 8 bits fill the 64-bit mantissa of an extended
    // number, which is why the rest goes into lo.
    for (qsizetype p = 0; p < std::min<qsizetype>(s.size(), 8); ++p) {
        key.hi = key.hi - static_cast<unsigned char>(s.at(p)) / divisor;
        divisor = divisor * 256;
    }
    divisor = 1;
    for (qsizetype p = 8; p < s.size(); ++p) {
        key.lo = key.lo - static_cast<unsigned char>(s.at(p)) / divisor;
        divisor = divisor * 256;
    }
    return key;
}

bool literalTextWins(const TextPair& num, const TextPair& max)
{
    // The low part decides only when the high parts are equal. The >= lets an equal key win too,
    // which literalSort needs to pick the last of equals.
    return num.hi > max.hi || (num.hi == max.hi && num.lo >= max.lo);
}

// The grid's selection sort as written: keys computed afresh at every comparison, the last of
// equal keys winning; the result lists the original row of each final position.
template <typename KeyOf, typename Wins>
std::vector<int> literalSort(QStringList rows, KeyOf keyOf, Wins wins)
{
    // origin goes through the same swaps as rows, so it names the starting row of whatever now
    // stands at each position. Keys 1, 2, 2 show the tie rule: row 2 beats row 1 and trades places
    // with row 0, and the result is 2, 1, 0.
    std::vector<int> origin(rows.size());
    std::iota(origin.begin(), origin.end(), 0);
    for (qsizetype j = 0; j + 1 < rows.size(); ++j) {
        auto max = keyOf(rows.at(j));
        qsizetype n = j;
        // Starting at j compares the row with itself first, which is harmless: it leaves n at j.
        for (qsizetype i = j; i < rows.size(); ++i) {
            const auto num = keyOf(rows.at(i));
            if (wins(num, max)) {
                max = num;
                n = i;
            }
        }
        rows.swapItemsAt(j, n);
        std::swap(origin[j], origin[n]);
    }
    return origin;
}

// The capital of one character as the code page holds it; "?" for one it lacks.
QByteArray referenceCapital(QChar c)
{
    if (!co2::fitsWin1251(c))
        return "?";
    // A capital the code page lacks leaves the character as it was: "µ" is in the page, but its
    // capital is a Greek letter that is not.
    const QChar upper = c.toUpper();
    return co2::toWin1251(QString(co2::fitsWin1251(upper) ? upper : c));
}

} // namespace

// The check functions each take the parsed profile as const and work on copies, so one input
// serves all of them in turn. The lines they receive are those of the profile as written, not of
// the raw input.
class TestGeneratedInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void profileReader();
    void sortKeys();
    void sortOrders();

private:
    void checkReads(const ProfileFile& profile, Generator& random);
    void checkWrite(const ProfileFile& profile, const QStringList& lines, Generator& random);
    void checkErase(const ProfileFile& profile, const QStringList& lines, Generator& random);
    void checkPassportStore(const ProfileFile& profile, const QStringList& lines,
                            Generator& random);
};

void TestGeneratedInput::checkReads(const ProfileFile& profile, Generator& random)
{
    // The empty name and "[" are never written on purpose by the generator's name lists, yet a
    // lookup with them has to keep the same rules.
    static const QStringList sections = sectionNames + QStringList{QString(), u"["_s};
    static const QStringList keys = keyNames + QStringList{QString(), u"="_s};
    for (int probe = 0; probe < 12; ++probe) {
        const QString& section = random.pick(sections);
        const QString& key = random.pick(keys);
        const QString text = profile.readText(section, key, fallback);
        const QString whole = profile.readLongText(section, key, fallback);
        QVERIFY(text.size() <= ProfileFile::maxValueLength);
        QCOMPARE(text, whole.left(ProfileFile::maxValueLength));
        QVERIFY(!text.contains(u'\r') && !text.contains(u'\n'));
        // A missing key gives the default itself, which says nothing about blanks or numbers in
        // the file.
        if (text == fallback)
            continue;
        QVERIFY(!text.startsWith(u' ') && !text.startsWith(u'\t'));
        // Text that is no integer has to yield the passed default, so -77 stands on both sides.
        QCOMPARE(profile.readInteger(section, key, -77), referenceInteger(text).value_or(-77));
    }
}

void TestGeneratedInput::checkWrite(const ProfileFile& profile, const QStringList& lines,
                                    Generator& random)
{
    const QString section = random.pick(sectionNames);
    const QString key = random.pick(keyNames);
    const QString value = random.formText();
    ProfileFile changed = profile;
    changed.writeText(section, key, value);

    const QByteArray bytes = changed.bytes();
    // The value is read from the written bytes parsed anew, so an error in writing cannot hide
    // behind the state held in memory.
    QCOMPARE(ProfileFile::fromBytes(bytes).readText(section, key, fallback), readBack(value));
    // Encoding and decoding first replaces what the code page cannot hold. CR and LF then become
    // one blank each, so "a\r\nb" is expected as "a", two blanks and "b".
    const QString line = co2::fromWin1251(co2::toWin1251(key + u'=' + value))
                             .replace(u'\r', u' ')
                             .replace(u'\n', u' ');
    QVERIFY(isOneWrite(lines, linesOf(bytes), section, line));

    // Shifts the draw to the range -536870912 to 536870911, so that both signs occur.
    const qint32 number = static_cast<qint32>(random.below(1 << 30)) - (1 << 29);
    changed.writeInteger(section, key, number);
    QCOMPARE(ProfileFile::fromBytes(changed.bytes()).readInteger(section, key, 0), number);
}

void TestGeneratedInput::checkErase(const ProfileFile& profile, const QStringList& lines,
                                    Generator& random)
{
    const QString section = random.pick(sectionNames);
    ProfileFile erased = profile;
    erased.eraseSection(section);
    // A file may repeat the section, and a surviving copy with one of these keys would show up as
    // a value instead of the default.
    for (const QString& key : keyNames)
        QCOMPARE(erased.readText(section, key, fallback), fallback);
    // Erasing may drop lines but not alter, add or reorder any.
    QVERIFY(isSubsequence(linesOf(erased.bytes()), lines));
}

// A store keeps every line of the other sections, in order, ahead of the three it rewrites, and
// every field reads back from the result.
void TestGeneratedInput::checkPassportStore(const ProfileFile& profile, const QStringList& lines,
                                            Generator& random)
{
    const Form form = randomForm(random);
    // Storing into an empty profile gives the exact bytes that must close every other stored file.
    ProfileFile fresh;
    form.passport().store(fresh);
    ProfileFile stored = profile;
    form.passport().store(stored);

    const QByteArray bytes = stored.bytes();
    const QByteArray passport = fresh.bytes();
    QVERIFY(bytes.endsWith(passport));
    QVERIFY(isSubsequence(linesOf(bytes.chopped(passport.size())), lines));
    const co2::Passport loaded = co2::Passport::fromProfile(ProfileFile::fromBytes(bytes));
    // A field absent from the file counts as empty text here.
    for (const co2::PassportKey& field : co2::passportKeys)
        QCOMPARE(loaded.text(field.control).value_or(QString()),
                 readBack(form.texts.value(field.control)));
}

void TestGeneratedInput::profileReader()
{
    Generator random(1251);
    int canonical = 0;
    for (int input = 0; input < profileInputs; ++input) {
        const QByteArray bytes = random.profileInput();
        const ProfileFile profile = ProfileFile::fromBytes(bytes);
        const QByteArray written = profile.bytes();
        // Writing must reach its final form in one step: parsing the written bytes and writing
        // them again changes nothing, whatever the input was.
        QCOMPARE(ProfileFile::fromBytes(written).bytes(), written);
        if (isCanonical(bytes)) {
            QCOMPARE(written, bytes);
            ++canonical;
        }
        const QStringList lines = linesOf(written);
        checkReads(profile, random);
        checkWrite(profile, lines, random);
        checkErase(profile, lines, random);
        checkPassportStore(profile, lines, random);
        // A failed QVERIFY or QCOMPARE in a check returns from that check only, so the loop has to
        // ask for the failure itself. qFatal ends the whole program, leaving the input number and
        // its first 200 bytes in hex.
        if (QTest::currentTestFailed())
            qFatal("input %d failed: %s", input, bytes.left(200).toHex().constData());
    }
    // The count shows how often the byte-for-byte comparison really ran.
    qInfo("%d profile inputs, %d of them already in written form", profileInputs, canonical);
}

void TestGeneratedInput::sortKeys()
{
    Generator random(2000);
    for (int n = 0; n < sortTexts; ++n) {
        const QString text = n % 2 ? random.dateText() : random.formText();
        const QByteArray key = co2::Functional(text);
        // One byte for each UTF-16 unit, so the two halves of a surrogate pair count separately
        // and give "?" each.
        QCOMPARE(key.size(), text.size());
        for (qsizetype i = 0; i < text.size(); ++i)
            QCOMPARE(key.mid(i, 1), referenceCapital(text.at(i)));
        // Capitals are a fixed point: taking them a second time changes nothing.
        QCOMPARE(co2::capitalsWin1251(co2::fromWin1251(key)), key);

        const long double date = co2::DateFunctional(text);
        QVERIFY(date == literalDateKey(text));
        QVERIFY(date >= 0 && date <= greatestDateKey);

        // Past sixteen characters the pair loses precision, but it never reverses the order.
        const QString other =
            text.left(random.below(static_cast<int>(text.size()) + 1)) + random.formText();
        // Names the earlier text first, or other when the keys are equal. The literal key of the
        // first must then be greater or equal. As other begins with a piece of text, the
        // difference often lies behind a shared start.
        const QString& first = co2::compareTextKeys(key, co2::Functional(other)) < 0 ? text : other;
        const QString& second = &first == &text ? other : text;
        QVERIFY(literalTextWins(literalTextKey(first), literalTextKey(second)));
    }
    qInfo("%d texts keyed", sortTexts);
}

void TestGeneratedInput::sortOrders()
{
    Generator random(506);
    for (int grid = 0; grid < sortGrids; ++grid) {
        QStringList dates;
        QStringList texts;
        std::vector<long double> dateKeys;
        std::vector<QByteArray> textKeys;
        // Zero to 13 rows, so empty grids and grids of one row are sorted too.
        for (int row = random.below(14); row > 0; --row) {
            dates.append(random.dateText());
            texts.append(random.gridText());
            dateKeys.push_back(co2::DateFunctional(dates.back()));
            textKeys.push_back(co2::Functional(texts.back()));
        }
        // The tested sort gets keys computed once per row, the reference computes them at each
        // comparison. Comparing row numbers instead of sorted texts also exposes a different order
        // among equal keys.
        QCOMPARE(co2::selectionSortOrder(dateKeys),
                 literalSort(dates, literalDateKey,
                             [](long double num, long double max) { return num >= max; }));
        // Up to sixteen characters the pair of extended numbers orders as the bytes do.
        QCOMPARE(co2::selectionSortOrder(textKeys),
                 literalSort(texts, literalTextKey, literalTextWins));
    }
    qInfo("%d grids sorted by date and by text", sortGrids);
}

QTEST_GUILESS_MAIN(TestGeneratedInput)
#include "tst_generatedinput.moc"
