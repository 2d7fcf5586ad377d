// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Round tick values for a range, as a reader of a plot expects them: the
// multiples of one step of 1, 2 or 5 times a power of ten that fall in
// the range, 4 to 8 of them, each with its number written as briefly as
// the step allows.

#include <string>
#include <vector>

namespace render {

struct TTick {
  double value = 0;
  std::string label;
  friend bool operator==(const TTick&, const TTick&) = default;
};

// The ticks of [low, high] (either order). The step is the one of 1, 2 or
// 5 x 10^n giving 4 to 8 ticks; a range no such step gives 4 to 8 (from
// 16 to 20 times a power of ten wide, at worst) takes the step with fewer.
// A range of no width, or too narrow for its numbers to tell apart, has
// one tick at its middle; a range with an end not finite has none.
std::vector<TTick> RoundTicks(double low, double high);

}  // namespace render
