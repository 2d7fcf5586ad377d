// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/FrameTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace panel {

// Writes the steady clock's time to stderr for a shown picture. The environment is read once, at
// the first call, and that answer kept.
void TraceShownPicture() {
  static const bool tracing = std::getenv("TESSALINE_TRACE_FRAMES") != nullptr;
  if (!tracing) return;
  const std::chrono::duration<double, std::milli> now =
      std::chrono::steady_clock::now().time_since_epoch();
  std::fprintf(stderr, "tessaline: picture shown at %.3f\n", now.count());
}

}  // namespace panel
