// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names declared for a family of surfaces, as textbooks give their
// constants: `a = 1 in 0…2; b = 0.2 in 0..1`, one declaration a line or
// between semicolons, each a value and the range a slider would move it
// over (… or ..; the value and the ends are constant expressions, 2pi or
// pi/2 as well). A declared name is read in every formula as its value; a
// name of its own is needed: not a function, a constant, a parameter of the
// surface (r, s, u, v), a variable of the formula language (x, y, z) or one
// of K, N and T, which the panel's parameters set.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "notation/Notation.h"

namespace notation {

using TDeclarations = std::vector<TDeclared>;

// The declarations, or why one cannot be read: its position in `text` and
// what is wrong, naming the name.
std::variant<TDeclarations, TRefusal> ReadDeclarations(std::string_view text);

// The declaration of that name (lower case), or null.
const TDeclared* FindDeclared(const TDeclarations& declared, std::string_view name);

}  // namespace notation
