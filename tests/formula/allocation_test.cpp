// SPDX-License-Identifier: GPL-3.0-or-later
// A successful evaluation allocates no memory once the thread has made its
// tables of remembered function values. The global allocation functions of
// this test program count their calls.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "formula/Formula.h"

namespace {
int allocations = 0;
}

namespace {
thread_local bool refusing = false;  // this thread's allocations fail
}

void* operator new(std::size_t size) {
  ++allocations;
  if (refusing) throw std::bad_alloc();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace formula {
namespace {

TEST(Evaluation, SucceedsWithoutAllocating) {
  TPostfixCode code;
  ASSERT_EQ(CompileFormula("arcsin(r)*(4+2*cos(s))^2/fa(3)-ln(exp(r))+sqrt(abs(-s))", code),
            TMessage::None);
  const TVariables at{.R = 0.5, .S = 0.25};

  // The first evaluation on a thread makes its tables of remembered sin,
  // cos, exp, ln and arctan values; every later one allocates nothing.
  EvaluateFormula(code, at);
  const int before = allocations;
  const TEvaluation result = EvaluateFormula(code, at);
  EXPECT_EQ(allocations, before);
  EXPECT_EQ(result.message, TMessage::None);
  EXPECT_GT(result.value, 0);

  ASSERT_EQ(CompileFormula("LN(0)", code), TMessage::None);
  const int beforeFailure = allocations;
  const std::string stored(MessageText(EvaluateFormula(code, at).message));
  EXPECT_GT(allocations, beforeFailure);  // the counter does see a long message stored
}

// A thread that gets no memory for its tables still evaluates, to the same
// value, computing each function every time.
TEST(Evaluation, SucceedsWithoutMemoryForTheRememberedValues) {
  TPostfixCode code;
  ASSERT_EQ(CompileFormula("sin(r)*cos(s)+exp(r)-ln(s)+arctan(r)", code), TMessage::None);
  const TVariables at{.R = 0.5, .S = 0.25};
  const TEvaluation expected = EvaluateFormula(code, at);
  TEvaluation got;
  std::thread fresh([&] {  // a thread of its own has no tables yet
    refusing = true;
    got = EvaluateFormula(code, at);
    refusing = false;
  });
  fresh.join();
  EXPECT_EQ(got.message, TMessage::None);
  EXPECT_EQ(got.value, expected.value);
}

}  // namespace
}  // namespace formula
