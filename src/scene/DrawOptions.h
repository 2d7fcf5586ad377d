#pragma once
// How a Start run draws, beyond what the panel's edits say. Off by default:
// a run without them paints as the Start command always has.

namespace panel {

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
  // The formulas are read in common notation (3 sin(u) cos(v), r**2, 2pi)
  // and run as their translation into the formula language; the number
  // edits may hold constant expressions in it (2pi, pi/2).
  bool commonNotation = false;

  bool operator==(const TDrawOptions&) const = default;
};

}  // namespace panel
