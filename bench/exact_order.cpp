// SPDX-License-Identifier: GPL-3.0-or-later
// What exact hiding costs a vector picture on the largest grid (498 x 98):
// the painted shapes taken from the run as `render -o x.pdf` takes them,
// in the painting's order and in exact order, for the default torus (no
// surface crossing another), a Klein bottle, which passes through itself,
// and a tube that passes through itself all along. The counter tells how
// many shapes (pieces, in exact order) the picture holds.

#include <benchmark/benchmark.h>

#include "render/Renderer.h"
#include "vectorfile/VectorPicture.h"

namespace {

// The Klein bottle's "bottle shape" immersion, u in [0, pi] and v in
// [0, 2 pi], from Wikipedia's "Klein bottle" article (Parametrization).
constexpr const char* kKleinX =
    "-2/15*cos(r)*(3*cos(s)-30*sin(r)+90*cos(r)^4*sin(r)-60*cos(r)^6*sin(r)+5*cos(r)*cos(s)*sin(r))";
constexpr const char* kKleinY =
    "-1/15*sin(r)*(3*cos(s)-3*cos(r)^2*cos(s)-48*cos(r)^4*cos(s)+48*cos(r)^6*cos(s)-60*sin(r)"
    "+5*cos(r)*cos(s)*sin(r)-5*cos(r)^3*cos(s)*sin(r)-80*cos(r)^5*cos(s)*sin(r)"
    "+80*cos(r)^7*cos(s)*sin(r))";
constexpr const char* kKleinZ = "2/15*(3+5*cos(r)*sin(r))*sin(s)";

// The surfaces measured, by the benchmark's first argument.
enum class Surface { Torus, Klein, Tube };
constexpr const char* kSurfaceNames[] = {"torus", "Klein bottle", "tube through itself"};

struct Painted {
  explicit Painted(Surface surface) {
    scene::TPanelTexts texts = scene::DefaultTexts();
    texts[scene::field::EditSegmR] = "498";
    texts[scene::field::EditSegmS] = "98";
    if (surface == Surface::Tube) {
      // The worst met: a tube that runs through itself along its length,
      // nearly in its own place, so that most of it lies in rings.
      texts[scene::field::EditRovX] = "sin(3*r)*(4+2*cos(s))";
      texts[scene::field::EditRovY] = "cos(2*r)*(4+2*cos(s))";
    }
    if (surface == Surface::Klein) {
      options.commonNotation = true;
      texts[scene::field::EditRovX] = kKleinX;
      texts[scene::field::EditRovY] = kKleinY;
      texts[scene::field::EditRovZ] = kKleinZ;
      texts[scene::field::EditR2] = "3.1415927";
      texts[scene::field::EditS1] = "0";
      texts[scene::field::EditS2] = "6.2831853";
      for (const auto field : {scene::field::EditX1, scene::field::EditY1}) texts[field] = "-3";
      texts[scene::field::EditX2] = "3";
    }
    options.exactHiding = true;
    image::TBitmap picture;
    run = renderer.Run(texts, state, render::TPictureShape{}, picture, options);
  }
  render::TRenderer renderer{1};
  render::TViewState state;
  scene::TDrawOptions options;
  render::TRunOutcome run;
};

const Painted& Scene(Surface surface) {
  static const Painted torus(Surface::Torus), bottle(Surface::Klein), tube(Surface::Tube);
  return surface == Surface::Torus ? torus : surface == Surface::Klein ? bottle : tube;
}

// Arguments: the surface, 1 for exact order.
void BM_VectorPicture(benchmark::State& state) {
  const Painted& p = Scene(static_cast<Surface>(state.range(0)));
  std::size_t shapes = 0;
  for (auto _ : state) {
    const vectorfile::TVectorPicture picture = vectorfile::VectorPictureOf(
        p.renderer, p.run, p.state, render::TPictureShape{}, false, state.range(1));
    shapes = picture.shapes.size();
    benchmark::DoNotOptimize(picture);
  }
  state.counters["shapes"] = double(shapes);
  state.SetLabel(kSurfaceNames[state.range(0)]);
}
BENCHMARK(BM_VectorPicture)
    ->ArgNames({"surface", "exact"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
