#pragma once
// Work split into parts that run side by side for the length of one call:
// how many parts are worth starting, and running them. The parts are pure
// pieces whose results are combined in a fixed order, so their number never
// changes a result.

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace panel {

// Parts for `items` pieces of work: `threads` (0: one per core), but no
// more than one for every `perPart` items, so that small runs start none.
inline int Parts(int threads, std::size_t items, std::size_t perPart) {
  const int cores = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, std::min(cores, static_cast<int>(items / perPart) + 1));
}

// Runs work(part) for part 0 .. parts-1, part 0 on this thread; returns when
// all have ended.
template <class Work>
void RunParts(int parts, const Work& work) {
  std::vector<std::jthread> helpers;
  for (int part = 1; part < parts; ++part) helpers.emplace_back(work, part);
  work(0);
}

}  // namespace panel
