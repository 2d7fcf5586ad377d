/*
 * Maintains a short list of scene paths, latest first, and stores it one path a line in the
 * configuration folder. WithRecent holds the rules of the list, and ReadRecentScenes sends each
 * line through it, so a file edited by hand is brought under the same rules.
 */
#include "scenefile/RecentScenes.h"

#include <cstdint>
#include <fstream>
#include <system_error>

#include "imagefile/ReplaceFile.h"
#include "scenefile/LastState.h"

namespace panel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRecentName = "recent";
// Eight paths fill a few kilobytes; a larger file is none of ours.
constexpr std::uintmax_t kLargestFile = 64 * 1024;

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

TRecentScenes ReadRecentScenes() {
  const std::optional<fs::path> folder = ConfigFolder();
  std::error_code error;
  if (!folder || !fs::is_regular_file(*folder / kRecentName, error)) return {};
  const std::uintmax_t size = fs::file_size(*folder / kRecentName, error);
  if (error || size > kLargestFile) return {};
  std::ifstream in(*folder / kRecentName);
  TRecentScenes list;
  // Read in reverse, so that each earlier line goes first again.
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Lines a, b, c go in as c, b, a, which leaves a in front. Of more than eight different paths
  // the first eight in the file stay.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) list = WithRecent(list, *line);
  return list;
}

std::string KeepRecentScenes(const TRecentScenes& list) {
  std::string why;
  const std::optional<fs::path> folder = MadeConfigFolder(why);
  if (!folder) return why;
  std::string lines;
  // Paths are written unchecked here; one with a line break would come back as several.
  for (const std::string& path : list) lines += path + '\n';
  return cli::ReplaceFile((*folder / kRecentName).string(), [&](int fd) {
    return cli::WriteAll(fd, lines.data(), lines.size());
  });
}

}  // namespace panel
