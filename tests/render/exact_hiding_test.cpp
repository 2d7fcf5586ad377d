// SPDX-License-Identifier: GPL-3.0-or-later
// Exact hiding against a plain reference: for every pixel, a ray from the
// eye through it is met with the plane of every triangle whose fill covers
// that pixel, and the nearest of them must be the one the picture shows.
// The surfaces pass through themselves, where painting far to near goes
// wrong; the comparison must catch that too.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/TextRun.h"
#include "raster/Raster.h"
#include "render/Palette.h"
#include "render/Renderer.h"
#include "scene/Gallery.h"

namespace {

using raster::TPixelPoint;
using geometry::TPoint3D;
using raster::TRgb;
namespace field = scene::field;
using Extended = long double;

constexpr int kSize = 100;
constexpr TRgb kBackground{255, 255, 230};
// Depths this close, relative, are a tie: either triangle may show.
constexpr Extended kTie = 1e-5L;

struct Vec {
  Extended x, y, z;
};
Vec Minus(TPoint3D p, TPoint3D q) {
  return {Extended(p.x) - q.x, Extended(p.y) - q.y, Extended(p.z) - q.z};
}
Extended Dot(Vec p, Vec q) { return p.x * q.x + p.y * q.y + p.z * q.z; }
Vec Cross(Vec p, Vec q) {
  return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}
Vec AsVec(TPoint3D p) { return {p.x, p.y, p.z}; }

TPixelPoint PixelOf(const geometry::TView& view, TPoint3D p) {
  const geometry::TPlanePoint q = geometry::ProjectPoint(view, geometry::CentralProject(view, p));
  return {geometry::ScreenX(view, q.u), geometry::ScreenY(view, q.v)};
}

// One painted triangle: its corners, and the pixels its fill gives when
// painted alone, with their colours.
struct Triangle {
  std::array<TPoint3D, 3> corner;
  std::vector<std::pair<TPixelPoint, TRgb>> pixels;
};

// The pixels a triangle's fill covers: those that come out the same on two
// pictures of different backgrounds.
std::vector<std::pair<TPixelPoint, TRgb>> Fill(const std::array<TPixelPoint, 3>& p,
                                               const std::array<TRgb, 3>& c) {
  image::TBitmap on[2] = {render::NewPicture(kSize, kSize), render::NewPicture(kSize, kSize)};
  raster::ClearPicture(on[0], {0, 0, 0});
  raster::ClearPicture(on[1], {255, 255, 255});
  for (image::TBitmap& picture : on) raster::ShadeTriangle(picture, p[0], p[1], p[2], c[0], c[1], c[2]);
  std::vector<std::pair<TPixelPoint, TRgb>> pixels;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const TRgb a = raster::GetPixelColor(on[0], {x, y});
      if (a == raster::GetPixelColor(on[1], {x, y})) pixels.push_back({{x, y}, a});
    }
  return pixels;
}

// The painting list's triangles, each with the palette its entry's
// intensities choose, in the order they are painted.
std::vector<Triangle> PaintedTriangles(const render::TRenderer& renderer, int N,
                                       const geometry::TView& view) {
  constexpr int kCorners[2][3] = {{0, 1, 2}, {0, 3, 2}};
  std::vector<Triangle> triangles;
  for (int k = N - 1; k >= 0; --k) {
    const render::TFacet e = renderer.ListedEntry(k);
    for (int t = 0; t < 2; ++t) {
      const render::Palette& palette =
          e.Shade[t == 0 ? 0 : 2] > 0 ? render::kFrontPalette : render::kBackPalette;
      Triangle triangle;
      std::array<TPixelPoint, 3> pixel;
      std::array<TRgb, 3> colour;
      for (int c = 0; c < 3; ++c) {
        triangle.corner[c] = e.Corner[kCorners[t][c]];
        pixel[c] = PixelOf(view, triangle.corner[c]);
        colour[c] = render::CornerColour(e.Shade[kCorners[t][c]], palette);
      }
      triangle.pixels = Fill(pixel, colour);
      triangles.push_back(std::move(triangle));
    }
  }
  return triangles;
}

// How far along the line of sight the ray through pixel (x, y) meets the
// triangle's plane, but no nearer than its nearest corner and no farther
// than its farthest (a pixel the fill covers may lie just outside the
// triangle); a triangle with no plane, or one the ray runs along, lies at
// the depth of its centroid. A plane the ray meets only behind the eye is
// not seen there: infinitely far.
Extended RayDepth(const geometry::TView& view, const Triangle& t, int x, int y) {
  const auto& m = view.ProjMatrix;
  const Extended u = (x - Extended(view.OffsetX)) / view.ScaleX;
  const Extended v = (Extended(view.OffsetY) - y) / view.ScaleY;
  const Vec onPlane{u * m[0][0] + v * m[0][1], u * m[1][0] + v * m[1][1],
                    u * m[2][0] + v * m[2][1]};
  const Vec eye = AsVec(view.Eye), normal = AsVec(view.Normal);
  const Vec ray{onPlane.x - eye.x, onPlane.y - eye.y, onPlane.z - eye.z};
  const Vec n = Cross(Minus(t.corner[1], t.corner[0]), Minus(t.corner[2], t.corner[0]));
  const Extended across = Dot(ray, n);
  if (across == 0) {
    const TPoint3D c{(t.corner[0].x + t.corner[1].x + t.corner[2].x) / 3,
                     (t.corner[0].y + t.corner[1].y + t.corner[2].y) / 3,
                     (t.corner[0].z + t.corner[1].z + t.corner[2].z) / 3};
    return std::fabs(Dot(Minus(c, view.Eye), normal));
  }
  const Extended along = Dot(Minus(t.corner[0], view.Eye), n) / across;
  if (along <= 0) return INFINITY;
  std::array<Extended, 3> corners;
  for (int c = 0; c < 3; ++c) corners[c] = std::fabs(Dot(Minus(t.corner[c], view.Eye), normal));
  return std::clamp(along * std::fabs(Dot(ray, normal)),
                    *std::min_element(corners.begin(), corners.end()),
                    *std::max_element(corners.begin(), corners.end()));
}

struct Comparison {
  int covered = 0;  // pixels some triangle covers
  // Of them, where the nearest two are within kTie but share no corner: not
  // neighbours along a common edge, where ties are the rule.
  int ties = 0;
  int wrong = 0;  // where the picture shows no triangle that is nearest
};

bool Neighbours(const Triangle& a, const Triangle& b) {
  for (const TPoint3D& p : a.corner)
    if (std::find(b.corner.begin(), b.corner.end(), p) != b.corner.end()) return true;
  return false;
}

// Every pixel of the picture against the reference.
Comparison Compare(const image::TBitmap& picture, const geometry::TView& view,
                   const std::vector<Triangle>& triangles) {
  struct Candidate {
    Extended depth;
    TRgb colour;
    const Triangle* triangle;
  };
  std::vector<std::vector<Candidate>> at(kSize * kSize);
  for (const Triangle& t : triangles)
    for (const auto& [p, colour] : t.pixels)
      at[p.y * kSize + p.x].push_back({RayDepth(view, t, p.x, p.y), colour, &t});
  Comparison out;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const TRgb shown = raster::GetPixelColor(picture, {x, y});
      std::vector<Candidate>& c = at[y * kSize + x];
      if (c.empty()) {
        out.wrong += shown != kBackground;
        continue;
      }
      ++out.covered;
      std::stable_sort(c.begin(), c.end(),
                       [](const Candidate& a, const Candidate& b) { return a.depth < b.depth; });
      const auto tied = [&](const Candidate& d) { return d.depth <= c[0].depth * (1 + kTie); };
      out.ties += c.size() > 1 && tied(c[1]) && !Neighbours(*c[0].triangle, *c[1].triangle);
      out.wrong += std::none_of(c.begin(), c.end(), [&](const Candidate& d) {
        return tied(d) && d.colour == shown;
      });
    }
  return out;
}

scene::TPanelTexts Preset(const char* name) {
  scene::TPanelTexts texts = scene::PresetTexts(*scene::FindPreset(name));
  texts[field::EditY2] = texts[field::EditX2];  // the presets' windows are square
  return texts;
}

// Two planes, z = y and z = -y, crossing along the x axis at a right angle:
// r below 0 walks the first, above 0 the second, and the strip between
// them joins their far edges.
scene::TPanelTexts CrossingPlanes() {
  scene::TPanelTexts texts = scene::DefaultTexts();
  const std::pair<field::Field, const char*> typed[] = {
      {field::EditRovX, "s"},       {field::EditRovY, "r-r/abs(r)"},
      {field::EditRovZ, "1-abs(r)"}, {field::EditR1, "-1"},
      {field::EditR2, "1"},         {field::EditSegmR, "9"},
      {field::EditS1, "-1.5"},      {field::EditS2, "1.5"},
      {field::EditSegmS, "6"},      {field::EditAlfa, "20"},
      {field::EditBeta, "15"},      {field::EditX1, "-2"},
      {field::EditX2, "2"},         {field::EditY1, "-2"},
      {field::EditY2, "2"}};
  for (const auto& [f, text] : typed) texts[f] = text;
  return texts;
}

// A gallery surface with fewer segments, for a small picture.
scene::TPanelTexts Coarser(scene::TPanelTexts texts, const char* segmR, const char* segmS) {
  texts[field::EditSegmR] = segmR;
  texts[field::EditSegmS] = segmS;
  return texts;
}

struct Case {
  const char* name;
  scene::TPanelTexts texts;
};

TEST(ExactHiding, EveryPixelShowsTheNearestTriangleWherePaintingFarToNearDoesNot) {
  const Case cases[] = {
      {"cross-cap", Coarser(Preset("cross-cap"), "24", "24")},
      {"kuen", Coarser(Preset("kuen"), "30", "30")},
      {"klein-bottle", Coarser(Preset("klein-bottle"), "30", "20")},
      {"crossing planes", CrossingPlanes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool exact : {true, false}) {
      SCOPED_TRACE(exact ? "exact" : "painter's order");
      render::TRenderer renderer(2);
      render::TViewState state;
      image::TBitmap picture;
      const render::TRunOutcome run = testing_support::RunTexts(renderer, c.texts, state, {kSize, kSize, 1}, picture,
                                                  {.exactHiding = exact});
      ASSERT_EQ(run.end, render::TRunOutcome::End::Painted);
      ASSERT_EQ(run.behindEye, 0);
      const Comparison seen = Compare(picture, state, PaintedTriangles(renderer, run.N, state));
      EXPECT_GT(seen.covered, kSize * kSize / 10);
      if (exact) {
        EXPECT_EQ(seen.wrong, 0);
        EXPECT_LT(seen.ties, seen.covered / 50) << seen.covered << " pixels covered";
      } else {  // painting far to near shows a farther triangle somewhere
        EXPECT_GT(seen.wrong, 0);
      }
    }
  }
}

}  // namespace
