// SPDX-License-Identifier: GPL-3.0-or-later
// The mesh of the default and the largest surface, as `render
// --export-mesh` makes it from a painted run: building it from the grid,
// and encoding it in each format (the thick STL too).

#include <benchmark/benchmark.h>

#include "imagefile/OutputFormats.h"
#include "mesh/MeshFormats.h"
#include "mesh/Solid.h"
#include "render/Renderer.h"
#include "render/TextStart.h"

namespace {

// A painted run of the default surface, on the default or the largest grid.
struct Painted {
  explicit Painted(bool largest) {
    scene::TPanelTexts texts = scene::DefaultTexts();
    if (largest) {
      texts[scene::field::EditSegmR] = "498";
      texts[scene::field::EditSegmS] = "98";
    }
    const render::TRunResult ran = render::StartFromTexts(renderer, texts, render::TPictureShape{});
    run = ran.outcome;
    state = ran.view;
  }
  render::TRenderer renderer{1};
  render::TViewState state;
  render::TRunOutcome run;
};

const Painted& Grid(bool largest) {
  static const Painted small(false), large(true);
  return largest ? large : small;
}

void BM_MeshOfGrid(benchmark::State& state) {
  const Painted& p = Grid(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(mesh::MeshOfGrid(p.renderer.Facets(), p.run.I, p.run.J, p.state));
}
BENCHMARK(BM_MeshOfGrid)->ArgName("largest")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: largest, the format's row in the table, and 1 for a solid.
void BM_EncodeMesh(benchmark::State& state) {
  const Painted& p = Grid(state.range(0));
  mesh::TMesh m = mesh::MeshOfGrid(p.renderer.Facets(), p.run.I, p.run.J, p.state);
  if (state.range(2)) m = mesh::Thicken(m, 0.1);
  const std::string_view ending = imagefile::EndingsOf(imagefile::OutputKind::Mesh)[state.range(1)];
  const mesh::TMeshFormat format = *mesh::MeshFormatOfName(std::string("x") + std::string(ending));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const mesh::TEncodedMesh encoded = mesh::EncodeMesh(m, format);
    bytes = encoded.bytes.size();
    benchmark::DoNotOptimize(encoded);
  }
  state.counters["bytes"] = double(bytes);
  state.SetLabel(std::string(ending));
}
BENCHMARK(BM_EncodeMesh)
    ->ArgNames({"largest", "format", "solid"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}, {0}})
    ->Args({1, 2, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
