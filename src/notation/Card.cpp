// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/Card.h"

namespace notation {

// Hands out one fixed help text for a caller to print or show as it stands. The view points at a
// string literal, which lasts as long as the program, so a caller may keep it without copying. In
// the raw literal each blank and line break counts: columns are lined up with blanks, the title
// follows the opening mark directly so that no empty line comes first, and the text ends with a
// line break. Nothing ties the words to the reader or its table of names, so a new name or another
// grouping of powers must be carried over here by hand.
std::string_view FormulaCard() {
  return R"(Formulas x(r,s), y(r,s) and z(r,s)

The formula language (the default)
  numbers     4  2.5  2,5        a point needs a digit on each side; no exponent
  operators   + - * / ^          ^ binds tightest and groups from the left: 2^3^2 is 64
  signs       -r*s  2*(-3)       a sign only first or right after (
  variables   r s                x y z k t n exist and are always 0
  constant    pi
  functions   sin cos tan arctan arcsin arccos exp ln sqr (square) sqrt abs fa (factorial),
              each followed directly by (: sin(r)  sqr(cos(s))
  no blanks   sin(r)*(4+2*cos(s))

Common notation (menu: Formulas in common notation; --notation common)
  blanks      3 sin(u) cos(v)              is 3*sin(r)*cos(s); u and v are r and s
  powers      u**2  u^2  u²                ** groups from the right: 2**3**2 is 512
  numbers     .5  5.  1e-3  2.5E+4         written out as plain decimals
  signs       2*-u  u^-1                   a sign may follow any operator
  products    3sin(u)  2pi  (u+1)(v-1)  2u  uv
  no ( )      sin u   sin 2u   sin u cos v is sin(u)*cos(v)
  constants   pi  π  %pi  e  %e            e^u is exp(u)
  signs       − · × ÷                      pasted from a page
  prefixes    np.sin  numpy.exp  math.sqrt
  names       log ln log10 log2 exp sqrt abs sin cos tan asin acos atan (and arc…)
              sinh cosh tanh asinh acosh atanh sec csc cot cbrt sqr fa
  two values  hypot(u, v)  min(u, v)  max(u, v)  pow(u, 3): here the comma separates;
              elsewhere 1,5 is 1.5
  refused     floor mod atan2 sign and conditions: the formula language has none
  number edits  2pi  pi/2  sqrt(2)         stand for their value
  Translated formulas run under the formula language's rules: ^ from the left, and
  division, ln and fractional powers fail at or below 1e-15.

Examples
  torus       sin(r)*(4+2*cos(s))   cos(r)*(4+2*cos(s))   2*sin(s)
  sphere      cos u cos v           cos u sin v           sin u
  ripple      np.sin(np.sqrt(u**2 + v**2))
)";
}

}  // namespace notation
