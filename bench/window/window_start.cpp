// SPDX-License-Identifier: GPL-3.0-or-later
// The largest Start in the view window, on Qt's offscreen platform, beside
// the same run headless: the window's run goes to its worker and adds the
// copies of the picture it shows at most once a screen frame; each
// iteration lasts until the run's end has reached the window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <cstdlib>

#include "render/TextStart.h"
#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "qt/QtPresenter.h"
#include "Offscreen.h"

namespace {

void Largest(panel::TControl_Panel& panel) {
  panel.EditSegmR->SetText("498");
  panel.EditSegmS->SetText("98");
}

void BM_WindowStart(benchmark::State& state) {
  bench_window::OffscreenApp("bench_window_start");
  qt::QtPresenter presenter;
  forms::TApplication application(presenter);
  application.CreateForm(panel::Control_Panel);
  Largest(*panel::Control_Panel);
  for (auto _ : state) {
    panel::Control_Panel->Start_Button->Click();
    while (panel::Control_Panel->Running())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  if (panel::Control_Panel->Run.end != render::TRunOutcome::End::Painted)
    state.SkipWithError("the run stopped");
}
BENCHMARK(BM_WindowStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HeadlessStart(benchmark::State& state) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[scene::field::EditSegmR] = "498";
  texts[scene::field::EditSegmS] = "98";
  render::TRenderer renderer;
  for (auto _ : state)
    benchmark::DoNotOptimize(render::StartFromTexts(renderer, texts, {500, 500, 1}));
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
