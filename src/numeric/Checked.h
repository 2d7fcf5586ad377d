#pragma once
// Checked extended-precision helpers. Every value the program stores goes
// through StoreDouble or StoreSingle; divisions, square roots and integer
// conversions that can fault go through the helpers below.

#include <cstdint>

#include "numeric/FloatFault.h"

namespace numeric {

using Extended = long double;
static_assert(sizeof(Extended) >= 10 && __LDBL_MANT_DIG__ == 64,
              "long double must be the x87 80-bit extended type");

// a / b; 0/0 is an invalid operation, x/0 a division by zero.
Extended Divide(Extended a, Extended b);

// Square root; a negative argument is an invalid operation.
Extended SquareRoot(Extended x);

// Rounds to Double (nearest, ties to even); a result beyond the Double range
// is an overflow, a NaN an invalid operation. Underflow is not a fault.
double StoreDouble(Extended x);

// Rounds to Single, with the same faults as StoreDouble.
float StoreSingle(Extended x);

// Rounds to the nearest 32-bit integer, halves to even; a value that does
// not fit is an invalid operation.
std::int32_t RoundInt32(Extended x);

// Truncates toward zero to a 32-bit integer; a value that does not fit is
// an invalid operation.
std::int32_t TruncInt32(Extended x);

// Degrees to radians as (pi * deg) * (1/180), in extended precision.
Extended DegToRad(Extended degrees);

inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;

}  // namespace numeric
