// SPDX-License-Identifier: GPL-3.0-or-later
// The whole Start command, headless, for the default grid and the largest
// one, evaluating anew or reusing the grid's values, beside the formula evaluations it needs, the painting half and the
// depth sort alone.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "raster/DepthTest.h"
#include "render/DepthSort.h"
#include "render/GridWalk.h"
#include "render/Renderer.h"
#include "render/TextStart.h"
#include "render/SurfaceSteps.h"

namespace {

// A run's inputs and buffers, with the picture size the window has.
struct Run {
  explicit Run(bool largest) {
    picture.SetWidth(500);
    picture.SetHeight(500);
    if (largest) {
      texts[scene::field::EditSegmR] = "498";
      texts[scene::field::EditSegmS] = "98";
    }
  }
  render::TRunOutcome Start() {
    render::TRunResult run = render::StartFromTexts(renderer, texts, {500, 500, 1}, {}, nullptr,
                                                  &presentation, std::move(picture));
    state = run.view;
    picture = std::move(run.picture);
    return run.outcome;
  }
  render::TRenderer renderer;
  scene::TPanelTexts texts = scene::DefaultTexts();
  render::TViewState state;
  image::TBitmap picture;
  render::TRunPresentation presentation;
};

// Runs one after another on the same renderer: with a fresh evaluation
// each time (the x formula alternates with itself in parentheses: another
// text, the same code), or with only the view changed (the horizontal
// angle alternates), so that the grid's values are reused. The torus as it
// is, or with each formula slowed by a power of 400 steps.
void BM_StartCommand(benchmark::State& state) {
  Run run(state.range(0) != 0);
  const bool viewOnly = state.range(1) != 0;
  if (state.range(2) != 0)
    for (const scene::field::Field f :
         {scene::field::EditRovX, scene::field::EditRovY, scene::field::EditRovZ})
      run.texts[f] = "(" + run.texts[f] + ")*(1+0*1.0000001^400)";
  const std::string x = run.texts[scene::field::EditRovX];
  render::TRunOutcome outcome = run.Start();
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    if (viewOnly)
      run.texts[scene::field::EditAlfa] = odd ? "86" : "85";
    else
      run.texts[scene::field::EditRovX] = odd ? "(" + x + ")" : x;
    outcome = run.Start();
  }
  state.counters["cells"] = outcome.I * outcome.J;
  state.counters["entries"] = outcome.N;
  if (outcome.end != render::TRunOutcome::End::Painted) state.SkipWithError("the run stopped");
}
BENCHMARK(BM_StartCommand)
    ->ArgNames({"largest", "view_only", "slow"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0}})
    ->Args({1, 0, 1})
    ->Args({1, 1, 1})
    ->Unit(benchmark::kMillisecond);

// The twelve evaluations per cell that the run makes, alone: the same walk
// over the grid, evaluating x, y and z at every corner of every cell.
void BM_EvaluationsOfRun(benchmark::State& state) {
  Run run(state.range(0) != 0);
  run.Start();
  render::TRunCodes codes;
  for (int f = 0; f < 3; ++f)
    formula::CompileFormula(run.texts[scene::field::EditRovX + f], codes[f]);
  render::TViewState& v = run.state;
  const render::GridSteps steps{v.R1, v.R2, v.DR, v.S1, v.S2, v.DS};
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    render::WalkGrid(steps, v.R, v.S, [&](std::int32_t, std::int32_t, int) {
      for (const formula::TPostfixCode& code : codes)
        benchmark::DoNotOptimize(formula::EvaluateFormula(code, v.Variables()));
      evaluations += 3;
      return true;
    });
  }
  state.counters["evaluations"] =
      benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EvaluationsOfRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The second half: painting list, sort and painting, on a copy of the
// sampled grid; painting far to near, or with exact hiding (goal: at most
// 1.5 times the time far to near on the largest grid).
void BM_PaintingHalf(benchmark::State& state) {
  Run run(state.range(0) != 0);
  render::TRunOutcome outcome = run.Start();
  const auto grid = std::make_unique<render::TFacetGrid[]>(1);
  std::memcpy(grid.get(), &run.renderer.Facets(), sizeof(render::TFacetGrid));
  render::TDrawOrder order;
  threads::TWorkers workers;
  raster::TDepthBuffer depth;
  const render::TRunBuffers buffers{grid[0], order, run.picture, &depth};
  const scene::TDrawOptions options{.exactHiding = state.range(1) != 0};
  for (auto _ : state)
    render::PaintSurface(run.state, buffers, outcome, run.presentation, workers, nullptr, options);
}
BENCHMARK(BM_PaintingHalf)
    ->ArgNames({"largest", "exact"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The painting list's order: its keys gathered and sorted.
void BM_SortFacets(benchmark::State& state) {
  Run run(state.range(0) != 0);
  const render::TRunOutcome outcome = run.Start();
  for (auto _ : state)
    benchmark::DoNotOptimize(render::DrawListOrder(run.renderer.Facets(), outcome.I, outcome.J));
}
BENCHMARK(BM_SortFacets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
