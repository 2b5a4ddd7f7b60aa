#pragma once

#include "print/softextended.h"

namespace co2 {

// Stores a value in the 48-bit real format: sign, 8-bit exponent and 40 significant bits. The
// significand is cut to 40 bits and raised by one unit in the last place when the first bit cut
// off is 1; the bits below that are not looked at. Magnitudes below the format's smallest
// (2^−128) become zero; those above its largest (just under 2^127) are a floating point overflow.
long double toReal48(long double value);
SoftExtended toReal48(const SoftExtended& value);

} // namespace co2
