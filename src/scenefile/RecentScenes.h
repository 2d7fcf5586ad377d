// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scenes the user opened or saved last, most recent first, kept in the
// configuration folder beside the last state (see LastState.h), one path a
// line.

#include <cstddef>
#include <string>
#include <vector>

namespace scenefile {

using TRecentScenes = std::vector<std::string>;

// How many the list holds at most.
inline constexpr std::size_t kRecentLimit = 8;

// The list with `path` first, once, and at most kRecentLimit long. A path
// that a line cannot hold (one with a line break) or an empty one leaves
// the list as it was.
TRecentScenes WithRecent(TRecentScenes list, const std::string& path);
// The list without `path`.
TRecentScenes WithoutRecent(TRecentScenes list, const std::string& path);

struct TRecentRead {
  TRecentScenes list;
  std::string problem;  // why a list that is there could not be read, else empty
};

// The list kept in the configuration folder; empty when there is none or
// it cannot be read (or is larger than a list of ours could be), which the
// problem says. Lines that no list of ours would hold are passed over.
TRecentRead ReadRecentScenes();
// Keeps the list, the file whole or as it was; makes the folder. Returns
// why it could not, empty on success.
std::string KeepRecentScenes(const TRecentScenes& list);

}  // namespace scenefile
