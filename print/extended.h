#pragma once

#include "print/softextended.h"

#include <cfloat>
#include <cstdint>

namespace co2 {

// The page geometry is computed in 80-bit extended precision. Where long double is that format
// the hardware does it; elsewhere the software type gives the same integers.
#if LDBL_MANT_DIG == 64
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

template <class X> X fromLongDouble(long double value);
template <> inline long double fromLongDouble<long double>(long double value)
{
    return value;
}
template <> inline SoftExtended fromLongDouble<SoftExtended>(long double value)
{
    return SoftExtended::fromLongDouble(value);
}

inline long double toLongDouble(long double value)
{
    return value;
}
inline long double toLongDouble(const SoftExtended& value)
{
    return value.toLongDouble();
}

// Truncates toward zero; a result outside −32768..32767 is a range check error.
std::int16_t truncToInt16(long double value);
std::int16_t truncToInt16(const SoftExtended& value);

} // namespace co2
