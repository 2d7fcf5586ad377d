// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `tessaline render --turntable N -o FILE` run in the test's own process
// with every field of a set of panel texts given as its option, for
// comparing the desktop's turntable with the command line's.

#include <string>
#include <vector>

#include "scene/Fields.h"
#include "support/CommandRun.h"

namespace testing_support {

inline Rendered CommandLineTurntable(const scene::TPanelTexts& texts, int frames,
                                     const std::string& path, const std::string& size = "500") {
  std::vector<std::string> args = {"--turntable", std::to_string(frames), "-o", path,
                                   "--size", size};
  for (int f = 0; f < scene::field::kCount; ++f) {
    const std::string_view option = scene::FieldDesign(static_cast<scene::field::Field>(f)).option;
    if (!option.empty()) args.insert(args.end(), {std::string(option), texts[f]});
  }
  return RenderWith(args);
}

}  // namespace testing_support
