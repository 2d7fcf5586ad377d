// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formula engine's messages. Code branches on the enumeration; only a
// presentation turns one into its text.

#include <cstdint>
#include <string_view>

namespace formula {

enum class TMessage : std::uint8_t {
  None,                 // no message: the step succeeded
  BadExpression,        // the compiler's "Chybny vyraz" (unaccented)
  BadNumber,            // a number that does not convert
  DivisionByZero,
  BadPowerBase,
  BadLogArgument,
  UndefinedTangent,
  NegativeSqrt,
  BadArcSin,
  BadArcCos,
  BadFactorial,
  MalformedExpression,  // the evaluator's "Chybný výraz" (accented), a different text
};

// The message as the user reads it, UTF-8; empty for None.
std::string_view MessageText(TMessage message);

// A few English words on what the message means ("square root of a negative
// number"); empty for None.
std::string_view MessageGloss(TMessage message);

}  // namespace formula
