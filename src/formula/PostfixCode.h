// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compiled formula code: a flat array of items in postfix order, ended by
// end markers, and the item codes shared by the encoder, the compiler and
// the evaluator.

#include <array>
#include <cstdint>
#include <string_view>

namespace formula {

struct TCodeItem {
  std::uint8_t Code = '%';
  double Value = 0;
};

using TPostfixCode = std::array<TCodeItem, 256>;

// Item codes besides the variable letters, the binary operators and the
// functions' codes (see Builtins.h).
namespace code {
inline constexpr std::uint8_t Number = '$';
inline constexpr std::uint8_t End = '%';
inline constexpr std::uint8_t Negate = 0xC7;
}  // namespace code

}  // namespace formula
