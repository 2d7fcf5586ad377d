// SPDX-License-Identifier: GPL-3.0-or-later
// Round ticks for the box's edges and the colour bar: values and labels
// for ranges a surface's box can have.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render/Ticks.h"

namespace render {
namespace {

// Checks RoundTicks in two ways: a table of ranges with the exact labels expected, and a sweep
// over widths and positions that tests only the rule for steps and counts. Ticks pair a value with
// its label and come in ascending order, whichever end is given first. A range of no width gives
// one tick, and one with an end that is not finite gives none.
struct TTickCase {
  const char* what;
  double low, high;
  std::vector<std::string> labels;
};

// For 0.5 to 19.5 a step of 2 would give 9 ticks (2 to 18), one too many, so the step is 5 and
// three remain.
const TTickCase kCases[] = {
    {"unit", 0, 1, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
    {"the saddle's heights", -1, 1, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
    {"the torus across", -6, 6, {"-6", "-4", "-2", "0", "2", "4", "6"}},
    {"ends off the steps", 0.13, 0.87, {"0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8"}},
    {"given high first", 10, 0, {"0", "2", "4", "6", "8", "10"}},
    {"negative", -37.5, -2.25, {"-35", "-30", "-25", "-20", "-15", "-10", "-5"}},
    {"one-sided, far from 0", 1000, 1003, {"1000.0", "1000.5", "1001.0", "1001.5", "1002.0",
                                           "1002.5", "1003.0"}},
    {"tiny", 0, 3e-9, {"0", "5.0e-10", "1.0e-09", "1.5e-09", "2.0e-09", "2.5e-09", "3.0e-09"}},
    {"huge", 0, 4.2e12, {"0", "1e+12", "2e+12", "3e+12", "4e+12"}},
    {"huge, one-sided", -8.1e9, -7.9e9,
     {"-8.10e+09", "-8.05e+09", "-8.00e+09", "-7.95e+09", "-7.90e+09"}},
    {"no 1-2-5 step gives 4 to 8", 0.5, 19.5, {"5", "10", "15"}},
    {"zero width", 2.5, 2.5, {"2.5"}},
    {"zero width at 0", 0, 0, {"0"}},
    {"too narrow to tell apart", 1, 1 + 1e-15, {"1"}},
};

TEST(RoundTicks, ValuesAndLabelsForATableOfRanges) {
  for (const TTickCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::vector<TTick> ticks = RoundTicks(c.low, c.high);
    std::vector<std::string> labels;
    for (const TTick& tick : ticks) labels.push_back(tick.label);
    EXPECT_EQ(labels, c.labels);
    const double low = std::min(c.low, c.high), high = std::max(c.low, c.high);
    for (std::size_t k = 0; k < ticks.size(); ++k) {
      // The slack is relative to the end itself, so an end at 0 allows none.
      EXPECT_GE(ticks[k].value, low - 1e-9 * std::fabs(low));
      EXPECT_LE(ticks[k].value, high + 1e-9 * std::fabs(high));
      if (k > 0) EXPECT_GT(ticks[k].value, ticks[k - 1].value);
    }
  }
}

// The step is 1, 2 or 5 times a power of ten, and 4 to 8 ticks fall in
// every range but those from 16 to 20 steps of 1 wide (and their powers
// of ten), which take 3.
TEST(RoundTicks, StepsAreOneTwoOrFiveTimesAPowerOfTenWithFourToEightTicks) {
  for (double width = 1e-6; width < 1e9; width *= 1.37)
    for (const double low : {-width / 3, 0.0, 7 * width}) {
      SCOPED_TRACE(std::to_string(low) + " + " + std::to_string(width));
      const std::vector<TTick> ticks = RoundTicks(low, low + width);
      // Fatal, because the step is read from the first two ticks.
      ASSERT_GE(ticks.size(), 3u);
      EXPECT_LE(ticks.size(), 8u);
      const double step = ticks[1].value - ticks[0].value;
      // A step of 0.2 has log10 of about -0.7, floored to -1, so 0.2 / 0.1 = 2. The 1e-9 keeps a
      // step just under a power of ten from reading as nearly 10.
      const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
      EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 ||
                  std::fabs(mantissa - 5) < 1e-6)
          << step;
      if (ticks.size() == 3) {
        // Three ticks imply a step of 5 units, so step / 5 is the unit. Under 16 units a step of 2
        // gives at most 8 ticks; from 20 a step of 5 gives at least 4.
        const double scaled = width / (step / 5);
        EXPECT_TRUE(scaled >= 16 - 1e-6 && scaled < 20 + 1e-6) << width;
      }
    }
}

TEST(RoundTicks, ARangeWithAnEndNotFiniteHasNone) {
  EXPECT_TRUE(RoundTicks(0, INFINITY).empty());
  EXPECT_TRUE(RoundTicks(NAN, 1).empty());
}

}  // namespace
}  // namespace render
