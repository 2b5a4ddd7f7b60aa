#include "print/extended.h"

#include "toolkit/checkedint.h"

namespace co2 {

std::int16_t truncToInt16(long double value)
{
    // Tested before the conversion, which is undefined for values outside the target type.
    if (!(value > -32769.0L && value < 32768.0L))
        throw rangeCheckError();
    return static_cast<std::int16_t>(value);
}

std::int16_t truncToInt16(const SoftExtended& value)
{
    if (value.isZero() || value.exponent() < 0)
        return 0;
    if (value.exponent() > 15)
        throw rangeCheckError();
    const auto magnitude = static_cast<long long>(value.significand() >> (63 - value.exponent()));
    return toInt16(value.isNegative() ? -magnitude : magnitude);
}

} // namespace co2
