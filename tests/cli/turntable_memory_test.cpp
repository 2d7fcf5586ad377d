// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/TurntableMemory.h"

namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// The bound of one frame painted at a time (five painted frames and 64 MiB)
// against the machine's memory: fits up to the last byte, refused beyond
// with the size, the antialiasing, exact hiding and both figures.
TEST(TurntableMemory, TheBoundForOneFrameAtATimeMustFitTheMachine) {
  const struct {
    render::TPictureShape shape;
    bool exactHiding;
    std::uint64_t memory;
    std::string problem;
  } cases[] = {
      {{500, 500, 1}, false, 2048 * kMiB, ""},
      {{500, 500, 1}, false, 5 * 750000 + 64 * kMiB, ""},
      {{500, 500, 1}, false, 5 * 750000 + 64 * kMiB - 1,
       "--turntable at --size 500 needs 67 MiB; this machine has 67 MiB: give a smaller size"},
      {{300, 200, 1}, false, 5 * 180000 + 64 * kMiB - 1,
       "--turntable at --size 300x200 needs 64 MiB; this machine has 64 MiB: give a smaller "
       "size"},
      // Exact hiding adds a depth, 4 bytes a pixel, for the frame painted.
      {{500, 500, 1}, true, 5 * 750000 + 1000000 + 64 * kMiB, ""},
      {{500, 500, 1}, true, 5 * 750000 + 1000000 + 64 * kMiB - 1,
       "--turntable at --size 500 with exact hiding needs 68 MiB; this machine has 68 MiB: "
       "give a smaller size"},
      {{2048, 2048, 4}, true, 512 * kMiB,
       "--turntable at --size 2048 with --antialias 4 and exact hiding needs 1280 MiB; this "
       "machine has 512 MiB: give a smaller size"},
      {{8192, 8192, 1}, false, 1024 * kMiB, ""},
      {{8192, 8192, 1}, false, 1000 * kMiB,
       "--turntable at --size 8192 needs 1024 MiB; this machine has 1000 MiB: give a smaller "
       "size"},
      {{2048, 2048, 4}, false, 512 * kMiB,
       "--turntable at --size 2048 with --antialias 4 needs 1024 MiB; this machine has 512 MiB: "
       "give a smaller size"},
  };
  for (const auto& c : cases) {
    scene::TDrawOptions options;
    options.exactHiding = c.exactHiding;
    EXPECT_EQ(cli::TurntableMemoryProblem(c.shape, options, c.memory), c.problem)
        << c.shape.width << "x" << c.shape.height << " " << c.exactHiding << " " << c.memory;
  }
}

// A video's encoder counts too, with its own bytes, named in the refusal.
TEST(TurntableMemory, AVideosEncoderCountsBesideTheFrames) {
  const render::TPictureShape shape{500, 500, 1};
  const std::uint64_t frames = 5 * 750000 + 64 * kMiB;
  const cli::TurntableEncoder encoder{100 * kMiB, "a WebM video"};
  const scene::TDrawOptions options;
  EXPECT_EQ(cli::TurntableMemoryProblem(shape, options, frames + encoder.bytes, encoder), "");
  EXPECT_EQ(cli::TurntableMemoryProblem(shape, options, frames + encoder.bytes - 1, encoder),
            "--turntable at --size 500 into a WebM video needs 167 MiB; this machine has 167 "
            "MiB: give a smaller size");
  // The bytes the encoder holds are not there for frames painted side by side.
  render::TTurntable t{scene::DefaultTexts(), 36, shape, 4};
  const std::uint64_t frame = render::PaintedFrameBytes(shape);
  EXPECT_EQ(render::SideBySide(t, 36, 7 * frame + 64 * kMiB), 3);
  t.consumerBytes = 2 * frame;
  EXPECT_EQ(render::SideBySide(t, 36, 7 * frame + 64 * kMiB), 1);
  t.consumerBytes = UINT64_MAX;
  EXPECT_EQ(render::SideBySide(t, 36, 7 * frame + 64 * kMiB), 0);
}

// The frames painted side by side shrink to what the memory holds, never
// past one a frame or one a thread asked for.
TEST(TurntableMemory, FramesSideBySideShrinkToTheMemory) {
  const std::uint64_t frame = render::PaintedFrameBytes({1000, 1000, 1});
  const struct {
    int threads, frames;
    std::uint64_t memory;
    int sideBySide;
  } cases[] = {
      {2, 36, UINT64_MAX, 2}, {3, 2, UINT64_MAX, 2},         {1, 36, UINT64_MAX, 1},
      {4, 36, 7 * frame + 64 * kMiB, 3}, {4, 36, 5 * frame + 64 * kMiB, 1},
      {4, 36, 5 * frame + 64 * kMiB - 1, 0},
  };
  for (const auto& c : cases) {
    const render::TTurntable t{scene::DefaultTexts(), c.frames, {1000, 1000, 1}, c.threads};
    EXPECT_EQ(render::SideBySide(t, c.frames, c.memory), c.sideBySide)
        << c.threads << " " << c.frames << " " << c.memory;
  }
}

}  // namespace
