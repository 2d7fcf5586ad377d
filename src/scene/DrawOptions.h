// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a Start run draws, beyond what the panel's edits say. Off by default:
// a run without them paints as the Start command always has.

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include "scene/Parameters.h"

namespace scene {

// The words for the two ways of hiding, in scene files and on the command
// line.
inline constexpr const char* kPainterHiding = "painter";
inline constexpr const char* kExactHiding = "exact";

// The words for the two notations of formulas.
inline constexpr const char* kSystemNotation = "system";
inline constexpr const char* kCommonNotation = "common";

struct TDrawOptions {
  // A painted cell that cannot be computed (a message or fault at one of
  // its corners, or in its depth key or intensity) is left out instead of
  // ending the run.
  bool holes = false;
  // The edges of every painted facet are drawn, right after its triangles,
  // in its corners' colours halved.
  bool grid = false;
  // Each pixel shows the surface nearest the eye there, instead of the
  // facet painted last: right where the surface passes through itself or a
  // long facet lies partly behind another.
  bool exactHiding = false;
  // A triangle or grid line that reaches outside the picture is painted
  // where it lies inside, instead of being dropped whole.
  bool clip = false;
  // The painted cells are exactly the typed segments, from r from to r to
  // and s from to s to, rather than those the walk of R and S reaches.
  bool exactRange = false;
  // The grid may hold up to 4000 x 4000 segments, its arrays sized to the
  // run, instead of the system's 498 x 98; a grid the memory here cannot
  // hold is refused before anything is evaluated.
  bool fineGrid = false;
  // The formulas are read in common notation (3 sin(u) cos(v), r**2, 2pi)
  // and run as their translation into the formula language; the number
  // edits may hold constant expressions in it (2pi, pi/2).
  bool commonNotation = false;
  // What a corner's colour comes from: the front and back palettes, or a
  // colour map at the corner's height or parameter r or s, normalised over
  // the painted grid.
  enum class Colouring : std::uint8_t { System, Height, R, S } colouring = Colouring::System;
  enum class ColourMap : std::uint8_t { Viridis, Plasma, Coolwarm, Grey } colourMap =
      ColourMap::Viridis;
  // Soft light: an ambient part, and the side the eye sees lit by the same
  // rule whichever side it is, so no face is black.
  enum class Light : std::uint8_t { System, Soft } light = Light::System;
  // The light's angles are taken from the view's, so a turning view stays
  // lit the same way.
  bool lightFollowsView = false;
  // Every row of facets shaded smoothly, or every row flat, in place of
  // the flat first half and smooth second half.
  enum class Shading : std::uint8_t { System, Smooth, Flat } shading = Shading::System;
  // The surface's bounding box, or the coordinate axes through the
  // origin, drawn with ticks and their numbers.
  enum class Axes : std::uint8_t { None, Box, Axes } axes = Axes::None;
  // The values of K, N and T; 0 each unless set.
  TParameters parameters{};

  bool operator==(const TDrawOptions&) const = default;
};

// The words of each choice, in its enumeration's order: on the command
// line, in scene files and in the menu. The first is the default.
inline constexpr std::array<std::string_view, 4> kColouringWords{"system", "height", "r", "s"};
inline constexpr std::array<std::string_view, 4> kColourMapWords{"viridis", "plasma", "coolwarm",
                                                                 "grey"};
inline constexpr std::array<std::string_view, 2> kLightWords{"system", "soft"};
inline constexpr std::array<std::string_view, 3> kShadingWords{"system", "smooth", "flat"};
inline constexpr std::array<std::string_view, 3> kAxesWords{"none", "box", "axes"};

// An option's value as its place among its words, and set from it.
template <auto kMember>
int OptionValue(const TDrawOptions& options) {
  return static_cast<int>(options.*kMember);
}
template <auto kMember>
void SetOptionValue(TDrawOptions& options, int value) {
  options.*kMember = static_cast<std::remove_cvref_t<decltype(options.*kMember)>>(value);
}

// The styles: the system's picture, or the enhanced one, which turns on
// exact hiding, clipping at the edge, the typed range exactly, soft light,
// smooth shading and the box. A style sets those options when it is
// chosen; each may be changed after it.
inline constexpr std::array<std::string_view, 2> kStyleWords{"system", "enhanced"};

// The options with the style's (0: system, 1: enhanced) in place of
// theirs.
inline void SetStyle(TDrawOptions& options, int style) {
  const bool enhanced = style == 1;
  options.exactHiding = enhanced;
  options.clip = enhanced;
  options.exactRange = enhanced;
  options.light = enhanced ? TDrawOptions::Light::Soft : TDrawOptions::Light::System;
  options.shading = enhanced ? TDrawOptions::Shading::Smooth : TDrawOptions::Shading::System;
  options.axes = enhanced ? TDrawOptions::Axes::Box : TDrawOptions::Axes::None;
}

// 1 when every option of the enhanced style is as it sets them, else 0.
inline int StyleOf(const TDrawOptions& options) {
  TDrawOptions enhanced = options;
  SetStyle(enhanced, 1);
  return enhanced == options ? 1 : 0;
}

// The ambient part of soft light, of full intensity.
inline constexpr float kSoftAmbient = 0.25f;

}  // namespace scene
