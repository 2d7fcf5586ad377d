#pragma once
// The formula language's encoder and lexeme reader, and the arithmetic
// routines of the evaluator.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace graph3d {

// Function names, numbered from 1 (index 0 is unused).
extern const std::array<std::string_view, 15> FunctionNames;

// Checks and encodes a typed formula; returns the encoded text or exactly
// "Chybny vyraz".
std::string EncodeExpression(std::string_view formula);

struct TLexeme {
  char Kind = 0;  // '$' number, '#' number that does not convert, else the character
  double Value = 0;
  int Length = 0;
};

// Reads the lexeme at 1-based `position` of an encoded text; false when the
// position lies beyond its end.
bool NextLexeme(std::string_view encoded, int position, TLexeme& lexeme);

// Base raised to a whole exponent by repeated multiplication.
double IntPower(std::int32_t exponent, double base);

// n! for n <= 12 exactly as a 32-bit product; 1 for n <= 1.
std::int32_t Factorial(std::int32_t n);

}  // namespace graph3d
