#pragma once

#include "print/extended.h"

#include <cstdint>

namespace co2 {

// A length of the form in printer pixels: trunc(scale × value), formed in extended precision
// and range-tested to 16 bits.
template <class X> std::int16_t scaledLengthIn(const X& scale, int value)
{
    return truncToInt16(scale * X(value));
}

inline std::int16_t scaledLength(long double scale, int value)
{
    return scaledLengthIn(fromLongDouble<Extended>(scale), value);
}

} // namespace co2
