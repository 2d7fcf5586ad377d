#pragma once
// Compiled formula code: a flat array of items in postfix order, ended by
// end markers, and the item codes shared by the encoder, the compiler and
// the evaluator.

#include <array>
#include <cstdint>
#include <string_view>

namespace graph3d {

struct TCodeItem {
  std::uint8_t Code = '%';
  double Value = 0;
};

using TPostfixCode = std::array<TCodeItem, 256>;

// Item codes besides the characters '$' (number), '%' (end marker), the
// variable letters and the binary operators.
namespace code {
inline constexpr std::uint8_t Number = '$';
inline constexpr std::uint8_t End = '%';
inline constexpr std::uint8_t Negate = 0xC7;
inline constexpr std::uint8_t Sin = 0xC8;
inline constexpr std::uint8_t Cos = 0xC9;
inline constexpr std::uint8_t Exp = 0xCA;
inline constexpr std::uint8_t Ln = 0xCB;
inline constexpr std::uint8_t ArcTan = 0xCC;
inline constexpr std::uint8_t Tan = 0xCD;
inline constexpr std::uint8_t Sqr = 0xCE;
inline constexpr std::uint8_t Sqrt = 0xCF;
inline constexpr std::uint8_t Abs = 0xD0;
inline constexpr std::uint8_t ArcSin = 0xD1;
inline constexpr std::uint8_t ArcCos = 0xD2;
inline constexpr std::uint8_t Fa = 0xD3;

constexpr bool IsFunction(std::uint8_t c) { return c >= Sin && c <= Fa; }
}  // namespace code

}  // namespace graph3d
