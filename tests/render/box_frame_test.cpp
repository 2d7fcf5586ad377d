// SPDX-License-Identifier: GPL-3.0-or-later
// The box around the surface: which of its edges are hidden, against a
// plain reference that follows the line of sight to each edge, from the
// eight view directions between the axes; and the painted box, with exact
// hiding and without, on a surface that is itself a cube.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "render/BoxFrame.h"
#include "render/Renderer.h"
#include "scene/Gallery.h"
#include "support/SameTextsRun.h"

namespace {

using geometry::TPoint3D;
namespace field = scene::field;

constexpr render::TBox kCube{{-2, -2, -2}, {2, 2, 2}};

// The eight directions between the axes: horizontal angle 45, 135, 225 or
// 315 degrees, from above and from below.
struct TDirection {
  double alfa, beta;
};
std::array<TDirection, 8> Directions() {
  std::array<TDirection, 8> directions{};
  for (int k = 0; k < 8; ++k) directions[k] = {45.0 + 90 * (k % 4), k < 4 ? 30.0 : -30.0};
  return directions;
}

TPoint3D EdgeMiddle(const render::TBox& box, int e) {
  const int axis = e / 4;
  const auto side = [&](int a, bool high) {
    return high ? (a == 0 ? box.high.x : a == 1 ? box.high.y : box.high.z)
                : (a == 0 ? box.low.x : a == 1 ? box.low.y : box.low.z);
  };
  double c[3];
  c[axis] = (side(axis, false) + side(axis, true)) / 2;
  c[(axis + 1) % 3] = side((axis + 1) % 3, e & 1);
  c[(axis + 2) % 3] = side((axis + 2) % 3, e & 2);
  return {c[0], c[1], c[2]};
}

// The plain reference: an edge is hidden when the line from the eye to its
// middle runs through the inside of the solid box before it gets there
// (the slabs' entry and exit along the line, ended just short of it).
bool HiddenByTheSolid(TPoint3D eye, TPoint3D to, const render::TBox& box) {
  const double from[3] = {eye.x, eye.y, eye.z}, end[3] = {to.x, to.y, to.z};
  const double low[3] = {box.low.x, box.low.y, box.low.z};
  const double high[3] = {box.high.x, box.high.y, box.high.z};
  double enter = 0, leave = 1 - 1e-6;
  for (int a = 0; a < 3; ++a) {
    const double d = end[a] - from[a];
    if (std::fabs(d) < 1e-12) {
      if (from[a] <= low[a] || from[a] >= high[a]) return false;
      continue;
    }
    double t1 = (low[a] - from[a]) / d, t2 = (high[a] - from[a]) / d;
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
  }
  return enter + 1e-6 < leave;
}

geometry::TView ViewFrom(TDirection d) {
  geometry::TView view;
  geometry::SetView(view, d.alfa, d.beta, 15);
  geometry::SetWindow(view, -5, 5, -5, 5, 400, 400);
  return view;
}

TEST(BoxFrame, TheEdgesShownAreThoseTheSolidBoxDoesNotHide) {
  for (const TDirection d : Directions()) {
    SCOPED_TRACE(std::to_string(d.alfa) + ", " + std::to_string(d.beta));
    const geometry::TView view = ViewFrom(d);
    const std::array<bool, render::kBoxEdges> shown = render::BoxEdgesShown(view, kCube);
    int hidden = 0;
    for (int e = 0; e < render::kBoxEdges; ++e) {
      EXPECT_EQ(shown[e], !HiddenByTheSolid(view.Eye, EdgeMiddle(kCube, e), kCube)) << e;
      hidden += !shown[e];
    }
    EXPECT_EQ(hidden, 3);  // the three that meet at the farthest corner
  }
}

// A cube of side 4 as one surface: the sphere's points divided by their
// largest coordinate, max(a, b) written as (a + b + abs(a - b)) / 2.
scene::TPanelTexts CubeSurface(TDirection d) {
  const std::string a = "abs(sin(s)*cos(r))", b = "abs(sin(s)*sin(r))", c = "abs(cos(s))";
  const std::string ab = "((" + a + "+" + b + "+abs(" + a + "-" + b + "))/2)";
  const std::string m = "((" + ab + "+" + c + "+abs(" + ab + "-" + c + "))/2)";
  scene::TPanelTexts texts = scene::DefaultTexts();
  const std::pair<field::Field, std::string> typed[] = {
      {field::EditRovX, "2*sin(s)*cos(r)/" + m},
      {field::EditRovY, "2*sin(s)*sin(r)/" + m},
      {field::EditRovZ, "2*cos(s)/" + m},
      {field::EditR1, "0"},     {field::EditR2, "6.2832"}, {field::EditSegmR, "96"},
      {field::EditS1, "0.02"},  {field::EditS2, "3.1216"}, {field::EditSegmS, "96"},
      {field::EditAlfa, std::to_string(d.alfa)}, {field::EditBeta, std::to_string(d.beta)},
      {field::EditD, "15"},     {field::EditX1, "-5"},     {field::EditX2, "5"},
      {field::EditY1, "-5"},    {field::EditY2, "5"}};
  for (const auto& [f, text] : typed) texts[f] = text;
  return texts;
}

struct Painted {
  render::TViewState state;
  image::TBitmap picture;
};

Painted Paint(const scene::TPanelTexts& texts, const scene::TDrawOptions& options) {
  Painted painted;
  render::TRenderer renderer(1);
  const render::TRunOutcome run =
      testing_support::RunTexts(renderer, texts, painted.state, render::TPictureShape(400, 400, 1), painted.picture,
                   options);
  EXPECT_EQ(run.end, render::TRunOutcome::End::Painted) << run.Text();
  return painted;
}

// Whether the box changed any pixel within 2 of the point's image.
bool ChangedNear(const Painted& plain, const Painted& boxed, TPoint3D p) {
  const geometry::TPlanePoint q =
      geometry::ProjectPoint(plain.state, geometry::CentralProject(plain.state, p));
  const int x = geometry::ScreenX(plain.state, q.u), y = geometry::ScreenY(plain.state, q.v);
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= 400 || py >= 400) continue;
      const std::uint8_t* a = plain.picture.ScanLine(py) + 3 * px;
      const std::uint8_t* b = boxed.picture.ScanLine(py) + 3 * px;
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) return true;
    }
  return false;
}

TEST(BoxFrame, OnACubeTheBoxShowsTheEdgesTheCubeDoesNotHideWithEitherHiding) {
  for (const TDirection d : Directions()) {
    const scene::TPanelTexts texts = CubeSurface(d);
    for (const bool exact : {false, true}) {
      SCOPED_TRACE(std::to_string(d.alfa) + ", " + std::to_string(d.beta) +
                   (exact ? ", exact" : ", painter"));
      const Painted plain = Paint(texts, {.exactHiding = exact});
      const Painted boxed = Paint(texts, {.exactHiding = exact, .axes = scene::TDrawOptions::Axes::Box});
      for (int e = 0; e < render::kBoxEdges; ++e) {
        const TPoint3D middle = EdgeMiddle(kCube, e);
        EXPECT_EQ(ChangedNear(plain, boxed, middle),
                  !HiddenByTheSolid(plain.state.Eye, middle, kCube))
            << "edge " << e;
      }
    }
  }
}

// The axes through the sphere's centre lie inside it: with exact hiding
// the surface hides them, their ticks and their numbers, all but where an
// axis's end meets the surface; in painter's order they are drawn over it.
TEST(BoxFrame, ExactHidingHidesTheAxesInsideTheSphere) {
  const scene::TPanelTexts texts = scene::PresetTexts(*scene::FindPreset("sphere"));
  int changedOnSurface[2] = {};  // painter's order, exact hiding
  for (const bool exact : {false, true}) {
    const Painted plain = Paint(texts, {.exactHiding = exact});
    const Painted axes = Paint(texts, {.exactHiding = exact, .axes = scene::TDrawOptions::Axes::Axes});
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        const std::uint8_t* a = plain.picture.ScanLine(y) + 3 * x;
        const std::uint8_t* b = axes.picture.ScanLine(y) + 3 * x;
        const bool background = a[0] == 230 && a[1] == 255 && a[2] == 255;
        changedOnSurface[exact] += !background && (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]);
      }
  }
  // The near ends' ticks, numbers and names, some 120 pixels.
  EXPECT_LT(changedOnSurface[1], 150);
  EXPECT_GT(changedOnSurface[0], 5 * changedOnSurface[1]);
  std::printf("axes on the sphere: %d pixels of the surface changed in painter's order, %d with "
              "exact hiding\n", changedOnSurface[0], changedOnSurface[1]);
}

}  // namespace
