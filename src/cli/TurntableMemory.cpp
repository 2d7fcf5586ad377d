// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TurntableMemory.h"

namespace cli {

// Adds the encoder's bytes to the bound for a turntable and, when the sum exceeds the machine's
// memory, words a refusal that repeats the options behind it.
std::string SizeText(int width, int height) {
  return width == height ? std::to_string(width)
                         : std::to_string(width) + "x" + std::to_string(height);
}

std::string TurntableMemoryProblem(render::TPictureShape shape, const scene::TDrawOptions& options,
                                   std::uint64_t memory, const TurntableEncoder& encoder) {
  const std::uint64_t needed = render::TurntableBytes(shape, options, 1) + encoder.bytes;
  // A need exactly equal to the memory still fits.
  if (needed <= memory) return "";
  std::string painted = "--size " + SizeText(shape.width, shape.height);
  if (shape.antialias > 1) painted += " with --antialias " + std::to_string(shape.antialias);
  // The antialias part has already used "with", so this one joins on with "and".
  if (options.exactHiding) painted += shape.antialias > 1 ? " and exact hiding" : " with exact hiding";
  if (encoder.bytes > 0) painted += " into " + encoder.name;
  // The shift drops any part below a whole MiB: 1572864 bytes read as 1.
  return "--turntable at " + painted + " needs " + std::to_string(needed >> 20) +
         " MiB; this machine has " + std::to_string(memory >> 20) +
         " MiB: give a smaller size";
}

}  // namespace cli
