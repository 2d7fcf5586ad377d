// SPDX-License-Identifier: GPL-3.0-or-later
// A 36-frame turntable of the default surface at 500 x 500: the frames
// painted on every processor, and the GIF's palette and encoding alone, so
// that their share of the whole shows; and a slow surface's turntable
// against its single picture.

#include <benchmark/benchmark.h>

#include "render/TextStart.h"
#include "render/Turntable.h"
#include "imagefile/AnimationEncoding.h"
#include "imagefile/TurntableFiles.h"

namespace {

panel::TTurntable ThirtySixFrames() { return {panel::DefaultTexts(), 36, {500, 500, 1}, 0}; }

bool Drop(int, const ui::TBitmap&) { return true; }

void BM_TurntableFrames(benchmark::State& state) {
  for (auto _ : state) {
    const panel::TTurntableResult result = panel::RenderTurntable(ThirtySixFrames(), Drop);
    if (result.end != panel::TTurntableResult::End::Painted) state.SkipWithError("a frame failed");
  }
  state.counters["frames/s"] = benchmark::Counter(36.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurntableFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurntableGifEncoding(benchmark::State& state) {
  std::vector<ui::TBitmap> frames;
  panel::RenderTurntable(ThirtySixFrames(), [&](int, const ui::TBitmap& frame) {
    frames.push_back(frame);
    return true;
  });
  std::size_t bytes = 0;
  for (auto _ : state) {
    cli::AnimationPalette counter;
    for (int i = 0; i < cli::kPaletteFrames; ++i)  // the sample the writer takes
      counter.Add(frames[i * 36 / cli::kPaletteFrames]);
    std::string error;
    const std::vector<std::uint8_t> palette = counter.Make(error);
    bytes = 0;
    cli::GifStream gif([&](const std::uint8_t*, std::size_t size) {
      bytes += size;
      return std::string();
    }, 500, 500, 20, palette);
    for (const ui::TBitmap& frame : frames) gif.Put(frame);
    if (!gif.Close().empty() || !error.empty()) state.SkipWithError("not encoded");
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TurntableGifEncoding)->Unit(benchmark::kMillisecond)->UseRealTime();

// A surface whose evaluation dominates: the torus on the largest grid, each
// formula made slow by a power of 4000 steps. Its single picture, as the
// command line paints it on a renderer of its own, against its 72-frame
// turntable, whose frames share one evaluation of the grid.
panel::TPanelTexts SlowSurface() {
  panel::TPanelTexts texts = panel::DefaultTexts();
  texts[panel::field::EditSegmR] = "498";
  texts[panel::field::EditSegmS] = "98";
  for (const panel::field::Field f :
       {panel::field::EditRovX, panel::field::EditRovY, panel::field::EditRovZ})
    texts[f] = "(" + texts[f] + ")*(1+0*1.0000001^4000)";
  return texts;
}

void BM_SlowSurfacePicture(benchmark::State& state) {
  for (auto _ : state) {
    panel::TRenderer renderer;
    if (panel::StartFromTexts(renderer, SlowSurface(), {500, 500, 1}).outcome.end !=
        panel::TRunOutcome::End::Painted)
      state.SkipWithError("the run stopped");
  }
}
BENCHMARK(BM_SlowSurfacePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlowSurfaceTurntable(benchmark::State& state) {
  for (auto _ : state) {
    const panel::TTurntableResult result = panel::RenderTurntable({SlowSurface(), 72, {500, 500, 1}, 0}, Drop);
    if (result.end != panel::TTurntableResult::End::Painted) state.SkipWithError("a frame failed");
  }
}
BENCHMARK(BM_SlowSurfaceTurntable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
