// SPDX-License-Identifier: GPL-3.0-or-later
// The painting sorts keys rather than entries, projects every grid point
// once and paints in bands on several threads; it must leave exactly the
// painting list, the picture, the repaints and the fault of building the
// whole list, sorting it and drawing the triangles one after the other, as
// DrawTriangle does, leaving out the entries with a corner behind the eye.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "render/DepthSort.h"
#include "render/Palette.h"
#include "render/SurfaceSteps.h"
#include "raster/Raster.h"

namespace {

using geometry::TPoint3D;
using render::TFacet;

struct Painted {
  std::vector<TFacet> list;
  std::vector<std::uint8_t> pixels;
  std::vector<bool> repaints;  // `last` of each repaint, in order
  std::optional<numeric::FloatFault> fault;
  std::int32_t behindEye = 0;  // entries left out
};

using BehindEye = std::function<bool(TPoint3D)>;

// Records the repaints; one that shows the picture growing has it painted
// a chunk at a time, one that does not all at once.
struct Recording : render::TRunPresentation {
  Recording(std::vector<bool>& calls, bool progress) : calls_(calls), progress_(progress) {}
  void Repaint(const image::TBitmap&, bool last) override { calls_.push_back(last); }
  bool ShowsProgress() const override { return progress_; }
  std::vector<bool>& calls_;
  bool progress_;
};

image::TBitmap Cleared() {
  image::TBitmap picture;
  picture.SetWidth(500);
  picture.SetHeight(500);
  raster::ClearPicture(picture, {255, 255, 230});
  return picture;
}

std::vector<std::uint8_t> Pixels(const image::TBitmap& b) {
  return {b.ScanLine(0), b.ScanLine(0) + static_cast<std::size_t>(b.Stride()) * b.Height()};
}

// Triangle after triangle, from the farthest entry of the sorted list,
// leaving out those with a corner `behind` the eye.
Painted OneByOne(const geometry::TView& view, const render::TFacetGrid& facets, std::int32_t I,
                 std::int32_t J, const BehindEye& behind) {
  static TFacet list[render::kDrawListSize];
  Painted out;
  image::TBitmap picture = Cleared();
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= I - 2; ++i)
    for (std::int32_t j = 1; j <= J - 2; ++j, ++n) list[n] = render::DrawListEntry(facets, I, J, n);
  if (n > 0) render::SortFacets(list, 0, n - 1);
  out.list.assign(list, list + n);
  for (std::int32_t k = 0; k < n; ++k)
    out.behindEye += std::any_of(std::begin(list[k].Corner), std::end(list[k].Corner), behind);
  try {
    for (std::int32_t k = n - 1; k >= 0; --k) {
      const TFacet& e = list[k];
      if (std::any_of(std::begin(e.Corner), std::end(e.Corner), behind)) {
        if (k % 100 == 0) out.repaints.push_back(k == 0);
        continue;
      }
      for (const auto& [a, b, c, chooser] : {std::array{0, 1, 2, 0}, std::array{0, 3, 2, 2}}) {
        const render::Palette& palette = e.Shade[chooser] > 0 ? render::kFrontPalette
                                                             : render::kBackPalette;
        raster::DrawTriangle(view, picture, e.Corner[a], e.Corner[b], e.Corner[c],
                              render::CornerColour(e.Shade[a], palette),
                              render::CornerColour(e.Shade[b], palette),
                              render::CornerColour(e.Shade[c], palette));
      }
      if (k % 100 == 0) out.repaints.push_back(k == 0);
    }
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  out.pixels = Pixels(picture);
  return out;
}

Painted Shared(const geometry::TView& view, render::TFacetGrid& facets, std::int32_t I,
               std::int32_t J, int threads, bool progress) {
  render::TDrawOrder order;
  Painted out;
  image::TBitmap picture = Cleared();
  Recording recording(out.repaints, progress);
  render::TRunOutcome run;
  run.I = I;
  run.J = J;
  try {
    threads::TWorkers workers(threads);
    render::PaintSurface(view, {facets, order, picture}, run, recording, workers);
    if (run.end == render::TRunOutcome::End::Fault) out.fault = run.fault;
  } catch (const numeric::FloatFaultError& error) {
    out.fault = error.fault;
  }
  for (const render::TDepthKey& key : order)
    out.list.push_back(render::DrawListEntry(facets, I, J, key.entry));
  out.pixels = Pixels(picture);
  out.behindEye = run.behindEye;
  return out;
}

bool SameEntries(const std::vector<TFacet>& a, const std::vector<TFacet>& b) {
  const auto same = [](const TFacet& x, const TFacet& y) {
    return std::memcmp(x.Corner, y.Corner, sizeof x.Corner) == 0 && x.Depth == y.Depth &&
           std::memcmp(x.Shade, y.Shade, sizeof x.Shade) == 0;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), same);
}

void ExpectSamePainting(const Painted& got, const Painted& expected, const std::string& what) {
  EXPECT_TRUE(SameEntries(got.list, expected.list)) << what;
  EXPECT_EQ(got.fault, expected.fault) << what;
  EXPECT_EQ(got.repaints, expected.repaints) << what;
  EXPECT_EQ(got.behindEye, expected.behindEye) << what;
  EXPECT_TRUE(got.pixels == expected.pixels) << what;
}

// Depth keys from the view's eye and random intensities.
void KeysAndShades(const geometry::TView& view, render::TFacetGrid& facets, std::int32_t I,
                   std::int32_t J, std::mt19937& random) {
  std::uniform_real_distribution<double> shade(-1, 1);
  for (int i = 0; i < I; ++i)
    for (int j = 0; j < J; ++j) {
      facets[i][j].Depth = render::DepthKey(view.Eye, facets[i][j].Corner[0]);
      facets[i][j].Shade[0] = static_cast<float>(shade(random));
    }
}

// A sampled surface: cells share their corners with their neighbours, and
// every seventh cell has corner 1 moved off the shared point, as rounding in
// the sampling's walk can leave it (here far enough to move its pixel).
void FillSharedGrid(render::TFacetGrid& facets, std::int32_t I, std::int32_t J,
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
void FillLooseQuads(render::TFacetGrid& facets, std::int32_t I, std::int32_t J,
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
  // A corner is put on the eye, where the central projection would divide
  // by zero but the point is behind the eye, or just before the eye and off
  // to the side, where it projects beyond any pixel: in the first triangle
  // of its entry (corner 0) or only in the second (corner 3). On the shared
  // grid it takes the place of a grid point, which four entries share.
  enum Placed { Nowhere, OnTheEye, BeforeTheEye };
  struct Case {
    double dist;
    Placed placed;
    int corner;
  };
  const Case cases[] = {
      {15, Nowhere, 0},      {15, OnTheEye, 0}, {15, OnTheEye, 3}, {15, BeforeTheEye, 0},
      {15, BeforeTheEye, 3}, {4, Nowhere, 0},   {-4, Nowhere, 0},  // eye among the corners
  };
  std::mt19937 random(20261214);
  static render::TFacetGrid facets;
  for (const Case& c : cases) {
    geometry::TView view;
    geometry::SetWindow(view, -7, 7, -7, 7, 500, 500);
    geometry::SetView(view, 85, 25, c.dist);
    const TPoint3D u{view.ProjMatrix[0][0], view.ProjMatrix[1][0], view.ProjMatrix[2][0]};
    const TPoint3D& n = view.Normal;
    const TPoint3D beforeTheEye{view.Eye.x - 1e-9 * n.x + u.x, view.Eye.y - 1e-9 * n.y + u.y,
                                view.Eye.z - 1e-9 * n.z + u.z};
    const BehindEye behind = [&view](TPoint3D p) { return geometry::BehindEye(view, p); };
    for (const bool shared : {false, true}) {
      for (int scene = 0; scene < 4; ++scene) {
        const std::int32_t I = 40 + scene * 20, J = 30 + scene * 10;
        (shared ? FillSharedGrid : FillLooseQuads)(facets, I, J, random);
        if (c.placed != Nowhere) {
          const TPoint3D at = c.placed == OnTheEye ? view.Eye : beforeTheEye;
          const int i = I / 2, j = J / 2;
          facets[i][j].Corner[c.corner] = at;
          if (shared && c.corner == 0) {  // the same point in the cells around it
            facets[i][j - 1].Corner[1] = facets[i - 1][j - 1].Corner[2] = at;
            facets[i - 1][j].Corner[3] = at;
          }
        }
        KeysAndShades(view, facets, I, J, random);
        const Painted expected = OneByOne(view, facets, I, J, behind);
        const std::string what = std::string(shared ? "shared grid" : "loose quads") +
                                 ", scene " + std::to_string(scene) + ", Dist " +
                                 std::to_string(c.dist) + ", placed " +
                                 std::to_string(c.placed) + " at corner " +
                                 std::to_string(c.corner);
        ASSERT_EQ(expected.fault.has_value(), c.placed == BeforeTheEye) << what;
        if (c.dist == 4 || c.dist == -4) {
          ASSERT_GT(expected.behindEye, 0) << what;
          ASSERT_LT(expected.behindEye, expected.list.size() / 2) << what;
        }
        for (int threads : {1, 2, 3, 8})
          for (const bool progress : {false, true})
            ExpectSamePainting(Shared(view, facets, I, J, threads, progress), expected,
                               what + ", threads " + std::to_string(threads) +
                                   (progress ? ", shown growing" : ", shown at the end"));
      }
    }
  }
}

// Looking along the x axis from (Dist, 0, 0), a point is behind the eye
// when its x is Dist or beyond; a row of grid points lies on the plane
// through the eye, where projecting it would divide by zero. Entries with
// such a corner keep their places in the list and among the repaints but
// are not painted; the others are painted exactly as drawing them one by
// one paints them. An eye at the origin paints nothing.
TEST(Painting, EntriesWithACornerBehindTheEyeAreLeftOut) {
  enum Left { None, Some, Every };
  struct Case {
    double dist;
    BehindEye behind;
    Left left;
  };
  const Case cases[] = {
      {3, [](TPoint3D p) { return p.x >= 3; }, Some},
      {-3, [](TPoint3D p) { return p.x <= -3; }, Some},  // looks toward +x
      {0, [](TPoint3D) { return true; }, Every},
      {50, [](TPoint3D) { return false; }, None},
  };
  std::mt19937 random(20261215);
  static render::TFacetGrid facets;
  const std::int32_t I = 40, J = 30;  // grid points at x = -6 + 0.3 i, x = 3 at i = 30
  for (const Case& c : cases) {
    const std::string what = "Dist " + std::to_string(c.dist);
    geometry::TView view;
    geometry::SetWindow(view, -7, 7, -7, 7, 500, 500);
    geometry::SetView(view, 0, 0, c.dist);
    ASSERT_EQ(view.Eye, (TPoint3D{c.dist, 0, 0})) << what;
    ASSERT_EQ(view.Normal, (TPoint3D{1, 0, 0})) << what;
    FillSharedGrid(facets, I, J, random);
    KeysAndShades(view, facets, I, J, random);

    const Painted expected = OneByOne(view, facets, I, J, c.behind);
    const std::int32_t N = (I - 2) * (J - 2);
    ASSERT_EQ(expected.list.size(), std::size_t(N));
    ASSERT_FALSE(expected.fault) << what;
    for (int threads : {1, 3}) {
      const Painted got = Shared(view, facets, I, J, threads, threads == 3);
      ExpectSamePainting(got, expected, what + ", threads " + std::to_string(threads));
      EXPECT_EQ(got.repaints.size(), std::size_t((N + 99) / 100)) << what;
    }
    EXPECT_EQ(expected.behindEye == 0, c.left == None) << what;
    EXPECT_EQ(expected.behindEye == N, c.left == Every) << what;
    EXPECT_EQ(expected.pixels == Pixels(Cleared()), c.left == Every) << what;
  }
}

}  // namespace
