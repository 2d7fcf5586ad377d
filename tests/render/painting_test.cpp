// The painting sorts keys rather than entries, projects every grid point
// once and paints in bands on several threads; it must leave exactly the
// painting list, the picture, the repaints and the fault of building the
// whole list, sorting it and drawing the triangles one after the other, as
// DrawTriangle does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "render/DepthSort.h"
#include "render/Palette.h"
#include "render/SurfaceSteps.h"
#include "raster/Raster.h"

namespace {

using graph3d::TPoint3D;
using panel::TFacet;

struct Painted {
  std::vector<TFacet> list;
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
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j, ++n) list[n] = panel::DrawListEntry(facets, I, J, n);
  if (n > 0) panel::SortFacets(list, 0, n - 1);
  out.list.assign(list, list + n);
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
  out.list.assign(list, list + run.N);
  out.pixels = Pixels(picture);
  return out;
}

bool SameEntries(const std::vector<TFacet>& a, const std::vector<TFacet>& b) {
  const auto same = [](const TFacet& x, const TFacet& y) {
    return std::memcmp(x.Corner, y.Corner, sizeof x.Corner) == 0 && x.Depth == y.Depth &&
           std::memcmp(x.Shade, y.Shade, sizeof x.Shade) == 0;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

// A sampled surface: cells share their corners with their neighbours, and
// every seventh cell has corner 1 moved off the shared point, as rounding in
// the sampling's walk can leave it (here far enough to move its pixel).
void FillSharedGrid(panel::TFacetGrid& facets, std::int32_t I, std::int32_t J,
                    std::mt19937& random) {
  std::uniform_real_distribution<double> bump(-1, 1);
  std::vector<TPoint3D> points(static_cast<std::size_t>(I + 1) * (J + 1));
  for (int i = 0; i <= I; ++i)
    for (int j = 0; j <= J; ++j)
      points[i * (J + 1) + j] = {-6 + 12.0 * i / I, -6 + 12.0 * j / J, bump(random)};
  const auto at = [&](int i, int j) { return points[i * (J + 1) + j]; };
  for (int i = 0; i < I; ++i)
    for (int j = 0; j < J; ++j) {
      TFacet& f = facets[i][j];
      f.Corner[0] = at(i, j);
      f.Corner[1] = at(i, j + 1);
      f.Corner[2] = at(i + 1, j + 1);
      f.Corner[3] = at(i + 1, j);
      if ((i * J + j) % 7 == 0) f.Corner[1].x += 0.05;
    }
}

// Unrelated quadrilaterals, no two sharing a corner.
void FillLooseQuads(panel::TFacetGrid& facets, std::int32_t I, std::int32_t J,
                    std::mt19937& random) {
  std::uniform_real_distribution<double> coordinate(-6, 6);
  for (int i = 0; i < I; ++i)
    for (int j = 0; j < J; ++j) {
      const TPoint3D at{coordinate(random), coordinate(random), coordinate(random)};
      for (TPoint3D& corner : facets[i][j].Corner)
        corner = {at.x + coordinate(random) / 8, at.y + coordinate(random) / 8,
                  at.z + coordinate(random) / 8};
    }
}

TEST(Painting, BandsOnAnyThreadsGiveTheOneByOnePicture) {
  graph3d::TView view;
  graph3d::SetWindow(view, -7, 7, -7, 7, 500, 500);
  graph3d::SetView(view, 85, 25, 15);
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> shade(-1, 1);
  static panel::TFacetGrid facets;
  // Each kind of scene, also with a corner on the eye, where the central
  // projection divides by zero: in the first triangle of its entry (corner
  // 0) or only in the second (corner 3). On the shared grid the eye takes
  // the place of a grid point, which four entries share.
  for (const bool shared : {false, true}) {
    for (const int eyeCorner : {-1, 0, 3}) {
      for (int scene = 0; scene < 4; ++scene) {
        const std::int32_t I = 40 + scene * 20, J = 30 + scene * 10;
        (shared ? FillSharedGrid : FillLooseQuads)(facets, I, J, random);
        if (eyeCorner >= 0) {
          const int i = I / 2, j = J / 2;
          facets[i][j].Corner[eyeCorner] = view.Eye;
          if (shared && eyeCorner == 0) {  // the same point in the cells around it
            facets[i][j - 1].Corner[1] = facets[i - 1][j - 1].Corner[2] = view.Eye;
            facets[i - 1][j].Corner[3] = view.Eye;
          }
        }
        for (int i = 0; i < I; ++i)
          for (int j = 0; j < J; ++j) {
            facets[i][j].Depth = panel::DepthKey(view.Eye, facets[i][j].Corner[0]);
            facets[i][j].Shade[0] = static_cast<float>(shade(random));
          }
        const Painted expected = OneByOne(view, facets, I, J);
        ASSERT_EQ(expected.fault.has_value(), eyeCorner >= 0);
        for (int threads : {1, 2, 3, 8}) {
          const Painted got = Shared(view, facets, I, J, threads);
          const std::string what = std::string(shared ? "shared grid" : "loose quads") +
                                   ", scene " + std::to_string(scene) + ", eye at corner " +
                                   std::to_string(eyeCorner) + ", threads " +
                                   std::to_string(threads);
          EXPECT_TRUE(SameEntries(got.list, expected.list)) << what;
          EXPECT_EQ(got.fault, expected.fault) << what;
          EXPECT_EQ(got.repaints, expected.repaints) << what;
          EXPECT_TRUE(got.pixels == expected.pixels) << what;
        }
      }
    }
  }
}

}  // namespace
