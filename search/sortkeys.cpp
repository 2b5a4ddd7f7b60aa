#include "search/sortkeys.h"

#include "toolkit/win1251.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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

bool isDigitAt(const QByteArray& text, qsizetype p)
{
    return p >= 0 && p < text.size() && text.at(p) >= '0' && text.at(p) <= '9';
}

int digitAt(const QByteArray& text, qsizetype p)
{
    return text.at(p) - '0';
}

const std::array<QByteArray, 12>& monthAbbreviations()
{
    static const std::array<QByteArray, 12> abbreviations = [] {
        const char* const names[12] = {"ЯНВ", "ФЕВ", "МАР", "АПР", "МАЯ", "ИЮН",
                                       "ИЮЛ", "АВГ", "СЕН", "ОКТ", "НОЯ", "ДЕК"};
        std::array<QByteArray, 12> bytes;
        for (int i = 0; i < 12; ++i)
            bytes[i] = toWin1251(QString::fromUtf8(names[i]));
        return bytes;
    }();
    return abbreviations;
}

QByteArray capitalised(QByteArray bytes)
{
    for (char& c : bytes)
        c = static_cast<char>(capitalOf[static_cast<unsigned char>(c)]);
    return bytes;
}

// The capital's byte of every UTF-16 code unit that is a character of the code page, -1 for the
// others. Taken once from the code page's own conversion: opening a converter for each cell
// would cost more than the whole key.
const std::vector<short>& capitalOfCodePageUnit()
{
    static const std::vector<short> table = [] {
        std::vector<short> capitals(0x10000, -1);
        for (int code = 0; code < 256; ++code) {
            const QByteArray byte(1, static_cast<char>(code));
            const QString character = fromWin1251(byte);
            if (character.size() == 1 && toWin1251(character) == byte)
                capitals[character.at(0).unicode()] = capitalOf[code];
        }
        return capitals;
    }();
    return table;
}

} // namespace

QByteArray capitalsWin1251(const QString& text)
{
    const std::vector<short>& capitalOfUnit = capitalOfCodePageUnit();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const short capital = capitalOfUnit[text.at(i).unicode()];
        if (capital < 0)
            return capitalised(toWin1251(text));
        bytes[i] = static_cast<char>(capital);
    }
    return bytes;
}

long double WhotIsYear(const QByteArray& St)
{
    long double year = 0;
    for (qsizetype p = 0; p + 4 <= St.size(); ++p) {
        if (isDigitAt(St, p) && isDigitAt(St, p + 1) && isDigitAt(St, p + 2) &&
            isDigitAt(St, p + 3))
            year = digitAt(St, p) * 1000 + digitAt(St, p + 1) * 100 + digitAt(St, p + 2) * 10 +
                   digitAt(St, p + 3);
    }
    return year;
}

// Every window of three characters up to the very end counts, so a month name that closes the
// text (" 6 мая") is found too.
long double WhotIsMonth(const QByteArray& St)
{
    long double month = 0;
    const auto& abbreviations = monthAbbreviations();
    for (qsizetype p = 0; p + 3 <= St.size(); ++p) {
        for (int m = 0; m < 12; ++m) {
            if (std::memcmp(St.constData() + p, abbreviations[m].constData(), 3) == 0)
                month = m + 1;
        }
    }
    return month;
}

long double WhotIsDay(const QByteArray& St)
{
    long double day = 0;
    for (qsizetype p = 0; p < St.size(); ++p) {
        if (!isDigitAt(St, p) || isDigitAt(St, p - 1))
            continue;
        if (!isDigitAt(St, p + 1))
            day = digitAt(St, p);
        else if (!isDigitAt(St, p + 2))
            day = digitAt(St, p) * 10 + digitAt(St, p + 1);
    }
    return day;
}

long double DateFunctional(const QString& St)
{
    const QByteArray capitals = capitalsWin1251(St);
    const long double year = WhotIsYear(capitals);
    const long double month = WhotIsMonth(capitals);
    const long double day = WhotIsDay(capitals);
    return (year + month / 13) + (day / 13) / 32;
}

QByteArray Functional(const QString& St)
{
    return capitalsWin1251(St);
}

std::strong_ordering compareTextKeys(const QByteArray& a, const QByteArray& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    const int bytes = common == 0 ? 0 : std::memcmp(a.constData(), b.constData(), common);
    if (bytes != 0)
        return bytes <=> 0;
    return a.size() <=> b.size();
}

} // namespace co2
