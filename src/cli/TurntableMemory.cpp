#include "cli/TurntableMemory.h"

namespace cli {

std::string TurntableMemoryProblem(panel::TPictureShape shape, std::uint64_t memory) {
  const std::uint64_t needed = panel::TurntableBytes(shape, 1);
  if (needed <= memory) return "";
  std::string painted = "--size " + std::to_string(shape.size);
  if (shape.antialias > 1) painted += " with --antialias " + std::to_string(shape.antialias);
  return "--turntable at " + painted + " needs " + std::to_string(needed >> 20) +
         " MiB; this machine has " + std::to_string(memory >> 20) +
         " MiB: give a smaller size";
}

}  // namespace cli
