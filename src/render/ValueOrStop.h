// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A value, or what stopped the work that was to give it: a formula's
// message or a floating-point fault, and at which of the work's steps. The
// parts of a run that work side by side keep what stopped each piece, so
// that the run can stop where doing the pieces one by one would have.

#include <cstdint>
#include <optional>

#include "formula/Messages.h"
#include "numeric/FloatFault.h"

namespace render {

struct TStop {
  // The step that stopped: the formula (0, 1, 2 for x, y, z) when evaluating
  // a point, -1 for its cell's depth key or intensity; 0 onto the view
  // plane and 1 to a pixel when projecting a point; the triangle (0, 1)
  // when projecting an entry of the painting list.
  std::int8_t step = 0;
  formula::TMessage message = formula::TMessage::None;  // when not a fault
  std::optional<numeric::FloatFault> fault;
};

template <class T>
struct TValueOr {
  T value{};  // as far as the work got when it stopped
  std::optional<TStop> stop;
};

}  // namespace render
