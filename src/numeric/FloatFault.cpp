// SPDX-License-Identifier: GPL-3.0-or-later
#include "numeric/FloatFault.h"

namespace numeric {

// Maps each fault to its fixed report text and throws it as a FloatFaultError; a value outside the
// enumerators reads as an invalid operation.
std::string_view FaultText(FloatFault fault) {
  switch (fault) {
    case FloatFault::DivisionByZero: return "Floating point division by zero.";
    case FloatFault::InvalidOperation: return "Invalid floating point operation.";
    case FloatFault::Overflow: return "Floating point overflow.";
  }
  return "Invalid floating point operation.";
}

void RaiseFault(FloatFault fault) { throw FloatFaultError{fault}; }

}  // namespace numeric
