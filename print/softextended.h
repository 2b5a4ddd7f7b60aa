#pragma once

#include <cstdint>

namespace co2 {

// A number held as the 80-bit extended format holds it: sign, exponent and a 64-bit significand
// whose leading one is explicit. Every operation rounds its exact result to 64 significant bits,
// to nearest with ties to even, as the x87 unit does, so the page geometry comes out the same
// where long double is narrower. It has no infinities, NaNs or subnormals: the page geometry,
// built from integers of the form and the page, never needs them.
class SoftExtended
{
public:
    SoftExtended() = default;
    explicit SoftExtended(long long value);

    // Exact for values of at most 64 significant bits.
    static SoftExtended fromLongDouble(long double value);
    // value = significand × 2^(exponent − 63); a non-zero significand must have bit 63 set.
    static SoftExtended fromParts(bool negative, int exponent, std::uint64_t significand);
    // Exact for values that fit long double's significand.
    long double toLongDouble() const;

    bool isNegative() const { return m_negative; }
    bool isZero() const { return m_significand == 0; }
    int exponent() const { return m_exponent; }
    std::uint64_t significand() const { return m_significand; }

    SoftExtended operator-() const;
    friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
    // The divisor must not be zero.
    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
    friend bool operator<(const SoftExtended& a, const SoftExtended& b);
    friend bool operator==(const SoftExtended& a, const SoftExtended& b) = default;

private:
    bool m_negative = false;
    int m_exponent = 0;
    std::uint64_t m_significand = 0; // zero, or normalised with bit 63 set
};

} // namespace co2
