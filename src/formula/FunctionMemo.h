// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The elementary functions of the formula engine, remembered by argument.
// A surface's formulas mostly apply sin and cos to R or to S alone, so a
// grid of thousands of points asks for the same few hundred values again
// and again, and each costs a long-double argument reduction. The functions
// are pure, so a remembered result is the very value computing it again
// would give; each thread keeps its own table, so nothing is shared.

#include <bit>
#include <cmath>
#include <cstdint>

#include "numeric/Checked.h"

namespace formula {

enum class TElementary : std::uint8_t { Sin, Cos, Exp, Ln, ArcTan, kCount };

// f(x) in extended precision, from the thread's table when this thread has
// computed it lately.
numeric::Extended Elementary(TElementary f, double x);

}  // namespace formula
