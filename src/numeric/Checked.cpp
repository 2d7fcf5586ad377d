#include "numeric/Checked.h"

#include <cfloat>
#include <cmath>

namespace numeric {

Extended Divide(Extended a, Extended b) {
  if (b == 0) RaiseFault(a == 0 || std::isnan(a) ? FloatFault::InvalidOperation
                                                 : FloatFault::DivisionByZero);
  return a / b;
}

Extended SquareRoot(Extended x) {
  if (x < 0 || std::isnan(x)) RaiseFault(FloatFault::InvalidOperation);
  return std::sqrt(x);
}

double StoreDouble(Extended x) {
  if (std::isnan(x)) RaiseFault(FloatFault::InvalidOperation);
  const double stored = static_cast<double>(x);
  if (std::isinf(stored)) RaiseFault(FloatFault::Overflow);
  return stored;
}

float StoreSingle(Extended x) {
  if (std::isnan(x)) RaiseFault(FloatFault::InvalidOperation);
  const float stored = static_cast<float>(x);
  if (std::isinf(stored)) RaiseFault(FloatFault::Overflow);
  return stored;
}

std::int32_t RoundInt32(Extended x) {
  // Halves go to even, so -2147483648.5 still fits and 2147483647.5 does not.
  if (!(x >= -2147483648.5L && x < 2147483647.5L)) RaiseFault(FloatFault::InvalidOperation);
  return static_cast<std::int32_t>(std::nearbyint(x));
}

std::int32_t TruncInt32(Extended x) {
  if (!(x > -2147483649.0L && x < 2147483648.0L)) RaiseFault(FloatFault::InvalidOperation);
  return static_cast<std::int32_t>(x);
}

Extended DegToRad(Extended degrees) {
  static const Extended kOneOver180 = 1.0L / 180.0L;
  return (kPi * degrees) * kOneOver180;
}

}  // namespace numeric
