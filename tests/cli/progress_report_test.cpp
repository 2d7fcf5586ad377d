// SPDX-License-Identifier: GPL-3.0-or-later
// A turntable's progress on stderr: a bar redrawn in place on a terminal;
// elsewhere a percentage line at most once a second.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ProgressReport.h"

namespace {

using std::chrono::milliseconds;

struct Step {
  int afterMs;  // since the start
  int done;
};

std::string Reported(bool terminal, const std::vector<Step>& steps, int total) {
  std::ostringstream err;
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  auto now = start;
  cli::TProgressReport report(err, terminal, "frames", [&] { return now; });
  for (const Step& step : steps) {
    now = start + milliseconds(step.afterMs);
    report(step.done, total);
  }
  report.End();
  return err.str();
}

TEST(ProgressReport, ALogGetsAPercentageLineAtMostOnceASecond) {
  const struct {
    const char* what;
    std::vector<Step> steps;
    int total;
    std::string expected;
  } cases[] = {
      {"all within a second", {{100, 1}, {500, 2}, {999, 3}}, 3, ""},
      {"one a second",
       {{400, 1}, {1000, 2}, {1500, 3}, {2100, 4}, {2200, 5}},
       72,
       "tessaline: 2% (2 of 72 frames)\ntessaline: 5% (4 of 72 frames)\n"},
      {"a slow frame, then the rest at once",
       {{3000, 1}, {3100, 2}, {4200, 3}},
       3,
       "tessaline: 33% (1 of 3 frames)\ntessaline: 100% (3 of 3 frames)\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(Reported(false, c.steps, c.total), c.expected) << c.what;
}

TEST(ProgressReport, ATerminalGetsABarRedrawnOnOneLine) {
  EXPECT_EQ(Reported(true, {{0, 1}, {10, 4}}, 4),
            "\rtessaline: [#####               ] 25% 1 of 4 frames"
            "\rtessaline: [####################] 100% 4 of 4 frames\n");
  EXPECT_EQ(Reported(true, {}, 4), "");  // nothing drawn, no line ended
}

// Another count on the same report: a terminal's line is cleared of the
// longer text before, a log keeps its rhythm of one line a second.
TEST(ProgressReport, AnotherUnitTakesTheSameLineOrRhythm) {
  const struct {
    bool terminal;
    std::string expected;
  } cases[] = {
      {true,
       "\rtessaline: [##########          ] 50% 1 of 2 frames for the palette"
       "\r\x1b[Ktessaline: [#####               ] 25% 1 of 4 frames"
       "\rtessaline: [####################] 100% 4 of 4 frames\n"},
      {false,
       "tessaline: 50% (1 of 2 frames for the palette)\ntessaline: 100% (4 of 4 frames)\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    auto now = std::chrono::steady_clock::time_point{};
    cli::TProgressReport report(err, c.terminal, "frames for the palette", [&] { return now; });
    now += milliseconds(1200);
    report(1, 2);
    report.SetUnit("frames");
    now += milliseconds(500);
    report(1, 4);
    now += milliseconds(700);
    report(4, 4);
    report.End();
    EXPECT_EQ(err.str(), c.expected) << c.terminal;
  }
}

}  // namespace
