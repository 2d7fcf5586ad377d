// SPDX-License-Identifier: GPL-3.0-or-later
// Whole `tessaline render --turntable` processes: each one's peak memory
// beside the bound the program promises for it (TurntableBytes, for the
// frames it paints side by side on this machine), for GIFs of 500 and
// 2000 px on the default and the largest grid, with and without exact
// hiding. A peak beyond its bound is reported as an error, and the bench
// then ends with exit status 1.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "render/Turntable.h"
#include "videofile/VideoEncoding.h"

extern char** environ;

namespace {

// Peaks that passed their bounds, for the exit status.
int passedBounds = 0;

// Runs the program with `args`: its peak resident memory in bytes, or -1
// when it could not be started or did not end with status 0.
long long PeakOfRun(std::vector<std::string> args) {
  args.insert(args.begin(), TESSALINE_PROGRAM);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return -1;
  return static_cast<long long>(usage.ru_maxrss) * 1024;  // Linux counts it in KiB
}

void BM_TurntablePeakMemory(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const bool largest = state.range(1) != 0, exact = state.range(2) != 0;
  const auto gif = std::filesystem::temp_directory_path() /
                   ("tessaline-bench-" + std::to_string(getpid()) + ".gif");
  std::vector<std::string> args = {"render", "--turntable", "24", "--size", std::to_string(size),
                                   "-o",     gif.string()};
  if (largest) args.insert(args.end(), {"--segm-r", "498", "--segm-s", "98"});
  if (exact) args.insert(args.end(), {"--hiding", "exact"});
  long long peak = 0;
  for (auto _ : state) {
    peak = PeakOfRun(args);
    if (peak < 0) state.SkipWithError("the render failed");
  }
  std::filesystem::remove(gif);
  render::TTurntable turntable;
  turntable.frames = 24;
  turntable.shape = {size, size, 1};
  turntable.options.exactHiding = exact;
  const int sideBySide = render::SideBySide(turntable, turntable.frames, render::MachineMemory());
  const auto bound = render::TurntableBytes(turntable.shape, turntable.options, sideBySide);
  state.counters["side_by_side"] = sideBySide;
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["bound_MiB"] = static_cast<double>(bound) / (1 << 20);
  if (peak > static_cast<long long>(bound)) {
    ++passedBounds;
    state.SkipWithError("the peak passed its bound");
  }
}
BENCHMARK(BM_TurntablePeakMemory)
    ->ArgNames({"size", "largest", "exact"})
    ->ArgsProduct({{500, 2000}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 72-frame video of the default surface, H.264 in MP4 and VP9 in WebM,
// at 500 and 1500 px: the whole run's time and peak memory, which holds
// FFmpeg's libraries and the encoder's look-ahead besides the frames being
// painted, beside the bound with the encoder's bytes (VideoEncoderBytes).
void BM_VideoTurntable(benchmark::State& state) {
  const bool webm = state.range(0) != 0;
  const int size = static_cast<int>(state.range(1));
  const auto video = std::filesystem::temp_directory_path() /
                     ("tessaline-bench-" + std::to_string(getpid()) + (webm ? ".webm" : ".mp4"));
  long long peak = 0;
  for (auto _ : state) {
    peak = PeakOfRun({"render", "--turntable", "72", "--size", std::to_string(size), "-o",
                      video.string()});
    if (peak < 0) state.SkipWithError("the render failed");
  }
  std::filesystem::remove(video);
  render::TTurntable turntable;
  turntable.frames = 72;
  turntable.shape = {size, size, 1};
  turntable.consumerBytes = videofile::VideoEncoderBytes(
      webm ? videofile::VideoFormat::WebM : videofile::VideoFormat::Mp4, size, size);
  const int sideBySide = render::SideBySide(turntable, turntable.frames, render::MachineMemory());
  const auto bound = render::TurntableBytes(turntable.shape, turntable.options, sideBySide) +
                     turntable.consumerBytes;
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["bound_MiB"] = static_cast<double>(bound) / (1 << 20);
  if (peak > static_cast<long long>(bound)) {
    ++passedBounds;
    state.SkipWithError("the peak passed its bound");
  }
}
BENCHMARK(BM_VideoTurntable)
    ->ArgNames({"webm", "size"})
    ->ArgsProduct({{0, 1}, {500, 1500}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return passedBounds > 0 ? 1 : 0;
}
