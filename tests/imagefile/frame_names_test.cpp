// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "imagefile/FrameNames.h"

namespace {

// The width is a minimum, so frame 1234 keeps its four digits under %03d. A doubled percent is
// read first as one literal percent, so in a%%d%d.png only the second d belongs to a field.
TEST(FrameNames, OneIntegerFieldNamesEachFrame) {
  const struct {
    const char* pattern;
    int frame;
    const char* name;
  } cases[] = {
      {"spin-%03d.png", 7, "spin-007.png"},    {"spin-%03d.png", 1234, "spin-1234.png"},
      {"frames/%d.png", 12, "frames/12.png"},  {"%4d.bmp", 5, "   5.bmp"},
      {"100%%-%02d.ppm", 3, "100%-03.ppm"},  {"a%%d%d.png", 0, "a%d0.png"},
  };
  for (const auto& c : cases) {
    const auto names = imagefile::ReadFrameNames(c.pattern);
    ASSERT_TRUE(names) << c.pattern;
    EXPECT_EQ(names->Name(c.frame), c.name) << c.pattern;
  }
}

TEST(FrameNames, AnyOtherPercentOrFieldCountIsNoPattern) {
  // Refused here are zero or two fields, other conversions, a minus flag, a two-digit width, a
  // precision, a length modifier and an unfinished field.
  for (const char* pattern : {"spin.png", "spin-%%.png", "%d-%d.png", "%x.png", "%s.png",
                              "%-3d.png", "%10d.png", "%.3d.png", "spin-%", "%0.png", "%ld.png"})
    EXPECT_FALSE(imagefile::ReadFrameNames(pattern)) << pattern;
}

}  // namespace
