// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenefile/LastState.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "imagefile/InputFile.h"
#include "imagefile/ReplaceFile.h"
#include "scenefile/SceneFiles.h"
#include "terminal/ShownText.h"

namespace scenefile {

using scene::TSceneRead;
namespace {

namespace fs = std::filesystem;

constexpr const char* kSceneName = "last.tess";
constexpr const char* kPlacesName = "windows";

// A variable that names an absolute path.
std::optional<fs::path> PathVariable(const char* name) {
  // Unset, empty and relative values all count as absent, so FindConfigPlace moves on to its next
  // choice.
  const char* value = std::getenv(name);
  if (!value || !*value || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

// The folder and, when it is not one of our own, the user's folder it is
// made in, which must be there already.
struct ConfigPlace {
  fs::path folder;
  // Empty for TESSALINE_CONFIG_HOME, whose whole path may be made, missing parents included.
  std::optional<fs::path> within;
};

// The first usable variable wins. With XDG_CONFIG_HOME = /home/u/cfg the folder is
// /home/u/cfg/tessaline, within /home/u/cfg. Nothing is looked up on disk here; MadeConfigFolder
// does that.
std::optional<ConfigPlace> FindConfigPlace() {
  if (auto own = PathVariable("TESSALINE_CONFIG_HOME")) return ConfigPlace{*own, std::nullopt};
  if (auto xdg = PathVariable("XDG_CONFIG_HOME")) return ConfigPlace{*xdg / "tessaline", *xdg};
  if (auto home = PathVariable("HOME"))
    return ConfigPlace{*home / ".config" / "tessaline", *home / ".config"};
  return std::nullopt;
}

std::string PlaceLine(const char* window, const std::optional<TWindowPlace>& place) {
  // A window without a place gets no line, so ReadPlaces later leaves its place empty.
  if (!place) return "";
  std::ostringstream line;
  line << window << " = " << (*place)[0] << ' ' << (*place)[1] << ' ' << (*place)[2] << ' '
       << (*place)[3] << '\n';
  return line.str();
}

// Written and compared as a whole line, so any other spacing or value leaves the setting off; off
// is kept by writing no line.
constexpr const char* kFitNewLine = "fit-new-surfaces = yes";

// "panel = 10 20 300 200" lines and the line of Fit new surfaces; a line
// that is neither (a number beyond int among them) is passed over.
void ReadPlaces(const std::string& bytes, TLastState& state) {
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (line == kFitNewLine) state.fitNewSurfaces = true;
    std::istringstream words(line);
    std::string window, equals;
    TWindowPlace place;
    // A missing or overflowing number fails the extraction. Width and height must be positive,
    // while left and top may be negative. Words after the fourth number are ignored.
    if (!(words >> window >> equals >> place[0] >> place[1] >> place[2] >> place[3]) ||
        equals != "=" || place[2] <= 0 || place[3] <= 0)
      continue;
    // Other window names are passed over, and of two lines for one window the later wins.
    if (window == "panel") state.panel = place;
    if (window == "view") state.view = place;
  }
}

// Whether `file` is there, following links; a dangling link is not.
bool IsThere(const fs::path& file) {
  struct stat status {};
  // Only ENOENT means absent. Any other failure, such as a denied folder, counts as there, so that
  // the read that follows can report it instead of the file passing for one never kept.
  return stat(file.c_str(), &status) == 0 || errno != ENOENT;
}

// Why `path` is not written over: the safe writer writes into a FIFO or a
// device, which for a file of ours is never wanted.
std::string NotRegular(const std::string& path) {
  struct stat status {};
  // A path that stat cannot reach passes too: a file not yet there is the usual first write, and
  // other failures are left to the writer to report. A link is judged by its target.
  if (stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return "";
  return "cannot write " + terminal::Shown(path) + ": it is not a regular file; it is left as it is";
}

}  // namespace

std::optional<fs::path> ConfigFolder() {
  const std::optional<ConfigPlace> place = FindConfigPlace();
  if (!place) return std::nullopt;
  return place->folder;
}

std::optional<fs::path> MadeConfigFolder(std::string& why) {
  const std::optional<ConfigPlace> place = FindConfigPlace();
  if (!place) {
    why = "no configuration folder: neither HOME nor XDG_CONFIG_HOME is set";
    return std::nullopt;
  }
  std::error_code error;
  // The error code overload keeps a failed lookup from throwing; it gives false, like a missing
  // folder.
  if (place->within && !fs::is_directory(*place->within, error)) {
    why = "no configuration folder: " + terminal::Shown(place->within->string()) +
          " is not there, and it is not ours to make";
    return std::nullopt;
  }
  // Makes missing parents as well, which is why the user's folder is checked first. A folder
  // already there is no error.
  fs::create_directories(place->folder, error);
  if (!error) return place->folder;
  why = "cannot make " + terminal::Shown(place->folder.string()) + ": " + error.message();
  return std::nullopt;
}

TConfigRead ReadConfigFile(const std::string& name, std::size_t maxBytes) {
  const std::optional<fs::path> folder = ConfigFolder();
  if (!folder || !IsThere(*folder / name)) return {};
  const std::string path = (*folder / name).string();
  imagefile::InputFile file(path, imagefile::InputKinds::Regular);
  TConfigRead read;
  // With a limit of 4096 it asks for 4097 bytes: getting all 4097 proves the file too large, while
  // exactly 4096 is accepted.
  read.bytes = file.Read(maxBytes + 1);  // one more shows a larger file
  if (read.bytes && read.bytes->size() > maxBytes) {
    read.bytes.reset();
    read.problem = "cannot read " + terminal::Shown(path) + ": it is larger than " +
                   std::to_string(maxBytes) + " bytes";
  } else if (!read.bytes) {
    read.problem = "cannot read " + terminal::Shown(path) + ": " + file.Problem();
  }
  return read;
}

std::string KeepConfigFile(const std::string& name, const std::string& bytes) {
  std::string why;
  const std::optional<fs::path> folder = MadeConfigFolder(why);
  if (!folder) return why;
  const std::string path = (*folder / name).string();
  // Checked before ReplaceFile is called, as that would write into a FIFO or device.
  if (std::string refused = NotRegular(path); !refused.empty()) return refused;
  return imagefile::ReplaceFile(path, [&](int fd) { return imagefile::WriteAll(fd, bytes.data(), bytes.size()); });
}

TLastStateRead ReadLastState() {
  TLastStateRead last;
  const std::optional<fs::path> folder = ConfigFolder();
  // The scene file decides whether there is a last state: without it the places file is not looked
  // at, and no problem is reported.
  if (!folder || !IsThere(*folder / kSceneName)) return last;
  const TSceneRead scene = OpenScene((*folder / kSceneName).string(), imagefile::InputKinds::Regular);
  if (!scene.read) {
    // Remembered so that KeepLastState, given this flag, does not replace the scene file.
    last.unread.scene = true;
    last.problems.push_back(scene.error);
    return last;
  }
  // The values follow the order of TLastState's fields. Both places start empty and fitting starts
  // off, for ReadPlaces to fill in.
  last.state = TLastState{scene.texts, scene.options, std::nullopt, std::nullopt, false};
  const TConfigRead places = ReadConfigFile(kPlacesName, kMaxPlacesBytes);
  if (places.bytes) ReadPlaces(*places.bytes, *last.state);
  // An unreadable places file costs only the window places and the fitting; the scene already read
  // stays in the state.
  if (!places.problem.empty()) {
    last.unread.places = true;
    last.problems.push_back(places.problem);
  }
  return last;
}

std::string KeepLastState(const TLastState& state, TUnreadState unread) {
  // The scene goes first, and a failure there returns before the places file is touched.
  if (!unread.scene) {
    std::string why;
    const std::optional<fs::path> folder = MadeConfigFolder(why);
    if (!folder) return why;
    const std::string path = (*folder / kSceneName).string();
    if (std::string refused = NotRegular(path); !refused.empty()) return refused;
    if (std::string failure = SaveScene(state.texts, state.options, path); !failure.empty())
      return failure;
  }
  if (unread.places) return "";
  // The whole file is written anew each time, so a place the state lacks also disappears from the
  // file.
  return KeepConfigFile(kPlacesName, PlaceLine("panel", state.panel) + PlaceLine("view", state.view) +
                                         (state.fitNewSurfaces ? std::string(kFitNewLine) + "\n" : ""));
}

}  // namespace scenefile
