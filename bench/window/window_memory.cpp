// SPDX-License-Identifier: GPL-3.0-or-later
// The view window's memory at a 3840 x 2160 client area on Qt's offscreen
// platform: the bytes of its pictures' pixels, and the growth of the
// process's resident memory from the 500 x 500 window to the large one
// with its picture painted, each iteration a resize there and back.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <string>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "qt/QtPresenter.h"
#include "Offscreen.h"

namespace {

// The process's resident memory in bytes, from /proc.
double ResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) * 1024;
  return 0;
}

double PixelBytes(const forms::TImage& image) {
  return static_cast<double>(image.Picture.Stride()) * image.Picture.Height();
}

void BM_ViewWindowMemory(benchmark::State& state) {
  bench_window::OffscreenApp("bench_window_memory");
  qt::QtPresenter presenter;
  forms::TApplication application(presenter);
  application.CreateForm(panel::Control_Panel);
  panel::TControl_Panel& panel = *panel::Control_Panel;
  panel::TDraw3D& window = *panel::Draw3D;
  QWidget& view = *presenter.WidgetOf(window);
  // A client area of `size`: the widget holds the menu bar above it.
  const auto showAt = [&](QSize size) {
    view.resize(size.width(), size.height() + view.height() - window.ClientHeight());
    bench_window::WaitFor([&] {
      return window.Picture().Width() == size.width() &&
             window.Picture().Height() == size.height() && !panel.Running();
    });
  };
  panel.Start_Button->Click();
  bench_window::WaitFor([&] { return !panel.Running(); });
  const double small = ResidentBytes();
  double large = 0;
  for (auto _ : state) {
    showAt({3840, 2160});
    large = ResidentBytes();
    state.counters["visible_picture_bytes"] = PixelBytes(*window.Image);
    state.counters["hidden_picture_bytes"] = PixelBytes(*window.MemoryImage);
    showAt({500, 500});
  }
  state.counters["resident_growth_bytes"] = large - small;
  if (panel.Run.end != render::TRunOutcome::End::Painted) state.SkipWithError("the run stopped");
}
BENCHMARK(BM_ViewWindowMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
