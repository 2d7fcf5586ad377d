// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG encoding of the default and the largest surface's pictures, as
// `render -o NAME.png` writes them: its time and the file's size.

#include <benchmark/benchmark.h>

#include "imagefile/PictureEncoding.h"
#include "render/Renderer.h"
#include "render/TextStart.h"

namespace {

ui::TBitmap Surface(bool largest) {
  panel::TPanelTexts texts = panel::DefaultTexts();
  if (largest) {
    texts[panel::field::EditSegmR] = "498";
    texts[panel::field::EditSegmS] = "98";
  }
  panel::TRenderer renderer;
  return panel::StartFromTexts(renderer, texts, {500, 500, 1}).picture;
}

void BM_PngEncoding(benchmark::State& state) {
  const ui::TBitmap picture = Surface(state.range(0) == 1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const cli::EncodedPicture png = cli::EncodePicture(picture, cli::PictureFormat::Png);
    if (!png.error.empty()) state.SkipWithError(png.error.c_str());
    bytes = png.bytes.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncoding)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
