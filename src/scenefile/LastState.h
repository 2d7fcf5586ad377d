#pragma once
// What the desktop program keeps when it ends and brings back when it
// starts again without a scene: the panel's texts and draw options, as a
// scene file, and where both windows stood and whether new surfaces are
// fitted, in the user's configuration folder.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "scene/DrawOptions.h"
#include "scene/Fields.h"

namespace panel {

// A window's place and size: left, top, width, height.
using TWindowPlace = std::array<int, 4>;

struct TLastState {
  TPanelTexts texts;
  TDrawOptions options;
  std::optional<TWindowPlace> panel, view;
  // The view window's Fit new surfaces.
  bool fitNewSurfaces = false;
};

// The folder: $TESSALINE_CONFIG_HOME, else $XDG_CONFIG_HOME/tessaline, else
// $HOME/.config/tessaline (an unset or empty variable, or one that is not
// an absolute path, does not count, as the XDG rules say); nothing when
// none applies.
std::optional<std::filesystem::path> ConfigFolder();

// The folder, made if it is not there yet; nothing, with `why` said, when
// there is none or it cannot be made.
std::optional<std::filesystem::path> MadeConfigFolder(std::string& why);

// The state kept in the folder, or nothing when there is none or it cannot
// be read (a program that cannot read its last state starts as new).
std::optional<TLastState> ReadLastState();

// Keeps the state, each file whole or as it was (the safe writer); makes
// the folder. Returns why it could not, empty on success.
std::string KeepLastState(const TLastState& state);

}  // namespace panel
