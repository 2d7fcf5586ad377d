// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked extended-precision helpers. Every value the program stores goes
// through StoreDouble or StoreSingle; divisions, square roots and integer
// conversions that can fault go through the helpers below.
//
// The numeric contract. These outputs are bit-exact, and the golden
// pictures and the run's figures are compared byte for byte:
//   - every formula value, every view figure (Eye, Normal, ProjMatrix, the
//     pixel mapping, Light, DR, DS, Y2), every depth key and intensity, and
//     so every pixel of a picture.
// They rest on these rules; change one and those outputs change:
//   1. Intermediates are x87 extended (64-bit significand, to nearest); a
//      value is rounded only where it is stored: to Double for coordinates,
//      parameters and state (StoreDouble), to Single for depth keys and
//      intensities (StoreSingle). Never -ffast-math, FMA contraction into
//      doubles, or SSE-only long double replacements.
//   2. Typed ranges, windows and segment counts keep 40 significant bits
//      (Narrow40, ties away from zero); angles and the distance keep the
//      nearest Double.
//   3. Pixels round to nearest with halves to even (RoundInt32); colour
//      channels and counts truncate toward zero (TruncInt32).
//   4. A colour run steps its channels in Single accumulators, each step
//      rounded to the nearest byte, halves to even (raster/Lines.cpp).
//   5. The formula engine's 1e-15 thresholds (division, power base,
//      logarithm, tangent) compare the stored Double, not the extended one.
//   6. arcsin and arccos go through the two-argument arctangent of
//      x / sqrt(1 - x^2); their ends are set directly.
//   7. The view basis is built for the horizontal angle reduced by up to two
//      quarter turns and turned back (geometry/ViewSetup.cpp); where that
//      construction faults (a normal entry of 0 or near it, or the root of
//      a negative number: at exactly 90, 180 and 270 degrees this depends
//      on rounding) the basis is written down from the angles instead.
//   8. Faults (division by zero, invalid operation, overflow) are raised
//      where the x87 would trap, and never for underflow or inexact results.

#include <cmath>
#include <cstdint>

#include "numeric/FloatFault.h"

namespace numeric {

using Extended = long double;
static_assert(sizeof(Extended) >= 10 && __LDBL_MANT_DIG__ == 64,
              "long double must be the x87 80-bit extended type");

// The helpers are inline: they run for every stored value, and a call that
// passes an extended value through memory costs more than the check itself.

// a / b; 0/0 is an invalid operation, x/0 a division by zero.
inline Extended Divide(Extended a, Extended b) {
  if (b == 0) RaiseFault(a == 0 || std::isnan(a) ? FloatFault::InvalidOperation
                                                 : FloatFault::DivisionByZero);
  return a / b;
}

// Square root; a negative argument is an invalid operation.
inline Extended SquareRoot(Extended x) {
  if (x < 0 || std::isnan(x)) RaiseFault(FloatFault::InvalidOperation);
  return std::sqrt(x);
}

// Rounds to Double (nearest, ties to even); a result beyond the Double range
// is an overflow, a NaN an invalid operation. Underflow is not a fault.
inline double StoreDouble(Extended x) {
  if (std::isnan(x)) RaiseFault(FloatFault::InvalidOperation);
  const double stored = static_cast<double>(x);
  if (std::isinf(stored)) RaiseFault(FloatFault::Overflow);
  return stored;
}

// Rounds to Single, with the same faults as StoreDouble.
inline float StoreSingle(Extended x) {
  if (std::isnan(x)) RaiseFault(FloatFault::InvalidOperation);
  const float stored = static_cast<float>(x);
  if (std::isinf(stored)) RaiseFault(FloatFault::Overflow);
  return stored;
}

// Rounds to the nearest 32-bit integer, halves to even; a value that does
// not fit is an invalid operation.
inline std::int32_t RoundInt32(Extended x) {
  // Halves go to even, so -2147483648.5 still fits and 2147483647.5 does not.
  if (!(x >= -2147483648.5L && x < 2147483647.5L)) RaiseFault(FloatFault::InvalidOperation);
  // rint rounds like nearbyint but is a single instruction: nearbyint saves
  // and restores the floating-point environment on every call, only to keep
  // the inexact flag, which nothing here reads. The integral result passes
  // exactly through double, whose conversion needs no switch of the x87
  // control word.
  return static_cast<std::int32_t>(static_cast<double>(std::rint(x)));
}

// Truncates toward zero to a 32-bit integer; a value that does not fit is
// an invalid operation.
inline std::int32_t TruncInt32(Extended x) {
  if (!(x > -2147483649.0L && x < 2147483648.0L)) RaiseFault(FloatFault::InvalidOperation);
  return static_cast<std::int32_t>(x);
}

// Degrees to radians as (pi * deg) * (1/180), in extended precision.
Extended DegToRad(Extended degrees);

inline constexpr Extended kPi = 3.14159265358979323846264338327950288L;

}  // namespace numeric
