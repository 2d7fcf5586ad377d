// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/Ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace render {

namespace {

constexpr int kMost = 8;
constexpr double kMantissas[] = {1, 2, 5};

// The multiples k * step in [low, high], as the first and last k; a hair
// of rounding at either end still counts the end's tick in.
struct TMultiples {
  double first = 0, last = -1;
  int Count() const { return static_cast<int>(last - first) + 1; }
};

TMultiples MultiplesIn(double low, double high, double step) {
  const double hair = 1e-9;
  return {std::ceil(low / step - hair), std::floor(high / step + hair)};
}

// The number as briefly as a step of `step` tells it from its neighbours,
// every tick with as many decimals: plain up to a million, with a power of
// ten beyond it and below 10^-4.
std::string Label(double value, double step, double largest) {
  const int places = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  char text[64];
  if (largest < 1e6 && step >= 1e-4) {
    std::snprintf(text, sizeof text, "%.*f", std::max(0, -places), value);
  } else if (value == 0) {
    return "0";
  } else {
    const int digits = static_cast<int>(std::floor(std::log10(largest) + 1e-9)) - places;
    std::snprintf(text, sizeof text, "%.*e", std::max(0, digits), value);
  }
  return text;
}

}  // namespace

std::vector<TTick> RoundTicks(double low, double high) {
  if (!std::isfinite(low) || !std::isfinite(high)) return {};
  if (low > high) std::swap(low, high);
  const double largest = std::max(std::fabs(low), std::fabs(high));
  const double width = high - low;
  // Below this the numbers of neighbouring ticks would differ in the last
  // digits a double holds.
  if (!(width > largest * 1e-12) || !std::isfinite(width)) {
    const double middle = low + width / 2;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", middle);
    return {{middle, middle == 0 ? "0" : text}};
  }
  // 1. The candidate steps around a sixth of the width, smallest first.
  const double power = std::pow(10.0, std::floor(std::log10(width / 6)) - 1);
  double chosen = 0;
  TMultiples ks;
  for (int decade = 0; decade < 3 && chosen == 0; ++decade)
    for (const double mantissa : kMantissas) {
      const double step = mantissa * power * std::pow(10.0, decade);
      const TMultiples k = MultiplesIn(low, high, step);
      // 2. The first with no more than the most: in range, or just fewer.
      if (k.Count() <= kMost) {
        chosen = step;
        ks = k;
        break;
      }
    }
  // 3. Each multiple's value from its index, so that no sum drifts.
  std::vector<TTick> ticks;
  for (double k = ks.first; k <= ks.last; ++k) {
    const double value = k * chosen + 0.0;  // + 0.0: a first k of -0 gives 0, not "-0"
    ticks.push_back({value, Label(value, chosen, largest)});
  }
  return ticks;
}

}  // namespace render
