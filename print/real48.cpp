#include "print/real48.h"

#include "toolkit/error.h"

#include <cmath>
#include <cstdint>

namespace co2 {

namespace {

constexpr int kSignificantBits = 40;
// Range of the binary exponent e of 1.f × 2^e: the format's exponent byte is e + 129, 1..255.
constexpr int kMinExponent = -128;
constexpr int kMaxExponent = 126;

Error floatingPointOverflowError()
{
    return Error(QStringLiteral("Floating point overflow"));
}

// Rounds a significand of `bits` bits (top bit set) to 40 bits; a carry into a new top bit
// moves the exponent up.
std::uint64_t roundSignificand(std::uint64_t significand, int bits, int& exponent)
{
    const int cut = bits - kSignificantBits;
    std::uint64_t kept = significand >> cut;
    if (((significand >> (cut - 1)) & 1u) != 0)
        ++kept;
    if ((kept >> kSignificantBits) != 0) {
        kept >>= 1;
        ++exponent;
    }
    return kept;
}

// False when the value is too small for the format and becomes zero.
bool fitsExponent(int exponent)
{
    if (exponent > kMaxExponent)
        throw floatingPointOverflowError();
    return exponent >= kMinExponent;
}

} // namespace

long double toReal48(long double value)
{
    if (value == 0)
        return 0;
    if (!std::isfinite(value))
        throw floatingPointOverflowError();
    int binaryExponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &binaryExponent);
    // The top 41 bits of the significand as an integer; long double holds it exactly.
    const auto top = static_cast<std::uint64_t>(std::ldexp(fraction, kSignificantBits + 1));
    int exponent = binaryExponent - 1;
    const std::uint64_t kept = roundSignificand(top, kSignificantBits + 1, exponent);
    if (!fitsExponent(exponent))
        return 0;
    const long double magnitude =
        std::ldexp(static_cast<long double>(kept), exponent - (kSignificantBits - 1));
    return value < 0 ? -magnitude : magnitude;
}

SoftExtended toReal48(const SoftExtended& value)
{
    if (value.isZero())
        return value;
    int exponent = value.exponent();
    const std::uint64_t kept = roundSignificand(value.significand(), 64, exponent);
    if (!fitsExponent(exponent))
        return {};
    return SoftExtended::fromParts(value.isNegative(), exponent, kept << (64 - kSignificantBits));
}

} // namespace co2
