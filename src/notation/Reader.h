// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads common notation into a formula tree.
//
// The rules, from the loosest binding to the tightest:
// - + and - between terms; a sign first in the formula or right after "("
//   covers the products and powers up to the next + or -, as in the formula
//   language (-2**2 is -4, -r*s is -(r*s)); a sign after any other operator
//   covers the power that follows it (2*-r, r^-1, r*+2);
// - *, / and a product without a sign, all grouping from the left: 1/2r is
//   (1/2)*r. A product needs no * after a number, a variable, a constant or
//   ")" before anything but a sign: 3sin(r), 2pi, (r+1)(s-1), 2r; two
//   numbers side by side are refused;
// - ^ groups from the left (2^3^2 is 64) and ** from the right (2**3**2 is
//   512); a ** after ^ takes the powers before it as its base;
// - ² and ³ square and cube what they follow, before any ^ or ** (2^3² is
//   2^9);
// - a run of letters is one name when it is one, else the names it is made
//   of, each time the longest one that starts there: pir is pi*r, uv is u*v,
//   sinu is sin u; a run that cannot be cut so is an unknown name;
// - a function without parentheses takes the product of numbers, variables
//   and constants, with their powers, that follows it: sin u is sin(u),
//   sin 2u is sin(2*u), sin u cos v is sin(u)*cos(v);
// - a comma between two digits is a decimal comma (1,5 is 1.5) except
//   directly inside the parentheses of a function of two values (hypot,
//   min, max, pow), where it separates the two: min(1,5) is 1.
// Letters may be of either case; u and v are r and s.
// - a declared name (see Declarations.h) is a name too, read as its value.

#include <string_view>
#include <variant>

#include "notation/Declarations.h"
#include "notation/Notation.h"
#include "notation/Tree.h"

namespace notation {

std::variant<TTree, TRefusal> ReadCommon(std::string_view typed,
                                         const TDeclarations& declared = {});

}  // namespace notation
