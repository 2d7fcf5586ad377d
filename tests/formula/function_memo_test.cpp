// SPDX-License-Identifier: GPL-3.0-or-later
// The remembered elementary functions give, bit for bit, what computing them
// again gives: for arguments that share a slot and push each other out, for
// -0 beside 0, for the empty slot's own bits, and on other threads.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "formula/FunctionMemo.h"

namespace formula {
namespace {

using numeric::Extended;

// The 80 bits of an extended value, so that NaNs and signed zeros compare.
std::vector<unsigned char> Bits(Extended x) {
  std::vector<unsigned char> bytes(10);
  std::memcpy(bytes.data(), &x, 10);
  return bytes;
}

Extended Direct(TElementary f, double x) {
  const Extended e = x;
  switch (f) {
    case TElementary::Sin: return std::sin(e);
    case TElementary::Cos: return std::cos(e);
    case TElementary::Exp: return std::exp(e);
    case TElementary::Ln: return std::log(e);
    case TElementary::ArcTan: return std::atan(e);
    case TElementary::kCount: break;
  }
  return e;
}

constexpr TElementary kFunctions[] = {TElementary::Sin, TElementary::Cos, TElementary::Exp,
                                      TElementary::Ln, TElementary::ArcTan};

// Many more arguments than a table has slots, so that slots are taken
// over, plus the awkward ones.
std::vector<double> Arguments() {
  std::vector<double> xs = {0.0, -0.0, 1e300, -1e300, 710.0, -745.5,
                            std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::bit_cast<double>(std::uint64_t{0x7FF4'5E5A'11E0'0000u})};
  for (int n = 0; n < 20000; ++n) xs.push_back(0.001 * n - 7.3);
  return xs;
}

// Checks every argument twice, forwards then backwards, so that values come
// both fresh and from the table after others have landed in their slots.
void CheckAll(int& mismatches) {
  const std::vector<double> xs = Arguments();
  for (const TElementary f : kFunctions)
    for (int pass = 0; pass < 2; ++pass)
      for (std::size_t n = 0; n < xs.size(); ++n) {
        const double x = pass == 0 ? xs[n] : xs[xs.size() - 1 - n];
        if (Bits(Elementary(f, x)) != Bits(Direct(f, x))) ++mismatches;
      }
}

TEST(FunctionMemo, GivesTheComputedValueBitForBit) {
  int mismatches = 0;
  CheckAll(mismatches);
  EXPECT_EQ(mismatches, 0);
}

TEST(FunctionMemo, NegativeZeroIsNotTakenForZero) {
  EXPECT_FALSE(std::signbit(Elementary(TElementary::Sin, 0.0)));
  EXPECT_TRUE(std::signbit(Elementary(TElementary::Sin, -0.0)));
  EXPECT_TRUE(std::signbit(Elementary(TElementary::ArcTan, -0.0)));
  EXPECT_FALSE(std::signbit(Elementary(TElementary::ArcTan, 0.0)));
}

TEST(FunctionMemo, ThreadsKeepTablesOfTheirOwn) {
  int mismatches[2] = {};
  std::thread a(CheckAll, std::ref(mismatches[0]));
  std::thread b(CheckAll, std::ref(mismatches[1]));
  a.join();
  b.join();
  EXPECT_EQ(mismatches[0], 0);
  EXPECT_EQ(mismatches[1], 0);
}

}  // namespace
}  // namespace formula
