// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of a series of frame files, from one name with a printf-style
// integer field: "frames/spin-%03d.png" names spin-000.png, spin-001.png...

#include <optional>
#include <string>

namespace imagefile {

struct FrameNames {
  std::string before, after;  // around the field, "%%" read as "%"
  int width = 0;              // the least number of digits
  bool zeros = false;         // padded with zeros rather than blanks

  std::string Name(int frame) const;
};

// The field is "%d" with an optional "0" and a width of one digit (e.g.
// "%d", "%4d", "%03d"); any other "%" but "%%" makes the name no pattern.
// Nothing unless the name holds exactly one field.
std::optional<FrameNames> ReadFrameNames(const std::string& pattern);

}  // namespace imagefile
