// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The formula engine, free of any window: a typed formula is encoded,
// compiled into postfix code once, and the code evaluated for given values
// of the variables. Compiling gives code or a message; evaluating gives a
// value or a message, or raises a floating-point fault (FloatFaultError).

#include <array>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formula/Messages.h"
#include "formula/PostfixCode.h"
#include "numeric/FloatFault.h"

namespace formula {

// Checks and encodes a typed formula; nothing when it breaks the language's
// rules (also for an empty formula).
std::optional<std::string> EncodeFormula(std::string_view formula);

// The encoded text, and for each of its characters the index (in bytes) of
// the typed character it came from.
struct TEncoding {
  std::string text;
  std::vector<std::size_t> origins;
};

// The encoding, or where in the typed text the check failed: the index of
// the character it stopped at, or the text's length when the failure lies
// at its end (parentheses that do not balance, an empty formula).
std::variant<TEncoding, std::size_t> EncodeTraced(std::string_view formula);

// Compiles a typed formula into `code`. Returns None, or the first message:
// BadExpression or BadNumber, and then sets `stop` (when given) to where in
// the typed text compiling stopped, in bytes (the text's length for a
// failure at its end). `code` is left as it was when the text does not
// encode, and is otherwise rewritten from its first item.
TMessage CompileFormula(std::string_view formula, TPostfixCode& code,
                        std::size_t* stop = nullptr);

// The values the variables of a formula stand for. The Start command sets R
// and S for each grid point; the others stay 0.
struct TVariables {
  double R = 0, S = 0, X = 0, Y = 0, Z = 0, K = 0, T = 0, N = 0;
};

struct TEvaluation {
  double value = 0;                   // 0 when there is a message
  TMessage message = TMessage::None;  // or the first the evaluation met
};

// Runs compiled code. A value that leaves the Double range, and the other
// floating-point faults, raise FloatFaultError. A successful evaluation
// allocates nothing, except that a thread's first use of sin, cos, exp, ln
// or arctan makes the table in which it remembers that function's values.
TEvaluation EvaluateFormula(const TPostfixCode& code, const TVariables& variables);

// EvaluateFormula at many points at once: each operation of the code is
// carried out for every point before the next, so that the code is read
// once for all of them; every point's value, message and fault are exactly
// those EvaluateFormula gives (or raises) there. The variables are
// `variables` but for R and S, which are r[n] and s[n] at point n. Points
// whose `pending` is false are left alone; a point's outcome goes to
// out[n] and, when a fault stops it, its fault to faults[n] (else that is
// left alone). At most kBatchPoints points.
inline constexpr std::size_t kBatchPoints = 16;
struct TBatchOutcome {
  TEvaluation evaluation;
  bool faulted = false;
  numeric::FloatFault fault{};
};
void EvaluateBatch(const TPostfixCode& code, const TVariables& variables, const double* r,
                   const double* s, std::size_t count, const bool* pending, TBatchOutcome* out);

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

// The variables the code reads that the Start command leaves at 0 (every
// one but R and S), each letter once, in the order the code first reads it.
std::string ZeroVariables(const TPostfixCode& code);

}  // namespace formula
