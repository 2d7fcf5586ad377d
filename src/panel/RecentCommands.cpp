// SPDX-License-Identifier: GPL-3.0-or-later
// The recent scenes in the view window's menu: each open or save puts its
// file first; choosing one opens it, and one that is gone leaves the list.

#include <filesystem>
#include <system_error>

#include "panel/ControlPanel.h"
#include "panel/Draw3D.h"
#include "terminal/ShownText.h"

namespace panel {

using scenefile::TRecentScenes;
using scenefile::WithRecent;
using scenefile::WithoutRecent;

namespace {
constexpr const char* kRecent = "Recent scenes";
}  // namespace

forms::TCommand TControl_Panel::RecentCommand() {
  // Numbered: two files of one name in different folders stay two entries.
  forms::TCommand recent{kRecent};
  for (std::size_t i = 0; i < recent_.size(); ++i)
    recent.Items.push_back({std::to_string(i + 1) + "  " + terminal::Shown(recent_[i]), "",
                            [this, path = recent_[i]](forms::TControl*) { OpenRecent(path); }});
  recent.Enabled = !recent_.empty();  // without items, a plain entry: offered when it has some
  return recent;
}

void TControl_Panel::SetRecentScenes(TRecentScenes list) {
  recent_ = std::move(list);
  if (draw3D_) SetCommands();
}

void TControl_Panel::RememberScene(const std::string& path) {
  // The same file reached by another way is one entry.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::string kept = error ? path : absolute.lexically_normal().string();
  SetRecentScenes(WithRecent(recent_, kept));
  if (OnRecentScenes) OnRecentScenes(recent_);
}

void TControl_Panel::OpenRecent(const std::string& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error) || error) {
    OpenScene(path);
    return;
  }
  SetRecentScenes(WithoutRecent(recent_, path));
  if (OnRecentScenes) OnRecentScenes(recent_);
  Application().ShowError("cannot open scene " + terminal::Shown(path) +
                          ": the file is no longer there; it is taken off the recent scenes");
}

}  // namespace panel
