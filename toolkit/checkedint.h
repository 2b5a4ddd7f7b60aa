#pragma once

#include "toolkit/error.h"

#include <cstdint>

namespace co2 {

// The program's counters and coordinates are 16-bit: a value outside that range is an error,
// never a silent wrap.
inline std::int16_t toInt16(long long value)
{
    if (value < INT16_MIN || value > INT16_MAX)
        throw rangeCheckError();
    return static_cast<std::int16_t>(value);
}

inline std::int16_t addInt16(std::int16_t a, std::int16_t b)
{
    const int sum = a + b;
    if (sum < INT16_MIN || sum > INT16_MAX)
        throw integerOverflowError();
    return static_cast<std::int16_t>(sum);
}

} // namespace co2
