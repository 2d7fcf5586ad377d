// SPDX-License-Identifier: GPL-3.0-or-later
#include "formula/FunctionMemo.h"

#include <array>
#include <memory>
#include <new>

#include "threads/ThreadScratch.h"

namespace formula {
namespace {

using numeric::Extended;

Extended Compute(TElementary f, Extended x) {
  switch (f) {
    case TElementary::Sin: return std::sin(x);
    case TElementary::Cos: return std::cos(x);
    case TElementary::Exp: return std::exp(x);
    case TElementary::Ln: return std::log(x);
    case TElementary::ArcTan: return std::atan(x);
    case TElementary::kCount: break;
  }
  return x;
}

// A direct-mapped table for one function: an argument that lands on a slot
// replaces the one held there. 1024 slots hold the few hundred distinct
// values of R and of S a thread meets on the largest grid with few
// collisions, and cost a small run only 24 KB to set up. A slot is empty
// while it holds kEmpty, a NaN no formula produces; should an argument
// carry exactly those bits it is computed every time.
class Table {
 public:
  Table() { keys_.fill(kEmpty); }

  Extended Value(TElementary f, double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    const std::size_t slot = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15u) >> 54);
    if (bits == kEmpty) return Compute(f, x);
    if (keys_[slot] != bits) {
      keys_[slot] = bits;
      values_[slot] = Compute(f, x);
    }
    return values_[slot];
  }

 private:
  static constexpr std::size_t kSlots = std::size_t{1} << 10;  // the top 10 bits of the hash
  static constexpr std::uint64_t kEmpty = 0x7FF4'5E5A'11E0'0000u;
  std::array<std::uint64_t, kSlots> keys_;
  std::array<Extended, kSlots> values_;
};

// Each thread's tables, each made when the thread first uses its function.
struct Tables {
  std::array<std::unique_ptr<Table>, static_cast<std::size_t>(TElementary::kCount)> of;
};

}  // namespace

Extended Elementary(TElementary f, double x) {
  try {
    std::unique_ptr<Table>& table =
        threads::TThreadScratch<Tables>::Mine().of[static_cast<std::size_t>(f)];
    if (!table) table = std::make_unique<Table>();
    return table->Value(f, x);
  } catch (const std::bad_alloc&) {
    // Remembering is only a saving: without memory for a table the value
    // is computed each time, and evaluating does not fail for want of it.
    return Compute(f, x);
  }
}

}  // namespace formula
