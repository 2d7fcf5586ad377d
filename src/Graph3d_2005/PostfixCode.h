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

// Messages of the formula engine (UTF-8). The compiler's texts are
// unaccented; the evaluator's "Chybný výraz" is a different text.
namespace message {
inline constexpr std::string_view BadExpression = "Chybny vyraz";
inline constexpr std::string_view BadNumber = "Chybne cislo";
inline constexpr std::string_view DivisionByZero = "Dělení nulou";
inline constexpr std::string_view BadPowerBase = "Nepřípustný základ reálné mocniny";
inline constexpr std::string_view BadLogArgument = "Nepřípustný argument logaritmu";
inline constexpr std::string_view UndefinedTangent = "Nedefinovaný tangens";
inline constexpr std::string_view NegativeSqrt = "Záporný argument odmocniny";
inline constexpr std::string_view BadArcSin = "Nepřípustný argument arcsin";
inline constexpr std::string_view BadArcCos = "Nepřípustný argument arccos";
inline constexpr std::string_view BadFactorial = "Nepřípustný argument faktoriálu";
inline constexpr std::string_view MalformedExpression = "Chybný výraz";
}  // namespace message

}  // namespace graph3d
