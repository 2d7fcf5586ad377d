// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop program keeps when it ends and brings back when it
// starts again without a scene: the panel's texts and draw options, as a
// scene file, and where both windows stood and whether new surfaces are
// fitted, in the user's configuration folder.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scene/DrawOptions.h"
#include "scene/Fields.h"

namespace scenefile {

// A window's place and size: left, top, width, height.
using TWindowPlace = std::array<int, 4>;

struct TLastState {
  scene::TPanelTexts texts;
  scene::TDrawOptions options;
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
// there is none or it cannot be made. Only the folder of our own is made:
// a missing $XDG_CONFIG_HOME or ~/.config is the user's to make.
std::optional<std::filesystem::path> MadeConfigFolder(std::string& why);

// A file of the folder as read: its bytes, or why it could not be read.
// Neither when it is not there.
struct TConfigRead {
  std::optional<std::string> bytes;
  std::string problem;  // "cannot read PATH: why"
};

// Reads the folder's file `name` once, only if it is a regular file of at
// most `maxBytes`.
TConfigRead ReadConfigFile(const std::string& name, std::size_t maxBytes);

// Writes `bytes` as the folder's file `name` through the safe writer, making
// the folder; a file there that is not a regular one (a FIFO would hold up
// the program's end) is left as it is. Returns why it could not, empty on
// success.
std::string KeepConfigFile(const std::string& name, const std::string& bytes);

// The largest places file read: two lines of ours take some fifty bytes.
inline constexpr std::size_t kMaxPlacesBytes = 4096;

// The kept files that are there but could not be read at the start: they
// are left as they are when the state is kept again, so that nothing the
// user had is replaced by less.
struct TUnreadState {
  bool scene = false, places = false;
};

struct TLastStateRead {
  std::optional<TLastState> state;  // nothing when none is kept or it cannot be read
  TUnreadState unread;
  std::vector<std::string> problems;  // one line for each file that could not be read
};

// The state kept in the folder (a program that cannot read its last state
// starts as new, and says why).
TLastStateRead ReadLastState();

// Keeps the state, each file whole or as it was (the safe writer), but for
// those that `unread` leaves as they are; makes the folder. Returns why it
// could not, empty on success.
std::string KeepLastState(const TLastState& state, TUnreadState unread = {});

}  // namespace scenefile
