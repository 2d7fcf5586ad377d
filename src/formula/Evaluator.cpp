// SPDX-License-Identifier: GPL-3.0-or-later
// Runs compiled formula code for given values of the formula variables.
// Every operation is carried out in extended precision and its
// result rounded to Double when it goes back on the stack.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "formula/Builtins.h"
#include "formula/Formula.h"
#include "formula/FunctionMemo.h"
#include "numeric/Checked.h"

namespace formula {
namespace {

using numeric::Extended;
using numeric::StoreDouble;

// IntPower multiplies one step at a time up to this many steps. A base that
// has not reached 0, a fixed point or the overflow fault by then lies so
// near 1 that its billions of steps would take seconds for one value.
constexpr std::uint32_t kStepByStep = 4096;

// How many values each code takes off the stack; the others take none.
const std::array<std::uint8_t, 256> kTaken = [] {
  std::array<std::uint8_t, 256> taken{};
  for (const char c : std::string_view("+-*/^")) taken[static_cast<std::uint8_t>(c)] = 2;
  taken[code::Negate] = 1;
  for (const TBuiltin& builtin : Builtins()) taken[builtin.code] = 1;
  return taken;
}();

TEvaluation Fail(TMessage message) { return {0, message}; }

// The helpers below return their result by value and report a failure
// through `failure`, so that no reference into the value stack escapes.

// a ^ b, or `failure` set when it is not defined.
double Power(double a, double b, TMessage& failure) {
  std::int32_t n;
  double power = 0;
  if (WholeInt32(b, n)) {
    if (!IntPower(n, a, power)) failure = TMessage::DivisionByZero;
    return power;
  }
  if (a <= kTiny) {  // by signed value: a negative base fails
    failure = TMessage::BadPowerBase;
    return 0;
  }
  return StoreDouble(std::exp(b * Elementary(TElementary::Ln, a)));
}

}  // namespace

bool IntPower(std::int32_t exponent, double base, double& power) {
  const std::uint32_t count = exponent < 0 ? 0u - static_cast<std::uint32_t>(exponent)
                                           : static_cast<std::uint32_t>(exponent);
  // Rounding to nearest is symmetric, so the magnitude is multiplied and the
  // sign follows from the count.
  const Extended magnitude = std::fabs(Extended(base));
  double product = 1.0;
  std::uint32_t done = 0;
  for (; done < count && done < kStepByStep; ++done) {
    const double next = StoreDouble(product * magnitude);
    if (next == product) break;  // a fixed point (0, 1, ...): further steps change nothing
    product = next;
  }
  if (done == kStepByStep && done < count)  // a base near 1: the rest of the power at once
    product = StoreDouble(product * std::pow(magnitude, Extended(count - done)));
  if (std::signbit(base) && count % 2 == 1) product = -product;
  if (exponent >= 0) {
    power = product;
    return true;
  }
  if (product == 0) return false;
  power = StoreDouble(1 / Extended(product));
  return true;
}

bool WellFormed(const TPostfixCode& code) {
  std::size_t size = 0;
  for (const TCodeItem& item : code) {
    const std::uint8_t taken = kTaken[item.Code];
    if (size < taken) return false;
    if (item.Code == code::End) return size == 1;
    if (item.Code == code::Number || VariableLettered(static_cast<char>(item.Code)))
      ++size;
    else if (taken == 0)
      return false;  // an item the evaluator does not know
    else
      size -= taken - 1;
  }
  return false;
}

TEvaluation EvaluateFormula(const TPostfixCode& code, const TVariables& variables) {
  // A fixed-size stack: a code has 256 items and each pushes at most one
  // value. The count is a local of its own so that it stays in a register.
  std::array<double, 256> values;
  std::size_t size = 0;
  const auto push = [&](double value) { values[size++] = value; };
  const auto pop = [&] { return values[--size]; };
  const auto top = [&]() -> double& { return values[size - 1]; };

  for (const TCodeItem& item : code) {
    if (size < kTaken[item.Code]) return Fail(TMessage::MalformedExpression);
    double b;
    TMessage failure = TMessage::None;
    switch (item.Code) {
      case code::End:
        return size == 1 ? TEvaluation{top()} : Fail(TMessage::MalformedExpression);
      case code::Number: push(item.Value); break;
      case '+': b = pop(); top() = StoreDouble(Extended(top()) + b); break;
      case '-': b = pop(); top() = StoreDouble(Extended(top()) - b); break;
      case '*': b = pop(); top() = StoreDouble(Extended(top()) * b); break;
      case '/':
        b = pop();
        if (std::fabs(b) < kTiny) return Fail(TMessage::DivisionByZero);
        top() = StoreDouble(Extended(top()) / b);
        break;
      case '^':
        b = pop();
        top() = Power(top(), b, failure);
        if (failure != TMessage::None) return Fail(failure);
        break;
      case code::Negate: top() = -top(); break;
      default:
        if (const TVariable* variable = VariableLettered(static_cast<char>(item.Code))) {
          push(variables.*variable->value);
        } else if (const TBuiltin* builtin = BuiltinCoded(item.Code)) {
          top() = builtin->apply(top(), failure);
          if (failure != TMessage::None) return Fail(failure);
        } else {
          return Fail(TMessage::MalformedExpression);
        }
    }
  }
  return Fail(TMessage::MalformedExpression);  // no end marker among the 256 items
}

namespace {

// The points of a batch still being evaluated, and the stack of each.
class TBatch {
 public:
  TBatch(std::size_t count, const bool* pending, TBatchOutcome* out)
      : count_(count), out_(out) {
    for (std::size_t n = 0; n < count; ++n) alive_[n] = pending[n];
  }

  // Applies op(n) to every point still going; a message or fault it meets
  // ends that point.
  template <class Op>
  void ForEach(Op op) {
    for (std::size_t n = 0; n < count_; ++n) {
      if (!alive_[n]) continue;
      try {
        const TMessage message = op(n);
        if (message != TMessage::None) End(n, {0, message});
      } catch (const numeric::FloatFaultError& error) {
        alive_[n] = false;
        out_[n].faulted = true;
        out_[n].fault = error.fault;
      }
    }
  }
  void End(std::size_t n, TEvaluation evaluation) {
    alive_[n] = false;
    out_[n].evaluation = evaluation;
  }
  void EndAll(TEvaluation evaluation) {
    for (std::size_t n = 0; n < count_; ++n)
      if (alive_[n]) End(n, evaluation);
  }

  std::array<double, kBatchPoints>& operator[](std::size_t depth) { return values_[depth]; }

 private:
  std::size_t count_;
  TBatchOutcome* out_;
  std::array<bool, kBatchPoints> alive_;
  std::array<std::array<double, kBatchPoints>, 256> values_;
};

}  // namespace

void EvaluateBatch(const TPostfixCode& code, const TVariables& variables, const double* r,
                   const double* s, std::size_t count, const bool* pending, TBatchOutcome* out) {
  TBatch batch(count, pending, out);
  std::size_t size = 0;
  // The same steps as EvaluateFormula's, each for every point in turn.
  const auto binary = [&](auto op) {
    std::array<double, kBatchPoints>&a = batch[size - 2], &b = batch[size - 1];
    batch.ForEach([&](std::size_t n) { return op(a[n], b[n]); });
    --size;
  };
  for (const TCodeItem& item : code) {
    if (size < kTaken[item.Code]) return batch.EndAll(Fail(TMessage::MalformedExpression));
    switch (item.Code) {
      case code::End:
        if (size != 1) return batch.EndAll(Fail(TMessage::MalformedExpression));
        batch.ForEach([&](std::size_t n) {
          batch.End(n, TEvaluation{batch[0][n]});
          return TMessage::None;
        });
        return;
      case code::Number: batch[size++].fill(item.Value); break;
      case '+':
        binary([](double& a, double b) { a = StoreDouble(Extended(a) + b); return TMessage::None; });
        break;
      case '-':
        binary([](double& a, double b) { a = StoreDouble(Extended(a) - b); return TMessage::None; });
        break;
      case '*':
        binary([](double& a, double b) { a = StoreDouble(Extended(a) * b); return TMessage::None; });
        break;
      case '/':
        binary([](double& a, double b) {
          if (std::fabs(b) < kTiny) return TMessage::DivisionByZero;
          a = StoreDouble(Extended(a) / b);
          return TMessage::None;
        });
        break;
      case '^':
        binary([](double& a, double b) {
          TMessage failure = TMessage::None;
          a = Power(a, b, failure);
          return failure;
        });
        break;
      case code::Negate:
        for (double& v : batch[size - 1]) v = -v;
        break;
      default:
        if (const TVariable* variable = VariableLettered(static_cast<char>(item.Code))) {
          std::array<double, kBatchPoints>& top = batch[size++];
          const double* from = variable->value == &TVariables::R   ? r
                               : variable->value == &TVariables::S ? s
                                                                   : nullptr;
          for (std::size_t n = 0; n < count; ++n) top[n] = from ? from[n] : variables.*variable->value;
        } else if (const TBuiltin* builtin = BuiltinCoded(item.Code)) {
          std::array<double, kBatchPoints>& top = batch[size - 1];
          batch.ForEach([&](std::size_t n) {
            TMessage failure = TMessage::None;
            top[n] = builtin->apply(top[n], failure);
            return failure;
          });
        } else {
          return batch.EndAll(Fail(TMessage::MalformedExpression));
        }
    }
  }
  batch.EndAll(Fail(TMessage::MalformedExpression));  // no end marker among the 256 items
}

}  // namespace formula
