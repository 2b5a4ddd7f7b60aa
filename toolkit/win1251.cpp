#include "toolkit/win1251.h"

#include <algorithm>
#include <array>
#include <utility>

namespace co2 {

namespace {

// The code points of bytes 0x80 to 0xFF; 0x98, unassigned, maps to U+0098 as the codec does.
constexpr std::array<char16_t, 128> upperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457, 0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B,
    0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Every byte's code point, so that decoding takes no branch.
constexpr std::array<char16_t, 256> unitOfByte = [] {
    std::array<char16_t, 256> table{};
    for (size_t byte = 0; byte < 0x80; ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (size_t byte = 0x80; byte < 0x100; ++byte)
        table[byte] = upperHalf[byte - 0x80];
    return table;
}();

// The upper half by code point, each with its byte, for encoding by binary search.
constexpr std::array<std::pair<char16_t, unsigned char>, 128> upperHalfByUnit = [] {
    std::array<std::pair<char16_t, unsigned char>, 128> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = {upperHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::ranges::sort(table);
    return table;
}();

constexpr char unencodable = '?';

} // namespace

// By table: a converter of the system's codec library costs more to open than a passport takes
// to decode.
QString fromWin1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* unit = reinterpret_cast<char16_t*>(text.data());
    for (const char c : bytes)
        *unit++ = unitOfByte[static_cast<unsigned char>(c)];
    return text;
}

int win1251ByteOf(QChar c)
{
    const char16_t unit = c.unicode();
    if (unit < 0x80)
        return unit;
    const auto found = std::ranges::lower_bound(upperHalfByUnit, unit, {},
                                                &std::pair<char16_t, unsigned char>::first);
    return found != upperHalfByUnit.end() && found->first == unit ? found->second : -1;
}

QByteArray toWin1251(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* byte = bytes.data();
    for (const QChar c : text) {
        const int code = win1251ByteOf(c);
        *byte++ = code < 0 ? unencodable : static_cast<char>(code);
    }
    return bytes;
}

bool fitsWin1251(QChar c)
{
    return win1251ByteOf(c) >= 0;
}

bool fitsWin1251(QStringView text)
{
    return std::ranges::all_of(text, [](QChar c) { return fitsWin1251(c); });
}

} // namespace co2
