// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the panel says about an edit's text while it is typed: a number edit
// that holds no number, or a formula that reads a variable which is always
// 0 or a parameter still at 0. The panel tints such an edit and shows the
// note as its tooltip; the command line prints a formula's note as a
// warning.

#include <string>
#include <string_view>

#include "scene/Fields.h"
#include "scene/Parameters.h"

namespace scene {

// "x is always 0 here; the parameters are r and s", naming every such
// variable the formula reads, lower case; then, or alone, "K is 0 here; set
// it under Parameters" for the parameters it reads that are 0 in
// `parameters`. Empty when it reads none of either or does not compile.
std::string AlwaysZeroNote(std::string_view formula, const TParameters& parameters = {});

// The note on a field's text; empty when the text needs none. In common
// notation a formula is read so (a refused one gets the reader's words), a
// number edit may hold a constant expression.
std::string EditNote(field::Field f, std::string_view text, bool common = false,
                     const TParameters& parameters = {});

// In common notation, what a run reads for a text that it reads otherwise
// than typed: "runs as 3*sin(r)*cos(s)", "reads as 6.283185307179586";
// empty for any other text.
std::string RunsAsNote(field::Field f, std::string_view text, bool common,
                       const TParameters& parameters = {});

}  // namespace scene
