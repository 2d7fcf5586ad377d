// A 36-frame turntable of the default surface at 500 x 500: the frames
// painted on every processor, and the GIF's quantising and encoding alone,
// so that their share of the whole shows.

#include <benchmark/benchmark.h>

#include "render/Turntable.h"
#include "imagefile/AnimationEncoding.h"

namespace {

panel::TTurntable ThirtySixFrames() { return {panel::DefaultTexts(), 36, {500, 1}, 0}; }

void BM_TurntableFrames(benchmark::State& state) {
  for (auto _ : state) {
    const panel::TTurntableResult result = panel::RenderTurntable(ThirtySixFrames());
    if (result.end != panel::TTurntableResult::End::Painted) state.SkipWithError("a frame failed");
  }
  state.counters["frames/s"] = benchmark::Counter(36.0 * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TurntableFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TurntableGifEncoding(benchmark::State& state) {
  const panel::TTurntableResult result = panel::RenderTurntable(ThirtySixFrames());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = cli::EncodeAnimation(result.frames, 20).bytes.size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TurntableGifEncoding)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
