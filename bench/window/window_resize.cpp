// SPDX-License-Identifier: GPL-3.0-or-later
// The view window resized on Qt's offscreen platform, the largest grid
// already evaluated: each iteration is one change of the window's size to a
// large client area, timed from the resize event to the picture of the new
// size arriving in the window. It holds the settling wait (kResizeSettle),
// then a run that reuses the evaluated grid.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <cstdlib>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "qt/QtPresenter.h"
#include "Offscreen.h"

namespace {

// Client areas of a maximised window on a 1600 x 1000 and a 1920 x 1080 screen.
void BM_WindowResize(benchmark::State& state) {
  bench_window::OffscreenApp("bench_window_resize");
  qt::QtPresenter presenter;
  forms::TApplication application(presenter);
  application.CreateForm(panel::Control_Panel);
  panel::TControl_Panel& panel = *panel::Control_Panel;
  panel.EditSegmR->SetText("498");
  panel.EditSegmS->SetText("98");
  panel.Start_Button->Click();
  bench_window::WaitFor([&] { return !panel.Running(); });
  QWidget& view = *presenter.WidgetOf(*panel::Draw3D);
  const QSize sizes[] = {{1600, 981}, {1920, 1053}};
  int next = 0;
  for (auto _ : state) {
    const QSize size = sizes[next++ % 2];
    view.resize(size);
    bench_window::WaitFor([&] {
      return panel::Draw3D->Picture().Width() == size.width() &&
             panel::Draw3D->Picture().Height() == size.height() && !panel.Running();
    });
  }
  if (panel.Run.end != render::TRunOutcome::End::Painted) state.SkipWithError("the run stopped");
}
BENCHMARK(BM_WindowResize)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
