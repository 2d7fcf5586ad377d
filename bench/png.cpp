// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG encoding of the default and the largest surface's pictures, as
// `render -o NAME.png` writes them: its time and the file's size.

#include <benchmark/benchmark.h>

#include "imagefile/PictureEncoding.h"
#include "render/Renderer.h"
#include "render/TextStart.h"

namespace {

image::TBitmap Surface(bool largest) {
  scene::TPanelTexts texts = scene::DefaultTexts();
  if (largest) {
    texts[scene::field::EditSegmR] = "498";
    texts[scene::field::EditSegmS] = "98";
  }
  render::TRenderer renderer;
  return render::StartFromTexts(renderer, texts, {500, 500, 1}).picture;
}

void BM_PngEncoding(benchmark::State& state) {
  const image::TBitmap picture = Surface(state.range(0) == 1);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const imagefile::EncodedPicture png = imagefile::EncodePicture(picture, imagefile::PictureFormat::Png);
    if (!png.error.empty()) state.SkipWithError(png.error.c_str());
    bytes = png.bytes.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngEncoding)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
