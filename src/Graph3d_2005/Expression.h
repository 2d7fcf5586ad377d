#pragma once
// The formula language's encoder and lexeme reader, the arithmetic routines
// of the evaluator, and a readable dump of compiled code.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "Graph3d_2005/PostfixCode.h"

namespace graph3d {

// Function names, numbered from 1 (index 0 is unused), and the code each
// one is encoded as, by the same numbers. "E" has no code; "PI" becomes 'P'.
extern const std::array<std::string_view, 15> FunctionNames;
extern const std::array<std::uint8_t, 15> FunctionCodes;

// Checks and encodes a typed formula; returns the encoded text or exactly
// "Chybny vyraz" (also for an empty formula).
std::string EncodeExpression(std::string_view formula);

struct TLexeme {
  char Kind = 0;  // '$' number, '#' number that does not convert, else the character
  double Value = 0;
  int Length = 0;
};

// Reads the lexeme at 1-based `position` of an encoded text; false when the
// position lies beyond its end. A run of digits and points is a number,
// converted to the nearest Double; it is '#' when it holds two or more
// points or is too large for a Double.
bool NextLexeme(std::string_view encoded, int position, TLexeme& lexeme);

// Base raised to a whole exponent: the product starts at 1 and is multiplied
// by the base |exponent| times, rounded to Double after each step (after
// 4096 steps that have not settled, the rest of the power is taken in one
// extended-precision step, so that a base near 1 cannot stall a run); a
// negative exponent then divides 1 by it. Returns false, with `power` left
// as it was, when that product is 0 and the exponent negative. A product
// beyond the Double range raises the overflow fault.
bool IntPower(std::int32_t exponent, double base, double& power);

// n! as the Double nearest to it: 1 for n <= 1, exact up to 22!. Beyond
// 170! the result leaves the Double range and raises the overflow fault.
double Factorial(std::int32_t n);

// Whether the evaluator can run the code through to its end marker: no
// operation finds too few values, the end finds exactly one, and every item
// is known. Code that is not well formed fails with "Chybný výraz" for
// every value of the variables.
bool WellFormed(const TPostfixCode& code);

// One item as the formula language writes it: a number by its value (17
// significant digits), a variable by its letter, a function by its name,
// an operator by its symbol, the unary minus as NEG.
std::string ItemText(const TCodeItem& item);

// The items before the first end marker, with `separator` between them.
std::string DumpCode(const TPostfixCode& code, std::string_view separator);

}  // namespace graph3d
