// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as formula text through the encoder, the compiler and the
// evaluator. Every call must end with a value, a message of the engine or
// one of the three floating-point faults; the compiled code must keep its
// shape. Anything else aborts.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Endings.h"
#include "formula/Formula.h"

namespace {

using fuzzing::Require;
using formula::TCodeItem;
using formula::TMessage;
using formula::TPostfixCode;
namespace code = formula::code;
// The negation code is followed by the twelve function codes, 0xC8 to 0xD3.
constexpr unsigned char kLastFunctionCode = 0xD3;

// Parameter values at which every compiled formula is evaluated: ordinary
// ones, the default ranges' ends, and extremes of the Double range.
constexpr struct {
  double r, s;
} kSamples[] = {{0, 0}, {0.5, 0.25}, {6.28, 2.6}, {-1e300, 1e-300}, {2147483648.0, -0.5}};

bool InEncodedAlphabet(unsigned char c) {
  return std::string_view("0123456789.+-*/^()KNRSTXYZP").find(static_cast<char>(c)) !=
             std::string_view::npos ||
         (c >= code::Negate && c <= kLastFunctionCode);
}

bool IsItemCode(std::uint8_t c) {
  return c == code::Number || std::string_view("KNRSTXYZ+-*/^").find(static_cast<char>(c)) !=
                                  std::string_view::npos ||
         (c >= code::Negate && c <= kLastFunctionCode);
}

// Whether the encoder accepts the formula; what it returns is checked.
bool CheckEncoding(const std::string& formula) {
  const std::optional<std::string> encoded = formula::EncodeFormula(formula);
  if (!encoded) return false;
  Require(encoded->size() <= formula.size(), "the encoded text is longer than the formula");
  for (unsigned char c : *encoded) Require(InEncodedAlphabet(c), "a stray byte in the encoded text");
  return true;
}

// Items in postfix order, then end markers with value 0 up to the last item.
void CheckShape(const TPostfixCode& code) {
  std::size_t count = 0;
  while (count < code.size() && code[count].Code != code::End) ++count;
  Require(count < code.size(), "compiled code without an end marker");
  for (std::size_t k = 0; k < code.size(); ++k) {
    const TCodeItem& item = code[k];
    if (k >= count) {
      Require(item.Code == code::End && item.Value == 0, "an item after the end marker");
    } else {
      Require(IsItemCode(item.Code), "an unknown item code");
      Require(item.Code == code::Number ? std::isfinite(item.Value) : item.Value == 0,
              "an item with a wrong value");
    }
  }
}

bool SameCode(const TPostfixCode& a, const TPostfixCode& b) {
  for (std::size_t k = 0; k < a.size(); ++k)
    if (a[k].Code != b[k].Code || a[k].Value != b[k].Value) return false;
  return true;
}

void CheckEvaluation(const TPostfixCode& code, double r, double s) {
  const TPostfixCode before = code;
  try {
    const formula::TEvaluation result = formula::EvaluateFormula(code, {.R = r, .S = s});
    Require(result.message == TMessage::None ? std::isfinite(result.value)
                                             : fuzzing::IsEvaluatorMessage(result.message),
            "an evaluation ended without a value or an evaluator's message");
  } catch (const numeric::FloatFaultError& fault) {
    Require(fuzzing::IsFaultText(fault.Text()), "an unknown fault");
  }
  Require(SameCode(before, code), "the evaluator changed the code");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string formula(reinterpret_cast<const char*>(data), size);
  const bool encoded = CheckEncoding(formula);

  TPostfixCode code;
  const TMessage message = formula::CompileFormula(formula, code);
  if (message != TMessage::None) {
    Require(fuzzing::IsCompilerMessage(message), "the compiler gave an evaluator's message");
    Require(encoded || message == TMessage::BadExpression,
            "a rejected text compiled with another message");
    return 0;
  }
  Require(encoded, "a rejected text compiled");
  CheckShape(code);
  for (const auto& sample : kSamples) CheckEvaluation(code, sample.r, sample.s);
  return 0;
}
