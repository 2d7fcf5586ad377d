// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of one triangle, for facet-sized triangles (the largest grid
// paints about 98,000 of them, a few pixels each) and for triangles of about
// a tenth of the 500 x 500 picture; the projection of one corner; the fill
// alone on ready pixels; and, as the physical limit, a plain fill of each
// triangle's bounding box.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "geometry/View.h"
#include "raster/Raster.h"
#include "image/Bitmap.h"

namespace {

using raster::TPixelPoint;
using geometry::TPoint3D;

using Triangle = std::array<TPoint3D, 3>;
using PixelTriangle = std::array<TPixelPoint, 3>;

// A 500 x 500 picture with the panel's default window and view.
struct Scene {
  Scene() {
    picture.SetPixelFormat(image::PixelFormat::Bits24);
    picture.SetWidth(500);
    picture.SetHeight(500);
    raster::ClearPicture(picture, {255, 255, 230});
    geometry::SetWindow(view, -7, 7, -7, 7, 500, 500);
    geometry::SetView(view, 85, 25, 15);
  }

  // The model point at plane coordinates (u, v) of the view plane.
  TPoint3D OnPlane(double u, double v) const {
    const auto& m = view.ProjMatrix;
    return {u * m[0][0] + v * m[0][1], u * m[1][0] + v * m[1][1], u * m[2][0] + v * m[2][1]};
  }

  // CentralProject, ProjectPoint, ScreenX and ScreenY.
  TPixelPoint Pixel(TPoint3D p) const {
    const geometry::TPlanePoint q = geometry::ProjectPoint(view, geometry::CentralProject(view, p));
    return {geometry::ScreenX(view, q.u), geometry::ScreenY(view, q.v)};
  }

  PixelTriangle Pixels(const Triangle& t) const { return {Pixel(t[0]), Pixel(t[1]), Pixel(t[2])}; }

  // The colours the benchmarks paint with, from the shade of each corner.
  static std::array<raster::TRgb, 3> Colours(std::uint8_t shade) {
    return {{{shade, 40, 200}, {200, shade, 40}, {40, 200, shade}}};
  }

  void Draw(const Triangle& t, std::uint8_t shade) {
    const auto c = Colours(shade);
    raster::DrawTriangle(view, picture, t[0], t[1], t[2], c[0], c[1], c[2]);
  }

  void Shade(const PixelTriangle& p, std::uint8_t shade) {
    const auto c = Colours(shade);
    raster::ShadeTriangle(picture, p[0], p[1], p[2], c[0], c[1], c[2]);
  }

  geometry::TView view;
  image::TBitmap picture;
};

// Both halves of every cell of a 221 x 221 grid just inside the window:
// 97,682 triangles of about 2.5 pixels.
std::vector<Triangle> FacetTriangles(const Scene& scene) {
  constexpr int kCells = 221;
  constexpr double kStep = 13.9 / kCells;
  std::vector<Triangle> triangles;
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const double u = -6.95 + i * kStep, v = -6.95 + j * kStep;
      const TPoint3D a = scene.OnPlane(u, v), b = scene.OnPlane(u + kStep, v);
      const TPoint3D c = scene.OnPlane(u + kStep, v + kStep), d = scene.OnPlane(u, v + kStep);
      triangles.push_back({a, b, c});
      triangles.push_back({a, c, d});
    }
  return triangles;
}

// Right triangles with legs of 6.26 units (224 pixels), about 25,000 pixels.
std::vector<Triangle> LargeTriangles(const Scene& scene) {
  constexpr double kLeg = 6.26;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> corner(-6.9, 6.9 - kLeg);
  std::vector<Triangle> triangles;
  for (int k = 0; k < 64; ++k) {
    const double u = corner(random), v = corner(random);
    triangles.push_back(
        {scene.OnPlane(u, v), scene.OnPlane(u + kLeg, v), scene.OnPlane(u, v + kLeg)});
  }
  return triangles;
}

// The benchmarks' argument: which set of triangles.
enum TriangleSize { kFacet = 0, kTenth = 1 };

std::vector<Triangle> Triangles(const Scene& scene, std::int64_t size) {
  return size == kFacet ? FacetTriangles(scene) : LargeTriangles(scene);
}

std::vector<PixelTriangle> PixelTriangles(Scene& scene, std::int64_t size) {
  std::vector<PixelTriangle> pixels;
  for (const Triangle& t : Triangles(scene, size)) pixels.push_back(scene.Pixels(t));
  return pixels;
}

// The next item of a set, round and round.
template <class T>
const T& Next(const std::vector<T>& items, std::size_t& next) {
  const T& item = items[next];
  if (++next == items.size()) next = 0;
  return item;
}

void BM_DrawTriangle(benchmark::State& state) {
  Scene scene;
  const std::vector<Triangle> triangles = Triangles(scene, state.range(0));
  std::size_t next = 0;
  for (auto _ : state) scene.Draw(Next(triangles, next), static_cast<std::uint8_t>(next));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTriangle)->ArgName("tenth")->Arg(kFacet)->Arg(kTenth);

// CentralProject, ProjectPoint, ScreenX and ScreenY for one corner.
void BM_ProjectCorner(benchmark::State& state) {
  Scene scene;
  const std::vector<Triangle> triangles = FacetTriangles(scene);
  std::size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(scene.Pixel(Next(triangles, next)[0]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProjectCorner);

// ShadeTriangle alone, on corner pixels projected beforehand.
void BM_ShadeTriangle(benchmark::State& state) {
  Scene scene;
  const std::vector<PixelTriangle> triangles = PixelTriangles(scene, state.range(0));
  std::size_t next = 0;
  for (auto _ : state) {
    const auto shade = static_cast<std::uint8_t>(next);
    scene.Shade(Next(triangles, next), shade);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShadeTriangle)->ArgName("tenth")->Arg(kFacet)->Arg(kTenth);

// The physical limit: each triangle's bounding box filled with one colour
// straight into the rows, without outline, stencil or interpolation.
void BM_BoxFill(benchmark::State& state) {
  Scene scene;
  const std::vector<PixelTriangle> triangles = PixelTriangles(scene, state.range(0));
  image::TBitmap& picture = scene.picture;
  std::size_t next = 0;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    const auto shade = static_cast<std::uint8_t>(next);
    const PixelTriangle& p = Next(triangles, next);
    const int minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const int minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    for (int y = minY; y <= maxY; ++y) {
      std::uint8_t* row = picture.ScanLine(y);
      for (int x = minX; x <= maxX; ++x) {
        row[3 * x] = shade;
        row[3 * x + 1] = 40;
        row[3 * x + 2] = 200;
      }
    }
    pixels += std::int64_t{maxX - minX + 1} * (maxY - minY + 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["box pixels"] =
      benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BoxFill)->ArgName("tenth")->Arg(kFacet)->Arg(kTenth);

}  // namespace

BENCHMARK_MAIN();
