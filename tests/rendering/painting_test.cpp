// The painting projects every entry first and paints in bands on several
// threads; it must leave exactly the picture, the repaints and the fault of
// drawing the triangles one after the other, as DrawTriangle does.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ControlPanel/DepthSort.h"
#include "ControlPanel/Palette.h"
#include "ControlPanel/SurfaceSteps.h"
#include "Graph3d_2005/raster/Raster.h"

namespace {

using graph3d::TPoint3D;
using panel::TFacet;

struct Painted {
  std::vector<std::uint8_t> pixels;
  std::vector<bool> repaints;  // `last` of each repaint, in order
  std::optional<numeric::FloatFault> fault;
};

struct Recording : panel::TRunPresentation {
  explicit Recording(std::vector<bool>& calls) : calls_(calls) {}
  void Repaint(bool last) override { calls_.push_back(last); }
  std::vector<bool>& calls_;
};

ui::TBitmap Cleared() {
  ui::TBitmap picture;
  picture.SetWidth(500);
  picture.SetHeight(500);
  graph3d::ClearPicture(picture, {255, 255, 230});
  return picture;
}

std::vector<std::uint8_t> Pixels(const ui::TBitmap& b) {
  return {b.ScanLine(0), b.ScanLine(0) + static_cast<std::size_t>(b.Stride()) * b.Height()};
}

// Triangle after triangle, from the farthest entry of the sorted list.
Painted OneByOne(const graph3d::TView& view, const panel::TFacetGrid& facets, std::int32_t I,
                 std::int32_t J) {
  static TFacet list[panel::kDrawListSize];
  Painted out;
  ui::TBitmap picture = Cleared();
  const std::int32_t n = panel::BuildDrawList(facets, I, J, list);
  if (n > 0) panel::SortFacets(list, 0, n - 1);
  try {
    for (std::int32_t k = n - 1; k >= 0; --k) {
      const TFacet& e = list[k];
      for (const auto& [a, b, c, chooser] : {std::array{0, 1, 2, 0}, std::array{0, 3, 2, 2}}) {
        const panel::Palette& palette = e.Shade[chooser] > 0 ? panel::kFrontPalette
                                                             : panel::kBackPalette;
        graph3d::DrawTriangle(view, picture, e.Corner[a], e.Corner[b], e.Corner[c],
                              panel::CornerColour(e.Shade[a], palette),
                              panel::CornerColour(e.Shade[b], palette),
                              panel::CornerColour(e.Shade[c], palette));
      }
      if (k % 100 == 0) out.repaints.push_back(k == 0);
    }
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  out.pixels = Pixels(picture);
  return out;
}

Painted Shared(const graph3d::TView& view, panel::TFacetGrid& facets, std::int32_t I,
               std::int32_t J, int threads) {
  static TFacet list[panel::kDrawListSize];
  Painted out;
  ui::TBitmap picture = Cleared();
  Recording recording(out.repaints);
  panel::TRunOutcome run;
  run.I = I;
  run.J = J;
  try {
    panel::PaintSurface(view, {facets, list, picture}, run, recording, threads);
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  out.pixels = Pixels(picture);
  return out;
}

TEST(Painting, BandsOnAnyThreadsGiveTheOneByOnePicture) {
  graph3d::TView view;
  graph3d::SetWindow(view, -7, 7, -7, 7, 500, 500);
  graph3d::SetView(view, 85, 25, 15);
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> coordinate(-6, 6), shade(-1, 1);
  static panel::TFacetGrid facets;
  // Scenes of random quadrilaterals, one of them also with a corner on the
  // eye, where the central projection divides by zero: in the first
  // triangle of its entry (corner 0) or only in the second (corner 3).
  for (const int eyeCorner : {-1, 0, 3}) {
    for (int scene = 0; scene < 4; ++scene) {
      const std::int32_t I = 40 + scene * 20, J = 30 + scene * 10;
      for (int i = 0; i < I; ++i)
        for (int j = 0; j < J; ++j) {
          TFacet& f = facets[i][j];
          const TPoint3D at{coordinate(random), coordinate(random), coordinate(random)};
          for (int k = 0; k < 4; ++k)
            f.Corner[k] = {at.x + coordinate(random) / 8, at.y + coordinate(random) / 8,
                           at.z + coordinate(random) / 8};
          f.Depth = panel::DepthKey(view.Eye, f.Corner[0]);
          f.Shade[0] = static_cast<float>(shade(random));
        }
      if (eyeCorner >= 0) facets[I / 2][J / 2].Corner[eyeCorner] = view.Eye;
      const Painted expected = OneByOne(view, facets, I, J);
      ASSERT_EQ(expected.fault.has_value(), eyeCorner >= 0);
      for (int threads : {1, 2, 3, 8}) {
        const Painted got = Shared(view, facets, I, J, threads);
        const std::string what = "scene " + std::to_string(scene) + ", eye at corner " +
                                 std::to_string(eyeCorner) + ", threads " +
                                 std::to_string(threads);
        EXPECT_EQ(got.fault, expected.fault) << what;
        EXPECT_EQ(got.repaints, expected.repaints) << what;
        EXPECT_TRUE(got.pixels == expected.pixels) << what;
      }
    }
  }
}

}  // namespace
