// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PresetsCommand.h"

#include <algorithm>

#include "scene/Gallery.h"

namespace cli {

int RunPresetsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "tessaline presets: takes no arguments\nusage: tessaline presets\n";
    return 2;
  }
  std::size_t width = 0;
  for (const scene::TPreset& preset : scene::Presets()) width = std::max(width, preset.name.size());
  // The descriptions line up two spaces after the longest name.
  for (const scene::TPreset& preset : scene::Presets())
    out << preset.name << std::string(width - preset.name.size() + 2, ' ') << preset.description
        << "\n";
  return 0;
}

}  // namespace cli
