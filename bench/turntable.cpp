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

render::TTurntable ThirtySixFrames() { return {scene::DefaultTexts(), 36, {500, 500, 1}, 0}; }

bool Drop(int, const image::TBitmap&) { return true; }

void BM_TurntableFrames(benchmark::State& state) {
  for (auto _ : state) {
    const render::TTurntableResult result = render::RenderTurntable(ThirtySixFrames(), Drop);
    if (result.end != render::TTurntableResult::End::Painted) state.SkipWithError("a frame failed");
  }
  state.counters["frames/s"] = benchmark::Counter(36.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurntableFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurntableGifEncoding(benchmark::State& state) {
  std::vector<image::TBitmap> frames;
  render::RenderTurntable(ThirtySixFrames(), [&](int, const image::TBitmap& frame) {
    frames.push_back(frame);
    return true;
  });
  std::size_t bytes = 0;
  for (auto _ : state) {
    imagefile::AnimationPalette counter;
    for (int i = 0; i < imagefile::kPaletteFrames; ++i)  // the sample the writer takes
      counter.Add(frames[i * 36 / imagefile::kPaletteFrames]);
    std::string error;
    const std::vector<std::uint8_t> palette = counter.Make(error);
    bytes = 0;
    imagefile::GifStream gif([&](const std::uint8_t*, std::size_t size) {
      bytes += size;
      return std::string();
    }, 500, 500, 20, palette);
    for (const image::TBitmap& frame : frames) gif.Put(frame);
    if (!gif.Close().empty() || !error.empty()) state.SkipWithError("not encoded");
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TurntableGifEncoding)->Unit(benchmark::kMillisecond)->UseRealTime();

// A surface whose evaluation dominates: the torus on the largest grid, each
// formula made slow by a power of 4000 steps. Its single picture, as the
// command line paints it on a renderer of its own, against its 72-frame
// turntable, whose frames share one evaluation of the grid.
scene::TPanelTexts SlowSurface() {
  scene::TPanelTexts texts = scene::DefaultTexts();
  texts[scene::field::EditSegmR] = "498";
  texts[scene::field::EditSegmS] = "98";
  for (const scene::field::Field f :
       {scene::field::EditRovX, scene::field::EditRovY, scene::field::EditRovZ})
    texts[f] = "(" + texts[f] + ")*(1+0*1.0000001^4000)";
  return texts;
}

void BM_SlowSurfacePicture(benchmark::State& state) {
  for (auto _ : state) {
    render::TRenderer renderer;
    if (render::StartFromTexts(renderer, SlowSurface(), {500, 500, 1}).outcome.end !=
        render::TRunOutcome::End::Painted)
      state.SkipWithError("the run stopped");
  }
}
BENCHMARK(BM_SlowSurfacePicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SlowSurfaceTurntable(benchmark::State& state) {
  for (auto _ : state) {
    const render::TTurntableResult result = render::RenderTurntable({SlowSurface(), 72, {500, 500, 1}, 0}, Drop);
    if (result.end != render::TTurntableResult::End::Painted) state.SkipWithError("a frame failed");
  }
}
BENCHMARK(BM_SlowSurfaceTurntable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
