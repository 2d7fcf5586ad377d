#include "scenefile/LastState.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "imagefile/ReplaceFile.h"
#include "scenefile/SceneFiles.h"
#include "terminal/ShownText.h"

namespace panel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSceneName = "last.tess";
constexpr const char* kPlacesName = "windows";

// A variable that names an absolute path.
std::optional<fs::path> PathVariable(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value || value[0] != '/') return std::nullopt;
  return fs::path(value);
}

std::string PlaceLine(const char* window, const std::optional<TWindowPlace>& place) {
  if (!place) return "";
  std::ostringstream line;
  line << window << " = " << (*place)[0] << ' ' << (*place)[1] << ' ' << (*place)[2] << ' '
       << (*place)[3] << '\n';
  return line.str();
}

constexpr const char* kFitNewLine = "fit-new-surfaces = yes";

// "panel = 10 20 300 200" lines and the line of Fit new surfaces; a line
// that is neither is passed over.
void ReadPlaces(const fs::path& file, TLastState& state) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line == kFitNewLine) state.fitNewSurfaces = true;
    std::istringstream words(line);
    std::string window, equals;
    TWindowPlace place;
    if (!(words >> window >> equals >> place[0] >> place[1] >> place[2] >> place[3]) ||
        equals != "=" || place[2] <= 0 || place[3] <= 0)
      continue;
    if (window == "panel") state.panel = place;
    if (window == "view") state.view = place;
  }
}

}  // namespace

std::optional<fs::path> ConfigFolder() {
  if (auto own = PathVariable("TESSALINE_CONFIG_HOME")) return own;
  if (auto xdg = PathVariable("XDG_CONFIG_HOME")) return *xdg / "tessaline";
  if (auto home = PathVariable("HOME")) return *home / ".config" / "tessaline";
  return std::nullopt;
}

std::optional<TLastState> ReadLastState() {
  const std::optional<fs::path> folder = ConfigFolder();
  std::error_code error;
  if (!folder || !fs::is_regular_file(*folder / kSceneName, error)) return std::nullopt;
  const TSceneRead scene = OpenScene((*folder / kSceneName).string());
  if (!scene.read) return std::nullopt;
  TLastState state{scene.texts, scene.options, std::nullopt, std::nullopt};
  ReadPlaces(*folder / kPlacesName, state);
  return state;
}

std::optional<fs::path> MadeConfigFolder(std::string& why) {
  const std::optional<fs::path> folder = ConfigFolder();
  if (!folder) {
    why = "no configuration folder: neither HOME nor XDG_CONFIG_HOME is set";
    return std::nullopt;
  }
  std::error_code error;
  fs::create_directories(*folder, error);
  if (!error) return folder;
  why = "cannot make " + cli::Shown(folder->string()) + ": " + error.message();
  return std::nullopt;
}

std::string KeepLastState(const TLastState& state) {
  std::string why;
  const std::optional<fs::path> folder = MadeConfigFolder(why);
  if (!folder) return why;
  if (std::string failure = SaveScene(state.texts, state.options, (*folder / kSceneName).string());
      !failure.empty())
    return failure;
  const std::string places = PlaceLine("panel", state.panel) + PlaceLine("view", state.view) +
                             (state.fitNewSurfaces ? std::string(kFitNewLine) + "\n" : "");
  return cli::ReplaceFile((*folder / kPlacesName).string(), [&](int fd) {
    return cli::WriteAll(fd, places.data(), places.size());
  });
}

}  // namespace panel
