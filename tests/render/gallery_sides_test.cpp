// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery's entries that have an outside (a closed surface's, or the
// upper side of a graph z = f(x, y)) show it in the front palette: their
// parameters run so that it faces the viewer.

#include <gtest/gtest.h>

#include <string>

#include "scene/Gallery.h"
#include "support/SameTextsRun.h"

namespace {

TEST(GallerySides, EntriesWithAnOutsideShowItsFrontColour) {
  for (const char* name : {"torus", "sphere", "ellipsoid", "cylinder", "seashell", "saddle",
                           "monkey-saddle", "ripple"}) {
    SCOPED_TRACE(name);
    const testing_support::SameTextsRun run(scene::PresetTexts(*scene::FindPreset(name)));
    ASSERT_EQ(run.outcome.end, render::TRunOutcome::End::Painted);
    // The front palette is warm (red above blue), the back one cool.
    int front = 0, back = 0;
    for (int y = 0; y < run.picture.Height(); ++y)
      for (int x = 0; x < run.picture.Width(); ++x) {
        const std::uint8_t* p = run.picture.ScanLine(y) + 3 * x;  // blue, green, red
        const bool background = p[0] == 230 && p[1] == 255 && p[2] == 255;
        if (background) continue;
        front += p[2] > p[0];
        back += p[0] > p[2];
      }
    EXPECT_GT(front, 3 * back);
  }
}

}  // namespace
