/*
 * Does 64-bit-significand arithmetic on unsigned integers, so the host's long double has no part
 * in it outside the two conversions. Sums, products and quotients are first formed as a 128-bit
 * Wide, with bits that do not fit folded into its lowest one, and roundWide then normalises and
 * rounds them once. Rounded results leave through fromParts, which gives zero a single form;
 * comparison and addition rely on that and on bit 63 being set in non-zero values.
 */
#include "print/softextended.h"

#include <bit>
#include <cmath>

namespace co2 {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// An unsigned 128-bit magnitude: the exact intermediate of a product or a sum before rounding.
struct Wide
{
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

// Schoolbook multiplication on 32-bit halves. The three parts summed in mid are each below 2^32,
// so the sum cannot overflow, and its upper half is the carry into hi.
Wide multiplyWide(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
}

// Shifts right, folding every bit shifted out into the lowest bit, which is enough for the
// rounding that follows to be correct.
Wide shiftRightSticky(Wide v, int count)
{
    if (count == 0)
        return v;
    if (count >= 128)
        return {0, (v.hi | v.lo) != 0 ? 1u : 0u};
    if (count >= 64) {
        const int n = count - 64;
        const std::uint64_t lost = n == 0 ? v.lo : (v.lo | (v.hi << (64 - n)));
        return {0, (n == 0 ? v.hi : v.hi >> n) | (lost != 0 ? 1u : 0u)};
    }
    const std::uint64_t lost = v.lo << (64 - count);
    return {v.hi >> count, (v.lo >> count) | (v.hi << (64 - count)) | (lost != 0 ? 1u : 0u)};
}

Wide shiftLeft(Wide v, int count)
{
    if (count == 0)
        return v;
    if (count >= 64)
        return {v.lo << (count - 64), 0};
    return {(v.hi << count) | (v.lo >> (64 - count)), v.lo << count};
}

int countLeadingZeros(Wide v)
{
    return v.hi != 0 ? std::countl_zero(v.hi) : 64 + std::countl_zero(v.lo);
}

// Rounds magnitude × 2^(exponent − 127) to 64 significant bits, to nearest, ties to even.
SoftExtended roundWide(bool negative, int exponent, Wide magnitude)
{
    if (magnitude.hi == 0 && magnitude.lo == 0)
        return {};
    const int shift = countLeadingZeros(magnitude);
    magnitude = shiftLeft(magnitude, shift);
    exponent -= shift;
    std::uint64_t significand = magnitude.hi;
    // After normalising, lo holds what is cut off, and kTopBit there is exactly one half. A tie
    // goes up only from an odd significand, which makes the result even.
    if (magnitude.lo > kTopBit || (magnitude.lo == kTopBit && (significand & 1u) != 0)) {
        ++significand;
        if (significand == 0) {
            significand = kTopBit;
            ++exponent;
        }
    }
    return SoftExtended::fromParts(negative, exponent, significand);
}

// Orders by size with the signs ignored. Zero is dealt with first because its stored exponent of 0
// would rank it above 0.5, whose exponent is −1. Otherwise exponents decide before significands,
// which works only for normalised values.
bool magnitudeLess(const SoftExtended& a, const SoftExtended& b)
{
    if (a.isZero() || b.isZero())
        return !b.isZero();
    if (a.exponent() != b.exponent())
        return a.exponent() < b.exponent();
    return a.significand() < b.significand();
}

} // namespace

SoftExtended::SoftExtended(long long value)
{
    if (value == 0)
        return;
    m_negative = value < 0;
    const std::uint64_t magnitude = m_negative
                                        ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                        : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    m_significand = magnitude << shift;
    m_exponent = 63 - shift;
}

SoftExtended SoftExtended::fromLongDouble(long double value)
{
    if (value == 0)
        return {};
    int exponent = 0;
    // frexp gives a fraction from 0.5 up to but below 1, so scaling it by 2^64 sets bit 63. For
    // 1.0 it gives 0.5 and exponent 1, stored as 2^63 and exponent 0.
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    return fromParts(value < 0, exponent - 1, significand);
}

SoftExtended SoftExtended::fromParts(bool negative, int exponent, std::uint64_t significand)
{
    SoftExtended result;
    // A zero significand drops the sign and exponent passed in, so there is no −0 and member-wise
    // equality holds for zeros.
    if (significand != 0) {
        result.m_negative = negative;
        result.m_exponent = exponent;
        result.m_significand = significand;
    }
    return result;
}

long double SoftExtended::toLongDouble() const
{
    const long double magnitude =
        std::ldexp(static_cast<long double>(m_significand), m_exponent - 63);
    return m_negative ? -magnitude : magnitude;
}

SoftExtended SoftExtended::operator-() const
{
    return fromParts(!m_negative, m_exponent, m_significand);
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b)
{
    // With the larger magnitude first, the shift count below is never negative and the subtraction
    // never goes below zero.
    const bool swap = magnitudeLess(a, b);
    const SoftExtended& big = swap ? b : a;
    const SoftExtended& small = swap ? a : b;
    if (small.isZero())
        return big;
    const Wide x{big.significand(), 0};
    const Wide y = shiftRightSticky({small.significand(), 0}, big.exponent() - small.exponent());
    if (big.isNegative() != small.isNegative()) {
        const Wide difference{x.hi - y.hi - (x.lo < y.lo ? 1u : 0u), x.lo - y.lo};
        return roundWide(big.isNegative(), big.exponent(), difference);
    }
    const std::uint64_t lo = x.lo + y.lo;
    const std::uint64_t carryIn = lo < x.lo ? 1u : 0u;
    const std::uint64_t hi = x.hi + y.hi + carryIn;
    // For 1 + 1 both high words are 2^63 and the sum wraps to 0, which is below x.hi: a carry.
    // Halving restores 2^63 and the exponent rises to 1.
    const bool carryOut = hi < x.hi || (hi == x.hi && carryIn != 0);
    if (!carryOut)
        return roundWide(big.isNegative(), big.exponent(), {hi, lo});
    // The sum carried out of 128 bits: halve it and put the carry back on top.
    Wide halved = shiftRightSticky({hi, lo}, 1);
    halved.hi |= kTopBit;
    return roundWide(big.isNegative(), big.exponent() + 1, halved);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b)
{
    return a + -b;
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b)
{
    const Wide product = multiplyWide(a.significand(), b.significand());
    // The extra 1 matches roundWide's scale: 1 × 1 gives 2^126, which has one leading zero, and
    // normalising it takes the exponent from 1 back to 0.
    return roundWide(a.isNegative() != b.isNegative(), a.exponent() + b.exponent() + 1, product);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b)
{
    if (a.isZero())
        return {};
    // Long division, one quotient bit at a time; the remainder is kept below twice the divisor,
    // with its 65th bit in `carry`.
    const std::uint64_t divisor = b.significand();
    std::uint64_t remainder = a.significand();
    bool carry = false;
    int exponent = a.exponent() - b.exponent();
    // Doubling a smaller dividend makes the first quotient bit 1, so all 64 bits count. For 1 / 3
    // the exponent goes from −1 to −2.
    if (remainder < divisor) {
        carry = (remainder & kTopBit) != 0;
        remainder <<= 1;
        --exponent;
    }
    std::uint64_t quotient = 0;
    for (int bit = 0; bit < 64; ++bit) {
        quotient <<= 1;
        if (carry || remainder >= divisor) {
            // Correct with the 65th bit set too: the true remainder is below twice the divisor, so
            // the wrapped difference is the exact one.
            remainder -= divisor;
            quotient |= 1u;
        }
        carry = (remainder & kTopBit) != 0;
        remainder <<= 1;
    }
    // The next quotient bit decides the rounding; what remains after it tells a tie from more.
    const bool roundBit = carry || remainder >= divisor;
    if (roundBit)
        remainder -= divisor;
    const std::uint64_t sticky = remainder != 0 ? 1u : 0u;
    return roundWide(a.isNegative() != b.isNegative(), exponent,
                     {quotient, (roundBit ? kTopBit : 0u) | sticky});
}

bool operator<(const SoftExtended& a, const SoftExtended& b)
{
    // Zero is never negative, so with different signs the negative operand is the smaller. Between
    // two negatives the larger magnitude is the smaller number, hence the swapped arguments.
    if (a.isNegative() != b.isNegative())
        return a.isNegative();
    return a.isNegative() ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

} // namespace co2
