// The whole Start command, headless, for the default grid and the largest
// one, beside the formula evaluations it needs, the painting half and the
// depth sort alone.

#include <benchmark/benchmark.h>

#include <string>

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/DepthSort.h"
#include "ControlPanel/Facets.h"
#include "ControlPanel/GridWalk.h"
#include "platform/HeadlessPresenter.h"

namespace {

struct Program {
  explicit Program(bool largest) {
    application.CreateForm(panel::Control_Panel);
    if (largest) {
      panel::Control_Panel->EditSegmR->SetText("498");
      panel::Control_Panel->EditSegmS->SetText("98");
    }
  }
  void Start() { panel::Control_Panel->Start_Button->Click(); }
  ui::HeadlessPresenter presenter;
  ui::TApplication application{presenter};
};

void BM_StartCommand(benchmark::State& state) {
  Program program(state.range(0) != 0);
  for (auto _ : state) program.Start();
  const panel::StartRun& run = panel::Control_Panel->Run;
  state.counters["cells"] = run.I * run.J;
  state.counters["entries"] = run.N;
  if (!program.presenter.boxes.empty()) state.SkipWithError("the run stopped");
}
BENCHMARK(BM_StartCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The twelve evaluations per cell that the run makes, alone: the same walk
// over the grid, evaluating x, y and z at every corner of every cell.
void BM_EvaluationsOfRun(benchmark::State& state) {
  Program program(state.range(0) != 0);
  program.Start();
  const panel::StartRun& run = panel::Control_Panel->Run;
  graph3d::TDraw3D& view = *graph3d::Draw3D;
  const panel::GridSteps steps{view.R1, view.R2, view.DR, view.S1, view.S2, view.DS};
  std::string msg;
  std::int64_t evaluations = 0;
  for (auto _ : state) {
    panel::WalkGrid(steps, view.R, view.S, [&](std::int32_t, std::int32_t, int) {
      benchmark::DoNotOptimize(view.EvaluateCode(run.CodeX, msg));
      benchmark::DoNotOptimize(view.EvaluateCode(run.CodeY, msg));
      benchmark::DoNotOptimize(view.EvaluateCode(run.CodeZ, msg));
      evaluations += 3;
      return true;
    });
  }
  state.counters["evaluations"] =
      benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EvaluationsOfRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The second half: painting list, sort and painting, on the sampled grid.
void BM_PaintingHalf(benchmark::State& state) {
  Program program(state.range(0) != 0);
  program.Start();
  panel::StartRun& run = panel::Control_Panel->Run;
  for (auto _ : state) panel::PaintSurface(*graph3d::Draw3D, run);
}
BENCHMARK(BM_PaintingHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The depth sort alone, from the painting list's building order.
void BM_SortFacets(benchmark::State& state) {
  Program program(state.range(0) != 0);
  program.Start();
  const panel::StartRun& run = panel::Control_Panel->Run;
  for (auto _ : state) {
    state.PauseTiming();
    panel::BuildDrawList(run.I, run.J);
    state.ResumeTiming();
    panel::SortFacets(0, run.N - 1);
  }
}
BENCHMARK(BM_SortFacets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
