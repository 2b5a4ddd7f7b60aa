#include "search/sortkeys.h"

#include "toolkit/win1251.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace co2 {

namespace {

using ByteTable = std::array<unsigned char, 256>;

// Small letters outside a-z and а-я that Windows capitalises in the code page 1251:
// ђ ѓ љ њ ќ ћ џ ў ј ґ ё є ї і ѕ.
constexpr std::array<std::array<unsigned char, 2>, 15> otherCyrillicCapitals{{
    {0x90, 0x80},
    {0x83, 0x81},
    {0x9A, 0x8A},
    {0x9C, 0x8C},
    {0x9D, 0x8D},
    {0x9E, 0x8E},
    {0x9F, 0x8F},
    {0xA2, 0xA1},
    {0xBC, 0xA3},
    {0xB4, 0xA5},
    {0xB8, 0xA8},
    {0xBA, 0xAA},
    {0xBF, 0xAF},
    {0xB3, 0xB2},
    {0xBE, 0xBD},
}};

constexpr ByteTable makeCapitalTable()
{
    ByteTable table{};
    for (int c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFF; ++c)
        table[c] = static_cast<unsigned char>(c - 0x20);
    for (const auto& [small, capital] : otherCyrillicCapitals)
        table[small] = capital;
    return table;
}

constexpr ByteTable capitalOf = makeCapitalTable();

constexpr unsigned char unencodable = '?';

// The capital's byte of every UTF-16 code unit; a unit that the code page lacks becomes "?", as
// the conversion writes it.
const std::array<unsigned char, 0x10000>& capitalOfUnit()
{
    static const std::array<unsigned char, 0x10000> table = [] {
        std::array<unsigned char, 0x10000> capitals;
        capitals.fill(unencodable);
        QByteArray everyByte(256, Qt::Uninitialized);
        for (int code = 0; code < 256; ++code)
            everyByte[code] = static_cast<char>(code);
        const QString units = fromWin1251(everyByte);
        for (int code = 0; code < 256; ++code)
            capitals[units.at(code).unicode()] = capitalOf[code];
        return capitals;
    }();
    return table;
}

// The month abbreviations in capitals, by the code page's letters А (0xC0) to Я (0xDF).
constexpr std::array<std::u16string_view, 12> monthAbbreviations = {
    u"ЯНВ", u"ФЕВ", u"МАР", u"АПР", u"МАЯ", u"ИЮН", u"ИЮЛ", u"АВГ", u"СЕН", u"ОКТ", u"НОЯ", u"ДЕК"};

constexpr unsigned char capitalByteOf(char16_t letter)
{
    return static_cast<unsigned char>(0xC0 + (letter - u'А'));
}

// Each byte's letter among those the abbreviations use, numbered from 1; 0 for any other byte.
constexpr int letterBits = 5;
constexpr ByteTable makeMonthLetters()
{
    ByteTable letters{};
    unsigned char next = 1;
    for (std::u16string_view name : monthAbbreviations) {
        for (char16_t letter : name) {
            unsigned char& number = letters[capitalByteOf(letter)];
            if (number == 0)
                number = next++;
        }
    }
    return letters;
}
constexpr ByteTable monthLetters = makeMonthLetters();

// The month (1 to 12) of every window of three letter numbers, 0 for the windows that spell none:
// one lookup per character instead of twelve comparisons.
constexpr int windowMask = (1 << (3 * letterBits)) - 1;
constexpr std::array<unsigned char, windowMask + 1> makeMonthOfWindow()
{
    std::array<unsigned char, windowMask + 1> months{};
    for (size_t m = 0; m < monthAbbreviations.size(); ++m) {
        int window = 0;
        for (char16_t letter : monthAbbreviations[m])
            window = (window << letterBits) | monthLetters[capitalByteOf(letter)];
        months[static_cast<size_t>(window)] = static_cast<unsigned char>(m + 1);
    }
    return months;
}
constexpr std::array<unsigned char, windowMask + 1> monthOfWindow = makeMonthOfWindow();

// Reads year, month and day out of capitalised bytes in one pass: the last four adjacent digits
// are the year, the last three letters that spell a month's abbreviation the month, the last run
// of one or two digits the day.
class DateScan
{
public:
    void add(unsigned char byte)
    {
        m_window = ((m_window << letterBits) | monthLetters[byte]) & windowMask;
        if (const unsigned char month = monthOfWindow[static_cast<size_t>(m_window)])
            m_month = month;
        if (byte >= '0' && byte <= '9') {
            m_digits = (m_digits * 10 + (byte - '0')) % 10000;
            if (++m_run >= 4)
                m_year = m_digits;
            return;
        }
        endRun();
    }

    // Takes the digits that close the text.
    DateScan& finish()
    {
        endRun();
        return *this;
    }

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }

private:
    void endRun()
    {
        if (m_run == 1 || m_run == 2)
            m_day = m_digits;
        m_run = 0;
        m_digits = 0;
    }

    int m_window = 0;
    int m_run = 0;
    int m_digits = 0;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
};

DateScan scanned(const QByteArray& St)
{
    DateScan scan;
    for (const char c : St)
        scan.add(static_cast<unsigned char>(c));
    return scan.finish();
}

} // namespace

QByteArray capitalsWin1251(QStringView text)
{
    const auto& capitals = capitalOfUnit();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* byte = bytes.data();
    for (const QChar c : text)
        *byte++ = static_cast<char>(capitals[c.unicode()]);
    return bytes;
}

long double WhotIsYear(const QByteArray& St)
{
    return scanned(St).year();
}

// Every window of three characters up to the very end counts, so a month name that closes the
// text (" 6 мая") is found too.
long double WhotIsMonth(const QByteArray& St)
{
    return scanned(St).month();
}

long double WhotIsDay(const QByteArray& St)
{
    return scanned(St).day();
}

// One pass over the text's units, without its capitals as bytes of their own.
long double DateFunctional(QStringView St)
{
    const auto& capitals = capitalOfUnit();
    DateScan scan;
    for (const QChar c : St)
        scan.add(capitals[c.unicode()]);
    scan.finish();
    const long double year = scan.year();
    const long double month = scan.month();
    const long double day = scan.day();
    return (year + month / 13) + (day / 13) / 32;
}

QByteArray Functional(QStringView St)
{
    return capitalsWin1251(St);
}

std::strong_ordering compareTextKeys(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const int bytes = common == 0 ? 0 : std::memcmp(a.constData(), b.constData(), common);
    if (bytes != 0)
        return bytes <=> 0;
    return a.size() <=> b.size();
}

} // namespace co2
