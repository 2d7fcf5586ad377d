// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Floating-point faults: division by zero, invalid operation and overflow.
//
// Arithmetic runs in 80-bit extended precision (long double). The checked
// helpers in Checked.h detect a fault where it happens and throw
// FloatFaultError; only the platform layer catches it, where it dispatches an
// event, and shows the fault's text in its default report.

#include <string_view>

namespace numeric {

enum class FloatFault { DivisionByZero, InvalidOperation, Overflow };

// The text of the default fault report, full stop included.
std::string_view FaultText(FloatFault fault);

struct FloatFaultError {
  FloatFault fault;
  std::string_view Text() const { return FaultText(fault); }
};

[[noreturn]] void RaiseFault(FloatFault fault);

}  // namespace numeric
