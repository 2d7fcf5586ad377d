// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file name's ending, by which the outputs choose their format, and the
// list of endings a message names.

#include <span>
#include <string>
#include <string_view>

namespace imagefile {

// The last part's ending from its last dot, in lower case: ".png" for
// "a/Picture.PNG". Empty for a name without a dot and for one that is only
// an ending (".png"), which names no file of that kind.
std::string NameEnding(std::string_view path);

// ".obj, .ply, .stl or .glb".
std::string EndingsList(std::span<const std::string_view> endings);

}  // namespace imagefile
