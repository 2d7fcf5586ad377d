// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scene as text: the panel's edits written down one `key = value` line
// each, so that a picture can be set up again later or elsewhere.
//
//   tessaline-scene 1
//   # comments are whole lines
//   alfa = 85
//   x = sin(r)*(4+2*cos(s))
//   z = "  2*sin(s)"
//   holes = no
//   grid = yes
//   hiding = exact
//   k = 2
//
// The fields come first, then how the picture is drawn (see DrawOptions.h),
// then the parameters K, N and T whose texts are not the untouched 0, as
// typed; a scene without an option's line draws without it, one without a
// parameter's line reads it as 0. The options after hiding (colour, colour-map, light,
// light-follows-view, shading, clip, exact-range, notation) are written
// only when not at their defaults. The keys are the
// command line's option names without their dashes. A
// value is the edit's text as typed, from the first character after the
// "=" and its blanks to the last that is not a blank. A text that would not
// survive that (blanks at either end, a leading quote, a control character
// or bytes that are not UTF-8) is written in double quotes, with \" \\ \t
// \n \r and \xHH standing for itself. y to is not kept: it follows from
// x from, x to and y from as leaving those edits computes it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scene/DrawOptions.h"
#include "scene/Fields.h"

namespace scene {

// The first line: the format's name and version.
inline constexpr std::string_view kSceneFormat = "tessaline-scene";
inline constexpr int kSceneVersion = 1;

// A larger scene is refused unread; no panel's texts come near it.
inline constexpr std::size_t kMaxSceneBytes = 64 * 1024;

// Why a scene of `bytes` bytes is refused; for a stream read no further
// than the limit, nothing but that it is larger.
std::string SceneSizeProblem(std::optional<std::uintmax_t> bytes);

// The key of a field, its option without the dashes; empty for y to.
std::string_view SceneKey(field::Field f);

// The scene's text for the panel's texts, every keyed field in tab order,
// then every draw option.
std::string WriteScene(const TPanelTexts& texts, const TDrawOptions& options);

// Whether the two write the same scene, found without writing either.
bool SameScene(const TPanelTexts& texts, const TDrawOptions& options, const TPanelTexts& other,
               const TDrawOptions& otherOptions);

struct TSceneRead {
  bool read = false;
  // Every edit's text: the file's, or the default for a key it leaves out.
  TPanelTexts texts;
  // The file's draw options; off for a key it leaves out.
  TDrawOptions options;
  std::string error;                  // "line N: why", when not read
  std::vector<std::string> warnings;  // "line N: unknown key \"k\" left out"
};

// Reads a whole scene strictly: any line that cannot be read makes the
// whole read fail, so that a caller keeps its texts as they were.
TSceneRead ReadScene(std::string_view text);

}  // namespace scene
