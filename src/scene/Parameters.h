// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// K, N and T: the formula variables the user sets beside r and s, for a
// family of surfaces. Each is kept as typed and read by the panel's number
// rule; all are 0 unless set, and a scene or run that sets none draws as
// one without them.

#include <array>
#include <string>
#include <string_view>

namespace scene {

// One parameter, written down once: its letter in formulas, its scene key,
// its command-line option and help.
struct TParameterDesign {
  char letter;
  std::string_view key;
  std::string_view option;
  std::string_view help;
};

inline constexpr std::array<TParameterDesign, 3> kParameterDesigns{{
    {'K', "k", "--k", "value of K in the formulas (0)"},
    {'N', "n", "--n", "value of N in the formulas (0)"},
    {'T', "t", "--t", "value of T in the formulas (0)"},
}};
inline constexpr int kParameterCount = static_cast<int>(kParameterDesigns.size());

// The parameters' texts, in the order of kParameterDesigns: each one's
// value, and the range its slider moves over, from and to.
struct TParameters {
  using TTexts = std::array<std::string, kParameterCount>;
  TTexts texts{"0", "0", "0"};
  TTexts from{"0", "0", "0"}, to{"1", "1", "1"};
  // Names declared for the formulas in common notation, as typed (see
  // notation/Declarations.h): "a = 1 in 0…2; b = 0.2 in 0..1".
  std::string names;
  bool operator==(const TParameters&) const = default;
};

// A parameter's three texts, one table for the scene's keys: the value's
// key is the letter's ("k"), the range's add a suffix ("k-from", "k-to").
struct TParameterPart {
  std::string_view suffix;
  TParameters::TTexts TParameters::*texts;
};
inline constexpr std::array<TParameterPart, 3> kParameterParts{{
    {"", &TParameters::texts},
    {"-from", &TParameters::from},
    {"-to", &TParameters::to},
}};

// The parameter of a formula letter (either case), or -1.
int ParameterOfLetter(char letter);

// Whether a parameter's text reads as 0: such a parameter is left out of a
// scene, as it was before parameters could be set.
bool IsZeroParameter(std::string_view text);

}  // namespace scene
