// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenefile/RecentScenes.h"

#include <cstddef>
#include <sstream>

#include "scenefile/LastState.h"

namespace scenefile {
namespace {

constexpr const char* kRecentName = "recent";
// Eight paths fill a few kilobytes; a larger file is none of ours.
constexpr std::size_t kLargestFile = 64 * 1024;

bool Holdable(const std::string& path) {
  return !path.empty() && path.find_first_of("\n\r") == std::string::npos;
}

}  // namespace

TRecentScenes WithRecent(TRecentScenes list, const std::string& path) {
  if (!Holdable(path)) return list;
  // Taking the path out first moves a known one to the front instead of listing it twice.
  list = WithoutRecent(std::move(list), path);
  list.insert(list.begin(), path);
  // The cut falls on the end of the list, where the oldest paths are.
  if (list.size() > kRecentLimit) list.resize(kRecentLimit);
  return list;
}

TRecentScenes WithoutRecent(TRecentScenes list, const std::string& path) {
  std::erase(list, path);
  return list;
}

TRecentRead ReadRecentScenes() {
  const TConfigRead file = ReadConfigFile(kRecentName, kLargestFile);
  TRecentRead read{{}, file.problem};
  if (!file.bytes) return read;
  // Read in reverse, so that each earlier line goes first again.
  std::vector<std::string> lines;
  std::istringstream in(*file.bytes);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    read.list = WithRecent(read.list, *line);
  return read;
}

std::string KeepRecentScenes(const TRecentScenes& list) {
  std::string lines;
  for (const std::string& path : list) lines += path + '\n';
  return KeepConfigFile(kRecentName, lines);
}

}  // namespace scenefile
